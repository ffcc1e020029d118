/*
 * Answers typed settings lookups from two lazily filled caches, one for behaviour and one for
 * accounts. The public getters go through BehaviourValue or AccountValue to Lookup, which walks
 * the section path, checks types and yields nothing when the caller should fall back. Files are
 * read on the first lookup and then kept until a Set function or ResetConfig replaces or drops the
 * cache. Warned is shared by both sides and is cleared with every such change, so new contents can
 * warn again.
 */
#include "platform/sdk/common/SdkConfig.h"

#include <memory>
#include <optional>
#include <set>

#include "platform/core/Log.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/SettingsFile.h"
#include "platform/json/JsonReader.h"
#include "platform/resources/Resources.h"

namespace Engine::Sdk {

namespace {

// One source of settings: its document, the object holding the sections, and how warnings
// about it begin.
struct Source {
    std::shared_ptr<const Json::Document> doc;
    Json::Value root;    // Missing when the source is unusable
    // Also the first half of the key in Warned, so the same path in two sources warns separately.
    std::string subject;
    std::string prefix;  // path of `root` inside its document ("sdk." in the settings file)
};

struct Accounts {
    Source settings;  // the "sdk" section of --settings (or a test's text)
    Source packaged;  // the packaged "SdkAccounts"
};

// An empty optional means not read yet. A filled one with a Missing root means read but unusable,
// and is not tried again on each lookup.
std::optional<Source>& BehaviourCache() {
    static std::optional<Source> cache;
    return cache;
}
std::optional<Accounts>& AccountsCache() {
    static std::optional<Accounts> cache;
    return cache;
}
// Keys already warned about: a lookup repeated every frame warns once.
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

void WarnWrongType(const Source& s, const std::string& path, Json::Value v, const char* expected) {
    if (!Warned().insert(s.subject + "|" + path).second) return;
    Json::Reading(s.subject).WrongType(path, v, expected);
}

Source ReadObjectFile(const std::string& path, const char* what) {
    Source s;
    // Without a path the source stays empty and nothing is logged: its root is Missing, so each
    // lookup gives the fallback.
    if (path.empty()) return s;
    s.subject = std::string("[Sdk] the ") + what + " file " + path;
    s.doc = std::make_shared<Json::Document>(Json::Document::ReadFile(path, s.subject));
    // The cases go from the most specific to the general one, so a bad file gets one message from
    // here. In all of them root stays Missing unless the document's root is an object.
    if (s.doc->problem() == Json::Problem::CannotRead) {
        Log::Error(std::string("[Sdk] cannot read the ") + what + " file " + path + " (" + s.doc->error() + ")");
    } else if (s.doc->problem() == Json::Problem::NotJson || (s.doc->ok() && !s.doc->Root().IsObject())) {
        Log::Error(std::string("[Sdk] the ") + what + " file " + path + " is not a JSON object; using defaults");
    } else if (!s.doc->ok()) {
        Log::Error(std::string("[Sdk] the ") + what + " file " + path + " is unusable (" + s.doc->error() + "); using defaults");
    }
    if (s.doc->Root().IsObject()) s.root = s.doc->Root();
    return s;
}

Source ParseObject(const std::string& text, const std::string& subject) {
    Source s;
    s.subject = subject;
    s.doc = std::make_shared<Json::Document>(Json::Document::Parse(text, subject));
    if (s.doc->Root().IsObject()) s.root = s.doc->Root();
    return s;
}

const Source& Behaviour() {
    auto& c = BehaviourCache();
    if (!c) c = ReadObjectFile(LaunchOptions::Current().sdkFile, "SDK behaviour");
    return *c;
}

const Accounts& TheAccounts() {
    auto& c = AccountsCache();
    if (c) return *c;
    // Filled before reading, so a missing or broken file still leaves a usable, empty entry.
    c.emplace();
    if (auto file = Resources::Resolve("SdkAccounts", {".json"})) {
        Source& p = c->packaged;
        p.subject = "[Sdk] the packaged accounts " + *file;
        p.doc = std::make_shared<Json::Document>(Json::Document::ReadFile(*file, p.subject));
        if (p.doc->Root().IsObject())
            p.root = p.doc->Root();
        else
            Log::Error(p.subject + " are unusable; no account defaults");
    }
    Source& s = c->settings;
    s.doc = SettingsFile::Current();
    s.subject = SettingsFile::Subject();
    s.prefix = "sdk.";
    // A settings file without "sdk" is normal and stays silent; only a section of the wrong type
    // warns.
    Json::Value section = s.doc->Root()["sdk"];
    if (section.IsObject())
        s.root = section;
    else if (!section.IsMissing())
        WarnWrongType(s, "sdk", section, "an object");
    return *c;
}

// Reads section.key of a source as a T: nothing when it is missing or (warned once) of the
// wrong type, or its section is.
// A section may be nested: "mobileAds.interstitial" is the "interstitial" object inside "mobileAds".
template <class T> std::optional<T> Lookup(const Source& s, std::string_view section, std::string_view key) {
    Json::Value sec = s.root;
    // For "mobileAds.interstitial" the first pass finds the dot at 9, steps into "mobileAds" and
    // leaves "interstitial" in rest. The second pass finds no dot, steps in and stops. A missing
    // level ends the walk early.
    for (std::string_view rest = section; !sec.IsMissing();) {
        const size_t dot = rest.find('.');
        sec = sec[rest.substr(0, dot)];
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (sec.IsMissing()) return std::nullopt;
    std::string path = s.prefix + std::string(section);
    if (!sec.IsObject()) {
        WarnWrongType(s, path, sec, "an object");
        return std::nullopt;
    }
    Json::Value v = sec[key];
    if (v.IsMissing()) return std::nullopt;
    path += "." + std::string(key);
    // The path enters Warned the first time a value is found there, even if it reads well. The
    // flag is therefore false on that lookup and true on later ones.
    Json::Reading reading(s.subject, !Warned().insert(s.subject + "|" + path).second);
    T out{};
    if (!Json::ReadValue(v, out, reading, path)) return std::nullopt;
    return out;
}

template <class T> T BehaviourValue(std::string_view section, std::string_view key, const T& fallback) {
    return Lookup<T>(Behaviour(), section, key).value_or(fallback);
}

// The settings' value over the packaged one; a settings value of the wrong type falls back to
// the packaged value (after its warning).
template <class T> T AccountValue(std::string_view section, std::string_view key, const T& fallback) {
    const Accounts& a = TheAccounts();
    // Decided key by key, so a settings section may override one value and leave its neighbours to
    // the packaged file.
    if (auto v = Lookup<T>(a.settings, section, key)) return *v;
    return Lookup<T>(a.packaged, section, key).value_or(fallback);
}

}  // namespace

std::string BehaviourText(std::string_view section, std::string_view key, const std::string& fallback) {
    return BehaviourValue<std::string>(section, key, fallback);
}
double BehaviourNumber(std::string_view section, std::string_view key, double fallback) { return BehaviourValue<double>(section, key, fallback); }
bool BehaviourFlag(std::string_view section, std::string_view key, bool fallback) { return BehaviourValue<bool>(section, key, fallback); }
std::string AccountText(std::string_view section, std::string_view key, const std::string& fallback) {
    return AccountValue<std::string>(section, key, fallback);
}
double AccountNumber(std::string_view section, std::string_view key, double fallback) { return AccountValue<double>(section, key, fallback); }

void SetBehaviourJson(const std::string& text) {
    if (text.empty())
        BehaviourCache().reset();
    else
        BehaviourCache() = ParseObject(text, "[Sdk] the SDK behaviour");
    // Forgets earlier warnings, since the same path may now hold another value.
    Warned().clear();
}
void SetAccountsJson(const std::string& text) {
    if (text.empty()) {
        AccountsCache().reset();
    } else {
        // A fresh entry leaves packaged empty, so a test's text is not mixed with the packaged
        // defaults. As the cache is now filled, TheAccounts reads neither file.
        AccountsCache().emplace();
        AccountsCache()->settings = ParseObject(text, "[Sdk] the accounts");
    }
    Warned().clear();
}
void ResetConfig() {
    BehaviourCache().reset();
    AccountsCache().reset();
    Warned().clear();
    // The accounts take their document from SettingsFile, so dropping only the cache here could
    // bring the old document back.
    SettingsFile::Reset();
}

std::string DataFolder() { return LaunchOptions::Current().DataFolder(); }

std::string Mask(std::string_view secret) {
    // With four characters or fewer, the visible tail would be the whole secret. "abcdef" becomes
    // "****cdef".
    if (secret.size() <= 4) return "****";
    return "****" + std::string(secret.substr(secret.size() - 4));
}

}  // namespace Engine::Sdk
