/*
 * Appends each ad request as one JSON line to a file that is opened by the first record, not at
 * start-up. Record asks Open for the stream and drops the request if there is none. SetPath and
 * Close end the current file, and the next record opens one again.
 */
#include "platform/sdk/common/AdRequestLog.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Sdk {

namespace {

struct File {
    std::string path;  // chosen by SetPath, else the data folder's
    std::ofstream out;
    bool failed = false;  // warned once; later records are dropped quietly
};
File& F() {
    static File f;
    return f;
}

std::string DefaultPath() { return (std::filesystem::path(DataFolder()) / "ad_requests.jsonl").string(); }

// Opens at most once: a failure is remembered, so later records neither retry nor warn again until
// Close.
bool Open() {
    File& f = F();
    if (f.out.is_open()) return true;
    if (f.failed) return false;
    const std::string path = f.path.empty() ? DefaultPath() : f.path;
    // Takes the error instead of an exception; a missing folder then shows up as a failed open
    // below.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    f.out.open(path, std::ios::app);
    if (!f.out.is_open()) {
        f.failed = true;
        Log::Warning("[AdRequestLog] cannot open " + path + "; ad requests are not recorded");
        return false;
    }
    return true;
}

}  // namespace

void AdRequestLog::Record(const AdRequestRecord& r) {
    if (!Open()) return;
    nlohmann::ordered_json line;
    line["time"] = Time::time();
    line["sdk"] = r.sdk;
    line["format"] = r.format;
    line["adUnit"] = r.adUnit;
    // Set explicitly so that a request without extras shows {} and not a missing key.
    line["extras"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : r.extras) line["extras"][k] = v;
    if (!r.settingsName.empty()) {
        line[r.settingsName] = nlohmann::ordered_json::object();
        for (const auto& [k, v] : r.settings) line[r.settingsName][k] = v;
    }
    // Texts from outside (unit ids) may hold anything: invalid UTF-8 is replaced, never thrown.
    F().out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    F().out.flush();
}

void AdRequestLog::SetPath(const std::string& path) {
    // Needed first, since Open keeps using a stream that is already open.
    Close();
    F().path = path;
}

std::string AdRequestLog::Path() { return F().path.empty() ? DefaultPath() : F().path; }

void AdRequestLog::Close() {
    File& f = F();
    if (f.out.is_open()) f.out.close();
    // Gives the next record a fresh try, even on the same path.
    f.failed = false;
}

}  // namespace Engine::Sdk
