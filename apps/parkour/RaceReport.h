#pragma once

#include "game/boot/RaceSession.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <string>
#include <string_view>

namespace parkour {

using game::RaceResult;
using game::SessionReport;

// What a player would have seen, as text: per race the map, mode and laps, every runner's rank
// with its finish time or elimination lap, gold, the records and the season's progress.
std::string FormatReport(const SessionReport& report);
// One race of it; `total` is the number of races in the run.
std::string FormatRace(const RaceResult& race, int total);

// The same results as a JSON document.
nlohmann::ordered_json ReportJson(const SessionReport& report);
// One race of it, as it stands in the document's "races".
nlohmann::ordered_json RaceJson(const RaceResult& race);

// Writes the report race by race as each race ends, so that a run of any length holds none of
// the races it has written. The JSON is the bytes ReportJson gives dumped with indent 2 (and a
// line break); the text is FormatReport's, as valid UTF-8.
class ReportWriter {
public:
    ReportWriter(std::ostream& out, bool json, int races);

    // `summary` gives the document's head (seed, language, loading text) at the first race.
    void Race(const SessionReport& summary, const RaceResult& race);
    // The rest: progress, counts and the error; the whole document when no race was written.
    void Finish(const SessionReport& report);
    // Closes a JSON document cut short, with `error` in place of the summary; nothing before the
    // first race (the caller writes the whole error document then).
    void Abort(const std::string& error);
    bool started() const { return started_; }

private:
    std::ostream& out_;
    bool json_;
    int races_;
    bool started_ = false;
};

// `text` with every byte that does not start or continue a valid UTF-8 sequence replaced by U+FFFD,
// so that whatever a data file or a path holds prints as text.
std::string ValidUtf8(std::string_view text);

}  // namespace parkour
