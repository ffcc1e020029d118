/*
 * Opens the settings store and decides what can be done with it. The file is first opened for
 * writing and checked, and the SQLite result code sorts it into usable, damaged or not writable. A
 * usable store is read and its connection handed to the caller. From a damaged one the readable
 * rows are rescued, the file is moved aside and a new store is written in its place. One that
 * cannot be written is read through a read-only connection, and its values are returned without a
 * database.
 */
#include "platform/prefs/StoreFile.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/core/Log.h"

namespace Engine::Prefs {

// sqlite3_close refuses to close a connection that still has statements, so every Stmt must be
// gone before its Db.
void DbCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void StmtCloser::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

void BindValue(sqlite3_stmt* st, const Value& value) {
    // The variant's index is stored as the row's kind, and TakeRow reads it back as 0 int, 1
    // float, 2 string. Reordering the types in Value would misread existing stores. Parameter 1,
    // the key, is left to the caller.
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(st, 3, *i);
    else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
    else {
        auto& text = std::get<std::string>(value);
        sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

namespace {
namespace fs = std::filesystem;

// The primary key gives the table a second index by key, which ReadRows uses to find rows the
// table scans missed. The value column has no declared type, so it keeps numbers and text as they
// were bound.
constexpr const char* CREATE_TABLE = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// What an SQLite answer means for the store: fine, a damaged file, or a file we may not write.
enum class Trouble { None, Damaged, CannotWrite };

Trouble Classify(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_READONLY_DIRECTORY is 1544,
    // and 1544 & 0xff is 8, SQLITE_READONLY. The choice matters because a Damaged store gets moved
    // aside, while a CannotWrite one is left where it is.
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return Trouble::None;
        // The file may be fine; this process cannot write it now.
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL: return Trouble::CannotWrite;
        // Damaged, foreign or from an unknown format: not a store this code can use.
        default: return Trouble::Damaged;
    }
}

// The first failure of a series of steps on one connection.
struct Outcome {
    int code = SQLITE_OK;
    std::string problem;
    Trouble trouble() const { return Classify(code); }
    // Overwrites what was there, so it holds the first failure only because callers stop at the
    // first step that fails. Returns false so it can end a condition.
    bool Fail(int c, std::string p) {
        code = c;
        problem = std::move(p);
        return false;
    }
};

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return Stmt(nullptr);
    return Stmt(raw);
}

bool Exec(sqlite3* db, const char* sql, Outcome& o) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || o.Fail(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Runs the integrity check; a damaged file fails with SQLITE_CORRUPT.
bool CheckIntegrity(sqlite3* db, Outcome& o) {
    Stmt q = Prepare(db, "PRAGMA integrity_check(1)");
    if (!q) return o.Fail(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    int rc = sqlite3_step(q.get());
    if (rc != SQLITE_ROW) return o.Fail(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
    // A damaged file can still give a normal row here, holding a description of the problem, so
    // the text has to be compared and not just the step's result.
    if (!text || std::string_view(text) != "ok") return o.Fail(SQLITE_CORRUPT, "it failed its integrity check");
    return true;
}

// A table of that name but another shape (no unique key, other columns) cannot take a flush.
bool CheckShape(sqlite3* db, Outcome& o) {
    // Preparing is enough: SQLite resolves the table, its columns and the conflict key while
    // compiling, so no row is read or written.
    if (Prepare(db, UPSERT_SQL) && Prepare(db, "SELECT rowid, key, kind, value FROM prefs")) return true;
    return o.Fail(SQLITE_CORRUPT, "its table has another shape");
}

Db OpenDb(const std::string& name, int flags, Outcome& o) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails, and it must be closed too, so
    // it is owned before the result is looked at. It is null only when there was no memory for it.
    Db db(raw);
    if (rc != SQLITE_OK) {
        o.Fail(raw ? sqlite3_extended_errcode(raw) : rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock before a step fails as busy.
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

// Opens for writing and checks the file. The connection is returned also when the check
// fails, so that what is still readable can be taken out of it.
Db OpenWritable(const std::string& path, Outcome& o) {
    Db db = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, o);
    if (!db) return nullptr;
    // SQLite may open a write-protected file read-only and still report success, so the mode is
    // asked for explicitly.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        o.Fail(SQLITE_READONLY, "the file is read-only");
        return db;
    }
    // The chain stops at the first failure, which stays in the outcome for the caller to read.
    // Integrity is checked before the table is created, so nothing is added to a damaged file.
    // With the WAL journal, FULL syncs at every commit, so a committed flush survives a power
    // loss.
    Exec(db.get(), "PRAGMA journal_mode=WAL", o) && Exec(db.get(), "PRAGMA synchronous=FULL", o) && CheckIntegrity(db.get(), o) &&
        Exec(db.get(), CREATE_TABLE, o) && CheckShape(db.get(), o);
    return db;
}

// An SQLite URI for a path: the characters URIs give a meaning to are escaped.
std::string Uri(const std::string& path, const char* query) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* HEX = "0123456789ABCDEF";
            // Each escaped character becomes a percent sign and two hex digits: '#' is 0x23, so
            // "a#b" becomes "a%23b".
            out += '%';
            out += HEX[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += HEX[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out + "?" + query;
}

bool TakeRow(sqlite3_stmt* st, Values& into) {
    // Columns follow the SELECTs in ReadRows: 0 rowid, 1 key, 2 kind, 3 value.
    if (sqlite3_column_type(st, 1) == SQLITE_NULL || sqlite3_column_type(st, 2) == SQLITE_NULL) return false;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    switch (sqlite3_column_int(st, 2)) {
        // emplace keeps the first value found for a key, so a damaged table with the key twice
        // does not replace it.
        case 0: into.emplace(std::move(key), sqlite3_column_int(st, 3)); return true;
        case 1: into.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 3))); return true;
        case 2: {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            // A missing text value is kept as an empty string, not counted as skipped.
            into.emplace(std::move(key), t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, 3))) : std::string());
            return true;
        }
        default: return false;
    }
}

// Every row that can be reached: the table forwards and backwards, then through the key
// index, so a damaged page costs only the rows on it. Rows without a key or with an unknown
// kind are counted in `skipped`.
Values ReadRows(sqlite3* db, int& skipped) {
    Values values;
    std::set<sqlite3_int64> seen;
    skipped = 0;
    auto take = [&](sqlite3_stmt* st) {
        // The scans overlap, so a row is taken, or counted as skipped, only the first time its
        // rowid turns up.
        if (!seen.insert(sqlite3_column_int64(st, 0)).second) return;
        if (!TakeRow(st, values)) ++skipped;
    };
    // A scan ends at the first page it cannot read. If rows 40 to 50 are lost, the forward scan
    // gives those up to 39 and the backward scan those from 51 on.
    for (const char* sql : {"SELECT rowid, key, kind, value FROM prefs", "SELECT rowid, key, kind, value FROM prefs ORDER BY rowid DESC"}) {
        Stmt q = Prepare(db, sql);
        if (!q) return values;  // no table to read
        while (sqlite3_step(q.get()) == SQLITE_ROW) take(q.get());
    }
    std::vector<sqlite3_int64> missing;
    // These queries need only the key index, so they can name rows whose table page the scans did
    // not reach. An id may be listed by both directions; take drops the second.
    for (const char* sql : {"SELECT rowid FROM prefs ORDER BY key", "SELECT rowid FROM prefs ORDER BY key DESC"}) {
        Stmt q = Prepare(db, sql);
        while (q && sqlite3_step(q.get()) == SQLITE_ROW)
            if (!seen.count(sqlite3_column_int64(q.get(), 0))) missing.push_back(sqlite3_column_int64(q.get(), 0));
    }
    Stmt one = Prepare(db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid = ?1");
    for (sqlite3_int64 id : missing) {
        if (!one) break;
        sqlite3_reset(one.get());
        sqlite3_bind_int64(one.get(), 1, id);
        if (sqlite3_step(one.get()) == SQLITE_ROW) take(one.get());
    }
    return values;
}

// All rows or none: on failure the transaction is rolled back and the reason is left in the
// outcome.
bool WriteRows(sqlite3* db, const Values& values, Outcome& o) {
    if (!Exec(db, "BEGIN IMMEDIATE", o)) return false;
    Stmt ins = Prepare(db, UPSERT_SQL);
    bool ok = ins != nullptr || o.Fail(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        sqlite3_reset(ins.get());
        sqlite3_bind_text(ins.get(), 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        BindValue(ins.get(), it->second);
        if (sqlite3_step(ins.get()) != SQLITE_DONE) ok = o.Fail(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    }
    // Finalized first so that no statement is active when the transaction ends.
    ins.reset();
    if (ok && Exec(db, "COMMIT", o)) return true;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// "N settings (a, b, c)" for the log, at most a dozen names.
std::string Kept(const Values& values) {
    if (values.empty()) return "no settings (nothing in it could be read)";
    std::string out = std::to_string(values.size()) + (values.size() == 1 ? " setting (" : " settings (");
    size_t shown = 0;
    for (auto& [key, v] : values) {
        // With 14 settings, twelve names are listed, followed by ", and 2 more".
        if (shown == 12) {
            out += ", and " + std::to_string(values.size() - shown) + " more";
            break;
        }
        out += (shown++ ? ", " : "") + key;
    }
    return out + ")";
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    // Local time to the second. Two stores moved within the same second are told apart by
    // MoveAside's number.
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Moves the store (and its journal files, which belong to it) to a free "<name>.damaged-<time>".
bool MoveAside(const fs::path& path, fs::path& aside, std::error_code& ec) {
    std::string base = path.string() + ".damaged-" + Stamp();
    aside = base;
    // Renaming onto an existing file would replace it, so "-2", "-3" and so on are tried until a
    // name is free. symlink_status also counts a broken link as taken.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return false;
    // SQLite finds these files by the database's name, so one left behind would be taken for the
    // new store's journal. They get the moved file's new name so that they still belong together.
    // A failure here does not undo the move.
    for (const char* part : {"-wal", "-shm"}) {
        std::error_code ignored;
        fs::path journal = path.string() + part;
        if (fs::exists(fs::symlink_status(journal, ignored))) fs::rename(journal, aside.string() + part, ignored);
    }
    return true;
}

// A damaged store: the rows that could be read go into a new file; the old one is kept aside.
void Replace(const fs::path& path, const std::string& problem, Values rows, OpenedStore& out) {
    const std::string where = "[PlayerPrefs] the settings store " + path.string();
    fs::path aside;
    std::error_code ec;
    // If the damaged file cannot be moved, no new one is written over it: the rows live in memory,
    // and out.db stays empty so that Save reports failure.
    if (!MoveAside(path, aside, ec)) {
        Log::Error(where + " is damaged (" + problem + ") and cannot be moved aside (" + ec.message() + "); kept " + Kept(rows) +
                   " in memory; changes will not be saved");
        out.values = std::move(rows);
        out.readOnly = true;
        return;
    }
    Outcome o;
    Db db = OpenWritable(path.string(), o);
    // The new store counts as good only once the rescued rows are committed to it; a failure lands
    // in the same outcome as one from opening.
    if (db && o.trouble() == Trouble::None) WriteRows(db.get(), rows, o);
    if (!db || o.trouble() != Trouble::None) {
        Log::Error(where + " was damaged (" + problem + "); moved it to " + aside.filename().string() +
                   ", but a new one cannot be written (" + o.problem + "); kept " + Kept(rows) + " in memory; changes will not be saved");
        out.values = std::move(rows);
        out.readOnly = true;
        return;
    }
    Log::Error(where + " was damaged (" + problem + "); kept " + Kept(rows) + " in a new store and moved the damaged file to " +
               aside.filename().string());
    out.db = std::move(db);
    out.values = std::move(rows);
}

void WarnSkipped(const fs::path& path, int skipped) {
    if (skipped > 0)
        Log::Warning("[PlayerPrefs] skipped " + std::to_string(skipped) + " damaged row" + (skipped == 1 ? "" : "s") + " of " + path.string() +
                     " (no key or an unknown kind)");
}

// The store cannot be written: read it without writing anything, not even the journal's
// shared-memory file (a read-only folder or a full disk cannot make one).
void OpenReadOnly(const fs::path& path, const std::string& whyNotWritable, OpenedStore& out) {
    std::error_code ec;
    // With no file to read and none that can be made, the folder is reported as unusable and the
    // caller tells the user.
    if (!fs::exists(path, ec)) {
        out.folderUnusable = true;
        return;
    }
    Outcome o;
    // The ordinary read-only mode comes first because it still respects locks and the journal. The
    // second tells SQLite that the file will not change, so it needs neither locks nor a
    // shared-memory file.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        // Starts clean for each attempt, so a failure of the first mode does not count against the
        // second.
        o = Outcome{};
        Db db = OpenDb(Uri(path.string(), query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, o);
        if (db) CheckIntegrity(db.get(), o);
        // Only a file that cannot be opened or read moves on to the next mode. One that opens but
        // proves damaged is still read below for whatever rows it gives.
        if (!db || o.trouble() == Trouble::CannotWrite) continue;
        int skipped = 0;
        out.values = ReadRows(db.get(), skipped);
        out.readOnly = true;
        std::string where = "[PlayerPrefs] the settings store " + path.string();
        if (o.trouble() == Trouble::Damaged)
            Log::Error(where + " is damaged (" + o.problem + ") and cannot be repaired (" + whyNotWritable + "); kept " + Kept(out.values) +
                       "; changes will not be saved");
        else {
            WarnSkipped(path, skipped);
            Log::Error(where + " cannot be written (" + whyNotWritable + "); read " + Kept(out.values) + ", but changes will not be saved");
        }
        return;
    }
    Log::Error("[PlayerPrefs] cannot read the settings store " + path.string() + " (" + o.problem + "); settings stay in memory and will not be saved");
    out.readOnly = true;
}

}  // namespace

OpenedStore OpenStoreFile(const std::string& directory) {
    OpenedStore out;
    std::error_code ec;
    fs::path folder(directory);
    fs::create_directories(folder, ec);
    // Decides instead of the error code above, which is not looked at: what matters is whether a
    // folder is there now.
    if (!fs::is_directory(folder, ec)) {
        out.folderUnusable = true;
        return out;
    }
    fs::path path = folder / STORE_FILE;
    // Follows links, so a link to a regular file is accepted as the store.
    auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // SQLite cannot use such a thing, so it is moved aside whole, with no rows to carry over.
        Replace(path, fs::is_directory(status) ? "a folder is in its place" : "it is not a file", {}, out);
        return out;
    }
    Outcome o;
    Db db = OpenWritable(path.string(), o);
    switch (o.trouble()) {
        case Trouble::None: {
            int skipped = 0;
            out.values = ReadRows(db.get(), skipped);
            WarnSkipped(path, skipped);
            out.db = std::move(db);
            return out;
        }
        case Trouble::Damaged: {
            int skipped = 0;
            // If the file could not even be opened there is no connection to read from, and the
            // new store starts empty.
            Values rows = db ? ReadRows(db.get(), skipped) : Values{};
            // The connection has to be closed before the file and its journals are renamed. The
            // rows were copied out above.
            db.reset();
            Replace(path, o.problem, std::move(rows), out);
            return out;
        }
        case Trouble::CannotWrite:
            // Closed before the same file is opened again read-only; out.db stays empty, so later
            // changes remain in memory.
            db.reset();
            OpenReadOnly(path, o.problem, out);
            return out;
    }
    return out;
}

}  // namespace Engine::Prefs
