#include "engine/storage/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/storage/AtomicFile.h"

namespace Engine {
namespace {

// The type column: a value of one type never reads as another.
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kString = 3;

// Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must stay alive and
// unchanged until Finish clears the bindings.
void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The integrity check reports one finding per line; the log wants one line.
std::string OneLine(std::string text) {
    const std::string header = "*** in database main ***\n";
    if (text.rfind(header, 0) == 0) text.erase(0, header.size());
    // Turns "a\nb" into "a; b". The replacement has no newline, so the loop ends.
    for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
    return text;
}

// The reset makes the statement reusable and ends its hold on the database; clearing the bindings
// drops pointers to the caller's text.
void Finish(sqlite3_stmt* s) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

// Syncs the database file (SQLITE_FCNTL_FILE_POINTER) or its log (SQLITE_FCNTL_JOURNAL_POINTER);
// true when it is on disk, also when that file is not open because nothing was written to it.
bool SyncFile(sqlite3* db, int which) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", which, &file) != SQLITE_OK) return false;
    if (!file || !file->pMethods) return true;
    return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

bool SyncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Log pages past which a commit moves the log into the database file, as SQLite would by itself.
constexpr int kCheckpointPages = 1000;

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
    // SQLite would wait on a pipe there; a folder or a device is no database either.
    if (std::string what = IrregularFile(path_); !what.empty()) {
        lastError_ = "preferences " + path_ + " are " + what + ", not a database file; not opened";
        return;
    }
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
    // Nothing can be written, but the answers and flags stored before still count.
    if (result == OpenResult::Failed && PathExists(path_) && TryOpenReadOnly())
        lastError_ += std::string("; opened for reading only") +
                      (logUnread_ ? " without the newest changes in its log" : "") +
                      ", changes will not be kept";
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Closing moves the log into the database file and drops the log: that file must be on disk.
    if (db_ && !readOnly_ && (wrote_ || logLeft_)) Checkpoint();
    Close();
}

// Checks an existing file through a read-only connection first, so that a damaged or foreign
// database is moved aside exactly as it was found.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Validate() {
    // A missing file is fine: the read-write open creates it.
    if (!PathExists(path_)) return OpenResult::Ok;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 500);
    std::string verdict;
    // Runs one statement and keeps the first column of its first row in verdict. It also updates
    // the shared rc, which the branches below use to tell damage from other failures.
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
    // The checks run from general to specific: the file opens and passes quick_check, then the
    // prefs tables are counted, then its columns are tested. A count of "0" skips the last step,
    // as TryOpen will create the table. LIMIT 0 makes SQLite resolve the column names without
    // returning rows.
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
    // Besides the error line, this stores the bare cause that the constructor quotes when it moves
    // the file aside.
    if (result != OpenResult::Ok) Record("check", OneLine(why));
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen() {
    std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!folder.empty()) EnsureDirectory(folder);
    // Only damage found by the check stops the open. A read-only connection cannot recover the
    // log of a writer that was killed, so any other failure of the check is left to the
    // read-write open below, which recovers it (and reports what it cannot).
    // A log left by a process that was killed may hold saved writes: closing must move it safely.
    std::error_code ec;
    logLeft_ = std::filesystem::file_size(path_ + "-wal", ec) > 0 && !ec;
    if (OpenResult checked = Validate(); checked == OpenResult::Damaged) return checked;
    created_ = !PathExists(path_);
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const char* what) {
        Record(what);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    // SQLite opens a file it may not write for reading without a word; every write would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        const int err = fd < 0 ? errno : 0;
        if (fd >= 0) ::close(fd);
        Record("open", (err != 0 ? std::string(std::strerror(err)) + " (" : std::string("(")) +
                           "the database can only be read)");
        return OpenResult::Failed;
    }
    // Another instance holding the file briefly should not make this one fail.
    sqlite3_busy_timeout(db_, 500);
    // Commits are not synced: a kill cannot lose them, and Save() syncs what a power cut could.
    // A new file goes straight into write-ahead mode, without a rollback journal and its syncs:
    // there is nothing in it to protect yet.
    const char* mode = created_ ? "PRAGMA journal_mode=OFF;"
                                  "PRAGMA synchronous=OFF;"
                                  "PRAGMA journal_mode=WAL;"
                                : "PRAGMA journal_mode=WAL;"
                                  "PRAGMA synchronous=OFF;";
    const char* table =
        "CREATE TABLE IF NOT EXISTS prefs("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    if ((rc = sqlite3_exec(db_, mode, nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db_, table, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "set-up");
    sqlite3_wal_hook(db_, &SqlitePreferenceStore::OnCommit, this);
    bool prepared = Prepare(get_, "SELECT type, value FROM prefs WHERE key = ?1") &&
                    Prepare(set_, "REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)") &&
                    Prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
                    Prepare(deleteAll_, "DELETE FROM prefs");
    if (!prepared) return fail(sqlite3_errcode(db_), "prepare");
    lastError_.clear();
    return OpenResult::Ok;
}

bool SqlitePreferenceStore::TryOpenReadOnly() {
    std::string uri = "file:";
    for (unsigned char c : path_) {
        static const char kHex[] = "0123456789ABCDEF";
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += static_cast<char>(c);
        else
            uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    // The usual read needs the shared-memory file; where that cannot be made, the database
    // file alone is read as it stands.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        const int rc = sqlite3_open_v2((uri + query).c_str(), &db_,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_busy_timeout(db_, 500);
        Statement probe;
        if (rc == SQLITE_OK && Prepare(probe, "SELECT count(*) FROM prefs") &&
            sqlite3_step(probe.get()) == SQLITE_ROW &&
            Prepare(get_, "SELECT type, value FROM prefs WHERE key = ?1")) {
            readOnly_ = true;
            logUnread_ = logLeft_ && std::strstr(query, "immutable") != nullptr;
            return true;
        }
        probe.reset();
        Close();
    }
    return false;
}

// Statements are finalized before their connection is closed. Calling it again does no harm, since
// everything is null or empty by then.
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
    // For "prefs.db" the first free name is "prefs.db.corrupt-1", and its log becomes
    // "prefs.db.corrupt-1-wal". Keeping the suffix matters because SQLite finds a journal by the
    // database's name.
    movedAsidePath_ = MoveAside(path_, "corrupt");
    if (movedAsidePath_.empty()) return false;
    // A journal left beside the new file would be replayed into it; it belongs with the old one.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string journal = path_ + suffix;
        if (PathExists(journal) &&
            std::rename(journal.c_str(), (movedAsidePath_ + suffix).c_str()) != 0)
            return false;
    }
    // This file is only a shared index of the log, which SQLite rebuilds, so it is deleted rather
    // than kept.
    RemoveFile(path_ + "-shm");
    return true;
}

bool SqlitePreferenceStore::Prepare(Statement& out, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // On failure SQLite sets stmt to null, so out ends up empty.
    out.reset(stmt);
    return rc == SQLITE_OK;
}

void SqlitePreferenceStore::Record(const char* what) {
    if (!db_) return Record(what, "out of memory");
    // SQLite's words name the class of failure ("disk I/O error"); the system's name its cause.
    const int code = sqlite3_errcode(db_) & 0xff;
    const int err = code == SQLITE_IOERR || code == SQLITE_CANTOPEN ? sqlite3_system_errno(db_) : 0;
    Record(what, err != 0 ? std::string(std::strerror(err)) + " (" + sqlite3_errmsg(db_) + ")"
                          : std::string(sqlite3_errmsg(db_)));
}

void SqlitePreferenceStore::Record(const char* what, const std::string& detail) {
    lastDetail_ = detail;
    lastError_ = std::string(what) + " failed for preferences " + path_ + ": " + detail;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* stmt, const char* what) {
    if (!db_) return false;
    wrote_ = true;
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) Record(what);
    Finish(stmt);
    return rc == SQLITE_DONE;
}

const SqlitePreferenceStore::Row* SqlitePreferenceStore::Find(const std::string& key) {
    if (auto it = rows_.find(key); it != rows_.end()) return &it->second;
    if (!db_) return nullptr;
    if (clearedInMemory_) return &(rows_[key] = Row{});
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

bool SqlitePreferenceStore::KeepInMemory(const std::string& key, const Row& row) {
    if (!readOnly_) return false;
    rows_[key] = row;
    return true;
}

void SqlitePreferenceStore::Write(sqlite3_stmt* stmt, const char* what, const std::string& key,
                                  Row row) {
    // The cache follows the file: if the write fails, the old entry is dropped instead of being
    // trusted.
    if (Run(stmt, what))
        rows_[key] = std::move(row);
    else
        rows_.erase(key);  // unknown now: read again from the file
}

int SqlitePreferenceStore::GetInt(const std::string& key, int def) {
    const Row* r = Find(key);
    if (!r || r->type != kInt || r->valueType != SQLITE_INTEGER) return def;
    // The column holds 64 bits: a stored 3000000000 exceeds INT_MAX, so the default is returned
    // instead of a wrapped number.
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
    if (!db_ || KeepInMemory(key, Row{true, kInt, SQLITE_INTEGER, value, 0, ""})) return;
    BindText(set_.get(), 1, key);
    sqlite3_bind_int(set_.get(), 2, kInt);
    sqlite3_bind_int64(set_.get(), 3, value);
    Write(set_.get(), "write", key, Row{true, kInt, SQLITE_INTEGER, value, 0, ""});
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    const int stored = std::isnan(value) ? SQLITE_NULL : SQLITE_FLOAT;
    if (!db_ || KeepInMemory(key, Row{true, kFloat, stored, 0, static_cast<double>(value), ""}))
        return;
    BindText(set_.get(), 1, key);
    sqlite3_bind_int(set_.get(), 2, kFloat);
    sqlite3_bind_double(set_.get(), 3, value);
    Write(set_.get(), "write", key, Row{true, kFloat, stored, 0, static_cast<double>(value), ""});
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!db_ || KeepInMemory(key, Row{true, kString, SQLITE_TEXT, 0, 0, value})) return;
    BindText(set_.get(), 1, key);
    sqlite3_bind_int(set_.get(), 2, kString);
    BindText(set_.get(), 3, value);
    Write(set_.get(), "write", key, Row{true, kString, SQLITE_TEXT, 0, 0, value});
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
    const Row* r = Find(key);
    // Find returns a row for a missing key as well, so the pointer alone does not prove that the
    // key exists.
    return r && r->present;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (!db_ || KeepInMemory(key, Row{})) return;
    BindText(delete_.get(), 1, key);
    Write(delete_.get(), "delete", key, Row{});
}

void SqlitePreferenceStore::DeleteAll() {
    rows_.clear();
    clearedInMemory_ = readOnly_;
    if (db_ && !readOnly_) Run(deleteAll_.get(), "delete");
}

void SqlitePreferenceStore::Save() {
    if (!db_ || readOnly_) return;
    if (batchDepth_ > 0) {
        saveAfterBatch_ = true;
        return;
    }
    if (created_) {
        // A database file without its pages drops its log when opened: a new one gets its first
        // pages onto disk, and its name into the folder, once. Nothing saved before can tear, so
        // the log needs no sync of its own when all of it moved.
        if (!Checkpoint(false)) return;
        if (!SyncFolder(std::filesystem::path(path_).parent_path().string()))
            return Record("save", "the folder could not be synced");
        created_ = false;
        return;
    }
    if (!SyncFile(db_, SQLITE_FCNTL_JOURNAL_POINTER)) Record("save");
}

void SqlitePreferenceStore::Batch(const std::function<void()>& writes) {
    if (!db_ || readOnly_) return writes();
    const bool outer = batchDepth_ == 0;
    if (outer && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Record("write");
        return writes();  // one by one, as without a batch
    }
    ++batchDepth_;
    try {
        writes();
    } catch (...) {
        --batchDepth_;
        if (outer) Abandon();
        throw;
    }
    --batchDepth_;
    if (!outer) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Record("write");
        Abandon();
        return;
    }
    if (std::exchange(saveAfterBatch_, false)) Save();
}

void SqlitePreferenceStore::Abandon() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    rows_.clear();  // it held values that were never committed
    saveAfterBatch_ = false;
}

bool SqlitePreferenceStore::Checkpoint(bool syncLogFirst) {
    // The log first, so that it still holds every page the checkpoint may tear in the database.
    int logPages = 0, moved = 0;
    if ((syncLogFirst && !SyncFile(db_, SQLITE_FCNTL_JOURNAL_POINTER)) ||
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &moved) !=
            SQLITE_OK ||
        (!syncLogFirst && moved < logPages && !SyncFile(db_, SQLITE_FCNTL_JOURNAL_POINTER)) ||
        !SyncFile(db_, SQLITE_FCNTL_FILE_POINTER)) {
        Record("checkpoint");
        return false;
    }
    return true;
}

int SqlitePreferenceStore::OnCommit(void* self, sqlite3*, const char*, int logPages) {
    if (logPages >= kCheckpointPages) static_cast<SqlitePreferenceStore*>(self)->Checkpoint();
    return SQLITE_OK;
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path,
                                                           std::string* error, bool* writable) {
    auto store = std::make_unique<SqlitePreferenceStore>(path);
    if (error) *error = store->lastError();
    if (writable) *writable = store->writable();
    if (!store->isOpen()) return nullptr;
    return store;
}

}  // namespace Engine
