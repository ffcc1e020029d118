/*
 * Drives the popup stack through real popups, canvases and key input, and checks what a player and
 * the analytics would notice: drawing order, which canvas takes touches, the order of animations
 * and events, and the screens reported. The fixture wires one manager with its background and
 * gathers both kinds of callback into plain lists, so a test acts and then compares whole
 * sequences. The recurring rule is that a popup leaves the stack from the top: closing a covered
 * one marks it closed, but the rest of its close waits until it is uncovered.
 */
#include <gtest/gtest.h>

#include <tuple>
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "popups/ExitPanel.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "tests/support/Harness.h"

using namespace Engine;
using Quillfen::ExitPanel;
using Quillfen::Popup;
using Quillfen::PopupManager;

namespace {

struct PopupStack : ::testing::Test {
    Testing::Harness h;
    PopupManager* manager = nullptr;
    Canvas* background = nullptr;
    Button* backgroundButton = nullptr;
    // One entry for each screen event sent, in the form "event:parameter=value".
    std::vector<std::string> screens;
    std::vector<std::string> events;  // open/close animations and events, in order

    void SetUp() override {
        auto& go = h.Create("PopupManager");
        manager = &go.AddComponent<PopupManager>();
        auto& bg = h.Create("PopupBackground", &go.transform());
        background = &bg.AddComponent<Canvas>();
        backgroundButton = &bg.AddComponent<Button>();
        manager->SetBackground(background, backgroundButton);
        manager->screenEventName = "screen_view";
        manager->screenParameterName = "screen_name";
        manager->SetScreenEventSender([this](const std::string& event, const std::string& parameter, const std::string& value) {
            screens.push_back(event + ":" + parameter + "=" + value);
        });
        manager->OpenBackgroundAnimation.Subscribe([this] { events.push_back("background open"); });
        manager->CloseBackgroundAnimation.Subscribe([this] { events.push_back("background close"); });
        // One frame runs before the test body, so the manager and its background have had their
        // start by the time popups are made.
        h.Step();
    }

    Popup& MakePopup(const std::string& name, const std::string& screen = "", bool backCloses = true) {
        auto& go = h.Create(name);
        auto& canvas = go.AddComponent<Canvas>();
        auto& popup = go.AddComponent<Popup>();
        popup.SetCanvas(&canvas);
        popup.SetScreenName(screen);
        popup.SetCanCloseWithBackButton(backCloses);
        // `name` is captured by value, because the reference parameter is gone by the time the
        // popup opens.
        popup.OnOpen.Subscribe([this, name] { events.push_back(name + " open"); });
        popup.OnClose.Subscribe([this, name] { events.push_back(name + " close"); });
        return popup;
    }
    static Canvas& CanvasOf(Popup& p) { return *p.GetComponent<Canvas>(); }
    // The release gets a frame of its own, so that the next PressBack() is a new key press and not
    // a key still held down.
    void PressBack() {
        Input::FeedKey(KeyCode::Escape, true);
        h.Step();
        Input::FeedKey(KeyCode::Escape, false);
        h.Step();
    }
};

}  // namespace

TEST_F(PopupStack, StackedPopupsGetOrdersAndTheBackgroundSitsBelowTheTop) {
    Popup& a = MakePopup("A", "screen_a");
    Popup& b = MakePopup("B", "screen_b");
    a.Open();
    // The bottom popup gets 1000 and the next one 100 more; the background takes the order just
    // below the top popup, so it moves from 999 to 1099 and covers A while B is open.
    EXPECT_EQ(CanvasOf(a).sortingOrder, 1000);
    EXPECT_EQ(background->sortingOrder, 999);
    b.Open();
    EXPECT_EQ(CanvasOf(b).sortingOrder, 1100);
    EXPECT_EQ(background->sortingOrder, 1099);
    EXPECT_FALSE(CanvasOf(a).raycasterEnabled);
    EXPECT_TRUE(CanvasOf(b).raycasterEnabled);
    EXPECT_TRUE(b.IsOnTop());
    EXPECT_EQ(manager->openPopupCount(), 2);

    b.Close();
    EXPECT_EQ(background->sortingOrder, 999);
    EXPECT_TRUE(CanvasOf(a).raycasterEnabled);
    EXPECT_FALSE(CanvasOf(b).raycasterEnabled);
    a.Close();
    EXPECT_EQ(manager->openPopupCount(), 0);
    EXPECT_TRUE(h.Log().Contains("[PopupManager.Pop] Background closed"));
    EXPECT_TRUE(h.Log().Contains("[PopupManager.Push] B order: 1100; Background order: 1099; stack count = 2"));
    // The screen of A is reported again when B above it goes away.
    EXPECT_EQ(screens, (std::vector<std::string>{"screen_view:screen_name=screen_a", "screen_view:screen_name=screen_b",
                                                 "screen_view:screen_name=screen_a"}));
    // The background opens with the first popup and closes with the last, and its close is
    // announced before that last popup's own. B coming and going above A adds no background event.
    EXPECT_EQ(events, (std::vector<std::string>{"background open", "A open", "B open", "B close", "background close", "A close"}));
}

TEST_F(PopupStack, OpeningTwiceAndClosingAClosedPopupDoNothing) {
    Popup& a = MakePopup("A");
    // A has not been opened yet: this close must neither touch the empty stack nor log anything,
    // which the last check of the test confirms.
    a.Close();
    a.Open();
    a.Open();
    EXPECT_EQ(manager->openPopupCount(), 1);
    EXPECT_EQ(h.Log().Count("[Popup.Open] name = A"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"background open", "A open"}));
    EXPECT_EQ(h.Log().Count("[Popup.Close]"), 0);
}

TEST_F(PopupStack, ClosingACoveredPopupWaitsForThePopupsAbove) {
    Popup& a = MakePopup("A");
    Popup& b = MakePopup("B");
    a.Open();
    b.Open();
    a.Close();
    EXPECT_TRUE(h.Log().Contains("[PopupManager.Pop] WARNING: trying to remove popup not on top of stack"));
    EXPECT_TRUE(h.Log().Contains("[Popup] WARNING: trying to close but not in top of the popup stack"));
    EXPECT_TRUE(b.IsOnTop());
    EXPECT_TRUE(b.isOpen());
    // The two views differ while the close is pending: A already says that it is closed, yet it
    // keeps its place in the stack, so the count stays 2 until B goes.
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(manager->openPopupCount(), 2);
    b.Close();
    EXPECT_EQ(manager->openPopupCount(), 0);
    // A finishes its close inside B's: its OnClose comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"background open", "A open", "B open", "background close", "A close", "B close"}));
}

TEST_F(PopupStack, BackKeyAndBackgroundTapCloseOnlyAClosableTopPopup) {
    // (how the close is asked, whether the top popup allows it, popups left open)
    for (auto [useBackKey, closable, left] : {std::tuple{true, true, 1}, {true, false, 2}, {false, true, 1}, {false, false, 2}}) {
        SCOPED_TRACE(std::string(useBackKey ? "back key" : "background tap") + (closable ? ", closable" : ", not closable"));
        Popup& a = MakePopup("A");
        Popup& b = MakePopup("B", "", closable);
        a.Open();
        b.Open();
        if (useBackKey)
            PressBack();
        else
            backgroundButton->Click();
        EXPECT_EQ(manager->openPopupCount(), left);
        EXPECT_EQ(b.isOpen(), !closable);
        b.SetCanCloseWithBackButton(true);
        // In the rounds where B has already closed, this second close does nothing, so the same
        // clean-up serves all four rounds.
        b.Close();
        a.Close();
        ASSERT_EQ(manager->openPopupCount(), 0);
        Destroy(a.gameObject());
        Destroy(b.gameObject());
        // The destroyed objects get a frame to go, so the next round's A and B start without them.
        h.Step();
    }
}

TEST_F(PopupStack, NoScreenEventForAPopupWithoutScreenName) {
    MakePopup("A", "").Open();
    EXPECT_TRUE(screens.empty());
    manager->screenEventName = "";
    MakePopup("B", "screen_b").Open();
    EXPECT_TRUE(screens.empty());
}

TEST_F(PopupStack, SceneChangeDropsDestroyedPopupsAndUncoversTheNewTop) {
    SceneManager::RegisterScene("Other", 1, [](Scene&) {});
    // The manager and all three popups survive the load, so B, destroyed by hand, is the one that
    // the stack has to drop.
    DontDestroyOnLoad(manager->gameObject());
    Popup& a = MakePopup("A");
    Popup& b = MakePopup("B");
    Popup& c = MakePopup("C");
    for (Popup* p : {&a, &b, &c}) DontDestroyOnLoad(p->gameObject());
    a.Open();
    b.Open();
    c.Open();
    Destroy(b.gameObject());
    SceneManager::LoadScene("Other");
    EXPECT_EQ(manager->openPopupCount(), 2);
    EXPECT_TRUE(c.IsOnTop());
    // C was third, with the background at 1199. With B gone it counts as second, so the background
    // comes down to 1099.
    EXPECT_EQ(background->sortingOrder, 1099);
    EXPECT_TRUE(h.Log().Contains("[PopupManager.RemoveNullPopupsOnStack] Background order: 1099"));

    // The top goes with the next scene change: A takes touches again and its pending close ends.
    a.Close();
    // C still covers A, so A's close is left pending and its canvas takes no touches.
    EXPECT_FALSE(CanvasOf(a).raycasterEnabled);
    Destroy(c.gameObject());
    SceneManager::LoadScene("Other");
    // Dropping C uncovers A, and that is enough to finish the close asked for earlier: nobody
    // calls Close() on A again.
    EXPECT_EQ(manager->openPopupCount(), 0);
    EXPECT_EQ(events.back(), "A close");
    EXPECT_FALSE(a.isOpen());
}

TEST_F(PopupStack, ExitPanelOpensOnBackOnlyWhenNoPopupWasOpen) {
    Popup& exit = MakePopup("Exit");
    Popup& other = MakePopup("Other");
    auto& panelObject = h.Create("ExitPanel");
    auto& panel = panelObject.AddComponent<ExitPanel>();
    panel._popup = &exit;
    // The very first frame of the panel does not take the key.
    Input::FeedKey(KeyCode::Escape, true);
    h.Step();
    Input::FeedKey(KeyCode::Escape, false);
    EXPECT_FALSE(exit.isOpen());
    // A frame with the key up lets the press that follows count as a new one.
    h.Step();

    PressBack();
    EXPECT_TRUE(exit.isOpen());
    PressBack();  // closes it through the stack
    EXPECT_FALSE(exit.isOpen());

    other.Open();
    // The popup is open for a whole frame before the key comes, so the panel has had the chance to
    // see it open.
    h.Step();
    PressBack();  // closes the other popup, and does not also ask to exit
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(exit.isOpen());
}
