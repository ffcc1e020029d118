#pragma once
// The stack of open popups: sorting orders, the shared dimming background, the back key, taps on
// the background and a screen event for each popup that comes to the top.
#include <functional>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "foundation/Singleton.h"

namespace Engine {
class Canvas;
class Button;
}

namespace Quillfen {

class Popup;

class PopupManager : public Singleton<PopupManager> {
public:

    // Scene set-up.
    int baseCanvasOrder = 1000;
    int stepCanvasOrder = 100;
    std::string screenEventName;
    std::string screenParameterName;
    void SetBackground(Engine::Canvas* canvas, Engine::Button* button);
    // Where screen events go (the app hands them to its analytics): event name, parameter
    // name, screen name.
    using ScreenEventSender = std::function<void(const std::string&, const std::string&, const std::string&)>;
    void SetScreenEventSender(ScreenEventSender sender) { _screenEventSender = std::move(sender); }
    Engine::Event<> OpenBackgroundAnimation;
    Engine::Event<> CloseBackgroundAnimation;

    void Push(Popup& popup);
    bool Pop(Popup& popup);
    bool IsOnTop(const Popup& popup) const;
    // Called by a popup destroyed while on the stack: it leaves the stack at once, wherever it
    // is. On the next frame (or at the scene change, when a scene took it) the background moves
    // and a popup it uncovered takes touches again and finishes a close it had pending.
    void RemoveDestroyed(Popup& popup);
    int openPopupCount() const { return static_cast<int>(_popupStack.size()); }
    // The background's current sorting order (-1 without a background canvas).
    int backgroundOrder() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Popup* Top() const;
    void CloseTopIfAllowed();
    void SendScreenEvent(const Popup& popup) const;
    void SetBackgroundOrder(int order);
    void RemoveNullPopupsOnStack();
    void PlaceBackground();
    void UncoverTop(uint64_t topBefore, bool report);

    std::vector<Engine::Ref<Popup>> _popupStack;  // back() is the top
    Engine::Ref<Engine::Canvas> _popupBackgroundCanvas;
    Engine::Ref<Engine::Button> _buttonBackground;
    Engine::SubscriptionId _backgroundClickId = 0;
    Engine::SubscriptionId _sceneChangedId = 0;
    ScreenEventSender _screenEventSender;
    bool _removalPending = false;
    uint64_t _topBeforeRemoval = 0;  // instance id of the top before the first pending removal
};

}  // namespace Quillfen
