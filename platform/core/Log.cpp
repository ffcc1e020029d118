/*
 * Formats each log line once and passes it to standard error, the open file and the listeners.
 * Write is the path every level takes; one mutex in a shared state guards the file, the echo
 * settings and the listener list, so calls from several threads take turns. The echo switch and
 * minimum level filter standard error only, while an open file and the listeners get every line.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

#include "platform/core/Time.h"

namespace Engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};
LogState& State() {
    static LogState* state = new LogState();  // outlives static destructors that still log
    return *state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        default: return "ERROR";
    }
}

std::string Log::Format(const LogLine& line) {
    char stamp[32];
    // Three decimals: 12.3456 seconds at Warning with the text "low" gives "[12.346] WARN low".
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", line.seconds);
    return std::string(stamp) + LevelName(line.level) + " " + line.text;
}

void Log::Write(LogLevel level, std::string_view text) {
    // Workers log too, so the stamp is read from the clock published for other threads.
    LogLine line{Time::unscaledTimeFromAnyThread(), level, std::string(text)};
    std::vector<std::pair<int, Listener>> listeners;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        std::string formatted = Format(line);
        if (s.echo && level >= s.minimumEcho) std::fprintf(stderr, "%s\n", formatted.c_str());
        if (s.file.is_open()) s.file << formatted << '\n' << std::flush;
        // The copy lets listeners run after the lock is released; the mutex is not recursive, so a
        // listener that logs or removes itself under the lock would deadlock.
        listeners = s.listeners;
    }
    for (auto& [id, l] : listeners) l(line);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // open fails on a stream that already has a file, so the old one is closed first.
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::SetEcho(bool toStderr) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minimumEcho = level;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused after a removal.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace Engine
