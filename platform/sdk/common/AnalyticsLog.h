#pragma once
// Where the stand-ins' analytics go: one JSON object per line in <data folder>/analytics.jsonl,
//   {"time": <game seconds>, "service": "firebase"|"singular", "name": ..., "params": {...}}
// The main thread only queues records; a worker thread serialises and writes them, so disk
// never stalls a frame. The queue is bounded (QUEUE_CAPACITY records): when the writer falls
// that far behind, further records are dropped and counted, and the count is told in one
// warning at the next flush or close. Flush() waits for everything queued so far; the app flushes at quit
// and the log drains itself when the process ends, so a clean quit loses nothing.
// A record is on disk whole or not at all: a write cut short (a full disk) is taken back to
// the last whole record, and a cut last record that an earlier run left (killed mid-write)
// is repaired when the file is opened. Lost records are told once, and once more when
// writing works again.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Sdk {

using RecordValue = std::variant<std::string, double, int64_t, bool>;
struct RecordField {
    std::string name;
    RecordValue value;
};

class AnalyticsLog {
public:
    static AnalyticsLog& Get();

    void Record(const char* service, std::string name, std::vector<RecordField> params);

    // Writes go to this file from now on; empty = <data folder>/analytics.jsonl on next record.
    void SetPath(const std::string& path);
    const std::string& Path() const { return _path; }
    // Blocks until every record queued so far is on disk.
    void Flush();
    // Flushes and stops the writer (it restarts on the next record).
    void Close();

    uint64_t WrittenCount() const;
    uint64_t DroppedCount() const;
    static constexpr size_t QUEUE_CAPACITY = 1 << 16;

    ~AnalyticsLog();

private:
    AnalyticsLog() = default;
    void ReportDropped(std::unique_lock<std::mutex>& lock);
    struct Impl;
    Impl& impl();
    std::unique_ptr<Impl> _impl;
    std::string _path;
};

}  // namespace Engine::Sdk
