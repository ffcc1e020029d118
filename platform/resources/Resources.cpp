/*
 * Maps resource paths to files under one root folder and reads them as text or JSON. A path is
 * first checked to stay inside the root, then looked up in a remembered set of the folder's file
 * names, so repeated lookups do not touch the disk. Listings are remembered separately and hold
 * names without extensions, which are resolved again when a list is filtered. Setting the root
 * moves a generation counter and empties the listings; the file sets compare that counter on their
 * next use.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {

namespace fs = std::filesystem;

namespace {
// Set by the app at start (it finds the folder beside the program) and by tests.
std::string& RootPath() {
    static std::string root;
    return root;
}

bool SafeRelative(std::string_view path) {
    // Resource paths stay inside the root: no absolute paths, no "..".
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash ends in one last empty part, which
    // is accepted.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a whole part equal to ".." is refused; a name such as "a..b" passes.
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// Folder listings by root and folder.
std::map<std::string, std::vector<std::string>, std::less<>>& Listings() {
    static std::map<std::string, std::vector<std::string>, std::less<>> listings;
    return listings;
}

std::vector<std::string> ReadListing(std::string_view folder);

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
uint64_t& Generation() {
    static uint64_t generation = 0;
    return generation;
}
}  // namespace

void Resources::SetRoot(const std::string& root) {
    RootPath() = root;
    ++Generation();
    // Listings are keyed by folder alone, so those of the previous root would otherwise answer for
    // the new one.
    ClearListings();
}
uint64_t Resources::RootGeneration() { return Generation(); }
const std::string& Resources::Root() { return RootPath(); }

namespace {
// The regular files of a folder under the root, read once per folder until the root is set
// again: resolving thousands of voices is then a lookup each, not a stat per extension.
const std::unordered_set<std::string>& FilesIn(const std::string& folder) {
    // Callers get a reference into this map. Adding folders leaves it valid, but the clear after a
    // root change does not.
    static std::unordered_map<std::string, std::unordered_set<std::string>> folders;
    static uint64_t generation = 0;
    if (generation != Generation()) {
        folders.clear();
        generation = Generation();
    }
    if (auto it = folders.find(folder); it != folders.end()) return it->second;
    std::unordered_set<std::string> files;
    std::error_code ec;
    // The error codes keep a missing or unreadable folder from throwing. It yields an empty set,
    // which is remembered like any other.
    for (fs::directory_iterator it(fs::path(RootPath()) / folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.insert(it->path().filename().string());
    }
    return folders.emplace(folder, std::move(files)).first->second;
}
}  // namespace

// The order of the extensions is the priority: with red.svg and red.png both present, {".svg",
// ".png"} gives red.svg. A path without a slash is looked up in the root folder itself.
std::optional<std::string> Resources::Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    const size_t slash = path.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash));
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto& files = FilesIn(folder);
    std::string file;
    for (auto ext : extensions) {
        file.assign(name);
        file += ext;
        if (files.count(file)) return (fs::path(RootPath()) / std::string(path)).string() + std::string(ext);
    }
    return std::nullopt;
}

namespace {
std::vector<std::string> ReadListing(std::string_view folder) {
    std::vector<std::string> names;
    if (!SafeRelative(folder)) return names;
    fs::path dir = fs::path(RootPath()) / std::string(folder);
    if (auto manifest = ReadFile((dir / "manifest.json").string())) {
        // With exceptions turned off, broken text parses to a discarded value, which fails the
        // is_object test and falls through to listing by name.
        auto json = nlohmann::json::parse(*manifest, nullptr, false);
        if (json.is_object() && json.contains("items") && json["items"].is_array()) {
            // Manifest order and duplicates are kept, and nothing here checks that a file exists;
            // List drops the names that do not resolve.
            for (auto& item : json["items"])
                if (item.is_string()) names.push_back(item.get<std::string>());
            return names;
        }
        Log::Warning("[Resources] broken manifest in '" + std::string(folder) + "'; listing by name");
    }
    std::error_code ec;
    // The set sorts and also merges files that share a stem: red.svg and red.wav give one "red".
    std::set<std::string> sorted;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        auto name = entry.path().filename().string();
        if (name == "manifest.json") continue;
        sorted.insert(entry.path().stem().string());
    }
    names.assign(sorted.begin(), sorted.end());
    return names;
}
}  // namespace

const std::vector<std::string>& Resources::ListNames(std::string_view folder) {
    auto& listings = Listings();
    if (auto it = listings.find(folder); it != listings.end()) return it->second;
    // The reference stays valid while other folders are added, until the listings are cleared.
    return listings.emplace(std::string(folder), ReadListing(folder)).first->second;
}

void Resources::ClearListings() { Listings().clear(); }

std::vector<std::string> Resources::List(std::string_view folder, std::initializer_list<std::string_view> extensions) {
    std::vector<std::string> out;
    for (auto& name : ListNames(folder)) {
        std::string p = std::string(folder) + "/" + name;
        if (Resolve(p, extensions)) out.push_back(p);
    }
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // If several of these exist, .txt wins here, whereas TextAsset puts .csv first.
    auto file = Resolve(path, {".txt", ".csv", ".json"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

bool Resources::LoadJson(std::string_view path, nlohmann::json& out) {
    auto file = Resolve(path, {".json"});
    if (!file) return false;
    auto text = ReadFile(*file);
    if (!text) return false;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("[Resources] '" + std::string(path) + "' is not valid JSON");
        return false;
    }
    // Assigned only after a successful parse, so the caller's value is untouched on every failure.
    out = std::move(json);
    return true;
}

std::shared_ptr<TextAsset> TextAsset::LoadResource(const std::string& path, const std::string& file) {
    auto text = ReadFile(file);
    if (!text) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    // "a/b/red" has its last slash at 3, so the name starts at 4: "red". Without a slash the whole
    // path is the name.
    asset->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    asset->text = std::move(*text);
    return asset;
}

}  // namespace Engine
