/*
 * Maps Java class names to their tables of static methods, for lookup by exact name.
 */
#include "platform/sdk/android/JavaClasses.h"

namespace Engine::Android {

// Built once on the first call and kept until exit, so pointers handed out by FindJavaClass stay
// valid.
const std::map<std::string, JavaClassDefinition>& JavaClasses() {
    static const std::map<std::string, JavaClassDefinition> classes = {
        {"java.util.Locale", LocaleClass()},
        {"SystemControlQFN", SystemControlPluginClass()},
        {"AndroidSharedPreferencesBridge", SharedPreferencesBridgeClass()},
        {"com.facebook.ads.AdSettings", AudienceNetworkSettingsClass()},
    };
    return classes;
}

const JavaClassDefinition* FindJavaClass(const std::string& name) {
    const auto& classes = JavaClasses();
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
}

}  // namespace Engine::Android
