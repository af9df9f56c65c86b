/*
 * Reads and writes the player's map progress through the engine's settings store, keeping no copy
 * of its own. The completed maps are one text: reading splits it into indices and filters them,
 * writing appends to it. Filtering touches only the returned vector, so parts that are refused
 * stay in the stored text.
 */
#include "game/progress/ProgressPrefs.h"

#include "engine/core/Debug.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceServices.h"
#include "game/progress/StoredValues.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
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
    // from_chars accepts a minus sign but no plus sign or leading space. It stops at the first
    // foreign character, so "12a" yields 12 with `stop` short of `end` and is refused; a number
    // too large for int comes back as an error.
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
    // Map indices run from 0 to the level count (unknown without a race flow: no upper bound).
    const RaceFlowApi* flow = RaceFlowApi::Instance();
    const int count = flow ? flow->LevelCount() : std::numeric_limits<int>::max();
    std::vector<int> indices;
    std::vector<std::string> skipped;
    std::string_view rest = text;
    // "_0_1" splits into "", "0" and "1". Only an empty part in first place passes silently:
    // "_0__1" gets a warning for its middle part, while an empty text is one empty first part and
    // gives an empty list without a warning.
    for (bool first = true;; first = false) {
        const auto cut = rest.find('_');
        const std::string_view part = rest.substr(0, cut);
        int value = 0;
        if (ParseWhole(part, value) && value >= 0 && value < count) {
            indices.push_back(value);
        } else if (!(first && part.empty())) {
            skipped.emplace_back(part);
        }
        // The last part has no "_" after it, so the loop can end only once that part has been
        // handled.
        if (cut == std::string_view::npos) break;
        rest = rest.substr(cut + 1);
    }
    if (!skipped.empty()) {
        // Stored data is outside input: skip what is not a map of the game, say so once, keep the text.
        StoredValues::Warn(
            kCompletedKey, text,
            fmt::format("has parts that are no map index{}: \"{}\" (skipped)",
                        flow ? fmt::format(" (0 to {})", count - 1) : std::string(), fmt::join(skipped, "\", \"")));
    }
    return indices;
}

bool ProgressPrefs::IsOldUserMigrationDone() {
    // Only the value 1 counts as done; a missing key reads as 0.
    return engine::Settings::GetInt(kMigrationKey, 0) == 1;
}

void ProgressPrefs::SetOldUserMigrationDone(int done) {
    engine::Settings::SetInt(kMigrationKey, done);
}

int ProgressPrefs::GetGameCount() {
    return StoredValues::AtLeast(kGameCountKey, engine::Settings::GetInt(kGameCountKey, 0), 0);
}

void ProgressPrefs::SetGameCount(int count) {
    engine::Settings::SetInt(kGameCountKey, count);
}

void ProgressPrefs::AddCompletedMapIDsToPrefs(int mapIndex) {
    engine::Settings::SetInt("LastCompletedMapID", mapIndex);
    const std::vector<int> completed = GetCompletedMapIDs();
    if (std::find(completed.begin(), completed.end(), mapIndex) != completed.end()) return;
    // Extends the raw text instead of rebuilding it from the parsed indices, so skipped parts
    // survive: "_0_x" with map 2 becomes "_0_x_2".
    SetCompletedMapIDsText(GetCompletedMapIDsText() + fmt::format("_{}", mapIndex));
}

}  // namespace game
