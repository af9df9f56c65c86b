// The behaviour every settings store shares, run on the in-memory and the SQLite backend.
#include "engine/core/Debug.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace engine;
using engine::testing::TempDir;

namespace {

// Wraps the constructor in a Make method so that the shared tests can build either store in the
// same way.
struct MemoryBackend {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};

// The backend owns the folder, so the file stays in place as long as the fixture does, and each
// test gets a new one.
struct SqliteBackend {
    TempDir dir;
    std::unique_ptr<SettingsStore> Make() { return SqliteSettingsStore::Open(dir / "settings.db"); }
};

template <class Backend>
class SettingsStoreContract : public ::testing::Test {
protected:
    // Must be declared before store: members are initialised in this order and Make needs the
    // backend. Destruction runs in reverse, so the store closes its file before the folder goes.
    Backend backend;
    std::unique_ptr<SettingsStore> store = backend.Make();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Each TYPED_TEST below runs once per type in the list, with a new fixture each time. Another
// backend needs only a type with a Make method and a place in the list.
TYPED_TEST_SUITE(SettingsStoreContract, Backends);

TYPED_TEST(SettingsStoreContract, StoresEachTypeAndGivesTheDefaultWhenAbsent) {
    // The base class depends on the template parameter, so its members are reached through this.
    SettingsStore& store = *this->store;
    // Reading an absent key is ordinary and must log nothing, unlike reading a key with the wrong
    // type.
    LogCapture capture;
    EXPECT_EQ(store.GetInt("PlayerGoldCount"), 0);
    EXPECT_EQ(store.GetInt("PlayerGoldCount", 150), 150);
    EXPECT_EQ(store.GetFloat("MusicVolume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("MyRecords", "none"), "none");
    EXPECT_FALSE(store.HasKey("PlayerGoldCount"));

    store.SetInt("PlayerGoldCount", 1250);
    store.SetFloat("MusicVolume", 0.75f);
    store.SetString("CompletedMapIDs", "1,2,5");
    store.Save();
    EXPECT_EQ(store.GetInt("PlayerGoldCount", 150), 1250);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.75f);
    EXPECT_EQ(store.GetString("CompletedMapIDs"), "1,2,5");

    store.SetInt("PlayerGoldCount", -3);
    EXPECT_EQ(store.GetInt("PlayerGoldCount"), -3);
    // The full int range must come back unchanged, including both ends.
    for (int extreme : {INT_MIN, INT_MAX}) {
        store.SetInt("Extreme", extreme);
        EXPECT_EQ(store.GetInt("Extreme"), extreme);
    }
    EXPECT_TRUE(capture.entries().empty());
}

TYPED_TEST(SettingsStoreContract, WrongTypeReadGivesTheDefaultAndOneError) {
    SettingsStore& store = *this->store;
    store.SetInt("AnInt", 7);
    store.SetFloat("AFloat", 2.5f);
    // Text that looks like a number still isn't converted: GetInt must give the default -1 and not
    // 12.
    store.SetString("AString", "12");

    // The two type names are the words expected in the log message. The function reads with a
    // default that differs from the stored value, so getting the default back proves that the
    // value was refused.
    struct Case {
        const char* key;
        const char* stored;
        const char* read;
        std::function<bool(SettingsStore&)> readGivesDefault;
    };
    const Case cases[] = {
        {"AnInt", "int", "float", [](SettingsStore& s) { return s.GetFloat("AnInt", -1.0f) == -1.0f; }},
        {"AnInt", "int", "string", [](SettingsStore& s) { return s.GetString("AnInt", "d") == "d"; }},
        {"AFloat", "float", "int", [](SettingsStore& s) { return s.GetInt("AFloat", -1) == -1; }},
        {"AFloat", "float", "string", [](SettingsStore& s) { return s.GetString("AFloat", "d") == "d"; }},
        {"AString", "string", "int", [](SettingsStore& s) { return s.GetInt("AString", -1) == -1; }},
        {"AString", "string", "float", [](SettingsStore& s) { return s.GetFloat("AString", -1.0f) == -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " read as " + c.read);
        // A new capture per case starts the count from zero. AnInt appears twice, read as float
        // and as string, and each of these pairs gets its own report.
        LogCapture capture;
        EXPECT_TRUE(c.readGivesDefault(store));
        // An ASSERT, because the next line indexes the first entry and would be out of range on an
        // empty list.
        ASSERT_EQ(capture.entries().size(), 1u);
        const LogEntry& warning = capture.entries()[0];
        EXPECT_EQ(warning.type, LogType::Error) << "bad stored data is seen even with the log quiet";
        EXPECT_NE(warning.message.find(c.key), std::string::npos) << warning.message;
        EXPECT_NE(warning.message.find(std::string("stored as ") + c.stored), std::string::npos) << warning.message;
        EXPECT_NE(warning.message.find(std::string("read as ") + c.read), std::string::npos) << warning.message;
        capture.Clear();
        EXPECT_TRUE(c.readGivesDefault(store));
        EXPECT_TRUE(capture.entries().empty()) << "the same read is reported once";
    }
    // A wrong-type read changes nothing.
    EXPECT_EQ(store.GetInt("AnInt"), 7);
    EXPECT_EQ(store.GetString("AString"), "12");
}

// A key holds a single value whatever its type, so setting it with another type replaces the old
// entry and adds none.
TYPED_TEST(SettingsStoreContract, SetReplacesTheValueAndItsType) {
    SettingsStore& store = *this->store;
    store.SetString("Slot", "text");
    store.SetInt("Slot", 4);
    EXPECT_EQ(store.GetInt("Slot"), 4);
    store.SetFloat("Slot", 1.5f);
    EXPECT_EQ(store.GetFloat("Slot"), 1.5f);
    LogCapture capture;
    // The slot now holds a float, so the int that was there earlier must not come back.
    EXPECT_EQ(store.GetInt("Slot", 9), 9);
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"Slot"});
}

TYPED_TEST(SettingsStoreContract, DeletesKeysAndListsThemInByteOrder) {
    SettingsStore& store = *this->store;
    store.SetInt("b", 1);
    store.SetString("a", "x");
    store.SetFloat("B", 2.0f);
    store.SetInt("ab", 3);
    // Upper case sorts first because 'B' is 0x42 and 'a' is 0x61, and "a" comes before the longer
    // "ab". A locale-aware order would differ.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "a", "ab", "b"}));

    store.DeleteKey("a");
    // Deleting a key that isn't there does nothing.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "gone"), "gone");
    EXPECT_TRUE(store.HasKey("ab"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "ab", "b"}));

    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("b"));
    // The store must stay usable after everything has been deleted.
    store.SetInt("b", 5);
    EXPECT_EQ(store.GetInt("b"), 5);
}

TYPED_TEST(SettingsStoreContract, KeysAndStringsKeepEveryByte) {
    SettingsStore& store = *this->store;
    // The text with a nul byte is given its length, 8, since a plain literal would end at the nul.
    // The others cover the empty string, quotes, SQL syntax, invalid UTF-8 and a long value.
    const std::string texts[] = {
        "",
        "it's",
        "\"quoted\"",
        "'); DROP TABLE settings; --",
        "line\nbreak\ttab\r\n",
        "Grüße, ключ, 鍵, 🏃",
        std::string("nul\0byte", 8),
        "\xff\xfe not utf-8 \xc3",
        std::string(100000, 'x'),
    };
    LogCapture capture;
    for (const std::string& text : texts) {
        store.SetString(text, text);
        // The second key differs from its value, so a store that mixed up the two couldn't pass.
        store.SetString("value:" + text, text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_TRUE(store.HasKey(text));
        EXPECT_EQ(store.GetString(text, "default"), text);
        EXPECT_EQ(store.GetString("value:" + text, "default"), text);
    }
    // A key cut short at its nul byte would turn up under this name.
    EXPECT_FALSE(store.HasKey("nul"));
    // Nine texts under two keys each make 18; fewer would mean that two keys had been merged.
    EXPECT_EQ(store.Keys().size(), 2 * std::size(texts));
    store.DeleteKey(std::string("nul\0byte", 8));
    EXPECT_FALSE(store.HasKey(std::string("nul\0byte", 8)));
    // The empty string is a key like any other, and deleting another key leaves it alone.
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_TRUE(capture.entries().empty());
}

TYPED_TEST(SettingsStoreContract, FloatsRoundTripBitExact) {
    SettingsStore& store = *this->store;
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            -123456.789f,
                            FLT_EPSILON,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            -FLT_MAX,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        store.SetFloat("f", value);
        // Bits are compared because == treats 0.0 and -0.0 as equal. The default 42 isn't among
        // the values, so a failed read can't pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f", 42.0f)), std::bit_cast<std::uint32_t>(value))
            << value;
    }
    // Checked apart from the others, by isnan, since its exact bits aren't required. SQLite turns
    // a NaN bound as a double into NULL, so simply binding it would lose the value.
    store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.GetFloat("f", 42.0f)));
    EXPECT_TRUE(store.HasKey("f"));
}

}  // namespace
