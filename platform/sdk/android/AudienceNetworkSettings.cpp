// The audience network SDK's data-processing settings (its Android class
// "com.facebook.ads.AdSettings"): setDataProcessingOptions(options[, country, state]). The
// stand-in keeps the last options and logs them; getDataProcessingOptions reads them back.

#include "platform/core/Log.h"
#include "platform/sdk/android/JavaClasses.h"

namespace Engine::Android {

namespace {
struct Options {
    std::vector<std::string> options;
    int country = 0, state = 0;
};
// Built on the first call and shared by the setter, the getter and the reset, which all work on
// this one object.
Options& Current() {
    static Options o;
    return o;
}

// The separator goes in front of an item once there is text: {"a", "b"} gives "a, b", an empty
// list gives "".
std::string Joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "" : ", ") + s;
    return out;
}
}  // namespace

JavaClassDefinition AudienceNetworkSettingsClass() {
    JavaClassDefinition d;
    d.statics = {
        {"setDataProcessingOptions",
         [](const JavaArgs& args) -> JavaValue {
             // Starts from defaults, not from the last options, so a call without a usable list
             // clears what was set before.
             Options o;
             if (!args.empty())
                 if (const auto* list = std::get_if<std::vector<std::string>>(&args[0])) o.options = *list;
             // Country and state count only as a pair: with two arguments both stay 0.
             if (args.size() > 2) {
                 o.country = AsInt(args[1]);
                 o.state = AsInt(args[2]);
             }
             Log::Info("[Android] data processing options [" + Joined(o.options) + "], country " + std::to_string(o.country) +
                       ", state " + std::to_string(o.state));
             // Comes after the log line because the move empties o.
             Current() = std::move(o);
             return {};
         }},
        {"getDataProcessingOptions", [](const JavaArgs&) -> JavaValue { return Current().options; }},
    };
    d.reset = [] { Current() = Options{}; };
    return d;
}

}  // namespace Engine::Android
