#pragma once
// Stand-in for Firebase Remote Config. The active values start as the packaged defaults
// (resource "RemoteConfigDefaults"); fetch-and-activate replaces them with the first source
// that is set: the --remote-config FILE, else the URL in the settings ("remoteConfigUrl" of the
// "firebase" account section, http or https only, fetched on a worker with a time-out), else
// the packaged defaults again. A source is a JSON object of key -> value (texts, numbers,
// booleans; objects and arrays are kept as their JSON text), or the remote-configuration
// console's exported template (RemoteConfigTemplate.h), whose parameters' default values are
// read with one information line naming the format. A missing key reads as "".
// Sources are read within the outside-JSON bounds (16 MB, 64 levels): a key whose value is
// null or nested too deep is skipped with one warning and the others are kept; a source that is
// not a usable object leaves the defaults active. Quitting never waits for a fetch in flight.
// Behaviour ("firebase" section of --sdk): "fetch" = "success" | "failure_invalid" |
// "failure_throttled" | "failure_error" | "pending" | "never"; "fetchSeconds" (default 0.3).
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/sdk/common/Future.h"

namespace Engine::Firebase {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus last_fetch_status = LastFetchStatus::Pending;
    FetchFailureReason last_fetch_failure_reason = FetchFailureReason::Error;
};

class RemoteConfig {
public:
    static RemoteConfig* GetInstance();

    // Completes (true when new values were activated) on a later frame, on the main thread.
    Sdk::Future<bool> FetchAndActivate();
    const ConfigInfo& GetInfo() const { return _info; }
    std::string GetString(const std::string& key) const;
    const std::map<std::string, std::string>& ActiveValues() const { return _active; }
    // Every key asked for since the stand-in was made, sent or not (the settings reference
    // lists them all).
    const std::set<std::string>& KeysRead() const { return _keysRead; }

    // Parses a source into `out`; false with `error` set when it is not a usable document.
    // `origin` names the source in warnings about single keys.
    static bool ParseValues(const std::string& text, const std::string& origin, std::map<std::string, std::string>& out, std::string& error);

    static void ResetStandIn();
    ~RemoteConfig();

private:
    RemoteConfig();
    void Finish(LastFetchStatus status, FetchFailureReason reason);
    void ApplySource(const std::string& text, const std::string& origin);
    void ApplyValues(bool usable, std::map<std::string, std::string>& values, const std::string& error, const std::string& origin);
    void ApplyFile(const std::string& file);
    void LoadDefaults();

    ConfigInfo _info;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _active;
    mutable std::set<std::string> _keysRead;
    std::vector<Sdk::Future<bool>> _waiting;  // every caller of the fetch in flight
    std::shared_ptr<std::atomic<bool>> _fetchStop;  // stops the HTTP fetch in flight
};

}  // namespace Engine::Firebase
