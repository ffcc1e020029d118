/*
 * Keeps the settings in a map in memory and writes changes to SQLite only on Save. Each change
 * goes into both the live values, which the getters read, and a set of held writes, which Save
 * replays in one transaction and empties once it commits. All public calls that touch the store
 * share one process-wide state under one mutex. Without an open database the same calls work on
 * memory alone.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/core/Log.h"
#include "platform/prefs/StoreFile.h"

namespace Engine {

namespace {
using Prefs::Stmt;
using Prefs::Value;

// The mutex guards every field below it. An empty db means memory only, or a store that cannot be
// written.
struct Store {
    std::mutex mutex;
    Prefs::Db db;
    std::map<std::string, Value> values;
    // Held writes: a value to store, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>> pending;
    // Stands for a deletion that comes before everything in pending, so Save must run it first.
    bool deleteAllPending = false;
    bool readOnly = false;          // the file could be read but not written; said once at open
    bool saveFailureShown = false;  // a failed flush is told once until a flush succeeds again
};
// Allocated once and not freed, so it stays usable while other statics are destroyed at exit.
Store& S() {
    static Store* s = new Store();
    return *s;
}

// The first failure of a flush, for its one log line.
struct Failure {
    std::string message;
    // Returns false so that a caller can record the error and fail in one expression. Later errors
    // do not replace the first message.
    bool Set(sqlite3* db) {
        if (message.empty()) message = sqlite3_errmsg(db);
        return false;
    }
};

Stmt Prepare(sqlite3* db, const char* sql, Failure& f) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) f.Set(db);
    return Stmt(raw);
}

bool Exec(sqlite3* db, const char* sql, Failure& f) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || f.Set(db);
}

std::string FloatText(float f) {
    char buf[32];
    // Nine significant digits are enough to read the same float back: 0.1f is shown as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}
}  // namespace

bool PlayerPrefs::Open(const std::string& directory) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Opening again closes the previous store and drops its held writes; call Save or Close first
    // to keep them.
    s.db.reset();
    s.values.clear();
    s.pending.clear();
    s.deleteAllPending = false;
    s.readOnly = false;
    s.saveFailureShown = false;
    if (directory.empty()) return true;
    Prefs::OpenedStore opened = Prefs::OpenStoreFile(directory);
    s.db = std::move(opened.db);
    s.values = std::move(opened.values);
    s.readOnly = opened.readOnly;
    return !opened.folderUnusable;
}

void PlayerPrefs::Close() {
    // Save locks the mutex itself and std::mutex is not recursive, so it has to run before the
    // lock below.
    Save();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.db.reset();
}

static void Put(const std::string& key, Value v) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.values[key] = v;
    // A second write to the same key replaces the held one, so a flush writes only the latest
    // value for each key.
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
    // Values are not converted between types: after SetFloat, GetInt on that key gives the
    // default.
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
    // Held even if the key is not in memory, and replaces any held write of that key.
    s.pending[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    // Earlier held writes are pointless once the table is emptied. Writes made after this call are
    // held as usual and survive it.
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
        // Memory only, or a store that cannot be written (the open said so once).
        s.pending.clear();
        s.deleteAllPending = false;
        return !s.readOnly;
    }
    if (s.pending.empty() && !s.deleteAllPending) return true;
    sqlite3* db = s.db.get();
    Failure failure;
    // Takes the write lock at once, so a store locked by another connection fails here, before
    // anything is changed.
    bool ok = Exec(db, "BEGIN IMMEDIATE", failure);
    // Must come before the held writes. After SetInt a, DeleteAll, SetInt b, pending holds only b:
    // the table is emptied, then b is inserted.
    if (ok && s.deleteAllPending) ok = Exec(db, "DELETE FROM prefs", failure);
    Stmt upsert = Prepare(db, Prefs::UPSERT_SQL, failure);
    Stmt remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1", failure);
    ok = ok && upsert && remove;
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* st = it->second ? upsert.get() : remove.get();
        // One statement serves many keys, so it is reset and its old bindings cleared before each
        // use.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it->second) Prefs::BindValue(st, *it->second);
        if (sqlite3_step(st) != SQLITE_DONE) ok = failure.Set(db);
    }
    // Both statements are finalized before the transaction ends, so that none is still active at
    // the COMMIT or ROLLBACK.
    upsert.reset();
    remove.reset();
    if (ok && Exec(db, "COMMIT", failure)) {
        // Held writes are forgotten only after the COMMIT succeeded; on any earlier failure the
        // next Save replays them all.
        s.pending.clear();
        s.deleteAllPending = false;
        if (s.saveFailureShown) Log::Info("[PlayerPrefs] settings saved again");
        s.saveFailureShown = false;
        return true;
    }
    // Nothing half-written: the store keeps its last good state and the writes stay held.
    // SQLite ends a transaction itself on some failures (a full disk), so only an open one is
    // rolled back.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!s.saveFailureShown)
        Log::Error("[PlayerPrefs] could not save settings (" + failure.message + "); they are kept and saved again later");
    s.saveFailureShown = true;
    return false;
}

void PlayerPrefs::LimitStorePages(int pages) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.db) return;
    // The cap belongs to this connection, so it is gone once the store is reopened.
    std::string sql = "PRAGMA max_page_count = " + std::to_string(pages > 0 ? pages : 1073741823);
    Failure ignored;
    Exec(s.db.get(), sql.c_str(), ignored);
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
    // The map is ordered, so the entries come out sorted by key.
    for (auto& [key, v] : s.values) {
        if (auto* i = std::get_if<int>(&v)) out.push_back({key, Kind::Int, std::to_string(*i)});
        else if (auto* f = std::get_if<float>(&v)) out.push_back({key, Kind::Float, FloatText(*f)});
        else out.push_back({key, Kind::String, std::get<std::string>(v)});
    }
    return out;
}

}  // namespace Engine
