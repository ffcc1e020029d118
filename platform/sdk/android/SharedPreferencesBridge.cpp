// The app's plug-in for native shared preferences: getString(context, key, default) and
// saveString(context, key, value). On this platform they live in the engine's key-value store
// under "SharedPreferences.<key>", which is kept in the data folder like the real file.
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/android/JavaClasses.h"

namespace Engine::Android {

namespace {
constexpr const char* PREFIX = "SharedPreferences.";

bool HasContext(const JavaArgs& args, const char* method) {
    if (!args.empty() && !AsObject(args[0]).IsNull()) return true;
    Log::Error(std::string("[Android] AndroidSharedPreferencesBridge.") + method + ": no context");
    return false;
}
}  // namespace

JavaClassDefinition SharedPreferencesBridgeClass() {
    JavaClassDefinition d;
    d.statics = {
        {"getString",
         [](const JavaArgs& args) -> JavaValue {
             const std::string fallback = args.size() > 2 ? AsString(args[2]) : std::string();
             if (!HasContext(args, "getString") || args.size() < 2) return fallback;
             return PlayerPrefs::GetString(PREFIX + AsString(args[1]), fallback);
         }},
        {"saveString",
         [](const JavaArgs& args) -> JavaValue {
             if (!HasContext(args, "saveString") || args.size() < 3) return {};
             PlayerPrefs::SetString(PREFIX + AsString(args[1]), AsString(args[2]));
             PlayerPrefs::Save();
             return {};
         }},
    };
    return d;
}

}  // namespace Engine::Android
