/*
 * Checks the static Settings calls, which forward to one current store shared by the whole
 * process. Because that store is global, a test that replaces it holds a ScopedSettingsStore,
 * which puts the previous one back when its scope ends. The last test checks how the default path
 * is chosen from environment variables, which are also global and are restored by a guard of their
 * own.
 */
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace engine;
using engine::testing::ScopedSettingsStore;
using engine::testing::TempDir;

namespace {

TEST(Settings, StartsInMemoryAndDelegatesToTheCurrentStore) {
    // This holds only while every test that ran earlier in the process has put the starting store
    // back.
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings::Current()), nullptr);

    auto owned = std::make_unique<MemorySettingsStore>();
    // Taken before the move. Moving the unique_ptr hands over ownership but leaves the object
    // where it is, so the reference stays good while the guard holds the store.
    MemorySettingsStore& store = *owned;
    ScopedSettingsStore scoped(std::move(owned));
    Settings::SetInt("PlayerGoldCount", 40);
    Settings::SetFloat("MusicVolume", 0.25f);
    Settings::SetString("CompletedMapIDs", "3");
    Settings::Save();
    // Read from the store itself, which shows that the facade wrote to this object.
    EXPECT_EQ(store.GetInt("PlayerGoldCount"), 40);
    EXPECT_EQ(Settings::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(Settings::GetString("CompletedMapIDs"), "3");
    EXPECT_EQ(Settings::GetInt("Absent", 8), 8);
    EXPECT_EQ(Settings::Keys(), (std::vector<std::string>{"CompletedMapIDs", "MusicVolume", "PlayerGoldCount"}));
    Settings::DeleteKey("MusicVolume");
    EXPECT_FALSE(Settings::HasKey("MusicVolume"));
    Settings::DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
}

TEST(Settings, OpenFileMakesTheFileCurrentAndTheGuardRestoresThePrevious) {
    TempDir dir;
    const std::filesystem::path path = dir / "data" / "parkour" / "settings.db";
    SettingsStore& before = Settings::Current();
    {
        ScopedSettingsStore scoped(nullptr);  // a null store means a fresh in-memory one
        EXPECT_NE(&Settings::Current(), &before);
        EXPECT_TRUE(Settings::Keys().empty());

        // The folders data and parkour don't exist yet; opening the file creates them.
        SqliteSettingsStore& file = Settings::OpenFile(path);
        EXPECT_EQ(&Settings::Current(), &file);
        EXPECT_TRUE(file.persistent());
        Settings::SetString("MyRecords", "1:61.37");

        // The memory store doesn't see the file's keys. Opening the same path again must bring the
        // record back from disk.
        Settings::UseMemory();
        EXPECT_FALSE(Settings::HasKey("MyRecords"));
        Settings::OpenFile(path);
        EXPECT_EQ(Settings::GetString("MyRecords"), "1:61.37");
    }
    EXPECT_EQ(&Settings::Current(), &before);
    EXPECT_FALSE(Settings::HasKey("MyRecords"));
}

// Sets or clears environment variables for one test.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        // Undone newest first, so a name set twice ends at its oldest value: with a, then Set to b
        // and c, the saved list is a, b and the restore applies b, then a.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied at once because the pointer from getenv may not survive the next
        // setenv. An empty optional marks a variable that was unset, which differs from one set to
        // an empty string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Settings, DefaultPathFollowsTheDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // An absolute data home wins. When it is unset, empty or relative, the path is built under
    // HOME, and without an absolute HOME the result is empty.
    const Case cases[] = {
        {"/data/home", "/home/runner", "/data/home/parkour/settings.db"},
        {std::nullopt, "/home/runner", "/home/runner/.local/share/parkour/settings.db"},
        {"", "/home/runner", "/home/runner/.local/share/parkour/settings.db"},
        {"relative/data", "/home/runner", "/home/runner/.local/share/parkour/settings.db"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "relative-home", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
        // Lives for one pass, so each case's changes are undone before the next. Both variables
        // are set or cleared every time, so the machine's own values can't leak in.
        ScopedEnvironment environment;
        environment.Set("XDG_DATA_HOME", c.dataHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(Settings::DefaultPath().string(), c.expected);
    }
}

}  // namespace
