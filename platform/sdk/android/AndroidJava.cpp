/*
 * Routes calls by name to C++ objects and class tables, and carries messages back to scene
 * objects. Static calls look up the class, then the method, in the registered definitions, while
 * instance calls go to the object's virtual Call. Failed lookups log and give an empty value,
 * which the typed reads turn into their fallback. Messages take the other direction through the
 * main-thread queue.
 */
#include "platform/sdk/android/AndroidJava.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/android/JavaClasses.h"

namespace Engine::Android {

namespace {
class Activity : public JavaInstance {
public:
    const char* ClassName() const override { return "android.app.Activity"; }
};
}  // namespace

// Reached when a subclass does not handle the method itself.
JavaValue JavaInstance::Call(const std::string& method, const JavaArgs& /*args*/) {
    Log::Error(std::string("[Android] no method ") + method + " on " + ClassName());
    return {};
}

JavaValue JavaObject::Call(const std::string& method, const JavaArgs& args) const {
    if (!_instance) {
        Log::Error("[Android] " + method + " called on a null object");
        return {};
    }
    return _instance->Call(method, args);
}

std::string JavaObject::CallString(const std::string& method, const JavaArgs& args) const { return AsString(Call(method, args)); }

JavaClass::JavaClass(std::string className) : _name(std::move(className)) {
    _bound = FindJavaClass(_name) != nullptr;
    if (!_bound) Log::Error("[Android] class not found: " + _name);
}

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs& args) const {
    const JavaClassDefinition* definition = FindJavaClass(_name);
    // Silent, since the constructor has already logged the unknown class.
    if (!definition) return {};
    auto it = definition->statics.find(method);
    if (it == definition->statics.end()) {
        Log::Error("[Android] no static method " + method + " on " + _name);
        return {};
    }
    return it->second(args);
}

std::string JavaClass::CallStaticString(const std::string& method, const JavaArgs& args) const { return AsString(CallStatic(method, args)); }
JavaObject JavaClass::CallStaticObject(const std::string& method, const JavaArgs& args) const { return AsObject(CallStatic(method, args)); }

JavaObject CurrentActivity() {
    // Created on the first call and shared by the references handed out afterwards.
    static const JavaObject activity(std::make_shared<Activity>());
    return activity;
}

std::string AsString(const JavaValue& value, const std::string& fallback) {
    const auto* s = std::get_if<std::string>(&value);
    return s ? *s : fallback;
}
// Matches the stored kind exactly and converts nothing: a bool true or the string "7" gives the
// fallback, not 1 or 7.
int AsInt(const JavaValue& value, int fallback) {
    const auto* i = std::get_if<int>(&value);
    return i ? *i : fallback;
}
JavaObject AsObject(const JavaValue& value) {
    const auto* o = std::get_if<JavaObject>(&value);
    return o ? *o : JavaObject();
}

void SendMessage(std::string objectName, std::string method, std::string message) {
    // The closure owns its strings because it runs after the caller has returned. The object is
    // looked up then too, so one that has gone by that time gives the warning.
    Sdk::PostToMainThread([objectName = std::move(objectName), method = std::move(method), message = std::move(message)] {
        GameObject* target = World::Get().Find(objectName);
        if (!target) {
            Log::Warning("[Android] SendMessage: object " + objectName + " not found");
            return;
        }
        bool received = false;
        // The |= does not short-circuit, so receivers after the first match still get the message.
        for (MessageReceiver* receiver : target->GetComponents<MessageReceiver>()) received |= receiver->OnJavaMessage(method, message);
        if (!received) Log::Warning("[Android] SendMessage: " + objectName + " has no receiver for " + method);
    });
}

void ResetStandIn() {
    // A class without a reset function is skipped.
    for (const auto& [name, definition] : JavaClasses())
        if (definition.reset) definition.reset();
}

}  // namespace Engine::Android
