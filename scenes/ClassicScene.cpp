#include "scenes/Scenes.h"

// The classic mode's scene comes with the classic game.
void RegisterClassicScene() {}
