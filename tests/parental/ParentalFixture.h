/*
 * Sets up a running screen in which the parental popups can be opened, read in two languages and
 * tapped. The constructor writes the text table under a private resource root, then creates the
 * localization, the popup manager and the dimming background in the harness world. The manager's
 * two background events switch the background on and off. The tap and key helpers feed input and
 * step the harness, so a call returns after the frames that handle it.
 */
#pragma once
// A screen for the parental area's tests: a private text table in English and German, the
// localization, the popup stack with its background, the event system, and taps through the
// pointer path a person uses.
#include <string>

#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "popups/PopupManager.h"
#include "tests/localization/TextFixtures.h"
#include "tests/support/Harness.h"

namespace Testing {

// Has the same size as the screen set in the ParentalScreen constructor, so layout units and
// screen pixels agree.
inline constexpr Engine::UI::CanvasScaler SCREEN{.referenceResolution = {1280, 720}, .match = 0.5f};

// No cell contains a comma, so the rows need no quoting. The German intro is far longer than the
// English one, which gives the card refit test a visible change in height.
inline const char* PARENTAL_TEXTS =
    "code,English,German\n"
    "gate_title,For grown-ups,Für Erwachsene\n"
    "gate_question,Enter your year of birth,Gib dein Geburtsjahr ein\n"
    "gate_hint,Ask a grown-up to help you.,Frag einen Erwachsenen.\n"
    "gate_placeholder,____,____\n"
    "gate_rest,Time for a little break... {0},Zeit für eine kleine Pause... {0}\n"
    "parents_title,Parents' area,Elternbereich\n"
    "parents_intro,Our other games and useful links.,Hier finden Sie unsere anderen Spiele und nützliche Links rund um das Spiel und unsere Arbeit "
    "für Familien mit kleinen Kindern in vielen Ländern und Sprachen der ganzen Welt.\n"
    "parents_more_games,More games,Mehr Spiele\n"
    "parents_website,Our website,Unsere Webseite\n"
    "parents_privacy,Privacy policy,Datenschutzerklärung\n"
    "parents_privacy_notice,Read our <link=privacy>privacy policy</link>.,Lies unsere <link=privacy>Datenschutzerklärung</link>.\n"
    "parents_rate,Rate the game,Spiel bewerten\n"
    "parents_follow,Follow us,Folge uns\n"
    "language_name,English,Deutsch\n"
    "music,Music,Musik\n"
    "sound_effects,Sound effects,Soundeffekte";

// The harness is the first member, so it is built before the resource root and destroyed after it.
// The two pointers refer to components of objects created through the harness and do not own them.
struct ParentalScreen {
    Harness h;
    ResourceRoot root{"parental"};
    Quillfen::Localization* localization = nullptr;
    Quillfen::PopupManager* popups = nullptr;

    explicit ParentalScreen(bool eventSystem = true) {
        Engine::Screen::SetSize(1280, 720);
        root.Write("Texts.csv", PARENTAL_TEXTS);
        Quillfen::Localization::Setup setup;
        setup.languages = {Engine::SystemLanguage::English, Engine::SystemLanguage::German};
        localization = &h.Create("Localization").AddComponent<Quillfen::Localization>(setup);
        Engine::DontDestroyOnLoad(localization->gameObject());
        localization->SetLanguage(Engine::SystemLanguage::English);
        auto& managers = h.Create("PopupManager");
        popups = &managers.AddComponent<Quillfen::PopupManager>();
        Engine::DontDestroyOnLoad(managers);
        // The dimming background covers the screen below the top popup and takes taps.
        auto& background = h.Create("PopupBackground", &managers.transform());
        auto& backgroundCanvas = background.AddComponent<Engine::Canvas>();
        background.AddComponent<Engine::Image>().color = {0, 0, 0, 0.5f};
        popups->SetBackground(&backgroundCanvas, &background.AddComponent<Engine::Button>());
        // The handlers test this reference before using it, so an event raised after the
        // background is destroyed does nothing.
        Engine::Ref<Engine::GameObject> shown(&background);
        popups->OpenBackgroundAnimation.Subscribe([shown] { if (shown) shown->SetActive(true); });
        popups->CloseBackgroundAnimation.Subscribe([shown] { if (shown) shown->SetActive(false); });
        background.SetActive(false);
        if (eventSystem) Engine::EventSystem::EnsureExists();
    }

    // The cast to a reference throws std::bad_cast if the component does not sit on a
    // RectTransform.
    static Engine::Vector2 CenterOf(const Engine::Component& c) {
        return Engine::UI::PointerDriver::CenterOf(dynamic_cast<const Engine::RectTransform&>(c.transform()));
    }
    // Press and release each get their own frame, so the event system sees two separate changes.
    void TapAt(Engine::Vector2 at) {
        Engine::UI::PointerDriver::Press(at);
        h.Step();
        Engine::UI::PointerDriver::Release(at);
        h.Step();
    }
    void Tap(const Engine::Component& c) { TapAt(CenterOf(c)); }
    void PressBack() {
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        h.Step();
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        h.Step();
    }
};

}  // namespace Testing
