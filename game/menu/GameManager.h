#pragma once
// Scene-level helper of the game screens: the two analytics operations and the flag that the
// back-confirmation popup is open.
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "platform/core/Component.h"

class GameManager : public Engine::Component {
public:
    static GameManager* Instance;

    bool popupOpen = false;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    static void LogButtonTap(const std::string& button_name, const std::string& screen_name);
    static void LogScreenView(const std::string& screen_name);

    // Where the two events go: the app hands them to its analytics (event name, text
    // parameters in order).
    using TextParameters = std::vector<std::pair<std::string, std::string>>;
    using EventSender = std::function<void(const std::string&, const TextParameters&)>;
    static void SetEventSender(EventSender sender);
};
