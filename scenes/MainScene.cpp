#include "scenes/Scenes.h"

// The main game's scene comes with the main game.
void RegisterMainScene() {}
