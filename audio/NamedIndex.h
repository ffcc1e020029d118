#pragma once
// Name lookup shared by the two sound libraries: the first entry of a name wins, a repeated
// name is reported when the index is built, and a lookup warns about a missing entry or clip.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace Quillfen::Detail {

template <class T>
class NamedIndex {
public:
    // `noun` heads the log lines: "Audio asset", "Sound effect".
    void Build(const std::vector<T>& entries, const char* owner, const char* noun) {
        _index.clear();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (_index.emplace(entries[i].name(), i).second) continue;
            Engine::Log::Error(std::string("[") + owner + "] " + noun + " \"" + entries[i].name() + "\" is listed twice; the first one is used.");
        }
    }
    const T* Get(const std::vector<T>& entries, const std::string& id, const char* noun) const {
        auto it = _index.find(id);
        if (it == _index.end()) {
            Engine::Log::Warning(std::string(noun) + " \"" + id + "\" doesn't exist.");
            return nullptr;
        }
        const T& entry = entries[it->second];
        if (!entry.clip()) Engine::Log::Warning(std::string(noun) + " \"" + id + "\" clip is null.");
        return &entry;
    }

private:
    std::unordered_map<std::string, size_t> _index;
};

}  // namespace Quillfen::Detail
