/*
 * Turns race results and session summaries into text or JSON. The Format functions and the Json
 * functions build a whole report at once, while ReportWriter streams the same parts: a head before
 * the first race, each race as it ends, and a tail at the finish. For JSON this means writing an
 * object in pieces, so the helpers reproduce the indentation and commas of a single dump. The
 * writer must see Race calls first and then either Finish or Abort, which close the document. Text
 * output passes through ValidUtf8 on its way to the stream.
 */
#include "apps/parkour/RaceReport.h"

#include "engine/resources/Json.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace parkour {

using game::RaceResult;
using game::RunnerOutcome;
using game::RunnerResult;

namespace {

using Json = nlohmann::ordered_json;

// The bonus flag goes before the mode, so a bonus race is never titled by the mode it is run in.
const char* ModeTitle(const RaceResult& race) {
    if (race.bonus) return "bonus race";
    return race.mode == game::GameMode::fixedLap ? "fixed laps" : "battle royale";
}

// The switch has no default, which lets a compiler warn when an enumerator is added. The return
// after it covers values outside the enumeration.
const char* ChoiceName(game::FinishAction action) {
    switch (action) {
        case game::FinishAction::Nothing:
            return "Nothing";
        case game::FinishAction::TryAgain:
            return "TryAgain";
        case game::FinishAction::Exit:
            return "Exit";
        case game::FinishAction::NextLevel:
            return "NextLevel";
        case game::FinishAction::CompleteSeason:
            return "CompleteSeason";
    }
    return "Nothing";
}

const char* SeasonResultName(game::SeasonResult result) {
    switch (result) {
        case game::SeasonResult::Failed:
            return "Failed";
        case game::SeasonResult::LevelCompleted:
            return "LevelCompleted";
        case game::SeasonResult::SeasonCompleted:
            return "SeasonCompleted";
    }
    return "Failed";
}

const char* OutcomeName(RunnerOutcome outcome) {
    switch (outcome) {
        case RunnerOutcome::Finished:
            return "finished";
        case RunnerOutcome::Won:
            return "won";
        case RunnerOutcome::Eliminated:
            return "eliminated";
        case RunnerOutcome::Racing:
            return "racing";
    }
    return "racing";
}

std::string Seconds(float seconds) {
    return fmt::format("{:.2f} s", seconds);
}

// Rounded for the JSON document, so that it reads as the text does.
double Rounded(float value, int digits = 3) {
    const double scale = std::pow(10.0, digits);
    return std::round(static_cast<double>(value) * scale) / scale;
}

// One row of the result list. The name is padded to a width that the caller computed over all
// runners, which lines up the outcomes; the nested braces in the format take that width as an
// argument.
std::string RunnerLine(const RaceResult& race, const RunnerResult& runner, std::size_t nameWidth) {
    std::string outcome;
    switch (runner.outcome) {
        case RunnerOutcome::Finished:
            outcome = "finished in " + Seconds(runner.time);
            break;
        case RunnerOutcome::Won:
            outcome = "last one standing, " + Seconds(runner.time);
            break;
        case RunnerOutcome::Eliminated:
            outcome = fmt::format("eliminated in lap {}", runner.eliminatedInLap);
            break;
        case RunnerOutcome::Racing:
            outcome = fmt::format("still racing, {} of {} laps done", runner.laps, race.lapCount);
            break;
    }
    const std::string name = runner.human ? runner.name + " (you)" : runner.name;
    return fmt::format("  {:>2}. {:<{}}  {}\n", runner.rank, name, nameWidth, outcome);
}

std::string FormatReportHead(const SessionReport& report) {
    // Without a language there is nothing to say about texts, so the head vanishes, blank line
    // included.
    if (report.language.empty()) return {};
    return fmt::format("Texts in {}; the loading screen said \"{}\"\n\n", report.language, report.loadingText);
}

}  // namespace

// The total is only for the heading's "Race 2 of 5". The rest comes from the result, with wording
// that depends on whether the race counted towards progress.
std::string FormatRace(const RaceResult& race, int total) {
    std::string out;
    const int count = static_cast<int>(race.runners.size());
    out += fmt::format("Race {} of {}: map {} \"{}\", {}, {} lap{}, {} runner{}\n", race.number, total, race.mapId,
                       race.mapName, ModeTitle(race), race.lapCount, race.lapCount == 1 ? "" : "s", count,
                       count == 1 ? "" : "s");
    // The 6 is the length of " (you)", which RunnerLine appends to the human's name.
    std::size_t width = 0;
    for (const RunnerResult& runner : race.runners)
        width = std::max(width, runner.name.size() + (runner.human ? 6 : 0));
    for (const RunnerResult& runner : race.runners) out += RunnerLine(race, runner, width);

    out += race.won ? fmt::format("  You won: rank {} of {}.\n", race.rank, count)
                    : fmt::format("  You lost: rank {} of {}.\n", race.rank, count);
    // The plus in the format forces a sign: 5 collected prints as +5, and none as +0.
    out += fmt::format("  Gold: {} ({:+} in this race)\n", race.gold, race.goldCollected);
    if (!race.progressCounted) {
        out += "  Records: a bonus race sets none\n";
    } else {
        // Times of zero or less mean "no record" here, both for the personal best and for the
        // world record.
        std::string best = race.personalBest > 0.0f ? Seconds(race.personalBest) : "none yet";
        if (race.newPersonalBest) best += " (new)";
        std::string world = race.mode == game::GameMode::battleRoyale ? "only for fixed laps"
                            : race.worldRecord > 0.0f                 ? Seconds(race.worldRecord)
                                                                      : "none for this map";
        // A comparison needs both a time of the player's own and a record to hold it against.
        if (race.timed && race.worldRecord > 0.0f) {
            world += fmt::format(", your {} is {:.2f}% behind it", Seconds(race.time), race.percentBehind);
        }
        out += fmt::format("  Records: personal best {}; world record {}\n", best, world);
    }
    if (!race.progressCounted) {
        out += fmt::format("  Season {}, stage {} of {} (a bonus race leaves them)\n", race.season, race.stage,
                           race.stageCount);
    } else if (race.seasonCompleted) {
        // The result already carries the new season, so the completed one is a step back: with
        // season 3 stored, the line reads "Season 2 completed: now season 3".
        out += fmt::format("  Season {} completed: now season {}, stage {} of {}\n", race.season - 1, race.season,
                           race.stage, race.stageCount);
    } else {
        out += fmt::format("  Season {}, stage {} of {}\n", race.season, race.stage, race.stageCount);
    }
    if (!race.hudTexts.empty()) out += fmt::format("  Race screen: {}\n", fmt::join(race.hudTexts, ", "));
    if (race.choice != game::FinishAction::Nothing) out += fmt::format("  Next: {}\n", ChoiceName(race.choice));
    out += "\n";
    return out;
}

namespace {

std::string FormatReportTail(const SessionReport& report) {
    return fmt::format(
        "Progress: season {}, stage {} of {}; gold {}; {} race{} played; completed maps: {}; "
        "computer skill {}\n",
        report.season, report.stage, report.stageCount, report.gold, report.gameCount, report.gameCount == 1 ? "" : "s",
        report.completedMaps.empty() ? std::string("none") : fmt::format("{}", fmt::join(report.completedMaps, ", ")),
        report.computerSkill);
}

// The members of the document before and after "races", in their order.
Json ReportHeadJson(const SessionReport& report) {
    return {{"seed", report.seed}, {"language", report.language}, {"loadingText", report.loadingText}};
}

Json ReportTailJson(const SessionReport& report) {
    Json tail = {{"progress",
                  {{"season", report.season},
                   {"stage", report.stage},
                   {"stageCount", report.stageCount},
                   {"gold", report.gold},
                   {"racesPlayed", report.gameCount},
                   {"completedMaps", report.completedMaps},
                   {"computerSkill", report.computerSkill}}},
                 {"taps", report.taps},
                 {"interstitials", report.interstitials}};
    // Present only for a failed session, so readers can take the member's existence as the sign of
    // failure.
    if (report.exitCode != 0) tail["error"] = report.error;
    return tail;
}

// `text` with `depth` levels of indentation (two spaces each) after every line break: a value
// dumped on its own, as it stands nested in a document.
std::string Nested(std::string text, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // The search resumes behind the line break just handled, and the inserted spaces contain none,
    // so the loop ends. Line breaks inside JSON strings are escaped, so only the layout is shifted
    // and no value changes.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        text.insert(at + 1, indent);
    }
    return text;
}

// The members of an object at the document's top level, as a dump with indent 2 writes them,
// without the braces and without a comma after the last.
std::string Members(const Json& object) {
    std::string out;
    for (auto item = object.begin(); item != object.end(); ++item) {
        if (item != object.begin()) out += ",\n";
        // The key goes through the dump as well, which quotes and escapes it. Values start on the
        // key's line, so only their later lines need the extra level.
        out += "  " + engine::DumpJson(Json(item.key())) + ": " + Nested(engine::DumpJson(item.value(), 2), 1);
    }
    return out;
}

}  // namespace

std::string FormatReport(const SessionReport& report) {
    std::string out = FormatReportHead(report);
    // The total is the number of the last race, raised to the current one should that be larger.
    // Calling back() is valid because the loop body runs only when there are races.
    for (const RaceResult& race : report.races)
        out += FormatRace(race, std::max(report.races.back().number, race.number));
    return out + FormatReportTail(report);
}

// Values that do not apply are written as null instead of being left out, so each race has the
// same members whatever its mode or outcome.
nlohmann::ordered_json RaceJson(const RaceResult& race) {
    Json runners = Json::array();
    for (const RunnerResult& runner : race.runners) {
        Json row = {{"rank", runner.rank},
                    {"id", runner.id},
                    {"name", runner.name},
                    {"human", runner.human},
                    {"outcome", OutcomeName(runner.outcome)},
                    {"laps", runner.laps},
                    {"time", nullptr},
                    {"eliminatedInLap", nullptr}};
        // A time exists only for runners who finished or were the last one standing; for others it
        // stays null.
        if (runner.outcome == RunnerOutcome::Finished || runner.outcome == RunnerOutcome::Won) {
            row["time"] = Rounded(runner.time);
        }
        if (runner.outcome == RunnerOutcome::Eliminated) row["eliminatedInLap"] = runner.eliminatedInLap;
        runners.push_back(std::move(row));
    }
    // Both branches of each conditional are wrapped in Json because a number and a null have no
    // common type.
    Json records = {{"counted", race.progressCounted},
                    {"time", race.timed ? Json(Rounded(race.time)) : Json(nullptr)},
                    {"personalBest", race.personalBest > 0.0f ? Json(Rounded(race.personalBest)) : Json(nullptr)},
                    {"newPersonalBest", race.newPersonalBest},
                    {"worldRecord", race.worldRecord > 0.0f ? Json(Rounded(race.worldRecord)) : Json(nullptr)},
                    {"percentBehind",
                     race.timed && race.worldRecord > 0.0f ? Json(Rounded(race.percentBehind, 2)) : Json(nullptr)}};
    return {{"race", race.number},
            {"map", {{"id", race.mapId}, {"name", race.mapName}}},
            {"mode", race.bonus ? "bonus" : game::GameModeName(race.mode)},
            {"laps", race.lapCount},
            {"runners", std::move(runners)},
            {"player", {{"rank", race.rank}, {"won", race.won}}},
            {"gold", {{"total", race.gold}, {"collected", race.goldCollected}}},
            {"records", std::move(records)},
            {"season",
             {{"season", race.season},
              {"stage", race.stage},
              {"stageCount", race.stageCount},
              {"result", race.progressCounted ? Json(SeasonResultName(race.seasonResult)) : Json(nullptr)},
              {"completed", race.seasonCompleted}}},
            {"hudTexts", race.hudTexts},
            {"choice", ChoiceName(race.choice)},
            {"seconds", Rounded(static_cast<float>(race.seconds))}};
}

// Adds head, races and tail in the order in which ReportWriter streams them. Keep the two in step,
// or a session's document would differ depending on whether a race was written before the end.
nlohmann::ordered_json ReportJson(const SessionReport& report) {
    Json document = ReportHeadJson(report);
    document["races"] = Json::array();
    for (const RaceResult& race : report.races) document["races"].push_back(RaceJson(race));
    const Json tail = ReportTailJson(report);
    for (auto item = tail.begin(); item != tail.end(); ++item) document[item.key()] = item.value();
    return document;
}

// The number of races is the planned total for the text headings; JSON output does not use it.
ReportWriter::ReportWriter(std::ostream& out, bool json, int races) : out_(out), json_(json), races_(races) {}

// Appends one finished race. In JSON the first call opens the object and the array and later calls
// begin with a comma, so after each call the document lacks only its closing part.
void ReportWriter::Race(const SessionReport& summary, const RaceResult& race) {
    if (json_) {
        if (!started_) out_ << "{\n" << Members(ReportHeadJson(summary)) << ",\n  \"races\": [\n    ";
        if (started_) out_ << ",\n    ";
        // Two levels of nesting: array elements sit four spaces deep. The first line gets its
        // spaces from the text written before it, since Nested indents only what follows a line
        // break.
        out_ << Nested(engine::DumpJson(RaceJson(race), 2), 2);
    } else {
        if (!started_) out_ << ValidUtf8(FormatReportHead(summary));
        out_ << ValidUtf8(FormatRace(race, races_));
    }
    started_ = true;
    // Makes each race visible to a reader of the stream as soon as it ends.
    out_.flush();
}

// With no race written, the whole document is produced in one go, with an empty array unless the
// report carries races. Otherwise the array is closed and the tail's members follow it.
void ReportWriter::Finish(const SessionReport& report) {
    if (json_) {
        if (!started_) {
            out_ << engine::DumpJson(ReportJson(report), 2) << "\n";
        } else {
            out_ << "\n  ],\n" << Members(ReportTailJson(report)) << "\n}\n";
        }
    } else {
        if (!started_) out_ << ValidUtf8(FormatReportHead(report));
        out_ << ValidUtf8(FormatReportTail(report));
    }
    started_ = true;
    out_.flush();
}

// The alternative to Finish after a failure. Before the first race it writes nothing, which leaves
// the output free for the caller's own error document. In JSON the error member takes the place of
// the tail; in text mode the caller's message has to do.
void ReportWriter::Abort(const std::string& error) {
    if (!started_) return;
    if (json_) out_ << "\n  ],\n" << Members(Json{{"error", error}}) << "\n}\n";
    out_.flush();
}

// Copies well-formed sequences and replaces each offending byte. Decoding by hand lets it refuse
// overlong forms, surrogates and values above U+10FFFF as well as stray bytes.
std::string ValidUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Stays zero for bytes that cannot begin a sequence: continuation bytes, 0xC0 and 0xC1,
        // which could only start overlong forms, and anything above 0xF4.
        std::size_t length = 0;
        unsigned lowest = 0;  // the smallest code point of that length (no overlong forms)
        if (byte < 0x80) {
            length = 1;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2, lowest = 0x80;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3, lowest = 0x800;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4, lowest = 0x10000;
        }
        // Also refuses a sequence cut off by the end of the text, which keeps the loop below from
        // reading past it.
        bool valid = length > 0 && i + length <= text.size();
        // Strips the length marker from the first byte: the mask is 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        unsigned code = length <= 1 ? byte : byte & (0x3Fu >> (length - 1));
        // Each continuation byte adds six bits. For E2 82 AC the code goes from 0x2 to 0x82 and
        // then to 0x20AC, the euro sign.
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // E0 80 80 has the right shape but decodes to 0, below the 0x800 that three bytes require,
        // so it is refused. ED A0 80 fails as the surrogate 0xD800.
        valid = valid && code >= lowest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            // Moves on by one byte, not by the expected length, so a valid character right after a
            // broken start is kept. A text ending in E2 82 gives two replacements, one for each
            // byte.
            ++i;
        }
    }
    return out;
}

}  // namespace parkour
