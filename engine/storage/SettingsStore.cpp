/*
 * Gives typed access to settings on top of the Read and Write that a concrete store supplies. The
 * getters go through ReadAs, which hands back a value of the wanted type or none, so their
 * std::get matches. Nothing is converted: an int read as a float gives the default.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Debug.h"

namespace engine {

const char* SettingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
    }
    return "unknown";
}

SettingType TypeOf(const SettingValue& value) {
    // The variant's order int, float, string must match SettingType numbered from 1: index 0
    // becomes 1, Int.
    return static_cast<SettingType>(static_cast<int>(value.index()) + 1);
}

std::optional<SettingValue> SettingsStore::ReadAs(std::string_view key, SettingType wanted) {
    std::optional<SettingValue> value = Read(key);
    if (!value) return std::nullopt;
    const SettingType stored = TypeOf(*value);
    if (stored != wanted) {
        // A mismatch is logged the first time for each key and wanted type: "coins" read as float
        // adds "coins/float", and later reads find it there and return quietly.
        if (!mismatched_.emplace(std::string(key) + '/' + SettingTypeName(wanted)).second) return std::nullopt;
        // Bad stored data: reported even while the log is quiet.
        Debug::LogErrorf("Settings: key \"{}\" is stored as {} but was read as {}; using the default", key,
                         SettingTypeName(stored), SettingTypeName(wanted));
        return std::nullopt;
    }
    return value;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    std::optional<SettingValue> value = ReadAs(key, SettingType::Int);
    return value ? std::get<int>(*value) : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    std::optional<SettingValue> value = ReadAs(key, SettingType::Float);
    return value ? std::get<float>(*value) : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<SettingValue> value = ReadAs(key, SettingType::String);
    return value ? std::get<std::string>(std::move(*value)) : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key, SettingValue(std::in_place_index<0>, value));
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, SettingValue(std::in_place_index<1>, value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    // The alternative is chosen by position and the string built in place, since a string_view
    // does not convert to std::string implicitly.
    Write(key, SettingValue(std::in_place_index<2>, value));
}

}  // namespace engine
