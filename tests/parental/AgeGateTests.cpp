/*
 * Plays the age gate as a user would: tap a button that needs it, type a year of birth on the
 * keypad, and see whether the button's action runs. The screen fixture fixes the year at 2025 and
 * writes gate closings and actions into one event list, so both their number and their order can
 * be checked. Wrong answers are followed through the shake, the keypad's growing rests and their
 * countdown, across closing the gate and changing the scene. The last test works on the rest
 * counter alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "parental/AgeGateView.h"
#include "parental/AgeVerification.h"
#include "parental/AgeVerificationButton.h"
#include "parental/GateRest.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"
#include "tests/parental/ParentalFixture.h"
#include "widgets/LabelButton.h"

using namespace Engine;
using Quillfen::AgeGate;
using Quillfen::AgeVerificationButton;

namespace {

// The gate on a screen with two buttons that each want it ("A" and "B"), in 2025.
struct GateScreen : Testing::ParentalScreen {
    AgeGate gate;
    // Closings and actions share one list, which lets a test prove that the action runs after the
    // close.
    std::vector<std::string> events;
    Button* a = nullptr;
    Button* b = nullptr;

    // The subscriptions capture this, so a GateScreen must stay where it was built and not be
    // copied or moved.
    explicit GateScreen(Quillfen::GateRestSettings rest = {}) {
        gate = Quillfen::BuildAgeGate({.scaler = Testing::SCREEN, .rest = rest});
        gate.gate->currentYear = [] { return 2025; };
        gate.popup->OnClose.Subscribe([this] { events.push_back("gate closed"); });
        Canvas& canvas = UI::Canvas({.name = "Menu", .scaler = Testing::SCREEN});
        a = &Requester(canvas, "A", -300);
        b = &Requester(canvas, "B", 300);
        h.Step();
    }
    Button& Requester(Canvas& canvas, const std::string& name, float x) {
        Button& button = Quillfen::Widgets::LabelButton(canvas.transform(), {.rect = {.name = name, .anchor = UI::Anchor::Center, .pos = {x, 0}, .size = {200, 90}}, .text = name});
        auto& gated = button.gameObject().AddComponent<AgeVerificationButton>();
        gated.button = &button;
        // The action is recorded under the button's name, so a test can tell whose request the
        // gate carried out.
        gated.onClickAfterAgeVerification.Subscribe([this, name] { events.push_back(name + " action"); });
        return button;
    }
    // A tap on a button that wants the gate; the card pops in.
    void Ask(Button& requester) {
        Tap(requester);
        // Gives the opening animation time to finish, so that the keys can be tapped where they
        // rest.
        h.RunSeconds(0.4f);
    }
    void Type(const std::string& digits) {
        // keys is indexed by digit, '0' being keys[0] and '7' keys[7]; any other character would
        // index outside the keypad.
        for (char c : digits) Tap(*gate.keys[static_cast<size_t>(c - '0')]);
    }
    std::string Shown() const { return gate.solution->text(); }
    bool Shaking() const { return gate.card->GetComponent<Animator>()->IsInState("Shake"); }
    bool KeypadTakesTaps() const { return gate.keys[5]->IsInteractable(); }
    bool CountdownShown() const { return gate.restLabel->gameObject().activeInHierarchy(); }
};

}  // namespace

TEST(AgeGate, AYearOfAnAdultPassesOnceAfterTheCloseAndOthersShakeAndClear) {
    struct Case {
        const char* year;
        bool passes;
    };
    // In 2025: 18 and 120 pass; 17, 121, a child of ten and 125 do not.
    for (Case c : {Case{"1980", true}, {"2007", true}, {"1905", true}, {"2008", false}, {"1904", false}, {"2015", false}, {"1900", false}}) {
        SCOPED_TRACE(c.year);
        // A new screen for each year, so events and the card's position start fresh.
        GateScreen s;
        s.Ask(*s.a);
        ASSERT_TRUE(s.gate.popup->isOpen());
        // The fourth digit submits the year; there is no confirm key to tap.
        s.Type(c.year);
        if (c.passes) {
            EXPECT_FALSE(s.gate.popup->isOpen());
            EXPECT_EQ(s.events, (std::vector<std::string>{"gate closed", "A action"}));
            // If A's request had stayed pending, passing for B would run A's action a second time.
            s.Ask(*s.b);  // the gate again: nothing of A is left waiting
            s.Type(c.year);
            EXPECT_EQ(s.events, (std::vector<std::string>{"gate closed", "A action", "gate closed", "B action"}));
        } else {
            EXPECT_TRUE(s.gate.popup->isOpen());
            EXPECT_EQ(s.Shown(), "");
            EXPECT_TRUE(s.events.empty());
            // The card is seen to move side to side, then rests where it was.
            float widest = 0;
            auto* card = dynamic_cast<RectTransform*>(&s.gate.card->transform());
            // The peak over 40 frames is kept, as a single frame could catch the card while it
            // crosses the middle.
            for (int frame = 0; frame < 40; ++frame) {
                s.h.Step();
                widest = std::max(widest, std::abs(card->anchoredPosition().x));
            }
            EXPECT_GT(widest, 10.f);
            EXPECT_FLOAT_EQ(card->anchoredPosition().x, 0.f);
        }
    }
}

TEST(AgeGate, TwoDigitsStayShownWithoutAShakeAndTheSlotsShowWhileEmpty) {
    GateScreen s;
    s.Ask(*s.a);
    EXPECT_TRUE(s.gate.gate->placeholder->activeInHierarchy());
    EXPECT_EQ(s.gate.gate->placeholder->GetComponent<Text>()->text(), "____");
    s.Type("19");
    EXPECT_EQ(s.Shown(), "19");
    EXPECT_FALSE(s.gate.gate->placeholder->activeInHierarchy());
    s.h.RunSeconds(1);
    EXPECT_FALSE(s.Shaking());
    // A trigger that is set but not yet consumed would shake the card later, so the state alone is
    // not enough.
    EXPECT_FALSE(s.gate.card->GetComponent<Animator>()->IsTriggerSet("shake"));
    // Closing and opening again starts from nothing.
    s.Tap(*s.gate.closeButton);
    s.Ask(*s.a);
    EXPECT_EQ(s.Shown(), "");
    EXPECT_EQ(s.gate.card->transform().Find("Title")->gameObject().GetComponentInChildren<Text>()->text(), "For grown-ups");
}

TEST(AgeGate, ClosingWithTheBackKeyDropsTheActionForGood) {
    GateScreen s;
    s.Ask(*s.a);
    s.Type("19");
    s.PressBack();
    EXPECT_FALSE(s.gate.popup->isOpen());
    s.Ask(*s.b);
    s.Type("1980");
    // The first close is the back key's and the second comes from B's correct year; A's action
    // must not appear between them. The 19 typed for A is gone too, or 1980 would not have been
    // read as a year.
    EXPECT_EQ(s.events, (std::vector<std::string>{"gate closed", "gate closed", "B action"}));
    // A tap on the dimmed background drops it too.
    s.Ask(*s.a);
    s.TapAt({20, 20});
    EXPECT_FALSE(s.gate.popup->isOpen());
    s.Ask(*s.b);
    s.Type("1980");
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "A action"), 0);
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "B action"), 2);
}

TEST(AgeGate, ThreeWrongAnswersInARowRestTheKeypadLongerEachTime) {
    GateScreen s;
    s.Ask(*s.a);
    s.Type("2015");
    s.Type("2020");
    EXPECT_TRUE(s.KeypadTakesTaps());  // two wrong answers behave as single ones
    EXPECT_FALSE(s.CountdownShown());
    s.Type("2019");
    EXPECT_FALSE(s.KeypadTakesTaps());
    EXPECT_TRUE(s.CountdownShown());
    EXPECT_EQ(s.gate.restLabel->text(), "Time for a little break... 5");
    EXPECT_TRUE(s.h.Log().Contains("[AgeVerification] 3 wrong answers in a row: the keypad rests 5 s"));
    s.Type("1980");  // taps on a resting keypad type nothing
    EXPECT_EQ(s.Shown(), "");
    EXPECT_TRUE(s.events.empty());
    // 0.9 s of the 5 remain, and the countdown rounds up, so it shows 1 and never 0 while the
    // keypad rests.
    s.h.RunSeconds(4.1f);
    EXPECT_EQ(s.gate.restLabel->text(), "Time for a little break... 1");
    s.h.RunSeconds(1.f);
    EXPECT_TRUE(s.KeypadTakesTaps());
    EXPECT_FALSE(s.CountdownShown());

    // The second rest is twice the first: 10 s.
    s.Type("2015");
    s.Type("2015");
    s.Type("2015");
    EXPECT_EQ(s.gate.restLabel->text(), "Time for a little break... 10");
    // German while resting: the countdown follows the language at its next second.
    s.localization->SetLanguage(SystemLanguage::German);
    // 8.9 s remain, shown as 9. Waiting past a full second matters, because the text is rewritten
    // when the number changes.
    s.h.RunSeconds(1.1f);
    EXPECT_EQ(s.gate.restLabel->text(), "Zeit für eine kleine Pause... 9");
    s.h.RunSeconds(9.f);
    EXPECT_TRUE(s.KeypadTakesTaps());

    // A correct answer forgets the rests: the next three wrong ones rest 5 s again.
    s.Type("1980");
    EXPECT_EQ(s.events, (std::vector<std::string>{"gate closed", "A action"}));
    s.Ask(*s.a);
    s.Type("2015");
    s.Type("2015");
    s.Type("2015");
    EXPECT_TRUE(s.h.Log().Contains("the keypad rests 5 s"));
    // Contains alone would be satisfied by the first rest's line; two matches prove that the
    // length went back to 5 s.
    EXPECT_EQ(s.h.Log().Count("the keypad rests 5 s"), 2);
}

TEST(AgeGate, ARestOutlivesClosingTheGateAndLeavingTheScene) {
    GateScreen s;
    // Stands in for the menu scene, which builds its own gate. The local AgeGate only holds
    // handles; the objects stay in the scene.
    SceneManager::RegisterScene("01_Menu", 1, [](Scene&) {
        AgeGate again = Quillfen::BuildAgeGate({.scaler = Testing::SCREEN});
        again.gate->currentYear = [] { return 2025; };
    });
    s.Ask(*s.a);
    // Three wrong years typed in one go; each fourth digit submits and clears.
    s.Type("201520152015");
    ASSERT_FALSE(s.KeypadTakesTaps());
    s.PressBack();
    SceneManager::LoadScene("01_Menu");
    s.h.Step();
    // The handles in s.gate belong to the scene just left, so the new gate is fetched through the
    // shared instance.
    auto* gate = Quillfen::AgeVerification::Instance.Get();
    ASSERT_TRUE(gate);  // the new scene's gate
    gate->popup()->Open();
    s.h.Step();
    EXPECT_FALSE(gate->num_buttons[1]->IsInteractable());
    // The new gate picks up the running rest; less than a second of it has passed, so the
    // countdown still reads 5.
    EXPECT_EQ(gate->restLabel->text(), "Time for a little break... 5");
    s.h.RunSeconds(5);
    EXPECT_TRUE(gate->num_buttons[1]->IsInteractable());
}

TEST(AgeGate, WithTheRestOffWrongAnswersOnlyShake) {
    GateScreen s({.restAfterWrongAnswers = false});
    s.Ask(*s.a);
    // Six wrong answers would be enough for two rests if resting were on.
    for (int i = 0; i < 6; ++i) s.Type("2015");
    EXPECT_TRUE(s.KeypadTakesTaps());
    EXPECT_FALSE(s.CountdownShown());
    s.Type("1980");
    EXPECT_EQ(s.events, (std::vector<std::string>{"gate closed", "A action"}));
}

TEST(AgeGate, RestsDoubleUpToTheLongest) {
    Testing::Harness h;
    Quillfen::GateRest& rest = Quillfen::GateRest::Get();
    const Quillfen::GateRestSettings settings{.longestRestSeconds = 60};
    std::vector<double> lengths;
    // 21 wrong answers make 7 rests, as only every third call returns true. Doubling gives 5, 10,
    // 20, 40 and then 80, which is cut to 60 and stays there. No time passes in between, so the
    // count doesn't depend on a rest running out.
    for (int i = 0; i < 7 * 3; ++i)
        if (rest.NoteWrongAnswer(settings)) lengths.push_back(rest.lastRestSeconds());
    EXPECT_EQ(lengths, (std::vector<double>{5, 10, 20, 40, 60, 60, 60}));
}
