#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The type a stored setting was written with. The numbers are stored on disk: never renumber.
enum class SettingType { Int = 1, Float = 2, String = 3 };

const char* SettingTypeName(SettingType type);

// One stored value; the alternative's index follows SettingType (Int, Float, String).
using SettingValue = std::variant<int, float, std::string>;

SettingType TypeOf(const SettingValue& value);

// The key-value store of stored settings: int, float and string values by key, each kept with
// its type. Reading a key under another type than it was stored with gives the default and one
// warning. Every Set is durable when it returns (for a persistent store); nothing throws.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // A Set replaces the key's value and type, whatever it held before.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // A flush point for callers that expect one; every write is already committed.
    virtual void Save() = 0;
    // Every key, in byte order.
    virtual std::vector<std::string> Keys() = 0;

protected:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = default;
    SettingsStore& operator=(const SettingsStore&) = default;

    // The stored value of a key, or nothing when it is absent (or unreadable, which the
    // backend reports itself).
    virtual std::optional<SettingValue> Read(std::string_view key) = 0;
    virtual void Write(std::string_view key, const SettingValue& value) = 0;

private:
    // The value of the key when it is stored as `wanted`; warns when it has another type.
    std::optional<SettingValue> ReadAs(std::string_view key, SettingType wanted);

    // Reads already reported as finding another type ("key/int"): each is reported once per store.
    std::set<std::string, std::less<>> mismatched_;
};

}  // namespace engine
