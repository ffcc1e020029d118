// java.util.Locale as far as the app reads it: the default locale and its country. On this
// platform the country comes from the device settings (the settings file's "device" section).
#include "platform/device/Application.h"
#include "platform/sdk/android/JavaClasses.h"

namespace Engine::Android {

namespace {
class Locale : public JavaInstance {
public:
    const char* ClassName() const override { return "java.util.Locale"; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "getCountry") return Application::Settings().countryCode;
        return JavaInstance::Call(method, args);
    }
};
}  // namespace

JavaClassDefinition LocaleClass() {
    JavaClassDefinition d;
    d.statics = {{"getDefault", [](const JavaArgs&) -> JavaValue { return JavaObject(std::make_shared<Locale>()); }}};
    return d;
}

}  // namespace Engine::Android
