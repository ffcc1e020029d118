// The store's file in bad shape: damaged rows and pages, foreign contents, a folder that
// cannot be written, a full disk. Start-up goes on with what could be read, told in one line.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/FreshDir.h"
#include "tests/support/Harness.h"
#include "tests/support/LimitedFileAccess.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using PlatformTest::FreshDir;

// Runs SQL on a store file directly, as a damaged or foreign writer would have left it.
void RawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

bool PassesIntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 && e.path().filename().string().find("-wal") == std::string::npos &&
            e.path().filename().string().find("-shm") == std::string::npos)
            out.push_back(e.path());
    return out;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Store(const fs::path& dir, std::initializer_list<std::pair<const char*, int>> values) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    for (auto& [k, v] : values) PlayerPrefs::SetInt(k, v);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open("");  // closes the file, folding its journal in
}

int ErrorsAndWarnings(const Testing::LogCapture& log) {
    int n = 0;
    for (auto& l : log.Lines()) n += l.level != LogLevel::Info;
    return n;
}

}  // namespace

// A record without a key (a damaged row, or an older table that allowed it) is skipped with a
// warning; everything else loads and listing never meets a key that is not there.
TEST(StoreRecovery, RowsWithoutAKeyAreSkippedAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* schema;
    } cases[] = {
        {"loose-schema", "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)"},
        // The current table forbids it, so only damage puts it there: the file is replaced.
        {"strict-schema", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = FreshDir(std::string("prefs-nullkey-") + c.name);
        fs::path file = dir / "prefs.sqlite";
        RawSql(file,
               "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
               "INSERT INTO prefs VALUES ('Audio', 0, 1), ('Scene', 2, '01_Menu'), ('Odd', 9, 'x'), (NULL, 0, 5);");
        // Past NOT NULL only damage brings such a row: the rule is put back over it.
        RawSql(file, std::string("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = '") + c.schema + "' WHERE name = 'prefs';");
        Testing::LogCapture log;
        EXPECT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(PlayerPrefs::GetInt("Audio"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("Scene"), "01_Menu");
        auto listed = PlayerPrefs::List();
        EXPECT_EQ(listed.size(), 2u);
        EXPECT_EQ(ErrorsAndWarnings(log), 1) << testing::PrintToString(log.Texts());
        PlayerPrefs::SetInt("Audio", 0);
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Open(dir.string());
        EXPECT_EQ(PlayerPrefs::GetInt("Audio", -1), 0);
    }
    PlayerPrefs::Open("");
}

// One damaged table page: the file is moved aside as it was, every other row is carried into
// a new store, and one error says what was kept.
TEST(StoreRecovery, ADamagedPageLosesOnlyItsOwnRows) {
    fs::path dir = FreshDir("prefs-damaged-page");
    const int ROWS = 300;
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    for (int i = 0; i < ROWS; ++i) PlayerPrefs::SetString("key" + std::to_string(i), "VALUE-" + std::to_string(i) + "-" + std::string(150, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open("");
    fs::path file = dir / "prefs.sqlite";
    std::string bytes = Bytes(file);
    size_t at = bytes.find("VALUE-150-");
    ASSERT_NE(at, std::string::npos);
    const size_t PAGE = 4096;
    for (size_t i = at / PAGE * PAGE; i < (at / PAGE + 1) * PAGE; ++i) bytes[i] = static_cast<char>(0xA5);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    Testing::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(dir.string()));
    size_t kept = PlayerPrefs::List().size();
    EXPECT_FALSE(PlayerPrefs::HasKey("key150"));
    EXPECT_TRUE(PlayerPrefs::HasKey("key0"));
    EXPECT_TRUE(PlayerPrefs::HasKey("key299"));
    EXPECT_GT(kept, static_cast<size_t>(ROWS - 30));  // one page holds about twenty rows
    EXPECT_LT(kept, static_cast<size_t>(ROWS));
    ASSERT_EQ(ErrorsAndWarnings(log), 1) << testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("was damaged"));
    EXPECT_TRUE(log.Contains("kept " + std::to_string(kept) + " settings"));

    auto aside = SetAside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside[0]), bytes);  // kept exactly as found
    PlayerPrefs::Open("");
    EXPECT_TRUE(PassesIntegrityCheck(file));
    log.Clear();
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::List().size(), kept);
    EXPECT_EQ(PlayerPrefs::GetString("key299").substr(0, 10), "VALUE-299-");
    EXPECT_EQ(ErrorsAndWarnings(log), 0);
    PlayerPrefs::Open("");
}

// Something that is not a store in its place: moved aside, a fresh store from then on, one
// line that does not blame the folder (Open succeeds, so the app adds nothing).
TEST(StoreRecovery, AFileThatIsNoStoreIsSetAsideAndANewOneServes) {
    std::mt19937 random(5);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"cut-in-header", [](const fs::path& f) { fs::resize_file(f, 50); }},
        {"random-bytes", [&](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << noise; }},
        {"folder", [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
        {"unknown-format", [](const fs::path& f) {
             std::string bytes = Bytes(f);
             bytes.replace(44, 4, "\xc2\xc2\xc2\xc2");  // the schema format number
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         }},
        // A table of the same name that a flush cannot write (no unique key).
        {"other-table", [](const fs::path& f) {
             fs::remove(f);
             RawSql(f, "CREATE TABLE prefs (key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES ('k1', 2, 'kept');");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = FreshDir(std::string("prefs-spoilt-") + c.name);
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        for (int i = 0; i < 100; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Open("");
        c.spoil(dir / "prefs.sqlite");
        {
            Testing::LogCapture log;
            EXPECT_TRUE(PlayerPrefs::Open(dir.string()));
            EXPECT_EQ(ErrorsAndWarnings(log), 1) << testing::PrintToString(log.Texts());
            EXPECT_EQ(log.Count("prefs.sqlite"), 1);
            EXPECT_EQ(SetAside(dir).size(), 1u);
            if (std::string(c.name) == "other-table") {
                EXPECT_EQ(PlayerPrefs::GetString("k1"), "kept");
            }
            PlayerPrefs::SetInt("Sessions", 2);
            EXPECT_TRUE(PlayerPrefs::Save());
        }
        Testing::LogCapture later;
        EXPECT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(PlayerPrefs::GetInt("Sessions"), 2);
        EXPECT_EQ(ErrorsAndWarnings(later), 0);
    }
    PlayerPrefs::Open("");
}

// A store that cannot be written (a folder without write permission, a read-only file, a
// full disk) is still read: the game keeps its stored values and says once that changes
// will not be saved; the file is left as it was.
TEST(StoreRecovery, AStoreThatCannotBeWrittenIsReadAndLeftAlone) {
    struct Case {
        const char* name;
        bool readOnlyFolder, readOnlyFile, fullDisk;
    } cases[] = {
        {"read-only-folder", true, false, false},
        {"read-only-folder-and-file", true, true, false},
        {"full-disk", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = FreshDir(std::string("prefs-readonly-") + c.name);
        Store(dir, {{"Audio", 1}, {"Sessions", 7}});
        fs::path file = dir / "prefs.sqlite";
        std::string before = Bytes(file);
        if (c.readOnlyFile) fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (c.readOnlyFolder) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        {
            Testing::LogCapture log;
            Testing::WithoutRootFileAccess asUser;
            std::optional<Testing::FileSizeLimit> full;
            if (c.fullDisk) full.emplace(before.size() + 4096);
            EXPECT_TRUE(PlayerPrefs::Open(dir.string()));
            EXPECT_EQ(PlayerPrefs::GetInt("Audio"), 1);
            EXPECT_EQ(PlayerPrefs::GetInt("Sessions"), 7);
            PlayerPrefs::SetInt("Sessions", 8);
            EXPECT_FALSE(PlayerPrefs::Save());
            PlayerPrefs::SetInt("Sessions", 9);
            EXPECT_FALSE(PlayerPrefs::Save());
            EXPECT_EQ(PlayerPrefs::GetInt("Sessions"), 9);  // the session goes on with its own values
            PlayerPrefs::Open("");
            EXPECT_EQ(ErrorsAndWarnings(log), 1) << testing::PrintToString(log.Texts());
            EXPECT_TRUE(log.Contains("changes will not be saved"));
            EXPECT_FALSE(log.Contains("not usable"));
        }
        fs::permissions(dir, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Bytes(file), before);
        EXPECT_TRUE(SetAside(dir).empty());
        PlayerPrefs::Open(dir.string());
        EXPECT_EQ(PlayerPrefs::GetInt("Sessions"), 7);
        PlayerPrefs::Open("");
    }
}

// A full disk during play: the first failed flush is told, the next ones are not, nothing is
// lost, and once there is room the held writes are saved.
TEST(StoreRecovery, AFullDiskIsToldOnceAndWritesWaitForRoom) {
    fs::path dir = FreshDir("prefs-full-once");
    Store(dir, {{"Sessions", 1}});
    Testing::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::LimitStorePages(2);
    for (int i = 0; i < 5; ++i) {
        PlayerPrefs::SetString("big" + std::to_string(i), std::string(16 * 1024, 'x'));
        PlayerPrefs::SetInt("Sessions", 2 + i);
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_EQ(log.Count("could not save settings"), 1);
    EXPECT_EQ(ErrorsAndWarnings(log), 1) << testing::PrintToString(log.Texts());
    EXPECT_FALSE(log.Contains("rollback"));
    PlayerPrefs::LimitStorePages(0);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("settings saved again"));
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("Sessions"), 6);
    EXPECT_EQ(PlayerPrefs::GetString("big4").size(), 16u * 1024u);
    PlayerPrefs::Open("");
}
