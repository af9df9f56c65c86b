#pragma once

#include "game/boot/RaceSession.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace parkour {

using game::SessionReport;

// What a player would have seen, as text: per race the map, mode and laps, every runner's rank
// with its finish time or elimination lap, gold, the records and the season's progress.
std::string FormatReport(const SessionReport& report);

// The same results as a JSON document.
nlohmann::ordered_json ReportJson(const SessionReport& report);
// `text` with every byte that does not start or continue a valid UTF-8 sequence replaced by U+FFFD,
// so that whatever a data file or a path holds prints as text.
std::string ValidUtf8(std::string_view text);

}  // namespace parkour
