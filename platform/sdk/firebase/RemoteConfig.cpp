#include "platform/sdk/firebase/RemoteConfig.h"

#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/LaunchOptions.h"
#include "platform/net/HttpGet.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Firebase {

struct RemoteConfig::Worker {
    std::thread thread;
    ~Worker() {
        if (thread.joinable()) thread.join();
    }
};

namespace {
std::unique_ptr<RemoteConfig>& Instance() {
    static std::unique_ptr<RemoteConfig> instance;
    return instance;
}
}  // namespace

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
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

void RemoteConfig::ResetStandIn() { Instance().reset(); }

RemoteConfig::RemoteConfig() { LoadDefaults(); }
RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::LoadDefaults() {
    _defaults.clear();
    if (auto text = Resources::LoadText("RemoteConfigDefaults")) {
        std::string error;
        if (!ParseValues(*text, _defaults, error)) {
            Log::Error("[RemoteConfig] the packaged defaults are unusable: " + error);
            _defaults.clear();
        }
    }
    _active = _defaults;
}

bool RemoteConfig::ParseValues(const std::string& text, std::map<std::string, std::string>& out, std::string& error) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object of keys and values";
        return false;
    }
    std::map<std::string, std::string> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) values[it.key()] = v.get<std::string>();
        else if (v.is_boolean()) values[it.key()] = v.get<bool>() ? "true" : "false";
        else if (v.is_number() || v.is_object() || v.is_array()) values[it.key()] = v.dump();
        else {
            error = "the value of '" + it.key() + "' has the wrong type";
            return false;
        }
    }
    out = std::move(values);
    return true;
}

std::string RemoteConfig::GetString(const std::string& key) const {
    auto it = _active.find(key);
    return it == _active.end() ? std::string() : it->second;
}

Sdk::Future<bool> RemoteConfig::FetchAndActivate() {
    auto future = Sdk::Future<bool>::Make();
    _waiting.push_back(future);
    if (_waiting.size() > 1) return future;  // joins the fetch in flight

    std::string outcome = Sdk::BehaviourText("firebase", "fetch", "success");
    double delay = Sdk::BehaviourNumber("firebase", "fetchSeconds", 0.3);
    if (outcome == "never") return future;
    if (outcome == "pending") {
        Sdk::After(delay, [this] { Finish(LastFetchStatus::Pending, FetchFailureReason::Error); });
        return future;
    }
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
    if (file.empty() && !url.empty() && !Net::IsHttpUrl(url)) {
        Log::Error("[RemoteConfig] refused the remote configuration URL: only http and https are fetched");
        url.clear();
    }
    if (file.empty() && !url.empty()) {
        double timeout = Sdk::AccountNumber("firebase", "remoteConfigTimeoutSeconds", 5.0);
        _worker.reset();  // the previous fetch has long been answered
        _worker = std::make_unique<Worker>();
        _worker->thread = std::thread([url, timeout] {
            Net::HttpResponse response = Net::HttpGet(url, timeout);
            Sdk::PostToMainThread([response = std::move(response)] {
                RemoteConfig* rc = Instance().get();
                if (!rc) return;
                if (!response.ok) {
                    Log::Warning("[RemoteConfig] fetch failed: " + response.error);
                    rc->Finish(LastFetchStatus::Failure, FetchFailureReason::Error);
                    return;
                }
                rc->ApplySource(response.body, "the fetched configuration");
                rc->Finish(LastFetchStatus::Success, FetchFailureReason::Error);
            });
        });
        return future;
    }
    Sdk::After(delay, [this, file] {
        if (!file.empty()) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                Log::Error("[RemoteConfig] cannot read " + file + "; the defaults stay active");
                _active = _defaults;
            } else {
                std::stringstream text;
                text << in.rdbuf();
                ApplySource(text.str(), file);
            }
        } else {
            _active = _defaults;
        }
        Finish(LastFetchStatus::Success, FetchFailureReason::Error);
    });
    return future;
}

// Fetched values replace the defaults key by key; an unusable source leaves the defaults.
void RemoteConfig::ApplySource(const std::string& text, const std::string& origin) {
    std::map<std::string, std::string> values;
    std::string error;
    if (!ParseValues(text, values, error)) {
        Log::Error("[RemoteConfig] " + origin + " is unusable (" + error + "); the defaults stay active");
        _active = _defaults;
        return;
    }
    _active = _defaults;
    for (auto& [k, v] : values) _active[k] = std::move(v);
}

void RemoteConfig::Finish(LastFetchStatus status, FetchFailureReason reason) {
    _info.last_fetch_status = status;
    if (status == LastFetchStatus::Failure) _info.last_fetch_failure_reason = reason;
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& f : waiting) f.Complete(status == LastFetchStatus::Success, status == LastFetchStatus::Success ? 0 : 1);
}

}  // namespace Engine::Firebase
