#pragma once
// The app the test programs describe to the engine, as app/ describes the game: the game's
// drawing layers, and folders of their own so no test touches a player's data.
#include "platform/device/AppDescription.h"

namespace Testing {

inline Engine::AppDescription TestAppDescription() {
    Engine::AppDescription app;
    app.executable = "balloons-tests";
    app.title = "Balloons tests";
    app.identifier = "com.quillfen.balloons";
    app.dataFolderName = "balloons-tests";
    app.sortingLayers = {"Background", "Default", "Balloons", "Balloon", "Foreground", "UI"};
    return app;
}

}  // namespace Testing
