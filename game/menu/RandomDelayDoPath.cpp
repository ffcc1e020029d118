/*
 * Schedules a single restart; a random value of 0.5 gives a wait of 2 + 5 = 7 seconds.
 */
#include "game/menu/RandomDelayDoPath.h"
#include "platform/core/Random.h"
#include "platform/tween/PathAnimation.h"

using namespace Engine;

void RandomDelayDoPath::Start() {
    Invoke("RestartPath", 2.f + 10.f * Random::value(), [this] {
        if (auto* path = pathAnimation.Get()) path->Restart();
    });
}
