/*
 * Runs one endless sequence that reads the manager's state and acts on it through the pointer
 * driver. Each pass handles one case: no manager yet, the transition, a pause between games, or
 * one touch during play. Balloons are picked by their place in the viewport, and the manager is
 * read afresh after waits because the scene may have changed.
 */
#include "game/main/MainGameBot.h"

#include "game/main/Balloon.h"
#include "game/main/MainGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

using namespace Engine;

namespace MainGame {

void MainGameBot::Start() { StartSequence(Play()); }

Balloon* MainGameBot::PickBalloon(bool wrong) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Balloon* best = nullptr;
    // Below the lowest height accepted (0.04), so the first balloon that passes the tests is
    // taken; later ones must be higher up.
    float bestY = -1;
    // Walked in place: the bot looks every frame while it waits, and must not allocate.
    World::Get().ForEachObjectOfType<Balloon>([&](Balloon& b) {
        if (dynamic_cast<BalloonCelebration*>(&b) || b.IsTarget() == wrong) return;
        // Only balloons well inside the screen, below the target picture.
        const Vector3 v = camera->WorldToViewportPoint(b.transform().position());
        if (v.x < 0.06f || v.x > 0.94f || v.y < 0.04f || v.y > 0.74f) return;
        if (v.y > bestY) {
            bestY = v.y;
            best = &b;
        }
    });
    return best;
}

Sequence MainGameBot::Tap(Vector2 screen) {
    UI::PointerDriver::Press(screen);
    // The press is held over two frames, so press and release do not fall in the same one.
    co_await NextFrame{};
    co_await NextFrame{};
    UI::PointerDriver::Release(screen);
    ++_touches;
}

Sequence MainGameBot::Play() {
    for (;;) {
        MainGameManager* m = MainGameManager::Instance;
        if (!m) {
            co_await NextFrame{};
            continue;
        }
        // Asked before playing(), which is false by now; in the other order the next button would
        // not be pressed.
        if (m->IsTransitionShown()) {
            co_await WaitForSeconds(Random::Range(MIN_PAUSE, MAX_PAUSE));
            if (GameObject* next = World::Get().Find("NextButton"))
                if (RectTransform* rect = UI::RectOf(*next)) co_await Tap(UI::PointerDriver::CenterOf(*rect));
            co_await WaitForSeconds(1.f);
            continue;
        }
        if (!m->playing()) {
            co_await WaitForSeconds(0.25f);
            continue;
        }
        co_await WaitForSeconds(Random::Range(MIN_PAUSE, MAX_PAUSE));
        // Then the child looks until the balloon it wants comes into view.
        const bool wrong = Random::value() < WRONG_TOUCH_CHANCE;
        Balloon* chosen = nullptr;
        co_await WaitUntil([&chosen, wrong] {
            MainGameManager* manager = MainGameManager::Instance;
            return !manager || !manager->playing() || (chosen = PickBalloon(wrong)) != nullptr;
        });
        // The wait also ends when the game stops or the manager goes, and then chosen is null.
        if (chosen && MainGameManager::Instance && MainGameManager::Instance->playing()) {
            Log::Info(std::string("[MainGameBot] touch ") + (wrong ? "another balloon" : "the target"));
            co_await Tap(UI::PointerDriver::WorldToScreen(chosen->transform().position()));
        }
    }
}

}  // namespace MainGame
