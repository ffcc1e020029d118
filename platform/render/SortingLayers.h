#pragma once
// Sorting layers by name, drawn in their registered order (first = furthest back).
// The order starts as the described app's layers (see AppDescription), "Default" always among them.
// Names never registered sort with "Default" (one warning per name).
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    // Screen-overlay canvases draw after every layer.
    static constexpr int OVERLAY_INDEX = 1 << 20;

    // Position of a layer in the drawing order; unknown names give the index of "Default".
    static int IndexOf(std::string_view name);
    // Adds a layer in front of every registered one (no effect if it already exists).
    static void Register(const std::string& name);
    // Replaces the whole order; "Default" is appended if missing.
    static void SetOrder(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // Back to the described app's layers.
    static void Reset();
    // Bumped whenever the order changes, so holders of an index know to look it up again.
    static unsigned version();
};

// A layer name with its index cached until the order changes.
class SortingLayerRef {
public:
    explicit SortingLayerRef(std::string name = "Default") : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); _version = 0; }
    int Index() const;

private:
    std::string _name;
    mutable int _index = 0;
    mutable unsigned _version = 0;
};

}  // namespace Engine
