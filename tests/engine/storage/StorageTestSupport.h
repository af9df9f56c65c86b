/*
 * Gives tests a scratch folder, raw reading and writing of files, and a way to swap the current
 * settings store. The folder and the swapped store are tied to scope, so cleanup also runs when a
 * failed assertion leaves the test early. Files are read and written in binary mode, which keeps
 * line ends unchanged.
 */
#pragma once

#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace engine::testing {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "parkour-storage-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // buffer.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // With ec given, a failed removal is reported there instead of throwing from a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Makes a store current for one test and puts the previous one back afterwards.
class ScopedSettingsStore {
public:
    // Use returns the store it replaces, which is held here until the destructor.
    explicit ScopedSettingsStore(std::unique_ptr<SettingsStore> store) : previous_(Settings::Use(std::move(store))) {}
    ~ScopedSettingsStore() { Settings::Use(std::move(previous_)); }
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

private:
    std::unique_ptr<SettingsStore> previous_;
};

}  // namespace engine::testing
