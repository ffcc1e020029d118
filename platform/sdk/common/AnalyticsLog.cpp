#include "platform/sdk/common/AnalyticsLog.h"

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Sdk {

namespace {
struct Pending {
    double time;
    const char* service;
    std::string name;
    std::vector<RecordField> params;
};

// Keys in the documented order, parameters in the order they were given.
std::string Serialise(const Pending& r) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& f : r.params)
        std::visit([&](const auto& v) { params[f.name] = v; }, f.value);
    nlohmann::ordered_json line;
    line["time"] = std::round(r.time * 1e6) / 1e6;  // microseconds are plenty for a log
    line["service"] = r.service;
    line["name"] = r.name;
    line["params"] = std::move(params);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

struct AnalyticsLog::Impl {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<Pending> queue;
    uint64_t queued = 0, written = 0;
    bool stop = false;
    bool failed = false;
    std::ofstream out;
    std::thread worker;

    void Run() {
        std::vector<Pending> batch;
        std::string text;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            if (queue.empty() && stop) return;
            batch.swap(queue);
            lock.unlock();
            text.clear();
            for (const auto& r : batch) {
                text += Serialise(r);
                text += '\n';
            }
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.flush();
            bool bad = !out;
            size_t n = batch.size();
            batch.clear();
            lock.lock();
            failed = failed || bad;
            written += n;
            done.notify_all();
        }
    }
};

AnalyticsLog& AnalyticsLog::Get() {
    static AnalyticsLog log;
    return log;
}

AnalyticsLog::~AnalyticsLog() { Close(); }

AnalyticsLog::Impl& AnalyticsLog::impl() {
    if (!_impl) _impl = std::make_unique<Impl>();
    return *_impl;
}

void AnalyticsLog::Record(const char* service, std::string name, std::vector<RecordField> params) {
    Impl& m = impl();
    if (!m.worker.joinable()) {
        // Opened on the main thread, so a refusal is logged where it belongs.
        if (_path.empty()) _path = (std::filesystem::path(DataFolder()) / "analytics.jsonl").string();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
        m.out.open(_path, std::ios::app | std::ios::binary);
        if (!m.out) {
            Log::Error("[AnalyticsLog] cannot write " + _path + "; analytics records are dropped");
            m.out.clear();
        }
        m.stop = false;
        m.failed = false;
        m.worker = std::thread([&m] { m.Run(); });
    }
    {
        std::lock_guard lock(m.mutex);
        m.queue.push_back(Pending{Time::timeAsDouble(), service, std::move(name), std::move(params)});
        ++m.queued;
    }
    m.wake.notify_one();
}

void AnalyticsLog::SetPath(const std::string& path) {
    if (path == _path) return;
    Close();
    _path = path;
}

void AnalyticsLog::Flush() {
    if (!_impl || !_impl->worker.joinable()) return;
    Impl& m = *_impl;
    std::unique_lock lock(m.mutex);
    uint64_t target = m.queued;
    m.done.wait(lock, [&] { return m.written >= target; });
    if (m.failed) {
        m.failed = false;
        lock.unlock();
        Log::Error("[AnalyticsLog] writing " + _path + " failed; some records are lost");
    }
}

void AnalyticsLog::Close() {
    if (!_impl || !_impl->worker.joinable()) return;
    Impl& m = *_impl;
    {
        std::lock_guard lock(m.mutex);
        m.stop = true;
    }
    m.wake.notify_one();
    m.worker.join();
    m.out.close();
    m.out.clear();
}

uint64_t AnalyticsLog::WrittenCount() const {
    if (!_impl) return 0;
    std::lock_guard lock(_impl->mutex);
    return _impl->written;
}

}  // namespace Engine::Sdk
