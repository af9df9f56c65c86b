#pragma once

#include "engine/storage/SettingsStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings in an SQLite file: one table, WAL journal, synchronous FULL, and every Set or Delete
// committed by a single autocommit statement before it returns, so a crash loses nothing that
// was acknowledged.
//
// A file that is not a settings database (not SQLite, a damaged file, a foreign or damaged
// table, another schema version) is reported with its path, renamed aside to
// `<name>.corrupt-<n>` with its -wal/-shm/-journal companions, and replaced by a fresh store.
// A file that cannot be used at all (folder not writable, locked by another program, read-only)
// is left untouched and the store runs in memory for the session. Either way the game runs on
// defaults and the log says why.
class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // Never null: on any failure the store is an in-memory one (see above).
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& path,
                                                     int busyTimeoutMs = kDefaultBusyTimeoutMs);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // The path asked for, also when the store fell back to memory.
    const std::filesystem::path& path() const { return path_; }
    // False when the file could not be used and values last only for this session.
    bool persistent() const { return persistent_; }

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    std::vector<std::string> Keys() override;

protected:
    std::optional<SettingValue> Read(std::string_view key) override;
    void Write(std::string_view key, const SettingValue& value) override;

private:
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* put = nullptr;
        sqlite3_stmt* erase = nullptr;
        sqlite3_stmt* eraseAll = nullptr;
        sqlite3_stmt* keys = nullptr;
    };

    explicit SqliteSettingsStore(std::filesystem::path path) : path_(std::move(path)) {}

    bool PrepareStatements();
    void Close();
    // Opens a session-only database after the file could not be used.
    void OpenInMemory();
    // Runs a statement that takes a key and returns no rows; logs a failure.
    void RunKeyed(sqlite3_stmt* statement, std::string_view key, const char* action);
    std::string Where() const;

    std::filesystem::path path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    Statements statements_;
};

}  // namespace engine
