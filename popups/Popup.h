#pragma once
// A modal window on the popup stack. Open and Close go through the PopupManager, which places
// the popup's canvas above the others and lets only the top popup take touches.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Canvas;
}

namespace Quillfen {

class PopupManager;

class Popup : public Engine::Component {
public:
    // Scene set-up.
    void SetCanvas(Engine::Canvas* canvas);
    void SetScreenName(std::string name) { _screenName = std::move(name); }
    void SetCanCloseWithBackButton(bool canClose) { _canCloseWithBackButton = canClose; }

    bool canCloseWithBackButton() const { return _canCloseWithBackButton; }
    const std::string& screenName() const { return _screenName; }
    bool isOpen() const { return _isOpen; }

    void Open();
    void Close();
    bool IsOnTop() const;

    // A popup destroyed while on the stack leaves it at once.
    void OnDestroy() override;

    Engine::Event<> OnOpen;
    Engine::Event<> OnClose;
    // Bound by the scene to the popup's opening and closing animations.
    Engine::Event<> OnOpenAnimation;
    Engine::Event<> OnCloseAnimation;

protected:
    virtual void OpenAnimation();
    virtual void CloseAnimation();
    void RemoveOnOpenActions() { OnOpen.Clear(); }
    void RemoveOnCloseActions() { OnClose.Clear(); }

private:
    friend class PopupManager;
    bool closing() const { return _closing; }
    void SetCanvasOrder(int order);
    void SetInteractuable(bool interactuable);

    bool _canCloseWithBackButton = true;
    std::string _screenName;
    Engine::Ref<Engine::Canvas> _canvas;
    bool _isOpen = false;
    bool _closing = false;
};

}  // namespace Quillfen
