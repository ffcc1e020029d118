/*
 * Keeps one process-wide list of layer names, where a name's position is its drawing index, and a
 * version number that changes with the list. SortingLayerRef compares versions to avoid searching
 * by name on each draw. There is no locking around this state.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace Engine {

namespace {
// Starts at 1 because a SortingLayerRef holds 0 until its first lookup.
unsigned g_version = 1;
// The described app's layers, with "Default" always among them.
std::vector<std::string> DescribedOrder() {
    std::vector<std::string> names = Application::Description().sortingLayers;
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
    return names;
}
struct LayerState {
    std::vector<std::string> names = DescribedOrder();
    std::set<std::string, std::less<>> warned;
};
// Built on first use, so the app's description is read then and not at static initialisation.
LayerState& S() {
    static LayerState s;
    return s;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    auto& s = S();
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    if (s.warned.insert(std::string(name)).second)
        Log::Warning("[Render] unknown sorting layer '" + std::string(name) + "'; drawn with \"Default\"");
    // Recurses only once, since every way of setting the list puts "Default" in it.
    return IndexOf("Default");
}

void SortingLayers::Register(const std::string& name) {
    auto& n = S().names;
    if (std::find(n.begin(), n.end(), name) == n.end()) {
        n.push_back(name);
        ++g_version;
    }
}

void SortingLayers::SetOrder(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
    S().names = std::move(names);
    ++g_version;
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

void SortingLayers::Reset() {
    // Also forgets which names were warned about, so they can warn again.
    S() = LayerState{};
    ++g_version;
}

unsigned SortingLayers::version() { return g_version; }

int SortingLayerRef::Index() const {
    if (_version != SortingLayers::version()) {
        // An unknown name caches the index of "Default" until the version changes, so registering
        // it later takes effect.
        _index = SortingLayers::IndexOf(_name);
        _version = SortingLayers::version();
    }
    return _index;
}

}  // namespace Engine
