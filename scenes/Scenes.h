#pragma once
// Scene builders: what an editor would have placed in each scene, in plain code.
// Each scene lives in its own file; RegisterAllScenes registers them all.
void RegisterAllScenes();

void RegisterSplashScene();   // build index 0
void RegisterMenuScene();     // "01_Menu", build index 1
void RegisterClassicScene();  // "02_Classic", build index 2
void RegisterMainScene();     // "03_Main", build index 3
void RegisterCrossPromoStoreScene();  // "QFN_CrossPromoStore", build index 4, and the cross promotion's templates
