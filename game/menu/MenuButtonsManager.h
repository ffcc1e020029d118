#pragma once
// Shows, hides and orders the menu's mode buttons from a settings list: the scene's defaults
// first, then the remote "games_settings" once remote configuration is ready.
#include <functional>
#include <string>
#include <vector>
#include "game/menu/MenuButtonSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class MenuButton;
namespace Quillfen {
class InitializableSystem;
}

class MenuButtonsManager : public Engine::Component {
public:
    // Scene set-up.
    void SetMenuButtons(std::vector<MenuButton*> buttons);
    void SetDefaultSettings(std::vector<MenuButtonSettings> settings) { _defaultSettings = std::move(settings); }
    void SetSettingsRemoteKey(std::string key) { _settingsRemoteKey = std::move(key); }
    // The remote configuration: how to find the system whose pass makes values readable (looked
    // up when the object starts, as the managers may come later than the scene), and the reader.
    using RemoteConfigFinder = std::function<Quillfen::InitializableSystem*()>;
    using RemoteValueReader = std::function<std::string(const std::string& key)>;
    void SetRemoteConfig(RemoteConfigFinder finder, RemoteValueReader reader);

    void Start() override;
    void OnDisable() override;

    void ApplySettings(const std::vector<MenuButtonSettings>& settings);

private:
    void ReadRemoteSettings();
    void Unsubscribe();

    RemoteConfigFinder _findRemoteConfig;
    Engine::Ref<Quillfen::InitializableSystem> _remoteConfig;
    RemoteValueReader _readRemoteValue;
    std::vector<Engine::Ref<MenuButton>> _menuButtons;
    std::string _settingsRemoteKey = "games_settings";
    std::vector<MenuButtonSettings> _defaultSettings;
    Engine::SubscriptionId _passId = 0;
};
