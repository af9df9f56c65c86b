#pragma once

#include "engine/storage/SettingsStore.h"

#include <functional>
#include <map>

namespace engine {

// Settings kept in memory only: for tests, tools, and the fallback when no file can be used.
class MemorySettingsStore : public SettingsStore {
public:
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    std::vector<std::string> Keys() override;

protected:
    std::optional<SettingValue> Read(std::string_view key) override;
    void Write(std::string_view key, const SettingValue& value) override;

private:
    std::map<std::string, SettingValue, std::less<>> values_;
};

}  // namespace engine
