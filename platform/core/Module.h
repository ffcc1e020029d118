#pragma once
// Engine modules: the parts of the engine that do work at fixed points of every frame (tweens,
// audio clocks, physics, background scene loads, a watchdog) or keep state that a fresh engine
// must start without (stand-ins, registries, device state). The world runs them in the order
// they were registered, phase by phase, and World::Reset resets all of them. Registering one is
// one line: World::Get().Modules().Add({.name = "Physics", .fixedStep = &Step, .reset = &Reset});
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where a module's work runs within World::Step.
enum class FramePhase {
    FrameBegin,        // after main-thread work is run, before pending Start calls
    FixedStep,         // once per fixed step, after FixedUpdate
    BeforeLateUpdate,  // after Update, sequences and delayed calls
    Render,            // after LateUpdate, before end-of-frame sequences
    FrameEnd,          // after destruction and scene loads
};
constexpr int FRAME_PHASE_COUNT = 5;

// One module. Every field but the name may stay empty.
struct Module {
    std::string name = {};
    std::function<void()> frameBegin = {};
    std::function<void()> fixedStep = {};
    std::function<void()> beforeLateUpdate = {};
    std::function<void()> render = {};
    std::function<void()> frameEnd = {};
    std::function<void()> reset = {};  // back to the state of a fresh process
};

class ModuleList {
public:
    // Appends `module`: in every phase it runs after the modules added before it. A name that
    // is already registered keeps its first registration (so registering twice is harmless);
    // false then. A module added while a phase runs takes part from the next run of that phase.
    bool Add(Module module);
    // Takes a module out (a test's own modules, a switched-off watchdog); false if unknown.
    bool Remove(std::string_view name);
    bool Has(std::string_view name) const;
    // Registered names in order.
    std::vector<std::string> Names() const;

    // Runs one phase of every module that takes part in it, in registration order.
    void Run(FramePhase phase);
    // Resets every module, in registration order.
    void ResetAll();

private:
    struct Entry {
        Module module;
        bool removed = false;
    };
    void Rebuild();
    std::vector<std::unique_ptr<Entry>> _modules;
    // Per phase, the modules taking part. Rebuilt only while no phase runs, so a run walks a
    // list that stays put; a module removed meanwhile is skipped and freed after the run.
    std::vector<const Entry*> _byPhase[FRAME_PHASE_COUNT];
    int _running = 0;
    bool _rebuildPending = false;
};

}  // namespace Engine
