/*
 * Opens and closes a popup by pairing its own flags with the manager's stack. Each change goes to
 * the stack first, then to the animation event, then to OnOpen or OnClose. A close refused by the
 * stack stays pending in `_closing`, and the manager calls Close again once the popup reaches the
 * top.
 */
#include "popups/Popup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "popups/PopupManager.h"
#include "platform/ui/Canvas.h"

using namespace Engine;

namespace Quillfen {

void Popup::SetCanvas(Canvas* canvas) { _canvas = canvas; }

void Popup::Open() {
    if (_isOpen) return;
    Log::Info("[Popup.Open] name = " + gameObject().name());
    _isOpen = true;
    if (auto* manager = PopupManager::Instance.Get()) {
        manager->Push(*this);
    } else {
        Log::Error("[Popup.Open] no PopupManager in the running scenes");
    }
    OpenAnimation();
    if (OnOpen.HasSubscribers()) OnOpen.Invoke();
}

void Popup::Close() {
    // A pending close has already cleared `_isOpen`, so `_closing` is what lets the manager's
    // repeated call through.
    if (!_isOpen && !_closing) return;
    Log::Info("[Popup.Close] name = " + gameObject().name());
    _isOpen = false;
    auto* manager = PopupManager::Instance.Get();
    if (!manager) {
        Log::Error("[Popup.Close] no PopupManager in the running scenes");
    } else if (!manager->Pop(*this)) {
        // With B above A, A.Close() stops here without animation or OnClose. When B is popped, the
        // manager calls A.Close() again and it completes.
        _closing = true;
        Log::Warning("[Popup] WARNING: trying to close but not in top of the popup stack");
        return;
    }
    // Cleared before the events, so a subscriber that calls Close again returns at once.
    _closing = false;
    CloseAnimation();
    if (OnClose.HasSubscribers()) OnClose.Invoke();
}

void Popup::OnDestroy() {
    // A popup with a pending close is no longer open but is still on the stack, so both flags are
    // tested.
    if (!_isOpen && !_closing) return;
    _isOpen = false;
    _closing = false;
    if (auto* manager = PopupManager::Instance.Get()) manager->RemoveDestroyed(*this);
}

bool Popup::IsOnTop() const {
    auto* manager = PopupManager::Instance.Get();
    return manager && manager->IsOnTop(*this);
}

void Popup::OpenAnimation() {
    if (OnOpenAnimation.HasSubscribers()) OnOpenAnimation.Invoke();
}

void Popup::CloseAnimation() {
    if (OnCloseAnimation.HasSubscribers()) OnCloseAnimation.Invoke();
}

void Popup::SetCanvasOrder(int order) {
    if (auto* canvas = _canvas.Get()) canvas->sortingOrder = order;
}

void Popup::SetInteractuable(bool interactuable) {
    if (auto* canvas = _canvas.Get()) canvas->raycasterEnabled = interactuable;
}

}  // namespace Quillfen
