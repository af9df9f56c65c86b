// The SQLite backend: persistence, its file settings, and what it does with bad files.
#include "engine/core/Debug.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

using namespace engine;
using engine::testing::ReadBytes;
using engine::testing::TempDir;
using engine::testing::WriteBytes;
namespace fs = std::filesystem;

namespace {

// A plain connection, to build or inspect files behind the store's back.
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
        // With no waiting, a lock conflict on this connection shows up at once as a failed
        // statement.
        sqlite3_busy_timeout(db_, 0);
    }
    // Closing a null handle is a harmless no-op in SQLite.
    ~RawDb() { sqlite3_close_v2(db_); }
    // Two copies would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs all statements in the text, separated by semicolons. SQLite allocates the error
    // message, so it must be released with sqlite3_free, which accepts null.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    // Gives the first column of the first row as text. A failed statement, an empty result and
    // NULL all give an empty string.
    std::string Scalar(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // Copied before the statement is finalized, because the text belongs to the statement.
            result = text ? text : "";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// A store file with some rows, closed (checkpointed) so that everything is in the main file.
void MakeStoreFile(const fs::path& path, int rows) {
    // Destroyed on return. When the last connection closes, SQLite moves the write-ahead log into
    // the main file, which the tests that edit raw bytes rely on. With 0 rows this still creates a
    // valid, empty store file.
    auto store = SqliteSettingsStore::Open(path);
    for (int i = 0; i < rows; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// The same seed gives the same bytes, so a failure can be repeated.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    // += appends without a separator, where / would start a new path component: settings.db
    // becomes settings.db-wal, the name SQLite gives its log.
    path += suffix;
    return path;
}

TEST(SqliteSettingsStore, ValuesSurviveCloseAndReopenInAWalFile) {
    TempDir dir;
    const fs::path path = dir / "nested" / "folders" / "settings.db";
    LogCapture capture;
    {
        auto store = SqliteSettingsStore::Open(path);
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->path(), path);
        store->SetInt("PlayerGoldCount", 1250);
        store->SetFloat("BestTime", 61.37f);
        store->SetString("MyRecords", "1:61.37\n2:75.5");
        store->SetInt("Temporary", 1);
        store->DeleteKey("Temporary");
        // Another connection sees each write at once: it is committed, not buffered.
        RawDb raw(path);
        // Read while the store is still open, so closing it can't be what made the value visible.
        EXPECT_EQ(raw.Scalar("SELECT value FROM settings WHERE key = 'PlayerGoldCount'"), "1250");
    }
    {
        RawDb raw(path);
        // WAL mode is recorded in the file itself, so a plain connection that never asked for it
        // sees it too.
        EXPECT_EQ(raw.Scalar("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(raw.Scalar("PRAGMA user_version"), std::to_string(SqliteSettingsStore::kSchemaVersion));
    }
    auto store = SqliteSettingsStore::Open(path);
    EXPECT_EQ(store->GetInt("PlayerGoldCount"), 1250);
    EXPECT_EQ(store->GetFloat("BestTime"), 61.37f);
    EXPECT_EQ(store->GetString("MyRecords"), "1:61.37\n2:75.5");
    EXPECT_FALSE(store->HasKey("Temporary"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"BestTime", "MyRecords", "PlayerGoldCount"}));
    EXPECT_TRUE(capture.entries().empty());
}

TEST(SqliteSettingsStore, BadFilesAreMovedAsideAndReplacedByAFreshStore) {
    // Each case builds one bad file at the given path, and the loop below puts all of them through
    // the same checks.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192, 7)); }},
        {"text file", [](const fs::path& p) { WriteBytes(p, "PlayerGoldCount=5\n"); }},
        {"foreign settings table",
         [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE settings(foo); INSERT INTO settings VALUES (1);"); }},
        {"foreign database", [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE scores(name TEXT, points INT);"); }},
        {"missing column",
         [](const fs::path& p) {
             // The table has the right name but lacks the value column, so neither that name nor
             // the version number set here is enough to accept the file.
             RawDb(p).Exec(
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL);"
                 "PRAGMA user_version = 1;");
         }},
        {"extra table",
         [](const fs::path& p) {
             // Starts from a valid store, so the added table is the only reason to refuse the
             // file.
             MakeStoreFile(p, 1);
             RawDb(p).Exec("CREATE TABLE extra(x);");
         }},
        {"other schema version",
         [](const fs::path& p) {
             MakeStoreFile(p, 3);
             RawDb(p).Exec("PRAGMA user_version = 2;");
         }},
        {"damaged page",
         [](const fs::path& p) {
             // 300 rows of 200 characters are at least 60000 bytes, enough to spread over many
             // pages.
             MakeStoreFile(p, 300);
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), size_t{3} * 4096);
             // Overwrites bytes 8292 to 12287, the third 4096-byte page except for its first 100
             // bytes. The start of the file, with the database header, stays intact, so reading
             // the header alone wouldn't show the damage.
             for (size_t i = size_t{2} * 4096 + 100; i < size_t{3} * 4096; ++i) bytes[i] = static_cast<char>(0x5a);
             WriteBytes(p, bytes);
         }},
        {"unsupported schema format",  // SQLite refuses it as "unsupported file format", not as corrupt
         [](const fs::path& p) {
             MakeStoreFile(p, 3);
             std::string bytes = ReadBytes(p);
             // Bytes 44 to 47 hold the schema format as a big-endian number. SQLite knows formats
             // 1 to 4, so 5 is the first one it refuses.
             bytes[44] = bytes[45] = bytes[46] = 0;
             bytes[47] = 5;
             WriteBytes(p, bytes);
         }},
        {"truncated",
         [](const fs::path& p) {
             MakeStoreFile(p, 300);
             std::string bytes = ReadBytes(p);
             // The header stays whole while the second half of the data is gone.
             WriteBytes(p, bytes.substr(0, bytes.size() / 2));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir / "settings.db";
        c.make(path);
        // Taken before Open moves the file, to show later that the moved copy is the same byte for
        // byte.
        const std::string original = ReadBytes(path);
        ASSERT_FALSE(original.empty());

        LogCapture capture;
        auto store = SqliteSettingsStore::Open(path);
        EXPECT_EQ(capture.Count(LogType::Error), 1);
        EXPECT_TRUE(capture.Contains(path.string()));
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->Keys().empty());
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of the output when it
        // fails.
        EXPECT_TRUE(ReadBytes(WithSuffix(path, ".corrupt-1")) == original);

        store->SetInt("PlayerGoldCount", 10);
        // Closes the new store first, so the next Open reads the replacement from disk. It must
        // find nothing wrong with it and log nothing.
        store.reset();
        capture.Clear();
        store = SqliteSettingsStore::Open(path);
        EXPECT_EQ(store->GetInt("PlayerGoldCount"), 10);
        EXPECT_TRUE(capture.entries().empty());
    }
}

TEST(SqliteSettingsStore, MovesAsideToTheFirstFreeNameWithItsCompanions) {
    TempDir dir;
    const fs::path path = dir / "settings.db";
    WriteBytes(path, RandomBytes(4096, 1));
    WriteBytes(WithSuffix(path, "-wal"), RandomBytes(4096, 2));
    // Number 1 is taken by a main file and number 2 only by a log file. A number counts as free
    // when none of its names is in use, so the next one is 3.
    WriteBytes(WithSuffix(path, ".corrupt-1"), "earlier");
    WriteBytes(WithSuffix(path, ".corrupt-2-wal"), "earlier wal");
    const std::string original = ReadBytes(path);
    const std::string originalWal = ReadBytes(WithSuffix(path, "-wal"));

    LogCapture capture;
    auto store = SqliteSettingsStore::Open(path);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(capture.Contains(WithSuffix(path, ".corrupt-3").string()));
    EXPECT_EQ(ReadBytes(WithSuffix(path, ".corrupt-1")), "earlier");
    EXPECT_EQ(ReadBytes(WithSuffix(path, ".corrupt-2-wal")), "earlier wal");
    EXPECT_TRUE(ReadBytes(WithSuffix(path, ".corrupt-3")) == original);
    // The log moves along with its database. Left behind, it would lie beside the new file under
    // the name SQLite uses for that file's own log.
    EXPECT_TRUE(ReadBytes(WithSuffix(path, ".corrupt-3-wal")) == originalWal);
    store->SetString("k", "v");
    EXPECT_EQ(store->GetString("k"), "v");
}

TEST(SqliteSettingsStore, UnusablePathFallsBackToMemoryAndTouchesNothing) {
    TempDir dir;
    WriteBytes(dir / "blocker", "a file where a folder should be");
    fs::create_directories(dir / "folder.db");
    // In turn: a parent that is a file, a path that is a folder, and an empty path.
    const fs::path paths[] = {dir / "blocker" / "settings.db", dir / "folder.db", fs::path()};
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        LogCapture capture;
        auto store = SqliteSettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(capture.Count(LogType::Error), 1);
        // An empty path has no text to look for in the message.
        if (!path.empty()) {
            EXPECT_TRUE(capture.Contains(path.string()));
        }
        store->SetInt("PlayerGoldCount", 3);
        EXPECT_EQ(store->GetInt("PlayerGoldCount"), 3);
        // Still the one error from Open: reads and writes on the memory fallback add none.
        EXPECT_EQ(capture.Count(LogType::Error), 1);
    }
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a folder should be");
    EXPECT_TRUE(fs::is_directory(dir / "folder.db"));
    // A folder in the way isn't a damaged store, so it is neither moved nor renamed.
    EXPECT_FALSE(fs::exists(dir / "folder.db.corrupt-1"));
}

TEST(SqliteSettingsStore, ALockedFileIsNotTakenForADamagedOne) {
    TempDir dir;
    const fs::path path = dir / "settings.db";
    MakeStoreFile(path, 2);
    // Read before the other connection opens, because on POSIX closing a descriptor of a file
    // drops the locks this process holds on it.
    const std::string original = ReadBytes(path);
    RawDb other(path);
    // In WAL mode BEGIN EXCLUSIVE alone would still let readers in. The exclusive locking mode,
    // set before the file is first read, keeps other connections out altogether.
    other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;");

    LogCapture capture;
    auto store = SqliteSettingsStore::Open(path, 20);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_TRUE(capture.Contains(path.string()));
    // Moving the file aside here would take good data away from the connection that is using it.
    EXPECT_FALSE(fs::exists(WithSuffix(path, ".corrupt-1")));
    EXPECT_TRUE(ReadBytes(path) == original);
}

TEST(SqliteSettingsStore, AFailedWriteIsLoggedWithPathAndKey) {
    TempDir dir;
    const fs::path path = dir / "settings.db";
    auto store = SqliteSettingsStore::Open(path, 20);
    store->SetInt("PlayerGoldCount", 1);
    {
        RawDb other(path);
        // Takes the write lock. In WAL mode others can still read, so the store's write fails
        // while the read below works and gives the old value 1.
        other.Exec("BEGIN IMMEDIATE;");
        LogCapture capture;
        store->SetInt("PlayerGoldCount", 2);
        ASSERT_EQ(capture.Count(LogType::Error), 1);
        EXPECT_TRUE(capture.Contains(path.string()));
        EXPECT_TRUE(capture.Contains("PlayerGoldCount"));
        EXPECT_EQ(store->GetInt("PlayerGoldCount"), 1);
        other.Exec("ROLLBACK;");
    }
    // One failed write must not disable the store: once the lock is gone, the next one goes
    // through.
    store->SetInt("PlayerGoldCount", 3);
    EXPECT_EQ(store->GetInt("PlayerGoldCount"), 3);
}

TEST(SqliteSettingsStore, DamagedRowsReadAsTheDefaultWithAnError) {
    TempDir dir;
    const fs::path path = dir / "settings.db";
    // Creates the table with no rows, so that a plain connection can insert values which the
    // store's own setters would not write.
    MakeStoreFile(path, 0);
    {
        RawDb raw(path);
        // The columns are key, type and value, with 1 for int, 2 for float and 3 for string.
        // 1099511627776 is 2^40, too big for a 32-bit int, and 1e300 is far above the largest
        // float, about 3.4e38. Type 9 matches none of the three.
        raw.Exec(
            "INSERT INTO settings VALUES ('IntAsText', 1, 'twelve'), ('HugeInt', 1, 1099511627776),"
            "('FloatAsText', 2, 'x'), ('HugeFloat', 2, 1e300), ('StringAsInt', 3, 5), ('UnknownType', 9, 1);");
    }
    auto store = SqliteSettingsStore::Open(path);
    struct Case {
        const char* key;
        // Each default differs from what is stored, so a value that was cut down or converted
        // would not pass as the default.
        std::function<bool()> readGivesDefault;
    };
    const Case cases[] = {
        {"IntAsText", [&] { return store->GetInt("IntAsText", -1) == -1; }},
        {"HugeInt", [&] { return store->GetInt("HugeInt", -1) == -1; }},
        {"FloatAsText", [&] { return store->GetFloat("FloatAsText", -1.0f) == -1.0f; }},
        {"HugeFloat", [&] { return store->GetFloat("HugeFloat", -1.0f) == -1.0f; }},
        {"StringAsInt", [&] { return store->GetString("StringAsInt", "d") == "d"; }},
        {"UnknownType", [&] { return store->GetInt("UnknownType", -1) == -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LogCapture capture;
        EXPECT_TRUE(c.readGivesDefault());
        // A damaged row affects only its own key: the file still opens, and each bad read logs one
        // error naming the key and the path.
        ASSERT_EQ(capture.Count(LogType::Error), 1);
        EXPECT_TRUE(capture.Contains(c.key));
        EXPECT_TRUE(capture.Contains(path.string()));
    }
}

}  // namespace
