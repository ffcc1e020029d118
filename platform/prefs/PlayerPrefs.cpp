#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/core/Log.h"

namespace Engine {

namespace {
using Value = std::variant<int, float, std::string>;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

struct Store {
    std::mutex mutex;
    Db db;
    std::map<std::string, Value> values;
    // Held writes: a value to store, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>> pending;
    bool deleteAllPending = false;
};
Store& S() {
    static Store* s = new Store();
    return *s;
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        Log::Error(std::string("[PlayerPrefs] ") + sqlite3_errmsg(db));
        return Stmt(nullptr);
    }
    return Stmt(raw);
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("[PlayerPrefs] ") + (err ? err : "error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

std::string FloatText(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}
}  // namespace

bool PlayerPrefs::Open(const std::string& directory) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.db.reset();
    s.values.clear();
    s.pending.clear();
    s.deleteAllPending = false;
    if (directory.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    std::string path = (std::filesystem::path(directory) / "prefs.sqlite").string();
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
        Log::Error("[PlayerPrefs] cannot open " + path + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory") + "; settings stay in memory");
        sqlite3_close(raw);
        return false;
    }
    s.db.reset(raw);
    sqlite3_busy_timeout(raw, 2000);
    Exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    if (!Exec(raw, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
        s.db.reset();
        return false;
    }
    Stmt q = Prepare(raw, "SELECT key, kind, value FROM prefs");
    if (!q) return false;
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        int kind = sqlite3_column_int(q.get(), 1);
        if (kind == 0)
            s.values[key] = sqlite3_column_int(q.get(), 2);
        else if (kind == 1)
            s.values[key] = static_cast<float>(sqlite3_column_double(q.get(), 2));
        else {
            const unsigned char* t = sqlite3_column_text(q.get(), 2);
            s.values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    return true;
}

void PlayerPrefs::Close() {
    Save();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.db.reset();
}

static void Put(const std::string& key, Value v) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.values[key] = v;
    s.pending[key] = std::move(v);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;  // stored with another type
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.values.erase(key);
    s.pending[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    s.deleteAllPending = true;
}

size_t PlayerPrefs::PendingWrites() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.pending.size() + (s.deleteAllPending ? 1 : 0);
}

bool PlayerPrefs::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.db) {
        s.pending.clear();
        s.deleteAllPending = false;
        return true;
    }
    if (s.pending.empty() && !s.deleteAllPending) return true;
    sqlite3* db = s.db.get();
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (s.deleteAllPending) ok = Exec(db, "DELETE FROM prefs");
    Stmt upsert = Prepare(db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Stmt remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && upsert && remove;
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* st = it->second ? upsert.get() : remove.get();
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it->second) {
            const Value& v = *it->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
            if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st, 3, *i);
            else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
            else {
                auto& str = std::get<std::string>(v);
                sqlite3_bind_text(st, 3, str.c_str(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            Log::Error(std::string("[PlayerPrefs] write failed: ") + sqlite3_errmsg(db));
            ok = false;
        }
    }
    upsert.reset();
    remove.reset();
    if (ok && Exec(db, "COMMIT")) {
        s.pending.clear();
        s.deleteAllPending = false;
        return true;
    }
    // Nothing half-written: the store keeps its last good state and the writes stay held.
    Exec(db, "ROLLBACK");
    Log::Error("[PlayerPrefs] could not save settings; they are kept and saved again later");
    return false;
}

void PlayerPrefs::LimitStorePages(int pages) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.db) return;
    std::string sql = "PRAGMA max_page_count = " + std::to_string(pages > 0 ? pages : 1073741823);
    Exec(s.db.get(), sql.c_str());
}

std::string PlayerPrefs::KindName(Kind kind) {
    switch (kind) {
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        default: return "string";
    }
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::List() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<Entry> out;
    for (auto& [key, v] : s.values) {
        if (auto* i = std::get_if<int>(&v)) out.push_back({key, Kind::Int, std::to_string(*i)});
        else if (auto* f = std::get_if<float>(&v)) out.push_back({key, Kind::Float, FloatText(*f)});
        else out.push_back({key, Kind::String, std::get<std::string>(v)});
    }
    return out;
}

}  // namespace Engine
