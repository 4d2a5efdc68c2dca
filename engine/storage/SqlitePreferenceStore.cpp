#include "engine/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/storage/AtomicFile.h"

namespace Engine {
namespace {

// The type column: a value of one type never reads as another.
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kString = 3;

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The integrity check reports one finding per line; the log wants one line.
std::string OneLine(std::string text) {
    const std::string header = "*** in database main ***\n";
    if (text.rfind(header, 0) == 0) text.erase(0, header.size());
    for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
    return text;
}

void Finish(sqlite3_stmt* s) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
    // SQLite takes a file cut to nothing as a new database; the player's answers went with it.
    std::error_code sizeError;
    const bool cutToNothing = std::filesystem::is_regular_file(path_, sizeError) &&
                              std::filesystem::file_size(path_, sizeError) == 0 && !sizeError &&
                              !PathExists(path_ + "-wal");
    OpenResult result = TryOpen();
    if (result == OpenResult::Ok && cutToNothing)
        lastError_ = "preferences " + path_ + " were an empty file; starting empty";
    if (result == OpenResult::Damaged) {
        std::string reason = lastDetail_;
        Close();
        if (!MoveDamagedAside()) {
            lastError_ = "preferences " + path_ + " are unreadable (" + reason +
                         ") and could not be set aside with their journal; not opened";
            return;
        }
        result = TryOpen();
        std::string note = "preferences " + path_ + " were unreadable (" + reason + "); kept as " +
                           movedAsidePath_ + ", starting empty";
        lastError_ = result == OpenResult::Ok ? note : note + "; " + lastError_;
    }
    if (result != OpenResult::Ok) Close();
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

// Checks an existing file through a read-only connection first, so that a damaged or foreign
// database is moved aside exactly as it was found.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Validate() {
    if (!PathExists(path_)) return OpenResult::Ok;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 500);
    std::string verdict;
    auto query = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            verdict = text ? text : "";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_OK || rc == SQLITE_DONE;
    };
    OpenResult result = OpenResult::Ok;
    std::string why;
    // NOLINTNEXTLINE(bugprone-branch-clone): each check runs only once the one before passed
    if (rc != SQLITE_OK || !query("PRAGMA quick_check")) {
        why = sqlite3_errmsg(db);
        result = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    } else if (verdict != "ok") {
        why = verdict;
        result = OpenResult::Damaged;
    } else if (!query(
                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'")) {
        why = sqlite3_errmsg(db);
        result = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    } else if (verdict != "0" && !query("SELECT key, type, value FROM prefs LIMIT 0")) {
        // A table of that name with other columns is not ours; it is kept like damage.
        why = sqlite3_errmsg(db);
        result = OpenResult::Damaged;
    }
    sqlite3_close_v2(db);
    if (result != OpenResult::Ok) Record("check", OneLine(why));
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen() {
    std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!folder.empty()) EnsureDirectory(folder);
    // Only damage found by the check stops the open. A read-only connection cannot recover the
    // log of a writer that was killed, so any other failure of the check is left to the
    // read-write open below, which recovers it (and reports what it cannot).
    if (OpenResult checked = Validate(); checked == OpenResult::Damaged) return checked;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const char* what) {
        Record(what);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    // Another instance holding the file briefly should not make this one fail.
    sqlite3_busy_timeout(db_, 500);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    if ((rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "set-up");
    bool prepared = Prepare(get_, "SELECT type, value FROM prefs WHERE key = ?1") &&
                    Prepare(set_, "REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)") &&
                    Prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
                    Prepare(deleteAll_, "DELETE FROM prefs");
    if (!prepared) return fail(sqlite3_errcode(db_), "prepare");
    lastError_.clear();
    return OpenResult::Ok;
}

void SqlitePreferenceStore::Close() {
    get_.reset();
    set_.reset();
    delete_.reset();
    deleteAll_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    rows_.clear();
}

bool SqlitePreferenceStore::MoveDamagedAside() {
    movedAsidePath_ = MoveAside(path_, "corrupt");
    if (movedAsidePath_.empty()) return false;
    // A journal left beside the new file would be replayed into it; it belongs with the old one.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string journal = path_ + suffix;
        if (PathExists(journal) &&
            std::rename(journal.c_str(), (movedAsidePath_ + suffix).c_str()) != 0)
            return false;
    }
    RemoveFile(path_ + "-shm");
    return true;
}

bool SqlitePreferenceStore::Prepare(Statement& out, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out.reset(stmt);
    return rc == SQLITE_OK;
}

void SqlitePreferenceStore::Record(const char* what) {
    Record(what, db_ ? sqlite3_errmsg(db_) : "out of memory");
}

void SqlitePreferenceStore::Record(const char* what, const std::string& detail) {
    lastDetail_ = detail;
    lastError_ = std::string(what) + " failed for preferences " + path_ + ": " + detail;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* stmt, const char* what) {
    if (!db_) return false;
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) Record(what);
    Finish(stmt);
    return rc == SQLITE_DONE;
}

const SqlitePreferenceStore::Row* SqlitePreferenceStore::Find(const std::string& key) {
    if (auto it = rows_.find(key); it != rows_.end()) return &it->second;
    if (!db_) return nullptr;
    sqlite3_stmt* get = get_.get();
    BindText(get, 1, key);
    int rc = sqlite3_step(get);
    Row row;
    if (rc == SQLITE_ROW) {
        row.present = true;
        row.type = sqlite3_column_int(get, 0);
        row.valueType = sqlite3_column_type(get, 1);
        // Only the accessor of the stored type: another would convert the value in place.
        if (row.type == kInt) row.integer = sqlite3_column_int64(get, 1);
        if (row.type == kFloat) row.real = sqlite3_column_double(get, 1);
        if (row.type == kString) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(get, 1));
            row.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(get, 1)));
        }
    } else if (rc != SQLITE_DONE) {
        Record("read");
    }
    Finish(get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return nullptr;
    return &(rows_[key] = std::move(row));
}

void SqlitePreferenceStore::Write(sqlite3_stmt* stmt, const char* what, const std::string& key,
                                  Row row) {
    if (Run(stmt, what))
        rows_[key] = std::move(row);
    else
        rows_.erase(key);  // unknown now: read again from the file
}

int SqlitePreferenceStore::GetInt(const std::string& key, int def) {
    const Row* r = Find(key);
    if (!r || r->type != kInt || r->valueType != SQLITE_INTEGER) return def;
    return r->integer >= INT_MIN && r->integer <= INT_MAX ? static_cast<int>(r->integer) : def;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float def) {
    const Row* r = Find(key);
    if (!r || r->type != kFloat) return def;
    // SQLite keeps NaN as NULL.
    return r->valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(r->real);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& def) {
    const Row* r = Find(key);
    return r && r->type == kString ? r->text : def;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    if (!db_) return;
    BindText(set_.get(), 1, key);
    sqlite3_bind_int(set_.get(), 2, kInt);
    sqlite3_bind_int64(set_.get(), 3, value);
    Write(set_.get(), "write", key, Row{true, kInt, SQLITE_INTEGER, value, 0, ""});
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    if (!db_) return;
    BindText(set_.get(), 1, key);
    sqlite3_bind_int(set_.get(), 2, kFloat);
    sqlite3_bind_double(set_.get(), 3, value);
    const int stored = std::isnan(value) ? SQLITE_NULL : SQLITE_FLOAT;
    Write(set_.get(), "write", key, Row{true, kFloat, stored, 0, static_cast<double>(value), ""});
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!db_) return;
    BindText(set_.get(), 1, key);
    sqlite3_bind_int(set_.get(), 2, kString);
    BindText(set_.get(), 3, value);
    Write(set_.get(), "write", key, Row{true, kString, SQLITE_TEXT, 0, 0, value});
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
    const Row* r = Find(key);
    return r && r->present;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (!db_) return;
    BindText(delete_.get(), 1, key);
    Write(delete_.get(), "delete", key, Row{});
}

void SqlitePreferenceStore::DeleteAll() {
    rows_.clear();
    if (db_) Run(deleteAll_.get(), "delete");
}

void SqlitePreferenceStore::Save() {
    if (!db_) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK)
        Record("checkpoint");
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path,
                                                           std::string* error) {
    auto store = std::make_unique<SqlitePreferenceStore>(path);
    if (error) *error = store->lastError();
    if (!store->isOpen()) return nullptr;
    return store;
}

}  // namespace Engine
