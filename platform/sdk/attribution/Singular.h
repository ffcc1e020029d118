#pragma once
// Stand-in for the attribution SDK: custom events (with or without attributes), a global
// property attached to what it sends, the uninstall-tracking token and ad revenue reports,
// all written to the analytics log (service "singular").
// Behaviour ("singular" section of --sdk): "start" = "ok" | "never"; "startSeconds" (default 1).
// Account ("singular" section of the settings' "sdk"): "apiKey", "secret".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Attribution {

using AttributeValue = std::variant<std::string, double, int64_t>;
// Keyed by name, kept in the order the names were first added.
using Attributes = std::vector<std::pair<std::string, AttributeValue>>;

struct SingularAdData {
    SingularAdData(std::string platform, std::string currencyCode, double revenueAmount)
        : adPlatform(std::move(platform)), currency(std::move(currencyCode)), revenue(revenueAmount) {}
    SingularAdData& WithNetworkName(std::string v) { networkName = std::move(v); return *this; }
    SingularAdData& WithAdUnitId(std::string v) { adUnitId = std::move(v); return *this; }
    SingularAdData& WithAdUnitName(std::string v) { adUnitName = std::move(v); return *this; }
    SingularAdData& WithImpressionId(std::string v) { impressionId = std::move(v); return *this; }
    SingularAdData& WithPlacementName(std::string v) { placementName = std::move(v); return *this; }
    SingularAdData& WithAdType(std::string v) { adType = std::move(v); return *this; }

    std::string adPlatform, currency;
    double revenue;
    std::optional<std::string> networkName, adUnitId, adUnitName, impressionId, placementName, adType;
};

class SingularSDK {
public:
    static void InitializeSingularSDK();
    static bool Initialized();

    static void Event(const std::string& name);
    static void Event(const Attributes& attributes, const std::string& name);
    // False when the key exists and overrideExisting is false.
    static bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting);
    static void RegisterTokenForUninstall(const std::string& token);
    static void AdRevenue(const SingularAdData& data);

    // What the SDK holds, for tests and the debugger.
    static const std::map<std::string, std::string>& GlobalProperties();
    static const std::string& UninstallToken();

    static void ResetStandIn();
};

}  // namespace Engine::Attribution
