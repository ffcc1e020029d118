/*
 * Answers the dependency check from the SDK settings and holds one lazily made default app. The
 * check turns a configured status name into a DependencyStatus and completes its future after a
 * configured delay. The default app copies its options from the account settings when first asked
 * for, and keeps them until ResetStandIn drops it.
 */
#include "platform/sdk/firebase/App.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Firebase {

namespace {
// The order must match the enumerators of DependencyStatus, because both conversions use the index
// as the enum value: index 3 is UnavailableMissing.
constexpr const char* STATUS_NAMES[] = {
    "Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther",
};
std::unique_ptr<App>& DefaultApp() {
    static std::unique_ptr<App> app;
    return app;
}
}  // namespace

const char* ToString(DependencyStatus status) { return STATUS_NAMES[static_cast<int>(status)]; }

bool ParseDependencyStatus(const std::string& name, DependencyStatus& out) {
    for (int i = 0; i < static_cast<int>(std::size(STATUS_NAMES)); ++i)
        if (name == STATUS_NAMES[i]) {
            // Written only on a match, so an unknown name leaves the caller's value as it was.
            out = static_cast<DependencyStatus>(i);
            return true;
        }
    return false;
}

Sdk::Future<DependencyStatus> App::CheckAndFixDependenciesAsync() {
    auto future = Sdk::Future<DependencyStatus>::Make();
    std::string name = Sdk::BehaviourText("firebase", "dependencyStatus", "Available");
    DependencyStatus status = DependencyStatus::Available;
    if (!ParseDependencyStatus(name, status)) {
        Log::Warning("[Firebase] unknown dependencyStatus '" + name + "' in the SDK settings; reporting UnavailableOther");
        status = DependencyStatus::UnavailableOther;
    }
    double delay = Sdk::BehaviourNumber("firebase", "dependencySeconds", 0.1);
    // The status is delivered in either case; the second argument is 0 for Available and 1 for the
    // rest.
    Sdk::After(delay, [future, status] { future.Complete(status, status == DependencyStatus::Available ? 0 : 1); });
    return future;
}

App* App::DefaultInstance() {
    auto& app = DefaultApp();
    if (!app) {
        app = std::make_unique<App>();
        app->_options.projectId = Sdk::AccountText("firebase", "projectId");
        app->_options.appId = Sdk::AccountText("firebase", "appId");
        app->_options.apiKey = Sdk::AccountText("firebase", "apiKey");
        Log::Info("[Firebase] default app for project '" + app->_options.projectId + "'");
    }
    return app.get();
}

// Pointers from DefaultInstance dangle after this; the next call there reads the account settings
// again.
void App::ResetStandIn() { DefaultApp().reset(); }

}  // namespace Engine::Firebase
