/*
 * Checks that saved settings survive closing, a killed process and a full store, and that resource
 * folders are listed, loaded and cached predictably. The settings tests write through PlayerPrefs,
 * which holds changes in memory until Save, then open the same folder again so that the values
 * read come from the file. The resource tests build a small tree on disk, point Resources at it
 * and compare what comes back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/PlayerPrefs.h"
#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"
#include "tests/platform/FreshDir.h"
#include "tests/support/Harness.h"

using namespace Engine;
using PlatformTest::FreshDir;
namespace fs = std::filesystem;

namespace {
// Creates missing parent folders and replaces an existing file. The stream is a temporary, so it
// is flushed and closed before the function returns and the text can be read straight away.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
}  // namespace

TEST(PlayerPrefs, FlushedWritesSurviveAKilledProcessAndHeldOnesDoNot) {
    fs::path dir = FreshDir("prefs-kill");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(dir.string());
        PlayerPrefs::SetInt("Audio", 1);
        PlayerPrefs::SetFloat("ftqjkn7Q5Xy9W4dy", 12.5f);
        PlayerPrefs::SetString("Scene", "01_Menu");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("NotFlushed", 3);
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to flush the
        // held write.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("Audio"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ftqjkn7Q5Xy9W4dy"), 12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Scene"), "01_Menu");
    EXPECT_FALSE(PlayerPrefs::HasKey("NotFlushed"));
    PlayerPrefs::Open("");
}

TEST(PlayerPrefs, TypesDeletionAndOddKeysRoundTrip) {
    fs::path dir = FreshDir("prefs-types");
    PlayerPrefs::Open(dir.string());
    // The quote in this key would end an SQL string literal early, so the key comes back whole
    // only if it reaches the store as data and not as part of a statement.
    const std::string odd = "tSy6F9)@LCBjldNik1+d86%'; DROP TABLE prefs; --";
    PlayerPrefs::SetInt(odd, 42);
    PlayerPrefs::SetString("quote", "it's \"fine\"");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::Save();
    // The key is already in the file, so the deletion itself has to be saved; dropping the value
    // from memory would let it return on the next Open.
    PlayerPrefs::DeleteKey("gone");
    EXPECT_EQ(PlayerPrefs::GetInt("quote", -1), -1);  // a text read as a number gives the default
    PlayerPrefs::Save();
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt(odd), 42);
    EXPECT_EQ(PlayerPrefs::GetString("quote"), "it's \"fine\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::List().size(), 2u);
    PlayerPrefs::Open("");
}

TEST(PlayerPrefs, AFullDiskKeepsTheWritesAndTheStoredState) {
    fs::path dir = FreshDir("prefs-full");
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Save();
    {
        Testing::LogCapture log;
        PlayerPrefs::LimitStorePages(2);
        PlayerPrefs::SetInt("kept", 2);
        // 64 KiB needs sixteen pages of 4096 bytes, far over the limit of two, so the save fails
        // as a whole and the small change to "kept" stays pending with it.
        PlayerPrefs::SetString("big", std::string(64 * 1024, 'x'));
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("[PlayerPrefs] could not save settings"));
        EXPECT_EQ(PlayerPrefs::PendingWrites(), 2u);
        // Reads see the held value, although the file still has 1.
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
        PlayerPrefs::LimitStorePages(0);
        EXPECT_TRUE(PlayerPrefs::Save());  // saved again once there is room
    }
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), 64u * 1024u);
    PlayerPrefs::Open("");
}

TEST(Resources, FoldersListInManifestOrderOrByName) {
    fs::path root = FreshDir("resources");
    Write(root / "ordered/b.json", "{}");
    Write(root / "ordered/a.json", "{}");
    Write(root / "ordered/c.json", "{}");
    Write(root / "ordered/manifest.json", R"({"items": ["c", "a", "b"]})");
    Write(root / "plain/zeta.txt", "z");
    Write(root / "plain/alpha.txt", "a");
    Write(root / "broken/x.json", "{nope");
    Resources::SetRoot(root.string());
    // The manifest sets the order and is left out of the list, although its own name also ends in
    // .json.
    EXPECT_EQ(Resources::List("ordered", {".json"}), (std::vector<std::string>{"ordered/c", "ordered/a", "ordered/b"}));
    EXPECT_EQ(Resources::List("plain", {".txt"}), (std::vector<std::string>{"plain/alpha", "plain/zeta"}));
    EXPECT_EQ(Resources::LoadText("plain/zeta").value_or(""), "z");
    nlohmann::json j;
    EXPECT_FALSE(Resources::LoadJson("broken/x", j));
    EXPECT_TRUE(Resources::LoadJson("ordered/a", j));
    // Paths that climb out of the root or start at the top of the file system give no value.
    EXPECT_FALSE(Resources::LoadText("../resources/plain/zeta").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
    auto asset = Resources::Load<TextAsset>("plain/alpha");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "alpha");
    EXPECT_FALSE(Resources::Load<TextAsset>("plain/missing"));
}

// A folder is read once: loading it again gives the same resources without touching the disk,
// until the root is set again.
TEST(Resources, FoldersAreReadOnceUntilTheRootIsSetAgain) {
    fs::path root = FreshDir("resources-once");
    Write(root / "words/one.txt", "1");
    Write(root / "words/two.txt", "2");
    Resources::SetRoot(root.string());
    Resources::ClearCache<TextAsset>();
    auto first = Resources::LoadAll<TextAsset>("words");
    ASSERT_EQ(first.size(), 2u);
    Write(root / "words/three.txt", "3");
    // One file is added and one removed, so a second read of the folder would also find two. The
    // count cannot tell the cases apart; comparing the resources themselves does.
    fs::remove(root / "words/one.txt");
    auto again = Resources::LoadAll<TextAsset>("words");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0], first[0]);  // the very same resource
    Resources::SetRoot(root.string());
    Resources::ClearCache<TextAsset>();
    auto fresh = Resources::LoadAll<TextAsset>("words");
    ASSERT_EQ(fresh.size(), 2u);
    // With no manifest the order is by name, and "three" sorts before "two".
    EXPECT_EQ(fresh[0]->name, "three");
    EXPECT_EQ(fresh[1]->name, "two");
}
