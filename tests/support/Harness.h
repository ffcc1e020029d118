#pragma once
// Scene-test harness: a fresh engine per test (the app's modules, every one reset), fixed
// 1/60 s frames, captured log lines.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/modules/EngineModules.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Testing {

class LogCapture {
public:
    LogCapture() { _id = Engine::Log::AddListener([this](const Engine::LogLine& l) { _lines.push_back(l); }); }
    ~LogCapture() { Engine::Log::RemoveListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Engine::LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Engine::LogLine& l) { return l.text.find(text) != std::string::npos; }));
    }
    // Texts of every line, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& l : _lines) out.push_back(l.text);
        return out;
    }
    // Index of the first line containing `text` at or after `from`, or -1.
    int IndexOf(std::string_view text, int from = 0) const {
        for (size_t i = static_cast<size_t>(std::max(0, from)); i < _lines.size(); ++i)
            if (_lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    void Clear() { _lines.clear(); }

private:
    int _id;
    std::vector<Engine::LogLine> _lines;
};

class Harness {
public:
    static constexpr float FRAME = 1.f / 60.f;

    explicit Harness(uint64_t seed = 7) {
        Engine::RegisterEngineModules();
        Engine::World::Reset();
        Engine::Random::InitState(seed);
        Engine::PlayerPrefs::Open("");
    }
    ~Harness() { Engine::World::Reset(); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::World::Get().Step(FRAME);
    }
    // Steps whole frames until `seconds` more of real time have passed.
    void RunSeconds(float seconds) {
        double until = Engine::Time::unscaledTime() + seconds - 1e-6;
        while (Engine::Time::unscaledTime() < until) Step();
    }
    // Steps frames until `done` holds, sleeping a little between them for worker threads (the
    // network, files); false once `limitSeconds` of wall time have passed.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    Engine::GameObject& Create(const std::string& name, Engine::Transform* parent = nullptr) {
        return Engine::World::Get().CreateObject(name, parent);
    }
    LogCapture& Log() { return _log; }

private:
    LogCapture _log;
};

}  // namespace Testing
