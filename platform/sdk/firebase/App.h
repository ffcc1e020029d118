#pragma once
// Stand-in for the Firebase app module: the dependency check and the default app.
// Behaviour ("firebase" section of --sdk): "dependencyStatus" (a status name, default
// "Available"), "dependencySeconds" (delay of the answer, default 0.1).
// Account ("firebase" section of the settings' "sdk"): "projectId", "appId", "apiKey".
#include <string>

#include "platform/sdk/common/Future.h"

namespace Engine::Firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out);

struct AppOptions {
    std::string projectId;
    std::string appId;
    std::string apiKey;
};

class App {
public:
    // Completes on a later frame, on the main thread.
    static Sdk::Future<DependencyStatus> CheckAndFixDependenciesAsync();
    // The default app, made from the account settings on first use.
    static App* DefaultInstance();
    const AppOptions& options() const { return _options; }

    static void ResetStandIn();

private:
    AppOptions _options;
};

}  // namespace Engine::Firebase
