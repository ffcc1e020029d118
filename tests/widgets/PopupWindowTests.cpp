/*
 * Drives a popup window through its whole life: built from a description, opened through the popup
 * manager, translated while open, closed with the back key and opened again. The fixture sets up
 * the camera, localization and popup manager that the window depends on, and the test then judges
 * the result by log lines, label texts and one sampled pixel of the rendered card. Time advances
 * only when the harness is stepped, so each animation has to be run forward before its end state
 * is checked.
 */
#include <gtest/gtest.h>

#include "localization/Localization.h"
#include "platform/core/Input.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "tests/localization/TextFixtures.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "widgets/PopupWindow.h"

using namespace Engine;
using namespace Quillfen::Widgets;
using RenderTest::Near;

namespace {

const Color BLACK{0, 0, 0, 1};

// A popup window on the stack, as the menu builds its exit question.
struct PopupWindowTest : ::testing::Test {
    // Declared first, so it is constructed before the other members and destroyed after them.
    Testing::Harness h;
    Testing::ResourceRoot root{"popup-window"};
    OffscreenBackend target;
    Quillfen::Localization* localization = nullptr;

    void SetUp() override {
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body, so nothing runs without a
        // render target.
        ASSERT_TRUE(target.OpenSize(1280, 720, error)) << error;
        RenderTest::MakeCamera(5, BLACK);
        // Written before the localization component is added, so the table already exists when
        // that component starts. The first column holds the text code: q_yes gives "Exit" in
        // English and "Salir" in Spanish.
        root.Write("Texts.csv", ",English,Spanish\nq_title,Leaving?,Te vas?\nq_message,Close the game?,Cerrar el juego?\n"
                                "q_no,Keep playing,Seguir\nq_yes,Exit,Salir");
        Quillfen::Localization::Setup setup;
        setup.languages = {SystemLanguage::English, SystemLanguage::Spanish};
        localization = &h.Create("Localization").AddComponent<Quillfen::Localization>(setup);
        auto& managers = h.Create("PopupManager");
        auto& manager = managers.AddComponent<Quillfen::PopupManager>();
        auto& background = h.Create("PopupBackground", &managers.transform());
        manager.SetBackground(&background.AddComponent<Canvas>(), &background.AddComponent<Button>());
    }
    // A point of the card clear of its border, texts and buttons.
    bool CardShowsAt(int x, int y) {
        // Renders anew on each call, so the pixel shows the present state even when no step has
        // run since the last change.
        target.Render();
        return Near(target.PixelAt(x, y), CARD);
    }
    // Press and release each get their own step, which leaves the key up for whatever follows.
    void PressBack() {
        Input::FeedKey(KeyCode::Escape, true);
        h.Step();
        Input::FeedKey(KeyCode::Escape, false);
        h.Step();
    }
    static std::string LabelOf(const Button* b) { return b->transform().Find("Label")->gameObject().GetComponent<Text>()->text(); }
};

TEST_F(PopupWindowTest, OpensAndClosesThroughTheStackWithItsTextsInTheCurrentLanguage) {
    PopupWindow window = BuildPopupWindow({.name = "Question",
                                           .scaler = {.referenceResolution = {1280, 720}, .match = 0.5f},
                                           .titleCode = "q_title",
                                           .messageCode = "q_message",
                                           .buttons = {{.name = "KeepPlaying", .textCode = "q_no"}, {.name = "Exit", .textCode = "q_yes", .color = NO}}});
    auto& popup = window.canvas->gameObject().AddComponent<Quillfen::Popup>();
    popup.SetCanvas(window.canvas);
    // Bound before the first Open, so that opening already plays the card's animation.
    BindCardAnimations(window, popup.OnOpenAnimation, popup.OnCloseAnimation, popup);
    h.Step();
    EXPECT_FALSE(CardShowsAt(320, 300));  // hidden until opened

    popup.Open();
    // The background takes the order just below the popup, 999 under 1000, and so lies behind it.
    EXPECT_TRUE(h.Log().Contains("[PopupManager.Push] Question order: 1000; Background order: 999; stack count = 1"));
    h.Step();
    EXPECT_FALSE(CardShowsAt(320, 300));  // the card pops in from 0.6 of its size...
    // Long enough for the opening animation to finish.
    h.RunSeconds(0.4f);
    EXPECT_TRUE(CardShowsAt(320, 300));  // ...to all of it

    ASSERT_EQ(window.buttons.size(), 2u);
    EXPECT_EQ(window.buttons[0]->gameObject().name(), "KeepPlaying");
    EXPECT_EQ(LabelOf(window.buttons[0]), "Keep playing");
    EXPECT_EQ(LabelOf(window.buttons[1]), "Exit");
    // This pointer is kept across the language change, so the same component must receive the
    // Spanish text.
    Text* title = window.card->transform().Find("Title")->Find("Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(title->text(), "Leaving?");
    localization->SetLanguage(SystemLanguage::Spanish);
    // Read with no step in between: the switch has to update open windows at once.
    EXPECT_EQ(title->text(), "Te vas?");
    EXPECT_EQ(LabelOf(window.buttons[1]), "Salir");

    PressBack();
    EXPECT_TRUE(h.Log().Contains("[Popup.Close] name = Question"));
    EXPECT_FALSE(popup.isOpen());
    EXPECT_FALSE(CardShowsAt(320, 300));

    // Open again: the card comes back.
    popup.Open();
    // Closing must leave the window reusable, with the card growing back to full size.
    h.RunSeconds(0.4f);
    EXPECT_TRUE(CardShowsAt(320, 300));
}

}  // namespace
