/*
 * Registers a subcommand whose options land in a RecordsFlags, then turns those flags into the
 * options for game::ListWorldRecords. The rows that come back are shaped by ListJson or ListText,
 * one of which goes to the out stream, while problems and warnings go to err so that piped output
 * stays parseable. The flags object given at registration has to outlive parsing, because CLI11
 * writes into its fields by reference.
 */
#include "apps/parkour/RecordsCommand.h"

#include "apps/parkour/RaceReport.h"
#include "engine/core/SystemLanguage.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/boot/WorldRecordList.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>

namespace parkour {

namespace {

// Seconds as JSON gives them: to the hundredth the screen shows.
double Hundredths(float seconds) {
    // Widened to double before scaling: 12.34f is really about 12.34000015, which becomes
    // 1234.000015, rounds to 1234 and comes out as 12.34.
    return std::round(static_cast<double>(seconds) * 100.0) / 100.0;
}

// Names and percentages pass through ValidUtf8 because a JSON string has to be valid UTF-8.
nlohmann::ordered_json ListJson(const game::RecordList& list) {
    nlohmann::ordered_json maps = nlohmann::ordered_json::array();
    for (const game::RecordListRow& row : list.rows) {
        nlohmann::ordered_json entry;
        entry["map"] = row.mapId;
        entry["name"] = ValidUtf8(row.title);
        // A map without a best time keeps its key with the value null, so each entry has the same
        // five keys.
        entry["best"] = row.bestSeconds ? nlohmann::ordered_json(Hundredths(*row.bestSeconds)) : nullptr;
        entry["worldRecord"] = Hundredths(row.worldRecordSeconds);
        entry["percentage"] = ValidUtf8(row.percentageText);
        maps.push_back(std::move(entry));
    }
    return nlohmann::ordered_json{{"maps", std::move(maps)}};
}

std::string ListText(const game::RecordList& list) {
    std::string text = fmt::format("world records, {} map{}\n", list.rows.size(), list.rows.size() == 1 ? "" : "s");
    // The header and the rows share these widths and have to change together. They are minimums: a
    // longer title pushes its row to the right rather than being cut.
    text += fmt::format("  {:<8} {:>8} {:>13} {:>10}\n", "map", "best", "world record", "behind");
    for (const game::RecordListRow& row : list.rows) {
        text += fmt::format("  {:<8} {:>8} {:>13} {:>10}\n", ValidUtf8(row.title), ValidUtf8(row.bestText),
                            ValidUtf8(row.worldRecordText), ValidUtf8(row.percentageText));
    }
    return text;
}

}  // namespace

CLI::App* AddRecordsCommand(CLI::App& app, RecordsFlags& flags) {
    CLI::App* records =
        app.add_subcommand("records", "Print the world-record screen's list: your best time and the record per map");
    records->add_option("--settings", flags.settings,
                        "Settings store file (default: $XDG_DATA_HOME/parkour/settings.db or "
                        "~/.local/share/parkour/settings.db)");
    records->add_flag("--fresh", flags.fresh, "As a new player: the settings store is emptied first");
    records->add_flag("--json", flags.json, "Print the list as JSON");
    records->add_option("--lang", flags.lang, "The device's language, as for `parkour race`")
        ->check(
            [](const std::string& text) {
                // CLI11 takes an empty string as success and any other text as the error to show.
                return engine::ParseSystemLanguage(text) == engine::SystemLanguage::Unknown ? "not a language: " + text
                                                                                            : std::string();
            },
            "LANG")
        ->capture_default_str();
    records->add_option("--data", flags.data, "Data folder (default: the data/ of the source tree)")
        ->check(CLI::ExistingDirectory);
    return records;
}

int RunRecordsCommand(const RecordsFlags& flags, std::ostream& out, std::ostream& err) {
    game::RecordListOptions options;
    options.fresh = flags.fresh;
    options.language = engine::ParseSystemLanguage(flags.lang);
    options.settingsPath =
        flags.settings.empty() ? engine::Settings::DefaultPath() : std::filesystem::path(flags.settings);
    if (options.settingsPath.empty()) {
        err << "parkour records: no place for the settings store (XDG_DATA_HOME and HOME are unset); "
               "the list is a new player's (use --settings PATH)\n";
    }
    // The data root is global state, so it is set just around the call that reads the data and put
    // back to the default afterwards.
    if (!flags.data.empty()) engine::Resources::SetDataRoot(flags.data);
    const game::RecordList list = game::ListWorldRecords(options);
    if (!flags.data.empty()) engine::Resources::SetDataRoot({});
    for (const std::string& problem : list.gameProblems) err << "parkour records: game: " << ValidUtf8(problem) << "\n";
    if (list.exitCode != 0) {
        // With --json a failure still leaves a JSON document on out, an object with the single key
        // "error"; the plain message goes to err in both forms.
        if (flags.json) out << engine::DumpJson(nlohmann::ordered_json{{"error", ValidUtf8(list.error)}}, 2) << "\n";
        err << "parkour records: " << ValidUtf8(list.error) << "\n";
        return list.exitCode;
    }
    if (flags.json) {
        out << engine::DumpJson(ListJson(list), 2) << "\n";
    } else {
        out << ListText(list);
    }
    if (!list.persistent) {
        err << "parkour records: the settings store " << options.settingsPath.string()
            << " could not be used; the list is a new player's\n";
    }
    return 0;
}

}  // namespace parkour
