#pragma once
// Base of the components that read one remote value once remote configuration is active: at
// start when Firebase has already passed, otherwise at its first pass; never more than once.
// When Firebase never passes, nothing is read and the readers' targets keep what they have.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/json/JsonReader.h"

namespace Quillfen {

// Fills `out` from remote `text`, which must hold one JSON object. False with `why` set when the
// text is empty, not JSON, too large or too deep to read, or no object; members of the wrong
// type or range keep their values with one warning each, beginning with `subject`.
template <class T> bool ReadRemoteObject(const std::string& text, const std::string& subject, T& out, std::string& why) {
    if (text.empty()) {
        why = "the value is empty";
        return false;
    }
    Engine::Json::Document doc = Engine::Json::Document::Parse(text, subject);
    if (!doc.ok()) {
        why = doc.error();
        return false;
    }
    if (!doc.Root().IsObject()) {
        why = std::string("it is ") + doc.Root().KindName() + ", not an object";
        return false;
    }
    T read = out;
    if (!Engine::Json::Read(doc, read)) {
        why = "it cannot be read";
        return false;
    }
    out = std::move(read);
    return true;
}

class RemoteSettingReader : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

protected:
    // Reads and hands on the value; runs once.
    virtual void Apply() = 0;
    // The active remote value of `key` ("" without a Firebase manager).
    static std::string RemoteValue(const std::string& key);
    // One warning for each integer field that `cleaned` changed from `read`: "<subject> key
    // 'Name' is -5; 0 is used".
    template <class T>
    static void WarnCleaned(const std::string& subject, const T& read, const T& cleaned, std::initializer_list<std::pair<const char*, int T::*>> fields) {
        for (const auto& [name, field] : fields)
            if (read.*field != cleaned.*field) WarnCleanedValue(subject, name, read.*field, cleaned.*field);
    }

private:
    static void WarnCleanedValue(const std::string& subject, const char* name, int read, int used);
    void OnFirebaseInitialized();

    Engine::SubscriptionId _passSubscription = 0;
    bool _applied = false;
};

}  // namespace Quillfen
