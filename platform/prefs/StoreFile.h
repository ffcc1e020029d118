#pragma once
// The SQLite file behind PlayerPrefs, opened so that a start never fails on it: the file is
// checked at open; a damaged one is moved aside (never deleted) after every readable row was
// taken out of it; a file that cannot be written is read all the same. Each trouble is told
// in one log line.
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Prefs {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

struct DbCloser {
    void operator()(sqlite3* db) const;
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
struct StmtCloser {
    void operator()(sqlite3_stmt* st) const;
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

// Binds a value's kind and the value itself to parameters ?2 and ?3 of UPSERT_SQL.
void BindValue(sqlite3_stmt* st, const Value& value);

struct OpenedStore {
    Db db;                 // null when nothing can be written (read-only, damaged beyond repair)
    Values values;         // every setting that could be read
    bool readOnly = false;        // changes cannot be saved; the log already said so
    bool folderUnusable = false;  // no store can be kept in the folder; nothing was logged
};

// The file name of the store inside the data folder.
inline constexpr const char* STORE_FILE = "prefs.sqlite";
// How a flush writes a value; a table it cannot run on is no settings table of ours.
inline constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

OpenedStore OpenStoreFile(const std::string& directory);

}  // namespace Engine::Prefs
