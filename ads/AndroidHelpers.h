#pragma once
// Small static helpers of the advertising library over the Android bridge. Nothing in this game
// calls them; they serve builds that need the app's native settings.
#include <string>
#include <vector>

namespace Quillfen {

// The app's native Android shared preferences (through the plug-in class
// "AndroidSharedPreferencesBridge", with the player's activity as the context).
class AndroidNativeSharedPreferences {
public:
    static std::string GetSharedPreference(const std::string& key, const std::string& defaultValue);
    static void SetSharedPreference(const std::string& key, const std::string& value);
};

// The audience network SDK's data-processing options.
class AdSettings {
public:
    static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions);
    static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, int country, int state);
};

// Called by the AdMob adapter just before its SDK starts, to pass the user's consent on to the
// mediated networks; this system has nothing to pass.
class MediatedNetworksUserConsent {
public:
    static void SetConsent() {}
};

}  // namespace Quillfen
