#include "app/GameDescription.h"

#include "game/main/GameMode.h"

Engine::AppDescription GameDescription() {
    Engine::AppDescription app;
    app.executable = "balloons";
    app.summary = "pop the balloons!";
    app.version = BALLOONS_VERSION;
    app.title = "Balloons";
    app.identifier = "com.quillfen.balloons";
    app.dataFolderName = "balloons";
    // Back to front; balloons draw in "Balloon", and in "UI" while they fly to the target picture.
    app.sortingLayers = {"Background", "Default", "Balloons", "Balloon", "Foreground", "UI"};
    for (int mode = static_cast<int>(GameMode::faces); mode <= static_cast<int>(GameMode::profesiones); ++mode)
        app.modes.push_back(MainGame::ToString(static_cast<GameMode>(mode)));
    app.options = {{"quit-when-menu-ready", "quit on the first frame the menu takes touches (start-up timing)"}};
    return app;
}
