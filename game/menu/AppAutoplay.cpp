/*
 * Plays the app by itself, as a child might, by pressing real buttons through the pointer driver.
 * Drive looks at the active scene's name and runs the matching routine for menu, game or store,
 * which returns when its visit is over so that Drive can look again. Three more sequences run
 * beside it for as long as the component does, answering consent forms, closing test ads and
 * folding banners. They share FindButton, which finds a button by object name if it can be
 * reached, and Tap, which presses and releases it.
 */
#include "game/menu/AppAutoplay.h"
#include <algorithm>
#include <cctype>
#include "game/main/MainGameManager.h"
#include "game/menu/PopupRate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/device/LaunchOptions.h"
#include "platform/sdk/common/TestAdViews.h"
#include "platform/sdk/consent/Consent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"

using namespace Engine;

namespace {

const std::string& ActiveSceneName() {
    // Static, so the returned reference stays valid when there is no active scene.
    static const std::string none;
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : none;
}

// Decides whether a tap could land: the button must be enabled and interactable, its canvas must
// take touches, and it must have a real size on screen.
bool Reachable(const Button& b) {
    if (!b.isActiveAndEnabled() || !b.IsInteractable()) return false;
    const Canvas* canvas = b.GetComponentInParent<Canvas>();
    if (canvas && !canvas->SortingCanvas().raycasterEnabled) return false;
    auto* rect = dynamic_cast<RectTransform*>(&b.transform());
    // The scale test leaves out buttons that are still shrunk, such as those on a card that is
    // popping in.
    return rect && rect->size().x > 1 && rect->size().y > 1 && b.transform().lossyScale().x > 0.5f;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Buttons a child would see on the thing on top: the top popup, else the rate prompt.
std::vector<Button*> ButtonsOnTop() {
    std::vector<Button*> out;
    GameObject* top = nullptr;
    // Looked at every quarter second in a game: walked in place, no list is built.
    if (auto* manager = Quillfen::PopupManager::Instance.Get())
        World::Get().ForEachObjectOfType<Quillfen::Popup>([&](Quillfen::Popup& popup) {
            if (popup.IsOnTop() && manager->openPopupCount() > 0) top = &popup.gameObject();
        });
    // The rate prompt is not among the Popup objects walked above, so it is looked up through its
    // own instance, and a popup on top goes before it.
    if (!top)
        if (auto* rate = PopupRate::Instance.Get(); rate && rate->isActiveAndEnabled()) top = &rate->gameObject();
    if (!top) return out;
    for (auto* b : top->GetComponentsInChildren<Button>())
        if (Reachable(*b)) out.push_back(b);
    return out;
}

}  // namespace

void AppAutoplay::Start() {
    Log::Info("[AppAutoplay] the bot drives the app");
    // A mode asked for on the command line is the first one the bot plays.
    const std::string& first = LaunchOptions::Current().mode;
    if (!first.empty()) {
        // Removing the mode before inserting it keeps it in the plan once, at the front: faces,
        // animals with animals asked for becomes animals, faces.
        std::erase(plan, first);
        plan.insert(plan.begin(), first);
    }
    StartSequence(Drive());
    StartSequence(AnswerConsentForms());
    StartSequence(CloseTestAds());
    StartSequence(FoldCollapsibleBanners());
}

Sequence AppAutoplay::CloseTestAds() {
    // True while a countdown text is showing; the cross is not tapped until it has gone.
    auto counting = [] {
        for (auto* t : FindObjectsOfType<Text>())
            if (t->gameObject().name() == Sdk::TEST_AD_COUNTDOWN && t->isActiveAndEnabled()) return true;
        return false;
    };
    for (;;) {
        co_await WaitUntil([counting] { return FindButton(Sdk::TEST_AD_CLOSE_BUTTON) != nullptr && !counting(); });
        co_await WaitForSecondsRealtime(Random::Range(0.5f, 1.5f));  // noticing the cross
        // Looked up again after the wait, since the ad may have closed or been replaced meanwhile
        // and the earlier answer no longer holds.
        if (Button* close = FindButton(Sdk::TEST_AD_CLOSE_BUTTON); close && !counting()) co_await Tap(*close);
        co_await WaitForSecondsRealtime(0.5f);
    }
}

Sequence AppAutoplay::FoldCollapsibleBanners() {
    for (;;) {
        co_await WaitUntil([] { return FindButton(Sdk::TEST_AD_COLLAPSE_BUTTON) != nullptr; });
        // Leaves the banner open for a while, so the app also runs with it unfolded.
        co_await WaitForSecondsRealtime(Random::Range(3.f, 8.f));
        if (Button* fold = FindButton(Sdk::TEST_AD_COLLAPSE_BUTTON)) co_await Tap(*fold);
        co_await WaitForSecondsRealtime(1.f);
    }
}

Sequence AppAutoplay::AnswerConsentForms() {
    namespace Consent = Engine::Consent;
    for (;;) {
        co_await WaitUntil([] { return FindButton(Consent::ACCEPT_BUTTON) != nullptr; });
        co_await WaitForSeconds(Random::Range(2.f, 4.f));  // reading it first
        // About one form in four is answered through the manage page, the others with the accept
        // button. Each button is searched for just before its tap, as the form changes between
        // steps.
        if (Random::value() < 0.25f) {
            if (Button* manage = FindButton(Consent::MANAGE_BUTTON)) co_await Tap(*manage);
            co_await WaitForSeconds(Random::Range(1.f, 2.f));
            if (Button* confirm = FindButton(Consent::CONFIRM_BUTTON)) co_await Tap(*confirm);
        } else if (Button* accept = FindButton(Consent::ACCEPT_BUTTON)) {
            co_await Tap(*accept);
        }
        co_await WaitForSeconds(1.f);
    }
}

Button* AppAutoplay::FindButton(const std::string& name) {
    Button* found = nullptr;
    World::Get().ForEachObjectOfType<Button>([&](Button& b) {
        // The walk goes on after a match, so the test on found keeps the first one.
        if (!found && b.gameObject().name() == name && Reachable(b)) found = &b;
    });
    return found;
}

Sequence AppAutoplay::Tap(Button& button) {
    auto* rect = dynamic_cast<RectTransform*>(&button.transform());
    if (!rect) co_return;
    // The centre is worked out before the first wait, and the button is not touched after it: the
    // press itself may destroy the button or its scene.
    Vector2 at = UI::PointerDriver::CenterOf(*rect);
    Log::Info("[AppAutoplay] tap " + button.gameObject().name());
    UI::PointerDriver::Press(at);
    // Real time, so the tap also finishes while the game's clock is stopped.
    co_await WaitForSecondsRealtime(0.1f);
    UI::PointerDriver::Release(at);
    co_await NextFrame{};
}

// Taps a random button of whatever is on top and returns at once, without waiting for the tap to
// finish. True tells the caller to leave some time before looking again; false means there was
// nothing to answer.
bool AppAutoplay::AnswerAnyPopup() {
    auto buttons = ButtonsOnTop();
    // The bot keeps playing: it never takes the way out of the app.
    std::erase_if(buttons, [](Button* b) { return b->gameObject().name() == "Exit"; });
    if (buttons.empty()) return false;
    Button* choice = buttons[static_cast<size_t>(Random::Range(0, static_cast<int>(buttons.size())))];
    StartSequence(Tap(*choice));
    return true;
}

Sequence AppAutoplay::Drive() {
    for (;;) {
        std::string scene = ActiveSceneName();
        if (scene == "01_Menu")
            co_await InMenu();
        else if (scene == "02_Classic" || scene == "03_Main")
            co_await InGame();
        else if (scene == "QFN_CrossPromoStore")
            co_await InStore();
        else
            co_await WaitForSeconds(0.5f);
    }
}

Sequence AppAutoplay::InMenu() {
    // The visit number decides what is tried. Visit 1 mashes the gate; 2 has the language step and
    // the store; 3 the gate and the back key; 4 the language; 5 the gate and the store; 6 the
    // language and the back key. Then the pattern repeats.
    bool stepLanguage = ++_menuVisits % 2 == 0;  // every other visit
    bool askToLeave = _menuVisits % 3 == 0;
    bool tryTheGate = _menuVisits % 2 == 1;  // every other visit, from the first
    bool visitTheStore = _menuVisits % 3 == 2;  // the second visit, then every third
    co_await WaitForSeconds(Random::Range(1.5f, 2.5f));  // a child looks around first
    while (ActiveSceneName() == "01_Menu") {
        // Popups come first on each turn, since one would cover the menu buttons. The steps below
        // mostly end in continue, so anything they brought up is answered before the next step.
        if (AnswerAnyPopup()) {
            co_await WaitForSeconds(Random::Range(1.f, 2.f));
            continue;
        }
        if (tryTheGate) {
            tryTheGate = false;
            co_await MashAgeGate();
            co_await WaitForSeconds(Random::Range(1.f, 2.f));
            continue;
        }
        if (visitTheStore) {
            visitTheStore = false;
            // With no reachable icon the visit carries on with the steps below; with one it ends
            // here, so a language step planned for the same visit is left out.
            if (Button* game = AnyButton("Icon")) {  // a game of the promotion bar
                co_await Tap(*game);
                // Holds until the scene has changed, so that Drive does not count a second menu
                // visit while the first is still being left.
                co_await WaitWhile([] { return ActiveSceneName() == "01_Menu"; });
                co_return;
            }
        }
        if (askToLeave) {
            // The back key in the menu asks whether to leave; the answer is to stay.
            askToLeave = false;
            // Key down and key up are fed in different frames, so the press lasts a frame.
            Input::FeedKey(KeyCode::Escape, true);
            co_await NextFrame{};
            Input::FeedKey(KeyCode::Escape, false);
            co_await WaitForSeconds(Random::Range(1.f, 2.f));
            continue;
        }
        if (stepLanguage) {
            stepLanguage = false;
            if (Button* step = FindButton(Random::value() < 0.5f ? "NextLanguage" : "PrevLanguage")) {
                co_await Tap(*step);
                co_await WaitForSeconds(1.f);
            }
        }
        // The index below is a remainder by the plan's size, which must not be zero.
        if (plan.empty()) co_return;
        // The counter keeps growing and wraps through the remainder: with 3 modes, a count of 4
        // gives index 1. It carries over between visits, so each visit goes on where the last one
        // stopped.
        const std::string& mode = plan[_next % plan.size()];
        if (Button* button = FindButton(mode)) {
            ++_next;
            co_await Tap(*button);
            co_await WaitWhile([] { return ActiveSceneName() == "01_Menu"; });
            co_return;
        }
        ++_next;  // a hidden mode: take the next one
        co_await WaitForSeconds(0.5f);
    }
}

Sequence AppAutoplay::MashAgeGate() {
    Button* parents = FindButton("ForParentsButton");
    if (!parents) co_return;
    co_await Tap(*parents);
    co_await MashDigits();
}

Sequence AppAutoplay::MashDigits() {
    co_await WaitForSeconds(0.5f);  // the card pops in
    // Unscaled time, so the mashing ends even if the game's clock is stopped behind the gate.
    const float until = Time::unscaledTime() + Random::Range(6.f, 14.f);
    while (Time::unscaledTime() < until) {
        // Random digits from 0 to 9. When the drawn key cannot be reached, the short wait below
        // keeps the loop giving way to other work.
        if (Button* key = FindButton("Digit" + std::to_string(Random::Range(0, 10))))
            co_await Tap(*key);
        else
            co_await WaitForSecondsRealtime(0.1f);
        co_await WaitForSecondsRealtime(0.2f);
    }
    Input::FeedKey(KeyCode::Escape, true);  // bored: the back key closes the gate
    co_await NextFrame{};
    Input::FeedKey(KeyCode::Escape, false);
}

// Picks at random among the reachable buttons of that name, where FindButton takes the first; used
// for lists whose entries share one name.
Button* AppAutoplay::AnyButton(const std::string& name) {
    std::vector<Button*> found;
    for (auto* b : FindObjectsOfType<Button>())
        if (b->gameObject().name() == name && Reachable(*b)) found.push_back(b);
    return found.empty() ? nullptr : found[static_cast<size_t>(Random::Range(0, static_cast<int>(found.size())))];
}

Sequence AppAutoplay::InStore() {
    const std::string store = ActiveSceneName();
    co_await WaitForSeconds(Random::Range(1.5f, 2.5f));  // the games fade in
    // A swipe up through the list and back.
    for (float direction : {1.f, -1.f}) {
        Vector2 from{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * (direction > 0 ? 0.3f : 0.7f)};
        UI::PointerDriver::Press(from);
        // Ten moves of 30 pixels, one a frame, so that the list sees a drag and not a jump. The
        // last move ends 300 pixels from the start, exactly where the pointer is released.
        for (int i = 1; i <= 10; ++i) {
            co_await NextFrame{};
            UI::PointerDriver::Move(from + Vector2{0, direction * 30.f * static_cast<float>(i)});
        }
        UI::PointerDriver::Release(from + Vector2{0, direction * 300.f});
        co_await WaitForSeconds(1.f);
    }
    // A game leaves the app: the age gate stands in front of it.
    if (Button* game = AnyButton("Background")) {
        co_await Tap(*game);
        // Digits are typed just when the tap has left the store scene in place.
        if (ActiveSceneName() == store) co_await MashDigits();
    }
    // Tries the home button again each second until the scene changes, answering popups first
    // because they may cover it.
    while (ActiveSceneName() == store) {
        if (AnswerAnyPopup()) {
            co_await WaitForSeconds(1.f);
            continue;
        }
        if (Button* home = FindButton("HomeButton")) co_await Tap(*home);
        co_await WaitForSeconds(1.f);
    }
}

Sequence AppAutoplay::InGame() {
    std::string scene = ActiveSceneName();
    const float entered = Time::time();
    int introsSeen = 0;
    bool inIntro = false;
    while (ActiveSceneName() == scene) {
        // The result is not needed, as the loop waits a quarter second either way, longer than the
        // press is held.
        AnswerAnyPopup();
        const float stayed = Time::time() - entered;
        if (auto* game = FindObjectOfType<MainGame::MainGameManager>()) {
            // The main game's own bot plays; leave once the wanted rounds have been played.
            bool intro = game->IsIntroRunning();
            // Counts an intro when it starts, not on each look: seen as no, yes, yes, no, yes, it
            // counts 2.
            if (intro && !inIntro) ++introsSeen;
            inIntro = intro;
            // With roundsPerGame at 2, the bot leaves when the second intro has ended and the game
            // is playing. The time limit covers a game that never gets that far.
            if ((introsSeen >= roundsPerGame && !intro && game->playing()) || stayed >= longestGameSeconds) break;
        } else if (stayed >= secondsPerGame) {
            break;
        }
        co_await WaitForSeconds(0.25f);
    }
    while (ActiveSceneName() == scene) {
        Button* home = nullptr;
        for (auto* b : FindObjectsOfType<Button>())
            if (Lower(b->gameObject().name()).find("home") != std::string::npos && Reachable(*b)) home = b;
        if (home) co_await Tap(*home);
        // The outer loop taps again until the scene has really changed, so a press that had no
        // effect is repeated.
        co_await WaitForSeconds(1.f);
    }
}
