/*
 * Computes local time by adding the zone's offset at this moment, daylight saving included, and
 * the scripted shift to UTC.
 */
#include "platform/device/LocalClock.h"

#include <chrono>
#include <ctime>

namespace Engine {

double LocalClock::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
    return utc + static_cast<double>(local.tm_gmtoff) + _shift;
}

}  // namespace Engine
