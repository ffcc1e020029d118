// The JSON-lines analytics log: format, order, nothing lost at close, a bounded queue.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "platform/core/Time.h"
#include "tests/sdk/StandInFixture.h"
#include "tests/support/LimitedFileAccess.h"

using namespace Engine;

namespace {

using AnalyticsLogTest = Testing::StandInTest;

TEST_F(AnalyticsLogTest, OneObjectPerLineWithTimeServiceNameAndTypedParams) {
    h.RunSeconds(0.5f);
    float stamp = Time::time();
    Sdk::AnalyticsLog::Get().Record("firebase", "a", {{"text", std::string("x\"y\n")}, {"f", 2.5}, {"i", int64_t{7}}, {"b", true}});
    Sdk::AnalyticsLog::Get().Record("singular", "b", {});
    auto r = Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0]["time"].get<double>(), stamp, 1e-4);
    EXPECT_EQ(r[0]["service"], "firebase");
    EXPECT_EQ(r[0]["name"], "a");
    EXPECT_EQ(r[0]["params"]["text"], "x\"y\n");
    EXPECT_TRUE(r[0]["params"]["f"].is_number_float());
    EXPECT_TRUE(r[0]["params"]["i"].is_number_integer());
    EXPECT_EQ(r[0]["params"]["i"], 7);
    EXPECT_EQ(r[0]["params"]["b"], true);
    EXPECT_EQ(r[1]["service"], "singular");
    EXPECT_TRUE(r[1]["params"].is_object() && r[1]["params"].empty());
}

TEST_F(AnalyticsLogTest, CloseWritesEverythingInOrderAndReopenAppends) {
    auto& log = Sdk::AnalyticsLog::Get();
    for (int i = 0; i < 5000; ++i) log.Record("firebase", "e", {{"n", int64_t{i}}});
    log.Close();  // what the end of the process does
    log.Record("firebase", "after", {});
    auto r = Records();
    ASSERT_EQ(r.size(), 5001u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(r[static_cast<size_t>(i)]["params"]["n"], i);
    EXPECT_EQ(r.back()["name"], "after");
}

TEST_F(AnalyticsLogTest, UnwritableFileIsReportedOnceAndNothingCrashes) {
    std::filesystem::create_directories(dir / "blocked");
    Sdk::AnalyticsLog::Get().SetPath((dir / "blocked").string());  // a folder cannot be opened as a file
    Sdk::AnalyticsLog::Get().Record("firebase", "lost", {});
    Sdk::AnalyticsLog::Get().Record("firebase", "lost", {});
    Sdk::AnalyticsLog::Get().Flush();
    EXPECT_EQ(h.Log().Count("cannot write"), 1);
}

// Every line of the file, each checked to be one whole JSON object.
std::vector<nlohmann::json> WholeLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<nlohmann::json> out;
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the file ends inside a record";
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        auto line = nlohmann::json::parse(text.substr(start, nl - start), nullptr, false);
        EXPECT_TRUE(line.is_object()) << "not a whole record: " << text.substr(start, nl - start);
        out.push_back(line);
    }
    return out;
}

// A run that died mid-record left its last line cut short: the next run removes the cut
// piece instead of gluing its first record onto it; a whole record lacking only its line
// break is kept.
TEST_F(AnalyticsLogTest, ACutLastRecordIsRepairedWhenTheFileIsOpened) {
    const std::string whole = R"({"time":1.5,"service":"firebase","name":"kept","params":{}})";
    struct Case {
        const char* name;
        std::string left;
        size_t records;
        int warnings;
    } cases[] = {
        {"cut", whole + "\n" + R"({"time":385.433)", 2, 1},
        {"cut-first-line", R"({"time":385.4)", 1, 1},
        {"only-the-line-break-missing", whole, 2, 0},
        {"intact", whole + "\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::AnalyticsLog::Get().Close();
        WriteFile(dir / "analytics.jsonl", c.left);
        h.Log().Clear();
        Sdk::AnalyticsLog::Get().Record("firebase", "next", {{"n", int64_t{1}}});
        Sdk::AnalyticsLog::Get().Flush();
        auto lines = WholeLines(dir / "analytics.jsonl");
        ASSERT_EQ(lines.size(), c.records);
        EXPECT_EQ(lines.back()["name"], "next");
        if (c.records == 2) {
            EXPECT_EQ(lines.front()["name"], "kept");
        }
        EXPECT_EQ(h.Log().Count("was cut short"), c.warnings);
    }
}

// A full disk: records that do not fit are dropped whole, the loss is told once (not per
// write), and writing goes on when there is room again.
TEST_F(AnalyticsLogTest, AFullDiskDropsWholeRecordsAndIsToldOnce) {
    auto& log = Sdk::AnalyticsLog::Get();
    log.Record("firebase", "before", {});
    log.Flush();
    {
        Testing::FileSizeLimit full(std::filesystem::file_size(dir / "analytics.jsonl") + 1000);
        for (int batch = 0; batch < 20; ++batch) {
            for (int i = 0; i < 10; ++i) log.Record("firebase", "during", {{"n", int64_t{batch * 10 + i}}, {"pad", std::string(40, 'p')}});
            log.Flush();
        }
    }
    log.Record("firebase", "after", {});
    log.Flush();
    auto lines = WholeLines(dir / "analytics.jsonl");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LT(lines.size(), 202u);
    EXPECT_EQ(lines.front()["name"], "before");
    EXPECT_EQ(lines.back()["name"], "after");
    EXPECT_EQ(h.Log().Count("cannot write"), 1);
    EXPECT_EQ(h.Log().Count("again;"), 1);
}

// A writer that cannot keep up (its file is a pipe nobody reads yet): the frame never waits,
// the queue stops at its bound, and every record is either in the file or counted as dropped,
// told in one warning with the count.
TEST_F(AnalyticsLogTest, AFullQueueDropsAndCountsInsteadOfWaiting) {
    const auto fifo = dir / "slow-reader";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the log open it, reads nothing yet
    ASSERT_GE(reader, 0);
    auto& log = Sdk::AnalyticsLog::Get();
    log.SetPath(fifo.string());
    constexpr int TOTAL = 3 * static_cast<int>(Sdk::AnalyticsLog::QUEUE_CAPACITY);
    for (int i = 0; i < TOTAL; ++i) log.Record("firebase", "flood", {{"n", int64_t{i}}});
    const uint64_t dropped = log.DroppedCount();
    EXPECT_GE(dropped, Sdk::AnalyticsLog::QUEUE_CAPACITY);  // the writer is stuck on a full pipe
    // Now someone reads: everything queued reaches the file.
    uint64_t lines = 0;
    std::thread drain([&] {
        fcntl(reader, F_SETFL, 0);
        char buffer[65536];
        for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
            lines += static_cast<uint64_t>(std::count(buffer, buffer + n, '\n'));
    });
    log.Close();  // the pipe closes for writing: the reader sees its end
    drain.join();
    close(reader);
    EXPECT_EQ(lines + dropped, static_cast<uint64_t>(TOTAL));
    EXPECT_EQ(h.Log().Count("analytics records were dropped"), 1);
    EXPECT_EQ(h.Log().Count(": " + std::to_string(dropped) + " analytics records"), 1);
}

}  // namespace
