/*
 * Loads settings documents through a cache of one entry, so asking again for the same path neither
 * reads the file nor logs its problems twice.
 */
#include "platform/device/SettingsFile.h"

#include "platform/core/Log.h"
#include "platform/device/LaunchOptions.h"

namespace Engine::SettingsFile {

namespace {

struct Cached {
    std::string path;
    std::shared_ptr<const Json::Document> doc;
};

Cached& Cache() {
    static Cached cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Json::Document> Load(const std::string& path) {
    Cached& cache = Cache();
    // Failed reads are cached too, and a changed file goes unnoticed until Reset or a load of
    // another path. Testing `doc` tells an unused cache from a cached empty path.
    if (cache.doc && cache.path == path) return cache.doc;
    auto doc = std::make_shared<Json::Document>();
    if (!path.empty()) {
        *doc = Json::Document::ReadFile(path, "[App] the settings file " + path);
        if (doc->problem() == Json::Problem::CannotRead)
            Log::Error("[App] cannot read the settings file " + path + " (" + doc->error() + ")");
        else if (doc->problem() == Json::Problem::NotJson || (doc->ok() && !doc->Root().IsObject()))
            Log::Error("[App] the settings file " + path + " is not valid JSON; using defaults");
        else if (!doc->ok())
            Log::Error("[App] the settings file " + path + " is unusable (" + doc->error() + "); using defaults");
    }
    cache.path = path;
    cache.doc = std::move(doc);
    // Ownership is shared, so replacing the entry later leaves documents that callers still hold
    // intact.
    return cache.doc;
}

std::shared_ptr<const Json::Document> Current() { return Load(LaunchOptions::Current().settingsFile); }

std::string Subject() { return "[Settings] " + LaunchOptions::Current().settingsFile; }

void Reset() { Cache() = {}; }

}  // namespace Engine::SettingsFile
