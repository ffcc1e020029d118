#pragma once
// Packaged resources, found by path under the resource root: "balloonsData/colorBalloons/red"
// names red.svg, red.png, red.wav, red.json ... A folder lists its resources in the order of
// its manifest.json ({"items": [...]}) or, without one, sorted by file name.
//
// A type T becomes loadable with Resources::Load<T> by giving it
//   static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".svg", ".png"};
//   static std::shared_ptr<T> LoadResource(const std::string& path, const std::string& file);
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Log.h"

namespace Engine {

class Resources {
public:
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    // The file of a resource with one of the extensions, or nullopt.
    static std::optional<std::string> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions);
    template <class T> static std::optional<std::string> ResolveFor(std::string_view path) {
        for (auto ext : T::RESOURCE_EXTENSIONS)
            if (auto f = Resolve(path, {ext})) return f;
        return std::nullopt;
    }
    // Resource paths (folder/name) of a folder, in listing order, filtered by extension.
    static std::vector<std::string> List(std::string_view folder, std::initializer_list<std::string_view> extensions);

    static std::optional<std::string> LoadText(std::string_view path);  // .txt, .csv, .json
    // Fills `out` and returns true; false (with a warning for broken JSON) otherwise.
    static bool LoadJson(std::string_view path, nlohmann::json& out);

    // Loads (and caches) a resource of a loadable type; empty with a warning when missing.
    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        auto& cache = Cache<T>();
        std::string key(path);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        std::shared_ptr<T> loaded;
        if (auto file = ResolveFor<T>(path)) loaded = T::LoadResource(key, *file);
        if (!loaded) Log::Warning("[Resources] missing resource '" + key + "'");
        cache[key] = loaded;
        return loaded;
    }
    // Every resource of the type in a folder, in listing order. Kept like the resources
    // themselves: a game mode that starts again finds its pictures and voices at once.
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        auto& cache = FolderCache<T>();
        if (auto it = cache.find(folder); it != cache.end() && it->second.first == RootGeneration()) return it->second.second;
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListFor<T>(folder))
            if (auto r = Load<T>(p)) out.push_back(r);
        cache.insert_or_assign(std::string(folder), std::make_pair(RootGeneration(), out));
        return out;
    }
    template <class T> static std::vector<std::string> ListFor(std::string_view folder) {
        std::vector<std::string> out;
        for (auto& name : ListNames(folder)) {
            std::string p = std::string(folder) + "/" + name;
            if (ResolveFor<T>(p)) out.push_back(p);
        }
        return out;
    }
    // Names (without extension) of a folder in listing order; read once per folder until the
    // root is set again (packaged resources do not change while the app runs).
    static const std::vector<std::string>& ListNames(std::string_view folder);
    template <class T> static void ClearCache() {
        Cache<T>().clear();
        FolderCache<T>().clear();
        ClearListings();
    }

private:
    static void ClearListings();
    static uint64_t RootGeneration();  // moves whenever the root is set
    template <class T> static std::map<std::string, std::shared_ptr<T>>& Cache() {
        static std::map<std::string, std::shared_ptr<T>> cache;
        return cache;
    }
    template <class T> using Folders = std::map<std::string, std::pair<uint64_t, std::vector<std::shared_ptr<T>>>, std::less<>>;
    template <class T> static Folders<T>& FolderCache() {
        static Folders<T> cache;
        return cache;
    }
};

// A text resource as a loadable type (text tables, JSON texts).
struct TextAsset {
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".csv", ".txt", ".json"};
    static std::shared_ptr<TextAsset> LoadResource(const std::string& path, const std::string& file);
    std::string name;  // the last part of its path
    std::string text;
};

}  // namespace Engine
