#include "platform/sdk/SdkReset.h"

#include "platform/sdk/android/AndroidJava.h"
#include "platform/sdk/attribution/Singular.h"
#include "platform/sdk/common/AdRequestLog.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/consent/Consent.h"
#include "platform/sdk/firebase/App.h"
#include "platform/sdk/firebase/Messaging.h"
#include "platform/sdk/firebase/RemoteConfig.h"
#include "platform/sdk/levelplay/LevelPlay.h"
#include "platform/sdk/mobileads/MobileAds.h"
#include "platform/sdk/review/ReviewManager.h"

namespace Engine::Sdk {

namespace {
// Every stand-in's reset, in order; a new stand-in adds its line here. Each joins the worker
// threads it started, so nothing it does outlives the reset.
constexpr void (*STAND_INS[])() = {
    &Firebase::Messaging::ResetStandIn,
    &Firebase::RemoteConfig::ResetStandIn,
    &Firebase::App::ResetStandIn,
    &Attribution::SingularSDK::ResetStandIn,
    &Consent::ResetStandIn,
    &Review::ReviewManager::ResetStandIn,  // takes a card still on screen away
    &MobileAds::MobileAdsSdk::ResetStandIn,
    &LevelPlay::LevelPlaySdk::ResetStandIn,  // takes its ads on screen away
    &Android::ResetStandIn,  // stops the watchdog thread
};
}  // namespace

void ResetAll() {
    ClearCompletions();  // answers in flight are dropped, also those a worker posts meanwhile
    for (auto reset : STAND_INS) reset();
    AnalyticsLog::Get().Close();
    AdRequestLog::SetPath("");  // closes the file; the next record opens the data folder's
    ClearCompletions();  // anything a joined worker posted meanwhile
    ResetConfig();
}

Module EngineModule() { return {.name = "Sdk", .reset = &ResetAll}; }

}  // namespace Engine::Sdk
