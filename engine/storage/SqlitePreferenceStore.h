#pragma once
// A preference store kept in one SQLite database file. Every set or delete is its own committed
// transaction (WAL journal, not synced): it survives a kill of the process as soon as the call
// returns; Save() syncs the log (a new file's first save moves it into the database file and
// syncs that), so it also survives a power cut. Values read or written are kept in memory as well
// (the store owns its file), so a repeated read costs a lookup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // Opens or creates the database at `path`, creating its folder. A file that is not a sound
    // database is renamed to "<path>.corrupt-<n>" (its journal with it), a fresh store is started
    // and lastError() says so, as it does for a file of no bytes. A database that cannot be
    // written (a full disk, a read-only folder) is opened for reading: its values count, changes
    // are kept in memory only, writable() is false and lastError() gives the cause. When no
    // database can be opened at all (or something other than a file is at `path`), isOpen() is
    // false.
    explicit SqlitePreferenceStore(std::string path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // Whether the database is open; when false every read gives its default and writes are lost.
    bool isOpen() const { return db_ != nullptr; }
    // Whether changes reach the file; false when closed or opened for reading only.
    bool writable() const { return db_ != nullptr && !readOnly_; }
    // One line describing the latest failure (opening or any later access); "" when none.
    const std::string& lastError() const { return lastError_; }
    // Where a damaged database was moved at opening; "" when none was.
    const std::string& movedAsidePath() const { return movedAsidePath_; }

    int GetInt(const std::string& key, int def = 0) override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float def = 0.0f) override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& def = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Syncs every committed write to disk; inside a batch, once the batch has committed.
    void Save() override;
    // Runs `writes` as one transaction: a kill leaves all of them or none.
    void Batch(const std::function<void()>& writes) override;

  private:
    enum class OpenResult { Ok, Damaged, Failed };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    OpenResult Validate();
    OpenResult TryOpen();
    // Opens the existing file for reading only; false when even that fails.
    bool TryOpenReadOnly();
    void Close();
    // Renames the file and its journals aside; false when any of them stayed.
    bool MoveDamagedAside();
    bool Prepare(Statement& out, const char* sql);
    // Runs a prepared statement that returns no rows; false (and lastError) on failure.
    bool Run(sqlite3_stmt* stmt, const char* what);
    // A key's row as stored.
    struct Row {
        bool present = false;
        int type = 0;
        int valueType = 0;  // the SQLite type of the value column
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    // The row of `key`, from memory or else from the database; null when it could not be read.
    const Row* Find(const std::string& key);
    // In a read-only store, keeps `row` as `key`'s value in memory and gives true.
    bool KeepInMemory(const std::string& key, const Row& row);
    // Runs a prepared write of `key`; keeps `row` in memory when it was committed.
    void Write(sqlite3_stmt* stmt, const char* what, const std::string& key, Row row);
    void Record(const char* what);
    void Record(const char* what, const std::string& detail);
    // Syncs the log (without `syncLogFirst`: only when not all of it moved), moves it into the
    // database file and syncs that; false (and lastError) when any step failed.
    bool Checkpoint(bool syncLogFirst = true);
    // Rolls the open batch back and forgets the values it wrote.
    void Abandon();
    // SQLite's commit hook: keeps the log from growing without bound.
    static int OnCommit(void* self, sqlite3* db, const char* name, int logPages);

    std::string path_;
    std::string lastError_;
    std::string lastDetail_;  // the cause alone, for the moved-aside message
    std::string movedAsidePath_;
    sqlite3* db_ = nullptr;
    Statement get_, set_, delete_, deleteAll_;
    std::unordered_map<std::string, Row> rows_;
    bool created_ = false;  // this store made the file, and its pages are not yet synced
    bool wrote_ = false;    // anything written since opening
    bool logLeft_ = false;  // a log with content was there at opening
    bool readOnly_ = false;
    bool logUnread_ = false;        // read-only without the log a killed writer left
    bool clearedInMemory_ = false;  // DeleteAll on a read-only store: the file's values are gone
    int batchDepth_ = 0;
    bool saveAfterBatch_ = false;
};

// Opens the store at `path`. `*error` (when given) gets one line to log when the database had
// to be moved aside, could only be read or could not be opened, "" otherwise; `*writable` (when
// given) whether changes reach the file. Gives null when no store could be opened.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path,
                                                           std::string* error = nullptr,
                                                           bool* writable = nullptr);

}  // namespace Engine
