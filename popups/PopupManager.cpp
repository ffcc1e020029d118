/*
 * Keeps the open popups on a stack, lets the top one take touches and holds a shared background
 * just beneath it. Push and Pop settle the stack at once. RemoveDestroyed only takes the entry out
 * and records the former top; the next Update or a scene change then moves the background and
 * wakes the new top. Waking a popup whose close is pending calls its Close, which re-enters Pop,
 * so closes can chain.
 */
#include "popups/PopupManager.h"
#include <algorithm>
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Application.h"
#include "popups/Popup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

using namespace Engine;

namespace Quillfen {

namespace {
// Fills each numbered slot at its first occurrence and ignores a value that has no slot: "{0} of
// {1}" with 2 and 5 gives "2 of 5".
std::string Format(std::string text, std::initializer_list<std::string> values) {
    int i = 0;
    for (const auto& v : values) {
        std::string slot = "{" + std::to_string(i++) + "}";
        if (auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), v);
    }
    return text;
}
}  // namespace

void PopupManager::SetBackground(Canvas* canvas, Button* button) {
    _popupBackgroundCanvas = canvas;
    // The old button must be released before its reference and id are overwritten. This also keeps
    // a repeated call with the same button from closing two popups per click.
    if (auto* old = _buttonBackground.Get()) old->onClick.Unsubscribe(_backgroundClickId);
    _buttonBackground = button;
    _backgroundClickId = button ? button->onClick.Subscribe(*this, [this] { CloseTopIfAllowed(); }) : 0;
}

void PopupManager::OnEnable() {
    _sceneChangedId = SceneManager::activeSceneChanged().Subscribe(*this, [this](const std::string&, Scene&) { RemoveNullPopupsOnStack(); });
}

void PopupManager::OnDisable() {
    SceneManager::activeSceneChanged().Unsubscribe(_sceneChangedId);
    _sceneChangedId = 0;
}

void PopupManager::Update() {
    // A popup destroyed outside a scene change: it went like a close.
    if (_removalPending) {
        // Cleared before the calls below, so a popup destroyed during them can set it again for
        // the next frame.
        _removalPending = false;
        PlaceBackground();
        UncoverTop(_topBeforeRemoval, true);
    }
    // Without focus the key belongs to what covers the app (the store's review card, ...).
    if (Input::GetKeyDown(KeyCode::Escape) && Application::isFocused()) CloseTopIfAllowed();
}

// Null for an empty stack, but also when the last entry's popup no longer exists; callers that
// need the difference test the stack itself.
Popup* PopupManager::Top() const { return _popupStack.empty() ? nullptr : _popupStack.back().Get(); }

bool PopupManager::IsOnTop(const Popup& popup) const { return !_popupStack.empty() && Top() == &popup; }

void PopupManager::CloseTopIfAllowed() {
    Popup* top = Top();
    if (top && top->canCloseWithBackButton()) top->Close();
}

int PopupManager::backgroundOrder() const {
    auto* canvas = _popupBackgroundCanvas.Get();
    return canvas ? canvas->sortingOrder : -1;
}

void PopupManager::SetBackgroundOrder(int order) {
    if (auto* canvas = _popupBackgroundCanvas.Get()) canvas->sortingOrder = order;
}

void PopupManager::Push(Popup& popup) {
    _removalPending = false;  // the stack is settled here
    if (Popup* top = Top()) top->SetInteractuable(false);
    // Computed before the popup is added, so the count is that of the popups beneath it. With a
    // base of 100 and a step of 10, a third popup gets 120 and the background 119.
    int order = baseCanvasOrder + stepCanvasOrder * openPopupCount();
    popup.SetCanvasOrder(order);
    popup.SetInteractuable(true);
    _popupStack.emplace_back(&popup);
    // The background animates in for the first popup only; for later ones it just moves up.
    if (openPopupCount() == 1) {
        if (OpenBackgroundAnimation.HasSubscribers()) OpenBackgroundAnimation.Invoke();
        Log::Info("[PopupManager.Push] Background opened");
    }
    SetBackgroundOrder(order - 1);
    SendScreenEvent(popup);
    Log::Info(Format("[PopupManager.Push] {0} order: {1}; Background order: {2}; stack count = {3}",
                     {popup.gameObject().name(), std::to_string(order), std::to_string(backgroundOrder()),
                      std::to_string(openPopupCount())}));
}

bool PopupManager::Pop(Popup& popup) {
    // Done before the checks, so a popup whose close is refused and left pending takes no touches
    // either.
    popup.SetInteractuable(false);
    if (_popupStack.empty()) {
        Log::Warning("[PopupManager.Pop] WARNING: popup stack empty");
        return false;
    }
    if (Top() != &popup) {
        Log::Warning("[PopupManager.Pop] WARNING: trying to remove popup not on top of stack");
        return false;
    }
    _popupStack.pop_back();
    _removalPending = false;  // the stack is settled here
    if (Popup* top = Top()) {
        top->SetInteractuable(true);
        // The popup is already off the stack, so count - 1 gives the new top's position. With a
        // base of 100, a step of 10 and two popups left, the background goes to 109, under the
        // second popup's 110.
        SetBackgroundOrder(baseCanvasOrder + stepCanvasOrder * (openPopupCount() - 1) - 1);
        SendScreenEvent(*top);
        // This nested close runs to its end first: the uncovered popup's closing events fire
        // before those of the popup being popped, whose Close is still waiting for this method to
        // return.
        if (top->closing()) top->Close();
    } else if (_popupStack.empty()) {
        if (CloseBackgroundAnimation.HasSubscribers()) CloseBackgroundAnimation.Invoke();
        Log::Info("[PopupManager.Pop] Background closed");
    }
    Log::Info("[PopupManager.Pop] stack count = " + std::to_string(openPopupCount()));
    return true;
}

// One below the top popup, or closed when none is left.
void PopupManager::PlaceBackground() {
    if (!_popupStack.empty()) {
        SetBackgroundOrder(baseCanvasOrder + stepCanvasOrder * (openPopupCount() - 1) - 1);
    } else if (CloseBackgroundAnimation.HasSubscribers()) {
        CloseBackgroundAnimation.Invoke();
    }
}

void PopupManager::RemoveDestroyed(Popup& popup) {
    // Read before the erase, which may bring another popup to the end of the stack.
    Popup* top = Top();
    const size_t before = _popupStack.size();
    std::erase_if(_popupStack, [&](const Ref<Popup>& p) { return !p || p.Get() == &popup; });
    if (_popupStack.size() == before) return;
    // Several removals may come before the next Update, and the first recorded top must stay. With
    // A, B, C, destroying C and then A leaves B; recording B at the second removal would make it
    // look unchanged, and it would stay without touches.
    if (!_removalPending) _topBeforeRemoval = top ? top->GetInstanceID() : 0;
    _removalPending = true;
    Log::Info("[PopupManager.RemoveDestroyed] " + popup.gameObject().name() + "; stack count = " + std::to_string(openPopupCount()));
}

// A popup that came to the top takes touches again, and finishes a close it had pending.
void PopupManager::UncoverTop(uint64_t topBefore, bool report) {
    Popup* top = Top();
    // The same top as before was never covered, so it needs no second screen event. An id of 0
    // stands for no former top.
    if (!top || top->GetInstanceID() == topBefore) return;
    top->SetInteractuable(true);
    if (report) SendScreenEvent(*top);
    if (top->closing()) top->Close();
}

void PopupManager::RemoveNullPopupsOnStack() {
    // A pending removal has already changed the stack, so its recorded top is used in place of the
    // current one. A top that vanished with its scene gives 0, and whichever popup surfaces then
    // counts as new.
    const uint64_t topBefore = _removalPending ? _topBeforeRemoval : (Top() ? Top()->GetInstanceID() : 0);
    _removalPending = false;
    std::erase_if(_popupStack, [](const Ref<Popup>& p) { return !p; });
    PlaceBackground();
    Log::Info("[PopupManager.RemoveNullPopupsOnStack] Background order: " + std::to_string(backgroundOrder()));
    // On a scene change the uncovered popup is woken without a screen event.
    UncoverTop(topBefore, false);
}

void PopupManager::SendScreenEvent(const Popup& popup) const {
    // Sending needs an event name, a screen name and a sender; a popup without a screen name goes
    // unreported.
    if (screenEventName.empty() || popup.screenName().empty() || !_screenEventSender) return;
    _screenEventSender(screenEventName, screenParameterName, popup.screenName());
}

}  // namespace Quillfen
