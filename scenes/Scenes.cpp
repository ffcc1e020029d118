/*
 * Calls the scenes' registration functions in order of their build index.
 */
#include "scenes/Scenes.h"

void RegisterAllScenes() {
    RegisterSplashScene();
    RegisterMenuScene();
    RegisterClassicScene();
    RegisterMainScene();
    RegisterCrossPromoStoreScene();
}
