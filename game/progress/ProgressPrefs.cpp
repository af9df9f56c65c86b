#include "game/progress/ProgressPrefs.h"

#include "engine/core/Debug.h"
#include "engine/storage/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace game {

namespace {

constexpr const char* kCompletedKey = "CompletedMapIDs";
constexpr const char* kMigrationKey = "OldUserCompletedMapIDsOperationFinished";
constexpr const char* kGameCountKey = "GameCount";

// A decimal integer filling the whole part, or nothing.
bool ParseWhole(std::string_view part, int& out) {
    if (part.empty()) return false;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, out);
    return error == std::errc() && stop == end;
}

}  // namespace

std::string ProgressPrefs::GetCompletedMapIDsText() {
    return engine::Settings::GetString(kCompletedKey, "");
}

void ProgressPrefs::SetCompletedMapIDsText(const std::string& text) {
    engine::Settings::SetString(kCompletedKey, text);
}

std::vector<int> ProgressPrefs::GetCompletedMapIDs() {
    const std::string text = GetCompletedMapIDsText();
    std::vector<int> indices;
    bool reported = false;
    std::string_view rest = text;
    for (bool first = true;; first = false) {
        const auto cut = rest.find('_');
        const std::string_view part = rest.substr(0, cut);
        int value = 0;
        if (ParseWhole(part, value)) {
            indices.push_back(value);
        } else if (!(first && part.empty()) && !reported) {
            // Stored data is outside input: skip what is not a map index, say so once, keep the text.
            engine::Debug::LogWarningf("stored \"{}\" has a part that is not a map index: \"{}\" (skipped)",
                                       kCompletedKey, part);
            reported = true;
        }
        if (cut == std::string_view::npos) break;
        rest = rest.substr(cut + 1);
    }
    return indices;
}

bool ProgressPrefs::IsOldUserMigrationDone() {
    return engine::Settings::GetInt(kMigrationKey, 0) == 1;
}

void ProgressPrefs::SetOldUserMigrationDone(int done) {
    engine::Settings::SetInt(kMigrationKey, done);
}

int ProgressPrefs::GetGameCount() {
    return engine::Settings::GetInt(kGameCountKey, 0);
}

void ProgressPrefs::SetGameCount(int count) {
    engine::Settings::SetInt(kGameCountKey, count);
}

void ProgressPrefs::AddCompletedMapIDsToPrefs(int mapIndex) {
    engine::Settings::SetInt("LastCompletedMapID", mapIndex);
    const std::vector<int> completed = GetCompletedMapIDs();
    if (std::find(completed.begin(), completed.end(), mapIndex) != completed.end()) return;
    SetCompletedMapIDsText(GetCompletedMapIDsText() + fmt::format("_{}", mapIndex));
}

}  // namespace game
