/*
 * Static calls into Java classes through the bridge: string preferences, with the current activity
 * as context, and data-processing options for the audience network SDK.
 */
#include "ads/AndroidHelpers.h"

#include "platform/sdk/android/AndroidJava.h"

namespace Quillfen {

namespace {
// Looked up by string at run time, so the Java class must keep exactly this name.
constexpr const char* SHARED_PREFERENCES_CLASS = "AndroidSharedPreferencesBridge";
constexpr const char* AUDIENCE_NETWORK_SETTINGS_CLASS = "com.facebook.ads.AdSettings";
}  // namespace

std::string AndroidNativeSharedPreferences::GetSharedPreference(const std::string& key, const std::string& defaultValue) {
    Engine::Android::JavaClass bridge(SHARED_PREFERENCES_CLASS);
    // The default is passed twice: to the Java side, and to AsString as its own fallback.
    return Engine::Android::AsString(bridge.CallStatic("getString", {Engine::Android::CurrentActivity(), key, defaultValue}), defaultValue);
}

void AndroidNativeSharedPreferences::SetSharedPreference(const std::string& key, const std::string& value) {
    Engine::Android::JavaClass bridge(SHARED_PREFERENCES_CLASS);
    bridge.CallStatic("saveString", {Engine::Android::CurrentActivity(), key, value});
}

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions) {
    Engine::Android::JavaClass(AUDIENCE_NETWORK_SETTINGS_CLASS).CallStatic("setDataProcessingOptions", {dataProcessingOptions});
}

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, int country, int state) {
    // Country and state go through as given, without a range check.
    Engine::Android::JavaClass(AUDIENCE_NETWORK_SETTINGS_CLASS).CallStatic("setDataProcessingOptions", {dataProcessingOptions, country, state});
}

}  // namespace Quillfen
