/*
 * Holds the one current store in a function-local static and swaps it on request. The static
 * starts as a memory store and Use replaces null with another, so Current can dereference it
 * without a check.
 */
#include "engine/storage/Settings.h"

#include "engine/storage/MemorySettingsStore.h"

#include <cstdlib>

namespace engine {

namespace {

std::unique_ptr<SettingsStore>& Slot() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
    return store;
}

// An environment variable that names an absolute folder; relative values are ignored, as the
// XDG base directory rules require.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::unique_ptr<SettingsStore> Settings::Use(std::unique_ptr<SettingsStore> store) {
    if (!store) store = std::make_unique<MemorySettingsStore>();
    // After the swap `store` holds the previous one, now owned by the caller; if that is dropped,
    // references obtained from Current before dangle.
    std::swap(Slot(), store);
    return store;
}

SettingsStore& Settings::UseMemory() {
    Use(std::make_unique<MemorySettingsStore>());
    return Current();
}

SqliteSettingsStore& Settings::OpenFile(const std::filesystem::path& path) {
    std::unique_ptr<SqliteSettingsStore> store = SqliteSettingsStore::Open(path);
    // Taken before the move, which empties the pointer but leaves the object where it is.
    SqliteSettingsStore& opened = *store;
    Use(std::move(store));
    return opened;
}

SettingsStore& Settings::Current() {
    return *Slot();
}

std::filesystem::path Settings::DefaultPath() {
    std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        // A relative XDG_DATA_HOME counts as unset and falls through to HOME.
        base = AbsoluteFromEnvironment("HOME");
        if (base.empty()) return {};
        base /= ".local/share";
    }
    return base / "parkour" / "settings.db";
}

}  // namespace engine
