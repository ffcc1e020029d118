#include "platform/sdk/SdkReset.h"

#include "platform/sdk/attribution/Singular.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/App.h"
#include "platform/sdk/firebase/Messaging.h"
#include "platform/sdk/firebase/RemoteConfig.h"

namespace Engine::Sdk {

void ResetAll() {
    ClearCompletions();
    Firebase::Messaging::ResetStandIn();
    Firebase::RemoteConfig::ResetStandIn();
    Firebase::App::ResetStandIn();
    Attribution::SingularSDK::ResetStandIn();
    AnalyticsLog::Get().Close();
    ClearCompletions();  // anything a joined worker posted meanwhile
    ResetConfig();
}

}  // namespace Engine::Sdk
