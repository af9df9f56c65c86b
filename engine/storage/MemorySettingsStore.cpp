/*
 * Holds settings in an ordered map, so keys are listed in sorted order and nothing outlives the
 * object.
 */
#include "engine/storage/MemorySettingsStore.h"

namespace engine {

// The map's transparent comparison lets a string_view be looked up without making a std::string.
bool MemorySettingsStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() {
    values_.clear();
}

std::vector<std::string> MemorySettingsStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

std::optional<SettingValue> MemorySettingsStore::Read(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::Write(std::string_view key, const SettingValue& value) {
    auto it = values_.find(key);
    // The key is copied into a string just for a new entry; an existing value is replaced even if
    // its type differs.
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

}  // namespace engine
