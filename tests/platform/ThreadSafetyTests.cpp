// The store and the log used from worker threads while the main thread runs frames. The
// ThreadSanitizer build runs these; the normal builds check that nothing is lost.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/FreshDir.h"

using namespace Engine;
using PlatformTest::FreshDir;
namespace fs = std::filesystem;

namespace {
constexpr int WORKERS = 4;


// Runs `work(worker)` on WORKERS threads while the main thread calls `main()` until every
// worker has finished and `main()` has run at least `minimumRounds` times.
template <class Work, class Main> void WhileWorkersRun(int minimumRounds, Work work, Main main) {
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    // Each thread takes its own copy of `w`, because the loop goes on changing it while threads
    // start. The rest is captured by reference, which holds because the joins below come before
    // `work` and `finished` go out of scope.
    for (int w = 0; w < WORKERS; ++w)
        workers.emplace_back([&, w] {
            work(w);
            finished.fetch_add(1);
        });
    for (int round = 0; round < minimumRounds || finished.load() < WORKERS; ++round) main();
    for (auto& t : workers) t.join();
}
}  // namespace

TEST(PlayerPrefs, WritesFromWorkersWhileTheMainThreadFlushesAreAllStored) {
    fs::path dir = FreshDir("prefs-threads");
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    // Each worker goes round its 20 keys ten times, so i = 0, 20, ... 180 all land on key 0 and
    // saves meet keys that are being rewritten.
    constexpr int KEYS = 20, WRITES = 200;
    WhileWorkersRun(
        3,
        [](int w) {
            for (int i = 0; i < WRITES; ++i) {
                std::string key = "w" + std::to_string(w) + "_" + std::to_string(i % KEYS);
                PlayerPrefs::SetInt(key, i);
                // The worker number in the key keeps other workers away from it, so reading back
                // anything but `i` means that a write was lost or overwritten by a save.
                if (PlayerPrefs::GetInt(key, -1) != i) ADD_FAILURE() << key << " did not read back";
            }
        },
        [] {
            EXPECT_TRUE(PlayerPrefs::Save());
            PlayerPrefs::List();
            std::this_thread::yield();
        });
    // The workers may have written after the last save of the loop; this one runs after the joins
    // and takes those writes too.
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));  // read back from the file
    // The last write to key k is i = 180 + k: 180 for key 0 and 199 for key 19.
    for (int w = 0; w < WORKERS; ++w)
        for (int k = 0; k < KEYS; ++k)
            EXPECT_EQ(PlayerPrefs::GetInt("w" + std::to_string(w) + "_" + std::to_string(k), -1), WRITES - KEYS + k);
    PlayerPrefs::Open("");
}

TEST(Log, LinesFromWorkersReachTheFileAndTheListenersWholeWhileFramesRun) {
    fs::path file = FreshDir("log-threads") / "log.txt";
    ASSERT_TRUE(Log::OpenFile(file.string()));
    std::atomic<int> heard{0};
    int listener = Log::AddListener([&](const LogLine& l) {
        // Frames may log lines of their own, so the count takes just the workers' prefix; it is
        // atomic so that it holds on whichever thread the listener runs.
        if (l.text.starts_with("[Worker")) heard.fetch_add(1);
    });
    constexpr int LINES = 200;
    WhileWorkersRun(
        3,
        [](int w) {
            for (int i = 0; i < LINES; ++i) Log::Info("[Worker" + std::to_string(w) + "] line " + std::to_string(i));
        },
        [] { World::Get().Step(1.f / 60.f); });
    Log::RemoveListener(listener);
    Log::CloseFile();
    World::Reset();

    std::map<std::string, int> inFile;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto at = line.find("INFO [Worker");
        if (at != std::string::npos) ++inFile[line.substr(at + 5)];
    }
    EXPECT_EQ(inFile.size(), size_t{WORKERS * LINES});
    EXPECT_EQ(heard.load(), WORKERS * LINES);
    for (int w = 0; w < WORKERS; ++w)
        for (int i : {0, LINES - 1}) EXPECT_EQ(inFile["[Worker" + std::to_string(w) + "] line " + std::to_string(i)], 1);
}
