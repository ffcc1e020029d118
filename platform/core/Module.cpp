/*
 * Keeps an ordered list of modules and, derived from it, one list per phase holding those with a
 * handler there. Add and Remove change the master list and call Rebuild, which waits while Run or
 * ResetAll is in progress; the outermost of those calls then does the postponed rebuild. This lets
 * a handler add or remove modules, even its own, without disturbing the loop that called it.
 */
#include "platform/core/Module.h"

#include <algorithm>

namespace Engine {

namespace {
const std::function<void()>& Handler(const Module& m, FramePhase phase) {
    switch (phase) {
        case FramePhase::FrameBegin: return m.frameBegin;
        case FramePhase::FixedStep: return m.fixedStep;
        case FramePhase::BeforeLateUpdate: return m.beforeLateUpdate;
        case FramePhase::Render: return m.render;
        case FramePhase::FrameEnd: break;
    }
    return m.frameEnd;
}

// Counts a run in progress for as long as it lasts.
struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    // Runs on an exception too, so a throwing handler can't leave the count raised and block
    // Rebuild for good.
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};
}  // namespace

bool ModuleList::Add(Module module) {
    if (Has(module.name)) return false;
    // Held by pointer, so the addresses in _byPhase survive growth of _modules.
    auto entry = std::make_unique<Entry>();
    entry->module = std::move(module);
    _modules.push_back(std::move(entry));
    Rebuild();
    return true;
}

bool ModuleList::Remove(std::string_view name) {
    for (auto& e : _modules)
        if (!e->removed && e->module.name == name) {
            // Only marked here, as the handler being run may belong to this entry. Has skips
            // marked entries, so the name can be registered again at once.
            e->removed = true;
            Rebuild();
            return true;
        }
    return false;
}

bool ModuleList::Has(std::string_view name) const {
    return std::any_of(_modules.begin(), _modules.end(), [&](const std::unique_ptr<Entry>& e) { return !e->removed && e->module.name == name; });
}

std::vector<std::string> ModuleList::Names() const {
    std::vector<std::string> out;
    for (auto& e : _modules)
        if (!e->removed) out.push_back(e->module.name);
    return out;
}

void ModuleList::Rebuild() {
    if (_running > 0) {
        _rebuildPending = true;
        return;
    }
    _rebuildPending = false;
    std::erase_if(_modules, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    for (int p = 0; p < FRAME_PHASE_COUNT; ++p) {
        _byPhase[p].clear();
        for (auto& e : _modules)
            if (Handler(e->module, static_cast<FramePhase>(p))) _byPhase[p].push_back(e.get());
    }
}

void ModuleList::Run(FramePhase phase) {
    const std::vector<const Entry*>& list = _byPhase[static_cast<int>(phase)];
    if (list.empty()) return;
    {
        Running running(_running);
        for (const Entry* e : list)
            if (!e->removed) Handler(e->module, phase)();
    }
    if (_rebuildPending && _running == 0) Rebuild();
}

void ModuleList::ResetAll() {
    {
        Running running(_running);
        // Indexed, with the size read on each pass, since growth would invalidate iterators; a
        // module added here is reset too.
        for (size_t i = 0; i < _modules.size(); ++i)  // a reset may register a module
            if (!_modules[i]->removed && _modules[i]->module.reset) _modules[i]->module.reset();
    }
    if (_rebuildPending && _running == 0) Rebuild();
}

}  // namespace Engine
