/*
 * Loops without end, choosing after each short pause between popping a balloon, dragging across
 * the screen and tapping a random spot. Each gesture is a sequence that Play awaits, so one press
 * is released before the next begins.
 */
#include "game/classic/ClassicBot.h"

#include "game/classic/Balloon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/PointerDriver.h"

using namespace Engine;

namespace ClassicBalloons {

void ClassicBot::Start() { StartSequence(Play()); }

Sequence ClassicBot::Tap(Vector2 screen) {
    UI::PointerDriver::Press(screen);
    // Two frames pass before the release, so the press is held for a while as a finger's would be.
    co_await NextFrame{};
    co_await NextFrame{};
    UI::PointerDriver::Release(screen);
}

Sequence ClassicBot::Drag(Vector2 from, Vector2 to) {
    UI::PointerDriver::Press(from);
    for (int i = 1; i <= 30; ++i) {
        co_await NextFrame{};
        // Step 15 of 30 lies halfway, and step 30 lands on the end point before the release.
        UI::PointerDriver::Move(from + (to - from) * (static_cast<float>(i) / 30.f));
    }
    UI::PointerDriver::Release(to);
}

Sequence ClassicBot::Play() {
    co_await WaitForSeconds(1.f);
    for (;;) {
        co_await WaitForSeconds(Random::Range(0.5f, 1.5f));
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // Counted and picked in place: no list of balloons is built.
        int count = 0;
        World::Get().ForEachObjectOfType<Balloon>([&](Balloon&) { ++count; });
        const float r = Random::value();
        // With balloons present, draws below 0.45 pop, those up to 0.55 drag and the rest inflate;
        // from six balloons on, every draw pops. On an empty screen a draw of 0.2 falls through to
        // the drag.
        if (count > 0 && (r < 0.45f || count >= MAX_BALLOONS)) {
            // With pick 1 the first visit sees 1, the second sees 0 and is taken, and later ones
            // go negative. No wait lies between counting and picking, so b gets set.
            int pick = Random::Range(0, count);
            Balloon* b = nullptr;
            World::Get().ForEachObjectOfType<Balloon>([&](Balloon& each) {
                if (pick-- == 0) b = &each;
            });
            co_await Tap(UI::PointerDriver::WorldToScreen(b->transform().position()));
            ++_popped;
        } else if (r < 0.55f) {
            co_await Drag({w * 0.2f, h * Random::Range(0.3f, 0.7f)}, {w * 0.8f, h * Random::Range(0.3f, 0.7f)});
        } else {
            co_await Tap({w * Random::Range(0.15f, 0.85f), h * Random::Range(0.2f, 0.75f)});
            ++_inflated;
        }
    }
}

}  // namespace ClassicBalloons
