/*
 * Turns button taps and screen views into named events with ordered text parameters and passes
 * them to one sender shared by the whole process. While no sender is set, an event is dropped with
 * a warning.
 */
#include "game/menu/GameManager.h"
#include "platform/core/Log.h"

GameManager* GameManager::Instance = nullptr;

namespace {
GameManager::EventSender& Sender() {
    // Built on the first call, so it is ready even if that call comes during static
    // initialisation.
    static GameManager::EventSender sender;
    return sender;
}
void Send(const std::string& name, const GameManager::TextParameters& parameters) {
    if (Sender())
        Sender()(name, parameters);
    else
        Engine::Log::Warning("[GameManager] no analytics to send " + name + " to");
}
}  // namespace

void GameManager::SetEventSender(EventSender sender) { Sender() = std::move(sender); }

void GameManager::LogButtonTap(const std::string& button_name, const std::string& screen_name) {
    Send("button_tap", {{"button_name", button_name}, {"button_screen_name", screen_name}});
}

void GameManager::LogScreenView(const std::string& screen_name) { Send("screen_view", {{"screen_name", screen_name}}); }
