#pragma once
// Every ad request the ad SDK stand-ins receive, one JSON object per line in
// <data folder>/ad_requests.jsonl, so that a run can be checked for what it asked for:
//   {"time": <game seconds>, "sdk": "mobileAds"|"levelPlay", "format": "banner", "adUnit": "...",
//    "extras": {"npa": "1"}, "configuration": {...} | "metadata": {...}}
// Requests are few (one every few seconds at most), so each line is written and flushed at once.
#include <map>
#include <string>

namespace Engine::Sdk {

struct AdRequestRecord {
    std::string sdk;
    std::string format;
    std::string adUnit;
    std::map<std::string, std::string> extras{};
    // What the SDK had been told for every request (the request configuration, or the metadata).
    std::string settingsName{};  // "configuration" or "metadata"
    std::map<std::string, std::string> settings{};
};

class AdRequestLog {
public:
    static void Record(const AdRequestRecord& record);
    // The file written to; empty = <data folder>/ad_requests.jsonl, opened on the next record.
    static void SetPath(const std::string& path);
    static std::string Path();
    static void Close();
};

}  // namespace Engine::Sdk
