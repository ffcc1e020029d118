/*
 * Registers a prefab under the debugger's resource name whose Build function assembles the whole
 * overlay in code. Build nests a safe-area rect in a canvas, then puts a log panel on the rect's
 * upper half and a row of four buttons below the middle line. Components get their references by
 * plain field assignment straight after they are added. Three of the buttons go through AddButton,
 * while the menu button is wired by hand because its component has no click subscription of its
 * own.
 */
#include "ads/debugger/AdsDebuggerTemplate.h"

#include "ads/debugger/AdsDebugger.h"
#include "ads/debugger/DebugButtons.h"
#include "ads/debugger/SafeAreaResizer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Quillfen {

namespace {

namespace UI = Engine::UI;
constexpr int SORTING_ORDER = 32000;  // over every screen of the game
constexpr float BUTTONS_HEIGHT = 44;

// T needs a public `button` reference like the one in DebugButton. The left and right arguments
// are fractions of the row's width, so 0.25 and 0.5 give the second quarter.
template <class T>
T& AddButton(Engine::Transform& row, const char* name, const char* label, float left, float right) {
    Engine::Button& b = UI::Button(row, {.rect = {.name = name, .anchor = UI::Anchors{{left, 0}, {right, 1}}, .size = {-6, -6}},
                                         .color = Engine::Color{0.2f, 0.2f, 0.25f, 0.9f}});
    // The label lies over the button, so it is no raycast target and touches reach the button
    // underneath.
    UI::Text(b.transform(), {.rect = {.name = "Label"}, .text = label, .fontSize = 16, .alignment = Engine::TextAnchor::MiddleCenter, .raycastTarget = false});
    T& action = b.gameObject().AddComponent<T>();
    // DebugButton::Awake subscribes through this reference, so it has to be set before Awake runs.
    action.button = Engine::Ref<Engine::Button>(&b);
    return action;
}

void Build(Engine::GameObject& root) {
    Engine::Canvas& canvas = UI::Canvas({.name = "Canvas", .parent = &root.transform(), .sortingOrder = SORTING_ORDER});
    Engine::GameObject& safe = UI::Rect(canvas.transform(), {.name = "SafeArea"});
    safe.AddComponent<SafeAreaResizer>();

    Engine::Image& panel = UI::Image(safe.transform(), {.rect = {.name = "Log", .anchor = UI::Anchors{{0, 0.5f}, {1, 1}}},
                                                        .color = Engine::Color{0, 0, 0, 0.72f}});
    Engine::Text& text = UI::Text(panel.transform(), {.rect = {.name = "Lines", .size = {-16, -12}}, .fontSize = 14, .alignment = Engine::TextAnchor::LowerLeft,
                                                      .raycastTarget = false});
    AdsDebugger& debugger = panel.gameObject().AddComponent<AdsDebugger>();
    debugger.m_debugTexts = Engine::Ref<Engine::Text>(&text);

    // Both vertical anchors sit at 0.5 and the pivot is the top edge, so the row hangs from the
    // middle line and does not cover the log above it.
    Engine::GameObject& row = UI::Rect(safe.transform(), {.name = "Buttons", .anchor = UI::Anchors{{0, 0.5f}, {1, 0.5f}}, .pivot = {0.5f, 1},
                                                          .size = {0, BUTTONS_HEIGHT}});
    AddButton<DEBUG::RemoveAdsButton>(row.transform(), "RemoveAds", "Remove ads", 0.f, 0.25f);
    AddButton<DEBUG::RestoreAdsButton>(row.transform(), "RestoreAds", "Restore ads", 0.25f, 0.5f);
    AddButton<DEBUG::ShowInterstitialButton>(row.transform(), "ShowInterstitial", "Interstitial", 0.5f, 0.75f);
    Engine::Button& menu = UI::Button(row.transform(), {.rect = {.name = "GoToMenu", .anchor = UI::Anchors{{0.75f, 0}, {1, 1}}, .size = {-6, -6}},
                                                        .color = Engine::Color{0.2f, 0.2f, 0.25f, 0.9f}});
    UI::Text(menu.transform(), {.rect = {.name = "Label"}, .text = "Menu", .fontSize = 16, .alignment = Engine::TextAnchor::MiddleCenter, .raycastTarget = false});
    auto& go = menu.gameObject().AddComponent<DEBUG::TestButtonGoToScene>();
    go.m_sceneToGo = "01_Menu";
    // The lambda holds a plain reference to a component on the button's own object; passing that
    // component to Subscribe names the handler's owner.
    menu.onClick.Subscribe(go, [&go] { go.GoToScene(); });
}

}  // namespace

void RegisterAdsDebuggerTemplate() { Engine::Prefabs::Register(Engine::Prefab{AdsDebugger::RESOURCE_NAME, Build}); }

}  // namespace Quillfen
