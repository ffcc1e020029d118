#pragma once
// The whole-app bot of --autoplay: in the menu it answers popups with any of their buttons,
// now and then steps the language, taps a game of the promotion bar and starts the next mode of
// its plan; in a game scene it lets the game's own bot play for a while, then presses the home
// button; in the store screen it swipes, taps a game and goes home. On every other menu visit it
// taps the parents' button and mashes the age gate's keypad like a child, then gives up with the
// back key. A consent form is answered as a parent would, whenever one is shown, and test ads are
// closed once they can be. Every press goes
// through the same pointer path as a person's.
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/routine/Sequence.h"

namespace Engine {
class Button;
}

class AppAutoplay : public Engine::Component {
public:
    // Mode buttons to start, in turn (object names of the menu's mode buttons).
    std::vector<std::string> plan{"frutas", "animals", "classic", "letters", "coches", "shapes"};
    // Game seconds in the classic mode before going home.
    float secondsPerGame = 40.f;
    // Rounds to play in the main game before going home (a round is over once the next has
    // started), and the longest stay there whatever happens.
    int roundsPerGame = 2;
    float longestGameSeconds = 150.f;

    void Start() override;

    // A live, interactable button with this object name under the top-most canvas, or null.
    static Engine::Button* FindButton(const std::string& name);

private:
    Engine::Sequence Drive();
    Engine::Sequence InMenu();
    Engine::Sequence InGame();
    Engine::Sequence Tap(Engine::Button& button);
    // Random digits at three taps a second for a few seconds; a resting keypad takes none.
    Engine::Sequence MashAgeGate();
    Engine::Sequence MashDigits();
    // In the store screen: a swipe through the list, a tap on a game (the age gate stops
    // it), then home.
    Engine::Sequence InStore();
    // A random button named `name` that a child could reach, or null.
    static Engine::Button* AnyButton(const std::string& name);
    // A consent form is answered as a parent would: read it, then accept, or now and then
    // look at the options and confirm the choices there.
    Engine::Sequence AnswerConsentForms();
    // A test ad on screen is closed as a person would: once its close button shows (and a
    // reward has finished counting down), after a moment to notice it. A collapsible banner is
    // folded now and then.
    Engine::Sequence CloseTestAds();
    Engine::Sequence FoldCollapsibleBanners();
    bool AnswerAnyPopup();
    size_t _next = 0;
    int _menuVisits = 0;
};
