#pragma once
// The Java side of the bridge stand-in: the classes this app calls, each a table of static
// methods. Each class lives in a file of its own and is listed once in JavaClasses.cpp.
#include <functional>
#include <map>
#include <string>

#include "platform/sdk/android/AndroidJava.h"

namespace Engine::Android {

using StaticMethod = std::function<JavaValue(const JavaArgs&)>;
struct JavaClassDefinition {
    std::map<std::string, StaticMethod> statics;
    std::function<void()> reset;  // back to the first state (tests, a new run)
};

// The class of this name, or null.
const JavaClassDefinition* FindJavaClass(const std::string& name);
// Every known class, for resets.
const std::map<std::string, JavaClassDefinition>& JavaClasses();

// The definitions, one per file.
JavaClassDefinition LocaleClass();                   // java.util.Locale
JavaClassDefinition SystemControlPluginClass();      // the ANR watchdog plug-in
JavaClassDefinition SharedPreferencesBridgeClass();  // the app's native shared preferences
JavaClassDefinition AudienceNetworkSettingsClass();  // the audience network SDK's data settings

}  // namespace Engine::Android
