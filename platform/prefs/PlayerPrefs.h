#pragma once
// The persistent key-value store: integers, floats and texts. Writes are held in memory until
// Save(), which commits them in one SQLite transaction, so a flushed write survives a crash and
// a failed flush (a full disk) loses nothing already stored.
#include <string>
#include <vector>

namespace Engine {

class PlayerPrefs {
public:
    enum class Kind { Int, Float, String };
    struct Entry {
        std::string key;
        Kind kind;
        std::string text;  // the value as text, for listing
    };

    // Opens (or creates) the store in `directory`; an empty directory keeps it in memory only.
    // A damaged store is moved aside with what could be read carried over, and a store that
    // cannot be written is read all the same (changes then stay in memory); each is told in
    // one log line. False only when the folder can hold no store at all: nothing is logged
    // then, the caller says so.
    static bool Open(const std::string& directory);
    static void Close();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flushes held writes; false when the disk refused them (told once until a flush succeeds
    // again) or the store is read-only.
    static bool Save();

    // Caps the store's file at `pages` database pages (0 lifts the cap): how a full disk looks.
    static void LimitStorePages(int pages);

    static std::vector<Entry> List();
    static std::string KindName(Kind kind);
    static size_t PendingWrites();
};

}  // namespace Engine
