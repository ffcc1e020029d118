#pragma once
// Stand-in for the engine's bridge to Android code: static methods of Java classes called by
// class name, Java objects they return, and the way Java code calls a named operation on a
// named scene object. The Java classes this app uses are written here in C++ (see
// JavaClasses.h); a class or method the stand-in does not know logs an error and returns nothing.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Android {

class JavaInstance;
class JavaObject;

// What crosses the bridge: nothing (void or null), a boolean, an int, a string, a string array,
// or an object.
using JavaValue = std::variant<std::monostate, bool, int, std::string, std::vector<std::string>, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// A Java object reference; null when empty.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : _instance(std::move(instance)) {}
    bool IsNull() const { return !_instance; }
    JavaValue Call(const std::string& method, const JavaArgs& args = {}) const;
    std::string CallString(const std::string& method, const JavaArgs& args = {}) const;

private:
    std::shared_ptr<JavaInstance> _instance;
};

// A Java object of the stand-in: answers instance calls.
class JavaInstance {
public:
    virtual ~JavaInstance() = default;
    virtual const char* ClassName() const = 0;
    virtual JavaValue Call(const std::string& method, const JavaArgs& args);
};

class JavaClass {
public:
    // Binds the class; an unknown name logs "[Android] class not found: <name>" and every call
    // on it then does nothing.
    explicit JavaClass(std::string className);
    bool IsBound() const { return _bound; }
    const std::string& name() const { return _name; }

    JavaValue CallStatic(const std::string& method, const JavaArgs& args = {}) const;
    std::string CallStaticString(const std::string& method, const JavaArgs& args = {}) const;
    JavaObject CallStaticObject(const std::string& method, const JavaArgs& args = {}) const;

private:
    std::string _name;
    bool _bound = false;
};

// The activity the engine's player runs in (the context plug-ins ask for).
JavaObject CurrentActivity();

// Typed reads of a bridge value; a value of another kind gives the fallback.
std::string AsString(const JavaValue& value, const std::string& fallback = "");
int AsInt(const JavaValue& value, int fallback = 0);
JavaObject AsObject(const JavaValue& value);

// The scene side of the message mechanism: a component that Java code can call by name.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // True when this component has an operation called `method`.
    virtual bool OnJavaMessage(const std::string& method, const std::string& message) = 0;
};

// From any thread: on the main thread, at the start of the next frame, calls `method` with
// `message` on the active scene object named `objectName`. A missing object or operation
// logs a warning, as the engine does.
void SendMessage(std::string objectName, std::string method, std::string message);

// Puts every Java class of the stand-in back to its first state (stops the watchdog).
void ResetStandIn();

}  // namespace Engine::Android
