#pragma once
// What the two ad SDK stand-ins share: how a format behaves (from the --sdk file) and the dice
// that decide whether a load is filled.
//
// Behaviour of a format is read from "<sdk>.<format>" over "<sdk>" over the defaults below, so
// {"mobileAds": {"fill": 0}} empties every format and {"mobileAds": {"banner": {"fill": 0}}} only
// banners:
//   "fill" (1)                 share of loads that get an ad; the others fail with no fill
//   "loadSeconds" (1)          until a load answers
//   "loadError" (-1)           0 or more: every load fails with this error code
//   "loadErrorMessage"         the text of that error
//   "showError" (false)        every show fails ("showErrorMessage")
//   "revenueMicros"            what an impression earns, in millionths of "currency" ("USD")
//   "closeButtonSeconds"       a full-screen ad's close button appears after this long
//   "durationSeconds"          a rewarded ad's countdown; the reward needs it run to the end
//   "closeSeconds"             with nobody to tap (headless without --autoplay) the ad closes
//                              itself this long after it appeared
//   "collapseSeconds" (8)      ... and a collapsible banner folds itself after this long
// "seed" (1) of the SDK's section seeds its dice; the game's random numbers are not touched.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Engine::Sdk {

struct TestAdBehaviour {
    double fill = 1;
    double loadSeconds = 1;
    int loadError = -1;
    std::string loadErrorMessage = "Internal error.";
    bool showError = false;
    std::string showErrorMessage = "The ad could not be shown.";
    int64_t revenueMicros = 1500;
    std::string currency = "USD";
    double closeButtonSeconds = 3;
    double durationSeconds = 0;
    double closeSeconds = 5;
    double collapseSeconds = 8;
};

// `defaults` are the format's own defaults; the file's values go over them.
TestAdBehaviour ReadTestAdBehaviour(std::string_view sdk, std::string_view format, const TestAdBehaviour& defaults);

// Nobody answers an ad on screen: a headless run without the bot. (In a window a person taps;
// under --autoplay the bot does.)
bool TestAdsCloseThemselves();

// Whether a load is filled, drawn from the SDK's own seeded generator.
class FillDice {
public:
    explicit FillDice(std::string_view sdk) : _sdk(sdk) {}
    bool Filled(double fill);
    void Reset() { _seeded = false; }

private:
    std::string _sdk;
    std::mt19937 _rng;
    bool _seeded = false;
};

}  // namespace Engine::Sdk
