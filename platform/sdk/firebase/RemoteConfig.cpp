/*
 * Keeps a map of active configuration values, built by laying a fetched source over the packaged
 * defaults. FetchAndActivate picks an outcome from the SDK settings, then a source: a file, a URL
 * or the defaults alone. File and URL texts both pass through ValuesOf, which accepts flat objects
 * and templates, and then ApplyValues. Finish records the status and completes every waiting
 * future, so a path that skips it leaves its callers waiting.
 */
#include "platform/sdk/firebase/RemoteConfig.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/device/LaunchOptions.h"
#include "platform/json/JsonReader.h"
#include "platform/net/HttpGet.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/RemoteConfigTemplate.h"

namespace Engine::Firebase {

namespace {
std::unique_ptr<RemoteConfig>& Instance() {
    static std::unique_ptr<RemoteConfig> instance;
    return instance;
}

// Formats with %g, which drops trailing zeros: 5.0 becomes "5" and 0.25 stays "0.25".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}
}  // namespace

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "Pending";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Error";
}

RemoteConfig* RemoteConfig::GetInstance() {
    auto& i = Instance();
    if (!i) i.reset(new RemoteConfig());
    return i.get();
}

// Destroys the instance, so pointers from GetInstance dangle; the next GetInstance loads the
// defaults afresh.
void RemoteConfig::ResetStandIn() { Instance().reset(); }

RemoteConfig::RemoteConfig() { LoadDefaults(); }
RemoteConfig::~RemoteConfig() {
    // Only signals the HTTP fetch and does not wait for it; the shared pointer lets the flag
    // outlive this object. It is null when no HTTP fetch was ever started.
    if (_fetchStop) *_fetchStop = true;
}

void RemoteConfig::LoadDefaults() {
    _defaults.clear();
    if (auto text = Resources::LoadText("RemoteConfigDefaults")) {
        std::string error;
        if (!ParseValues(*text, "the packaged defaults", _defaults, error)) {
            Log::Error("[RemoteConfig] the packaged defaults are unusable: " + error);
            // Clears whatever the map holds after a failed parse, so unusable defaults count as no
            // defaults and every key reads as "".
            _defaults.clear();
        }
    }
    _active = _defaults;
}

namespace {

// "3 parameters", "1 parameter"
std::string Count(size_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

// Puts the separator before each name but the first: "a", "b" gives "a, b", and an empty list
// gives "".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The values of a source's root object: a flat object of key -> value, or the console's
// exported template (one information line says which). A value that cannot be a remote value
// (null) is skipped with one warning. False with `error` set when the root is no usable object.
bool ValuesOf(const Json::Document& doc, std::map<std::string, std::string>& out, std::string& error) {
    if (!doc.ok()) {
        error = doc.error();
        return false;
    }
    Json::Value root = doc.Root();
    if (!root.IsObject()) {
        error = "not a JSON object of keys and values";
        return false;
    }
    Json::Reading reading(doc.subject());
    // Values are collected here and moved to `out` at the end, so a failed call leaves the
    // caller's map untouched.
    std::map<std::string, std::string> values;
    // The template test must come first, since a template is also an object and would otherwise be
    // read as a flat source with a key named "parameters".
    if (IsRemoteConfigTemplate(root)) {
        TemplateSummary summary = ReadRemoteConfigTemplate(root, reading, values);
        std::string line = doc.subject() + " is a remote-configuration template: " + Count(summary.parameters, "parameter");
        if (!summary.inAppDefault.empty()) line += "; the game's own default stays for " + Joined(summary.inAppDefault);
        Log::Info(line);
        if (!summary.conditional.empty())
            Log::Info(doc.subject() + ": conditional values are not evaluated here; the default value is used for " + Joined(summary.conditional));
    } else {
        for (auto [key, v] : root.Members()) {
            std::string text;
            if (FlatValueText(v, text))
                values[std::string(key)] = std::move(text);
            else
                reading.Warn(key, std::string("has the wrong type (") + v.KindName() + ")", "skipped");
        }
    }
    out = std::move(values);
    return true;
}

}  // namespace

bool RemoteConfig::ParseValues(const std::string& text, const std::string& origin, std::map<std::string, std::string>& out, std::string& error) {
    return ValuesOf(Json::Document::Parse(text, "[RemoteConfig] " + origin), out, error);
}

std::string RemoteConfig::GetString(const std::string& key) const {
    // Recorded before the lookup, so keys with no value are listed too. The set is mutable because
    // this read is const.
    _keysRead.insert(key);
    auto it = _active.find(key);
    return it == _active.end() ? std::string() : it->second;
}

Sdk::Future<bool> RemoteConfig::FetchAndActivate() {
    auto future = Sdk::Future<bool>::Make();
    // The future joins the list before the size test, so a size of 1 means this caller starts the
    // fetch and a larger size means one is already running.
    _waiting.push_back(future);
    if (_waiting.size() > 1) return future;  // joins the fetch in flight

    std::string outcome = Sdk::BehaviourText("firebase", "fetch", "success");
    double delay = Sdk::BehaviourNumber("firebase", "fetchSeconds", 0.3);
    // The future stays in the waiting list, so later callers join it and wait as well.
    if (outcome == "never") return future;
    if (outcome == "pending") {
        // The reason is only a filler here: Finish stores it for Failure alone. The futures
        // complete with false.
        Sdk::After(delay, [this] { Finish(LastFetchStatus::Pending, FetchFailureReason::Error); });
        return future;
    }
    // Matches the prefix, so "failure_error" and any unrecognised suffix after "failure_" both
    // report Error.
    if (outcome.rfind("failure_", 0) == 0) {
        FetchFailureReason reason = FetchFailureReason::Error;
        if (outcome == "failure_invalid") reason = FetchFailureReason::Invalid;
        else if (outcome == "failure_throttled") reason = FetchFailureReason::Throttled;
        Sdk::After(delay, [this, reason] { Finish(LastFetchStatus::Failure, reason); });
        return future;
    }
    if (outcome != "success") Log::Warning("[RemoteConfig] unknown fetch outcome '" + outcome + "' in the SDK settings; fetching");

    const std::string& file = LaunchOptions::Current().remoteConfigFile;
    std::string url = Sdk::AccountText("firebase", "remoteConfigUrl");
    // A file from the launch options wins over the URL, so the URL is not even checked when a file
    // is given. A refused URL is emptied, which sends the fetch down the last path, where the
    // defaults are activated.
    if (file.empty() && !url.empty() && !Net::IsHttpUrl(url)) {
        Log::Error("[RemoteConfig] refused the remote configuration URL: only http and https are fetched");
        url.clear();
    }
    if (file.empty() && !url.empty()) {
        double configured = Sdk::AccountNumber("firebase", "remoteConfigTimeoutSeconds", 5.0);
        double timeout = Net::ClampTimeout(configured);
        // A difference means the clamp changed the configured value; a value within the limits
        // comes back equal and gives no warning.
        if (timeout != configured)
            Log::Warning("[RemoteConfig] the time-out " + Seconds(configured) + " s is outside " + Seconds(Net::MIN_TIMEOUT_SECONDS) + " to " +
                         Seconds(Net::MAX_TIMEOUT_SECONDS) + " s; using " + Seconds(timeout) + " s");
        _fetchStop = Net::MakeStopFlag();
        // Captured now and compared in the answer. The callback also looks the instance up again
        // instead of capturing `this`, because the object that started the fetch may have been
        // destroyed or replaced by then.
        const uint64_t generation = Sdk::CompletionGeneration();
        Net::HttpGetAsync(url, timeout, [generation](Net::HttpResponse response) {
            RemoteConfig* rc = Instance().get();
            if (!rc || generation != Sdk::CompletionGeneration()) return;  // answered after a reset
            if (!response.ok) {
                Log::Warning("[RemoteConfig] fetch failed: " + response.error);
                rc->Finish(LastFetchStatus::Failure, FetchFailureReason::Error);
                return;
            }
            rc->ApplySource(response.body, "the fetched configuration");
            rc->Finish(LastFetchStatus::Success, FetchFailureReason::Error);
        }, _fetchStop);
        return future;
    }
    // `file` refers to the launch options, but the lambda captures the string by copy and so keeps
    // its own text until the delay is over.
    Sdk::After(delay, [this, file] {
        if (!file.empty())
            ApplyFile(file);
        else
            _active = _defaults;
        Finish(LastFetchStatus::Success, FetchFailureReason::Error);
    });
    return future;
}

void RemoteConfig::ApplyFile(const std::string& file) {
    Json::Document doc = Json::Document::ReadFile(file, "[RemoteConfig] " + file);
    // An unreadable file is told apart from one with bad content, so the log says which it was.
    // Content problems go on through ValuesOf and ApplyValues.
    if (doc.problem() == Json::Problem::CannotRead) {
        Log::Error("[RemoteConfig] cannot read " + file + " (" + doc.error() + "); the defaults stay active");
        _active = _defaults;
        return;
    }
    std::map<std::string, std::string> values;
    std::string error;
    bool usable = ValuesOf(doc, values, error);
    ApplyValues(usable, values, error, file);
}

// Fetched values replace the defaults key by key; an unusable source leaves the defaults.
void RemoteConfig::ApplySource(const std::string& text, const std::string& origin) {
    std::map<std::string, std::string> values;
    std::string error;
    bool usable = ParseValues(text, origin, values, error);
    ApplyValues(usable, values, error, origin);
}

void RemoteConfig::ApplyValues(bool usable, std::map<std::string, std::string>& values, const std::string& error, const std::string& origin) {
    // Starting again from the defaults removes values of an earlier fetch. With defaults a=1, b=2,
    // a source holding b=3 gives a=1, b=3; a later source holding only a=4 gives a=4, b=2.
    _active = _defaults;
    if (!usable) {
        Log::Error("[RemoteConfig] " + origin + " is unusable (" + error + "); the defaults stay active");
        return;
    }
    for (auto& [k, v] : values) _active[k] = std::move(v);
}

void RemoteConfig::Finish(LastFetchStatus status, FetchFailureReason reason) {
    // The info is set before any future completes, so code that runs on completion reads the
    // status of this fetch.
    _info.last_fetch_status = status;
    // The last failure reason survives later successes, so it has meaning only together with a
    // Failure status.
    if (status == LastFetchStatus::Failure) _info.last_fetch_failure_reason = reason;
    // The list is emptied before the futures complete. A caller that fetches again from its
    // completion then starts a new fetch instead of joining the one that is ending.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& f : waiting) f.Complete(status == LastFetchStatus::Success, status == LastFetchStatus::Success ? 0 : 1);
}

}  // namespace Engine::Firebase
