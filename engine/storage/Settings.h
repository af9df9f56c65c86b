#pragma once

#include "engine/storage/SettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The stored settings the game reads and writes, through whichever store is current. Until
// Use or OpenFile is called the current store is an in-memory one, so tests and tools never
// write to the user's files by accident.
class Settings {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static void Save() { Current().Save(); }
    static std::vector<std::string> Keys() { return Current().Keys(); }

    // Makes `store` current and hands back the previous one. A null store means a new
    // in-memory one.
    static std::unique_ptr<SettingsStore> Use(std::unique_ptr<SettingsStore> store);
    // Makes a new, empty in-memory store current.
    static SettingsStore& UseMemory();
    // Opens the file (see SqliteSettingsStore::Open for bad files) and makes it current.
    static SqliteSettingsStore& OpenFile(const std::filesystem::path& path);
    static SettingsStore& Current();

    // $XDG_DATA_HOME/parkour/settings.db, else $HOME/.local/share/parkour/settings.db; empty when
    // neither variable holds an absolute path.
    static std::filesystem::path DefaultPath();
};

}  // namespace engine
