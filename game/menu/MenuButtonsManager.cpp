/*
 * Applies an ordered list to the mode buttons: the hidden flag sets whether a button is active,
 * and its place in the list sets its place among its siblings. Start applies the defaults, then
 * reads the remote list at once or on the next initialization pass. Buttons, defaults and remote
 * access therefore have to be set before Start.
 */
#include "game/menu/MenuButtonsManager.h"
#include <algorithm>
#include "foundation/InitializableSystem.h"
#include "game/menu/MenuButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace Engine;

void MenuButtonsManager::SetMenuButtons(std::vector<MenuButton*> buttons) {
    _menuButtons.clear();
    for (auto* b : buttons) _menuButtons.emplace_back(b);
}

void MenuButtonsManager::SetRemoteConfig(RemoteConfigFinder finder, RemoteValueReader reader) {
    _findRemoteConfig = std::move(finder);
    _readRemoteValue = std::move(reader);
}

void MenuButtonsManager::Start() {
    // Comes before the remote lookup, so the menu is in order even if no remote value ever
    // arrives.
    ApplySettings(_defaultSettings);
    _remoteConfig = _findRemoteConfig ? _findRemoteConfig() : nullptr;
    auto* remote = _remoteConfig.Get();
    if (!remote) {
        Log::Warning("[MenuButtonsManager] no remote configuration; keeping the default buttons");
        return;
    }
    if (remote->IsInitialized()) {
        ReadRemoteSettings();
    } else {
        _passId = remote->OnInitializationPass.Subscribe(*this, [this] { ReadRemoteSettings(); });
    }
}

void MenuButtonsManager::OnDisable() { Unsubscribe(); }

void MenuButtonsManager::Unsubscribe() {
    if (auto* remote = _remoteConfig.Get()) remote->OnInitializationPass.Unsubscribe(_passId);
    _passId = 0;
}

void MenuButtonsManager::ReadRemoteSettings() {
    // One pass is enough; later ones must not apply the list again.
    Unsubscribe();
    std::vector<MenuButtonSettings> settings;
    if (!_readRemoteValue || !ParseMenuButtonSettings(_readRemoteValue(_settingsRemoteKey), settings)) {
        Log::Warning("[MenuButtonsManager] Failed retrieving RemoteConfig info. Loading dedault data.");
        settings = _defaultSettings;
    }
    // A remote [] or null gives an empty list, which leaves the buttons as the defaults set them.
    if (!settings.empty()) ApplySettings(settings);
}

void MenuButtonsManager::ApplySettings(const std::vector<MenuButtonSettings>& settings) {
    for (size_t i = 0; i < settings.size(); ++i) {
        const auto& setting = settings[i];
        // Buttons that no longer exist are passed over before their name is read.
        auto found = std::find_if(_menuButtons.begin(), _menuButtons.end(),
                                  [&](const Ref<MenuButton>& b) { return b && b->gameObject().name() == setting.id; });
        // An unknown id is skipped but still uses up its index, and a button that is not listed
        // keeps its active state.
        if (found == _menuButtons.end()) continue;
        GameObject& button = (*found)->gameObject();
        button.SetActive(!setting.hidden);
        // The position comes from outside: keep it among the parent's children.
        Transform* parent = button.transform().parent();
        // With four children the last index is 3, so the entry at index 5 is placed at 3.
        int last = parent ? parent->childCount() - 1 : 0;
        button.transform().SetSiblingIndex(std::min(static_cast<int>(i), last));
    }
}
