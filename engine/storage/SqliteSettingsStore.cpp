/*
 * Opens an SQLite file as a settings store, or puts an in-memory database in its place when the
 * file cannot serve. Open runs the candidate through a header test, a read-only inspection and the
 * durable-write setup. The resulting verdict decides between using the file, renaming it aside and
 * trying once more, or leaving it alone and going to memory. The store then owns one connection
 * and six cached statements. The key operations share those statements: each borrows one through
 * StatementUse, binds, steps and logs failures instead of throwing. A null statement means that no
 * database is open, so it is tested before every use.
 */
#include "engine/storage/SqliteSettingsStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Result.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// What a look at an existing file found: ready to use, damaged (moved aside and replaced), or
// unusable for a reason that says nothing about its content (left alone).
enum class Verdict { Ready, Damaged, Unusable };

// A Ready check carries no reason. For the other verdicts the reason is a fragment that Open
// places in parentheses inside its log message.
struct Check {
    Verdict verdict = Verdict::Ready;
    std::string reason;
};

// The connection's own message is the more detailed one, but it describes the latest failed call
// on that connection. It is used when that call's code is still rc; otherwise the generic text for
// rc is given, which also covers a null db.
std::string Describe(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Busy, locked, I/O, permission and space errors say nothing about the bytes: the file stays. Any
// other failure while inspecting it (not a database, corrupt, an unsupported format, a size the
// file claims that cannot be allocated) means the file cannot serve as a store and is moved aside;
// leaving it would lose every later session's settings.
Check Failure(sqlite3* db, int rc, std::string_view what) {
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, which is SQLITE_IOERR. Without the mask an extended I/O or busy code would
    // match nothing below and the file would be moved aside as damaged.
    const int primary = rc & 0xff;
    const bool unusable = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR ||
                          primary == SQLITE_PERM || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                          primary == SQLITE_FULL || primary == SQLITE_INTERRUPT;
    // The message is built here, while db is still open; callers close the connection afterwards.
    return {unusable ? Verdict::Unusable : Verdict::Damaged, fmt::format("{}: {}", what, Describe(db, rc))};
}

// Runs one fixed statement and collects its rows as text.
int Query(sqlite3* db, const char* sql, Rows& rows) {
    // Rows are cleared first so that a caller can reuse one variable for several queries. When
    // stepping fails midway, the rows read so far stay in it, so the return code has to be checked
    // before they are used.
    rows.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // The text belongs to the statement and lasts until the next step, hence the copy into
            // the row. NULL becomes an empty string, so a column without a default shows up as ""
            // in the table_info comparison of Inspect.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row.emplace_back(text != nullptr ? text : "");
        }
    }
    sqlite3_finalize(statement);
    // SQLITE_DONE is the normal end of stepping and is turned into SQLITE_OK, so callers have a
    // single success code to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The value column has no declared type on purpose of storage: SQLite then converts nothing, and
// an int, real or text comes back in the class it was bound with, which DecodeRow checks. Inspect
// compares the table with this layout column by column, so a change here needs the matching change
// there.
std::string CreateSchemaSql() {
    return fmt::format(
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "PRAGMA user_version = {};",
        SqliteSettingsStore::kSchemaVersion);
}

// The rows of a report on one line, cut to a readable length.
std::string OneLine(const Rows& rows) {
    std::string line;
    for (const auto& row : rows) {
        for (const std::string& cell : row) line += (line.empty() ? "" : "; ") + cell;
    }
    // A line break inside a report would split the log entry.
    std::replace(line.begin(), line.end(), '\n', ' ');
    constexpr size_t kMaxLength = 300;
    if (line.size() > kMaxLength) line = line.substr(0, kMaxLength) + "...";
    return line;
}

// Looks at an opened file without writing to it. `fresh` is set for an empty database.
Check Inspect(sqlite3* db, bool& fresh) {
    fresh = false;
    Rows rows;
    // quick_check answers a healthy database with exactly one row holding "ok"; problems come as
    // other text, possibly over many rows.
    if (int rc = Query(db, "PRAGMA quick_check", rows); rc != SQLITE_OK) return Failure(db, rc, "quick check failed");
    if (rows.size() != 1 || rows[0].empty() || rows[0][0] != "ok") {
        return {Verdict::Damaged, "quick check reports: " + OneLine(rows)};
    }

    Rows objects;
    if (int rc = Query(db, "SELECT type, name FROM sqlite_master", objects); rc != SQLITE_OK) {
        return Failure(db, rc, "reading the schema failed");
    }
    if (int rc = Query(db, "PRAGMA user_version", rows); rc != SQLITE_OK) {
        return Failure(db, rc, "reading the schema version failed");
    }
    // user_version is 0 in a database that never set it. No objects together with version 0
    // therefore means an empty file that may be set up; no objects with another version falls
    // through to the missing table below.
    const std::string version = rows.empty() || rows[0].empty() ? "0" : rows[0][0];
    if (objects.empty() && version == "0") {
        fresh = true;
        return {};
    }
    // sqlite_master has no promised row order. Sorting allows the binary search here and the
    // whole-list comparison further down, where "index" comes before "table".
    std::sort(objects.begin(), objects.end());
    const std::vector<std::string> table = {"table", "settings"};
    if (!std::binary_search(objects.begin(), objects.end(), table))
        return {Verdict::Damaged, "it has no settings table"};

    // cid, name, declared type, not null, default, primary key
    if (int rc = Query(db, "PRAGMA table_info(settings)", rows); rc != SQLITE_OK) {
        return Failure(db, rc, "reading the settings table failed");
    }
    // The rows arrive in column order, so added, missing, reordered or retyped columns all make
    // the comparison fail.
    const Rows expectedColumns = {
        {"0", "key", "TEXT", "1", "", "1"}, {"1", "type", "INTEGER", "1", "", "0"}, {"2", "value", "", "0", "", "0"}};
    if (rows != expectedColumns) return {Verdict::Damaged, "the settings table has the wrong columns"};

    // The index is the one SQLite creates by itself for the TEXT primary key. An index, view or
    // trigger added to the schema must be listed here too, or the store would move aside the files
    // it made itself.
    const Rows expectedObjects = {{"index", "sqlite_autoindex_settings_1"}, table};
    if (objects != expectedObjects)
        return {Verdict::Damaged, "it holds other tables or indexes than the settings table"};
    // Older and newer versions are treated alike, since there is no migration step: raising
    // kSchemaVersion makes every existing file count as damaged.
    if (version != std::to_string(SqliteSettingsStore::kSchemaVersion)) {
        return {Verdict::Damaged,
                fmt::format("schema version {} where {} was expected", version, SqliteSettingsStore::kSchemaVersion)};
    }
    return {};
}

// A non-empty file without the SQLite header is refused before SQLite opens it: closing it would
// discard its -wal companion, which has to be moved aside with it.
bool LacksSqliteHeader(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    // An empty file passes, because SQLite treats it as a new database, which Inspect then reports
    // as fresh.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return false;                      // unreadable: SQLite reports why
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char header[sizeof kHeader] = {};
    in.read(header, sizeof header);
    // A file shorter than 16 bytes fails on the count alone, before its contents are compared.
    return in.gcount() != static_cast<std::streamsize>(sizeof header) ||
           std::memcmp(header, kHeader, sizeof header) != 0;
}

// Opens the file, checks it and, when it is ours or empty, sets it up for durable writes.
Check OpenFileDatabase(const fs::path& path, int busyTimeoutMs, sqlite3*& out) {
    // The caller receives the connection, and with it the duty to close it, when the verdict is
    // Ready. On every other path it is closed here and out stays null.
    out = nullptr;
    if (LacksSqliteHeader(path)) return {Verdict::Damaged, "it is not an SQLite database"};
    const std::string file = path.string();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a connection that holds the error text, so the message
        // is made before the close. Closing a null handle does nothing.
        Check failure{Verdict::Unusable, fmt::format("opening failed: {}", Describe(db, rc))};
        sqlite3_close_v2(db);
        return failure;
    }
    // Set before the first query, so that a short lock held by another program is waited out
    // during the inspection as well.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    auto fail = [db](Check check) {
        sqlite3_close_v2(db);
        return check;
    };
    // SQLite may fall back to read-only access although writing was asked for, and the open still
    // succeeds. Without this test the trouble would surface later, at the first write.
    if (sqlite3_db_readonly(db, "main") == 1) return fail({Verdict::Unusable, "the file is read-only"});

    bool fresh = false;
    // This has to come before the journal switch, which writes to the file: a foreign database
    // must not be altered before it is refused.
    if (Check check = Inspect(db, fresh); check.verdict != Verdict::Ready) return fail(check);

    Rows rows;
    if (int code = Query(db, "PRAGMA journal_mode = WAL", rows); code != SQLITE_OK) {
        return fail(Failure(db, code, "switching to WAL failed"));
    }
    if (rows.empty() || rows[0].empty() || rows[0][0] != "wal") {
        // Still durable with a rollback journal; the file system cannot share memory for WAL.
        Debug::LogWarningf("Settings: {} cannot use a WAL journal; using {}", file,
                           rows.empty() || rows[0].empty() ? "the default" : rows[0][0]);
    }
    // The synchronous level belongs to the connection and is not kept in the file, so it is set at
    // each opening. With WAL, FULL syncs the log at every commit.
    if (int code = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); code != SQLITE_OK) {
        return fail(Failure(db, code, "setting synchronous writes failed"));
    }
    if (fresh) {
        // Table and version are committed together. A crash between two separate commits would
        // leave a settings table with version 0, which the next Inspect would call damaged. On a
        // failure, closing the connection rolls the open transaction back.
        const std::string sql = "BEGIN IMMEDIATE;" + CreateSchemaSql() + "COMMIT;";
        if (int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) {
            return fail(Failure(db, code, "creating the settings table failed"));
        }
    }
    out = db;
    return {};
}

// The link itself is examined, not its target, so a dangling symbolic link still counts as a taken
// name.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// += appends to the name without a separator: "a.db" with "-wal" gives "a.db-wal", where /= would
// give a file inside a folder.
fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// SQLite finds these files by adding the suffix to the database's name. They move along with a
// damaged file because they may hold part of its data, and because a journal left behind could be
// taken as belonging to the fresh database.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// Renames a damaged file and its journal companions to `<name>.corrupt-<n>`, first free n.
Result<fs::path> MoveAside(const fs::path& file) {
    constexpr int kMaxAttempts = 10000;
    for (int n = 1; n < kMaxAttempts; ++n) {
        const fs::path target = WithSuffix(file, fmt::format(".corrupt-{}", n));
        bool taken = Exists(target);
        // The companion names have to be free too, since a rename can replace an existing file.
        // With a leftover "x.corrupt-1-wal", number 1 is skipped even if "x.corrupt-1" itself is
        // free.
        for (std::string_view companion : kCompanions) taken = taken || Exists(WithSuffix(target, companion));
        if (taken) continue;

        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) return Error{fmt::format("renaming it to {} failed: {}", target.string(), ec.message())};
        for (std::string_view companion : kCompanions) {
            const fs::path from = WithSuffix(file, companion);
            if (!Exists(from)) continue;
            // The suffix goes after the new name, as in "x.corrupt-1-wal", so the moved set still
            // opens as one database.
            fs::rename(from, WithSuffix(target, companion), ec);
            if (ec) return Error{fmt::format("renaming {} failed: {}", from.string(), ec.message())};
        }
        return target;
    }
    return Error{fmt::format("every name up to .corrupt-{} is taken", kMaxAttempts - 1)};
}

// Binds bytes as TEXT. An empty view may have no data pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means that SQLite keeps the pointer without copying, so the caller's bytes
    // must outlive the binding; StatementUse clears it before the operation returns. The explicit
    // length keeps zero bytes inside the text.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// The pointer is fetched before the size, so that the size describes that same form of the value.
// An empty value may give a null pointer and becomes an empty string. Using the size instead of a
// terminator preserves embedded zeros.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// Reads (type, value) of a row; a row that no Set could have written is refused.
Status DecodeRow(sqlite3_stmt* statement, SettingValue& out) {
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return Error{"its type is not a number"};
    // The type stays 64 bits wide for the switch. Narrowed to int, a stored 4294967297 could pass
    // for 1, an Int.
    const sqlite3_int64 type = sqlite3_column_int64(statement, 0);
    const int storage = sqlite3_column_type(statement, 1);
    switch (type) {
        case static_cast<int>(SettingType::Int): {
            if (storage != SQLITE_INTEGER) return Error{"an int that is not stored as an integer"};
            const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
            // The column holds 64-bit integers, so 3000000000 can be present in a file; it is
            // refused, not wrapped into a negative int.
            if (value < INT_MIN || value > INT_MAX) return Error{fmt::format("the int {} is out of range", value)};
            out.emplace<int>(static_cast<int>(value));
            return {};
        }
        case static_cast<int>(SettingType::Float): {
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) {
                out.emplace<float>(std::numeric_limits<float>::quiet_NaN());
                return {};
            }
            if (storage != SQLITE_FLOAT) return Error{"a float that is not stored as a real"};
            const double value = sqlite3_column_double(statement, 1);
            // Infinities pass, because a float can hold them. A finite 1e39 lies above FLT_MAX,
            // about 3.4e38, and is refused since the cast could not represent it. Values that came
            // from a float convert back exactly.
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                return Error{fmt::format("the float {} is out of range", value)};
            }
            out.emplace<float>(static_cast<float>(value));
            return {};
        }
        case static_cast<int>(SettingType::String):
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return Error{"a string that is not stored as text"};
            out.emplace<std::string>(ColumnBytes(statement, 1));
            return {};
        default:
            return Error{fmt::format("unknown type {}", type)};
    }
}

// Leaves a cached statement ready for its next use however the call ends.
class StatementUse {
public:
    // The statement is borrowed, not owned, and must not be null. Error texts are read while this
    // object lives, before the reset.
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // Resetting also ends the read that a SELECT stopped on a row keeps open; otherwise it
        // could hold up later checkpoints of the WAL.
        sqlite3_reset(statement_);
        // A reset keeps the bindings, which would leave pointers into the caller's finished
        // strings.
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& path, int busyTimeoutMs) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
    const std::string shown = path.string();
    // This moves the store out of the enclosing function, so each use must be the value of a
    // return statement. OpenInMemory closes whatever database the store already holds.
    auto inMemory = [&store](const std::string& message) {
        Debug::LogError(message);
        store->OpenInMemory();
        return std::move(store);
    };
    if (path.empty()) return inMemory("Settings: no settings file was given; the game runs on defaults in memory");

    // Absolute, so that SQLite never reads the name as a URI or as ":memory:".
    std::error_code ec;
    const fs::path file = fs::absolute(path, ec);
    if (!ec) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        return inMemory(
            fmt::format("Settings: cannot create the folder of {} ({}); the game runs on defaults in "
                        "memory for this session",
                        shown, ec.message()));
    }

    // db stays outside the store until the verdict is Ready, so the fallbacks before that have
    // nothing of the file's to release.
    sqlite3* db = nullptr;
    Check check = OpenFileDatabase(file, busyTimeoutMs, db);
    if (check.verdict == Verdict::Damaged) {
        Result<fs::path> aside = MoveAside(file);
        if (!aside) {
            return inMemory(
                fmt::format("Settings: {} is not a usable settings store ({}) and could not be moved "
                            "aside ({}); it is kept as it is and the game runs on defaults in memory",
                            shown, check.reason, aside.error().message));
        }
        Debug::LogErrorf(
            "Settings: {} is not a usable settings store ({}); moved it aside to {} and started a "
            "fresh one: the game runs on defaults",
            shown, check.reason, aside->string());
        // The name is free now, so this normally creates an empty database and sets it up. There
        // is one retry: any verdict but Ready, even Damaged again, ends in memory below.
        check = OpenFileDatabase(file, busyTimeoutMs, db);
    }
    if (check.verdict != Verdict::Ready) {
        return inMemory(
            fmt::format("Settings: cannot use {} ({}); it is left untouched and the game runs on "
                        "defaults in memory for this session",
                        shown, check.reason));
    }

    // The store takes ownership before the statements are prepared, so a failure there is cleaned
    // up by Close. persistent_ is set first as well, since Where uses it to name the file in the
    // error log.
    store->db_ = db;
    store->persistent_ = true;
    if (!store->PrepareStatements()) {
        return inMemory(
            fmt::format("Settings: cannot use {}; the game runs on defaults in memory for this session", shown));
    }
    return store;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

// Stops at the first failure and leaves the statements made so far for Close to finalize; those
// not reached are still null.
bool SqliteSettingsStore::PrepareStatements() {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    // OR REPLACE relies on the primary key to swap the old row, type included, for the new one.
    // ORDER BY key uses SQLite's default binary collation, which gives the byte order that Keys
    // promises.
    const Entry entries[] = {
        {&statements_.get, "SELECT type, value FROM settings WHERE key = ?1"},
        {&statements_.has, "SELECT 1 FROM settings WHERE key = ?1"},
        {&statements_.put, "INSERT OR REPLACE INTO settings(key, type, value) VALUES (?1, ?2, ?3)"},
        {&statements_.erase, "DELETE FROM settings WHERE key = ?1"},
        {&statements_.eraseAll, "DELETE FROM settings"},
        {&statements_.keys, "SELECT key FROM settings ORDER BY key"},
    };
    for (const Entry& entry : entries) {
        const int rc = sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr);
        if (rc != SQLITE_OK) {
            Debug::LogErrorf("Settings: preparing \"{}\" on {} failed: {}", entry.sql, Where(), Describe(db_, rc));
            return false;
        }
    }
    return true;
}

// May run repeatedly, as it does when OpenInMemory is followed by the destructor: finalizing or
// closing null does nothing, and the pointers are nulled here. Statements go first, because
// sqlite3_close_v2 keeps a connection alive while any of them remains.
void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** statement : {&statements_.get, &statements_.has, &statements_.put, &statements_.erase,
                                     &statements_.eraseAll, &statements_.keys}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    persistent_ = false;
}

// If this fails too, db_ and the statements stay null. Reads then find nothing, Write logs an
// error, and deletes return quietly.
void SqliteSettingsStore::OpenInMemory() {
    Close();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No inspection or transaction is needed, as this database is new and private to the
    // connection.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Debug::LogErrorf("Settings: cannot open an in-memory store in place of {}: {}; nothing is stored",
                         path_.string(), Describe(db, rc));
        sqlite3_close_v2(db);
        return;
    }
    db_ = db;
    // Close drops a half-prepared set, so the statements are either all usable or all null.
    if (!PrepareStatements()) Close();
}

std::string SqliteSettingsStore::Where() const {
    return persistent_ ? path_.string() : fmt::format("the in-memory store in place of {}", path_.string());
}

std::optional<SettingValue> SqliteSettingsStore::Read(std::string_view key) {
    sqlite3_stmt* statement = statements_.get;
    if (statement == nullptr) return std::nullopt;
    StatementUse use(statement);
    // rc carries the first failure through: a step runs if the bind succeeded, and one chain of
    // tests below covers both calls.
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // Done without a row means the key is absent, which is ordinary and not logged.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Debug::LogErrorf("Settings: cannot read \"{}\" from {}: {}", key, Where(), Describe(db_, rc));
        return std::nullopt;
    }
    // Built in place so that DecodeRow has a value to overwrite; it starts as the int 0 and is
    // discarded if decoding fails.
    std::optional<SettingValue> value(std::in_place);
    if (Status decoded = DecodeRow(statement, *value); !decoded) {
        Debug::LogErrorf("Settings: key \"{}\" in {} holds a damaged value ({}); using the default", key, Where(),
                         decoded.error().message);
        return std::nullopt;
    }
    return value;
}

void SqliteSettingsStore::Write(std::string_view key, const SettingValue& value) {
    sqlite3_stmt* statement = statements_.put;
    if (statement == nullptr) {
        Debug::LogErrorf("Settings: cannot store \"{}\": no store is open for {}", key, path_.string());
        return;
    }
    StatementUse use(statement);
    int rc = BindText(statement, 1, key);
    // The type number and the binding below come from the same variant, which keeps the pair
    // consistent for DecodeRow.
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(TypeOf(value)));
    if (rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            // Widening a float to double is exact, so nothing is lost on the way to the file.
            rc = sqlite3_bind_double(statement, 3, static_cast<double>(*real));
        } else {
            rc = BindText(statement, 3, std::get<std::string>(value));
        }
    }
    // Reaching SQLITE_DONE completes the statement and, with no explicit transaction open, commits
    // it.
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Debug::LogErrorf("Settings: cannot store \"{}\" in {}: {}", key, Where(), Describe(db_, rc));
    }
}

// The action is a verb for the log line, as in "cannot delete". Deleting an absent key also ends
// in SQLITE_DONE, so it counts as success.
void SqliteSettingsStore::RunKeyed(sqlite3_stmt* statement, std::string_view key, const char* action) {
    if (statement == nullptr) return;
    StatementUse use(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Debug::LogErrorf("Settings: cannot {} \"{}\" in {}: {}", action, key, Where(), Describe(db_, rc));
    }
}

// Looks for the row without decoding it, so a key with a damaged value is present here although
// Read returns nothing for it. A failed lookup is logged and answered with false.
bool SqliteSettingsStore::HasKey(std::string_view key) {
    sqlite3_stmt* statement = statements_.has;
    if (statement == nullptr) return false;
    StatementUse use(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Debug::LogErrorf("Settings: cannot look up \"{}\" in {}: {}", key, Where(), Describe(db_, rc));
    }
    return rc == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    RunKeyed(statements_.erase, key, "delete");
}

void SqliteSettingsStore::DeleteAll() {
    sqlite3_stmt* statement = statements_.eraseAll;
    if (statement == nullptr) return;
    StatementUse use(statement);
    // One DELETE removes all rows in a single commit, so a failure does not leave half of them
    // gone. The table and its version remain.
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Debug::LogErrorf("Settings: cannot delete every key in {}: {}", Where(), Describe(db_, rc));
}

std::vector<std::string> SqliteSettingsStore::Keys() {
    std::vector<std::string> keys;
    sqlite3_stmt* statement = statements_.keys;
    if (statement == nullptr) return keys;
    StatementUse use(statement);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) keys.push_back(ColumnBytes(statement, 0));
    // After a failure the keys gathered so far are still returned, so the list may be incomplete.
    if (rc != SQLITE_DONE) Debug::LogErrorf("Settings: cannot list the keys of {}: {}", Where(), Describe(db_, rc));
    return keys;
}

}  // namespace engine
