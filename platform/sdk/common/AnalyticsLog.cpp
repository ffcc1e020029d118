#include "platform/sdk/common/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/common/RecordJson.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Sdk {

namespace {
struct Pending {
    double time;
    const char* service;
    std::string name;
    std::vector<RecordField> params;
};

// Keys in the documented order, parameters in the order they were given; appended to `text`.
void Serialise(const Pending& r, std::string& text) { RecordJson::Append(text, r.time, r.service, r.name, r.params); }
// The file, opened for appending; closed with its owner.
struct FileHandle {
    int fd = -1;
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// Writes all of `text` at the end of the file; on a short write (a full disk) the file is cut
// back to the last whole record, so a record is on disk whole or not at all. Returns how
// many records were lost; `error` says why.
size_t AppendWhole(int fd, const std::string& text, std::string& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing was written";
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (done == text.size()) return 0;
    size_t whole = text.rfind('\n', done == 0 ? std::string::npos : done - 1);
    size_t keep = (whole == std::string::npos || whole >= done) ? 0 : whole + 1;
    if (::ftruncate(fd, st.st_size + static_cast<off_t>(keep)) != 0) error += std::string("; ") + std::strerror(errno);
    return static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(keep), text.end(), '\n'));
}

// A run that ended while writing (killed, or out of disk) can leave its last record cut
// short; the next record would be glued onto it. A cut record is removed, a whole one that
// only lacks its line break gets it. Returns the bytes removed.
size_t RepairTail(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return 0;
    char last = 0;
    if (::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n') return 0;
    // Find where the last line starts, reading backwards.
    constexpr off_t CHUNK = 64 * 1024;
    std::string buf;
    off_t lineStart = 0;
    for (off_t end = st.st_size; end > 0;) {
        off_t begin = std::max<off_t>(0, end - CHUNK);
        buf.resize(static_cast<size_t>(end - begin));
        if (::pread(fd, buf.data(), buf.size(), begin) != static_cast<ssize_t>(buf.size())) return 0;
        size_t nl = buf.rfind('\n');
        if (nl != std::string::npos) {
            lineStart = begin + static_cast<off_t>(nl) + 1;
            break;
        }
        end = begin;
    }
    off_t tail = st.st_size - lineStart;
    if (tail <= CHUNK) {
        std::string line(static_cast<size_t>(tail), '\0');
        if (::pread(fd, line.data(), line.size(), lineStart) == static_cast<ssize_t>(line.size()) && nlohmann::json::accept(line)) {
            std::string error;
            AppendWhole(fd, "\n", error);
            return 0;
        }
    }
    if (::ftruncate(fd, lineStart) != 0) return 0;
    return static_cast<size_t>(tail);
}
}  // namespace

constexpr size_t WRITE_CHUNK = 4096;

struct AnalyticsLog::Impl {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<Pending> queue;
    uint64_t queued = 0, written = 0;
    uint64_t dropped = 0, droppedTold = 0;  // records the full queue turned away
    bool stop = false;
    FileHandle file;
    std::thread worker;
    // Write failures, told on the main thread: once when records start being lost, and once
    // when writing works again.
    bool failing = false, failureShown = false;
    uint64_t lost = 0;
    std::string failure;

    void Run() {
        std::vector<Pending> batch;
        batch.reserve(QUEUE_CAPACITY);  // it trades places with the queue
        std::string text;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            if (queue.empty() && stop) return;
            batch.swap(queue);
            lock.unlock();
            // Written a few thousand records at a time: the text buffer stays small and warm, and
            // every chunk ends on a whole record, so a short write takes back whole records only.
            std::string error;
            size_t lostNow = 0;
            for (size_t from = 0; from < batch.size(); from += WRITE_CHUNK) {
                text.clear();
                for (size_t i = from; i < std::min(batch.size(), from + WRITE_CHUNK); ++i) {
                    Serialise(batch[i], text);
                    text += '\n';
                }
                if (file.fd >= 0) lostNow += AppendWhole(file.fd, text, error);
            }
            size_t n = batch.size();
            batch.clear();
            lock.lock();
            if (lostNow > 0) {
                failing = true;
                lost += lostNow;
                if (failure.empty()) failure = error;
            } else if (file.fd >= 0) {
                failing = false;
            }
            written += n;
            done.notify_all();
        }
    }

    // On the main thread: tells a change in the writer's fortune, once each way.
    void Report(const std::string& path) {
        std::unique_lock lock(mutex);
        if (failing && !failureShown) {
            failureShown = true;
            std::string why = failure;
            lock.unlock();
            Log::Error("[AnalyticsLog] cannot write " + path + " (" + why + "); analytics records are dropped until it can be written again");
        } else if (!failing && failureShown) {
            failureShown = false;
            uint64_t count = lost;
            lost = 0;
            failure.clear();
            lock.unlock();
            Log::Info("[AnalyticsLog] writing " + path + " again; " + std::to_string(count) + " records were lost");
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
        m.file.fd = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (m.file.fd < 0) {
            Log::Error("[AnalyticsLog] cannot write " + _path + " (" + std::strerror(errno) + "); analytics records are dropped");
        } else if (size_t cut = RepairTail(m.file.fd)) {
            Log::Warning("[AnalyticsLog] the last record of " + _path + " was cut short (" + std::to_string(cut) + " bytes); removed it");
        }
        m.stop = false;
        m.worker = std::thread([&m] { m.Run(); });
    }
    bool first = false, news = false;
    {
        std::lock_guard lock(m.mutex);
        // The queue is bounded: a frame never waits for the disk, and never grows the queue
        // past what the writer can catch up on. What does not fit is counted and told once.
        if (m.queue.size() >= QUEUE_CAPACITY) {
            ++m.dropped;
            return;
        }
        if (m.queue.capacity() < QUEUE_CAPACITY) m.queue.reserve(QUEUE_CAPACITY);
        first = m.queue.empty();
        m.queue.push_back(Pending{Time::timeAsDouble(), service, std::move(name), std::move(params)});
        ++m.queued;
        news = m.failing != m.failureShown;
    }
    // The writer sleeps only on an empty queue: waking it for the first record is enough, and
    // the records after it cost no system call.
    if (first) m.wake.notify_one();
    if (news) m.Report(_path);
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
    ReportDropped(lock);
    lock.unlock();
    m.Report(_path);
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
    {
        std::unique_lock lock(m.mutex);
        ReportDropped(lock);
    }
    m.Report(_path);
    m.file.Close();
    m.failing = m.failureShown = false;
    m.lost = 0;
    m.failure.clear();
}

// One warning with the count, and another only if more were dropped since.
void AnalyticsLog::ReportDropped(std::unique_lock<std::mutex>& lock) {
    Impl& m = *_impl;
    if (m.dropped == m.droppedTold) return;
    const uint64_t count = m.dropped;
    m.droppedTold = count;
    lock.unlock();
    Log::Warning("[AnalyticsLog] the queue to " + _path + " was full: " + std::to_string(count) + " analytics records were dropped");
    lock.lock();
}

uint64_t AnalyticsLog::DroppedCount() const {
    if (!_impl) return 0;
    std::lock_guard lock(_impl->mutex);
    return _impl->dropped;
}

uint64_t AnalyticsLog::WrittenCount() const {
    if (!_impl) return 0;
    std::lock_guard lock(_impl->mutex);
    return _impl->written;
}

}  // namespace Engine::Sdk
