#include "game/progress/StoredValues.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <set>
#include <string>
#include <utility>

namespace game {

namespace {

std::set<std::pair<std::string, std::string>>& Reported() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}

}  // namespace

void StoredValues::Warn(std::string_view key, std::string_view value, std::string_view what) {
    if (!Reported().emplace(std::string(key), std::string(value)).second) return;
    // Bad outside data is reported even while the game keeps its log quiet, as an error is.
    engine::Debug::LogErrorf("stored \"{}\" {}", key, what);
}

int StoredValues::AtLeast(std::string_view key, int value, int minimum) {
    if (value >= minimum) return value;
    Warn(key, std::to_string(value),
         fmt::format("is {}, below its least value {}; {} is used", value, minimum, minimum));
    return minimum;
}

void StoredValues::ResetWarnings() {
    Reported().clear();
}

}  // namespace game
