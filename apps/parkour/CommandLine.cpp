/*
 * Parses the program's arguments with CLI11 and runs the one command they name, or the built-in
 * demo scene when they name none. Each subcommand fills its own flags struct during the parse, and
 * the dispatch afterwards hands that struct to the function that does the work. The race and play
 * commands share one path: RunRace turns the flags into session options, hooks callbacks onto them
 * and lets a ReportWriter print each race while the session is still running. Results and messages
 * stay on separate streams, so JSON output can be piped. Exceptions end in an exit code and a
 * message instead of leaving the function.
 */
#include "apps/parkour/CommandLine.h"

#include "apps/parkour/CourseSvg.h"
#include "apps/parkour/DemoScene.h"
#include "apps/parkour/HostPause.h"
#include "apps/parkour/PlaygroundCommand.h"
#include "apps/parkour/RaceReport.h"
#include "apps/parkour/RecordsCommand.h"
#include "apps/parkour/SimulateJumpCommand.h"
#include "engine/core/SystemLanguage.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/boot/RaceSession.h"
#include "game/boot/StoreSteps.h"
#include "game/services/ServiceSetup.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace parkour {

namespace {

// Every flag of `parkour race`, as parsed.
struct RaceFlags {
    // Zero stands for "not given". The option's check refuses zero and negatives from the user, so
    // RunRace can tell the default apart and leave the choice of map to the session.
    int map = 0;
    std::string mode;
    // Zero means "not given" here too, and the mode's own number of runners then applies.
    int runners = 0;
    int skill = 80;
    int races = 1;
    std::uint32_t seed = 1;
    std::string lang = "en";
    std::string settings;
    bool fresh = false;
    bool json = false;
    std::string trace;
    std::string svg;
    std::string data;
    double timeLimit = 600.0;
    bool adsAvailable = false;
    bool noNetwork = false;
    bool traceServices = false;
    // `parkour play` only.
    std::string nickname;
    bool traceUi = false;
    // Kept as the raw KIND:ID text. The option's check has parsed each entry once already, and
    // RunRace parses it again to build the actual step.
    std::vector<std::string> buy;
    std::vector<std::string> equip;
};

// Shared by race and play, so a flag added here appears in both. CLI11 keeps references to the
// fields and writes them during the parse, so the struct must stay alive and in place until then.
void AddRaceFlags(CLI::App& race, RaceFlags& flags) {
    race.add_option("--map", flags.map, "Map to race on, by its 1-based id (default: the season's next map)")
        ->check(CLI::PositiveNumber);
    race.add_option("--mode", flags.mode, "Race mode (default: from the tuning values)")
        ->check(CLI::IsMember({"fixedLap", "battleRoyale"}));
    race.add_option("--runners", flags.runners, "Runners in each race, the player's included (default: the mode's)")
        ->check(CLI::PositiveNumber);
    race.add_option("--skill", flags.skill, "Skill of the autopilot that taps for the player, 0 to 100")
        ->check(CLI::Range(0, 100))
        ->capture_default_str();
    race.add_option("--races", flags.races, "Races in a row")->check(CLI::Range(1, 10000))->capture_default_str();
    race.add_option("--seed", flags.seed, "Seed of the engine's random source")->capture_default_str();
    // The custom check follows CLI11's convention: an empty string accepts the value, and other
    // text refuses it and becomes the error message. A bad language therefore stops at the command
    // line, before a session starts.
    race.add_option("--lang", flags.lang,
                    "The device's language, as a code (tr), a locale (pt_BR.UTF-8) or a name (Turkish); the game "
                    "shows its texts in it, or in English when it has none of that language")
        ->check(
            [](const std::string& text) {
                return engine::ParseSystemLanguage(text) == engine::SystemLanguage::Unknown ? "not a language: " + text
                                                                                            : std::string();
            },
            "LANG")
        ->capture_default_str();
    race.add_option("--settings", flags.settings,
                    "Settings store file (default: $XDG_DATA_HOME/parkour/settings.db or "
                    "~/.local/share/parkour/settings.db)");
    race.add_flag("--fresh", flags.fresh, "Start as a new player: the settings store is emptied first");
    race.add_flag("--json", flags.json, "Print the results as JSON");
    race.add_option("--trace", flags.trace, "Write every runner's position and state per frame as JSON lines");
    race.add_option("--svg", flags.svg, "Write a side view of the last race's course and paths as SVG");
    race.add_option("--data", flags.data, "Data folder (default: the data/ of the source tree)")
        ->check(CLI::ExistingDirectory);
    race.add_option("--time-limit", flags.timeLimit, "Game seconds a race may take before it counts as stuck")
        ->check(CLI::Range(1.0, 1.0e6))
        ->capture_default_str();
    race.add_flag("--ads-available", flags.adsAvailable,
                  "The headless ad package has interstitials and rewarded videos loaded");
    race.add_flag("--no-network", flags.noNetwork, "The device reports no network connection");
    race.add_flag("--trace-services", flags.traceServices,
                  "Print each ad request and each analytics or attribution event as one JSON line");
}

void AddPlayFlags(CLI::App& play, RaceFlags& flags) {
    AddRaceFlags(play, flags);
    play.add_option("--nickname", flags.nickname, "Nickname to type into the main menu (default: the stored one)");
    play.add_flag("--trace-ui", flags.traceUi, "Print each panel shown and hidden, with the texts it shows");
    // Makes a check for one kind of store step. The inner lambda captures the kind by value
    // because CLI11 calls it during the parse, long after this call has returned.
    auto storeStep = [](game::StoreStep::Kind kind) {
        return [kind](const std::string& text) {
            auto step = game::StoreStep::Parse(kind, text);
            return step.ok() ? std::string() : step.error().message;
        };
    };
    play.add_option("--buy", flags.buy,
                    "Buy a store item before the first race, through the store screen: KIND:ID, KIND one of "
                    "Tshirt, Animation, Character (repeatable; buys run before equips)")
        ->check(storeStep(game::StoreStep::Kind::Buy), "KIND:ID");
    play.add_option("--equip", flags.equip, "Equip an owned store item before the first race: KIND:ID (repeatable)")
        ->check(storeStep(game::StoreStep::Kind::Equip), "KIND:ID");
}

// Runs a whole session for race or play and returns its exit code. The callbacks set on the
// options refer to locals of this function, so the options must not be used after it returns. The
// command name serves only as the prefix of messages.
int RunRace(const RaceFlags& flags, std::ostream& out, std::ostream& err, bool progressLine,
            const char* command = "race") {
    game::RaceOptions options;
    options.nickname = flags.nickname;
    if (flags.traceUi) {
        // A carriage return and the "erase to end of line" sequence wipe the progress indicator
        // first. Both streams may share one terminal, and without the flush the trace line could
        // land behind leftover progress text.
        options.onUiTrace = [&out, progressLine, &err](const std::string& line) {
            if (progressLine) err << "\r\x1b[K" << std::flush;
            out << line << "\n";
        };
    }
    // Options the user left out are not assigned, so the session's own defaults stay in force.
    if (flags.map > 0) options.mapId = flags.map;
    if (!flags.mode.empty()) {
        // The option's check lets through just two names, so whatever is not fixedLap here must be
        // battleRoyale.
        options.mode = flags.mode == "fixedLap" ? game::GameMode::fixedLap : game::GameMode::battleRoyale;
    }
    if (flags.runners > 0) options.runners = flags.runners;
    options.skill = flags.skill;
    options.races = flags.races;
    options.seed = flags.seed;
    options.language = engine::ParseSystemLanguage(flags.lang);
    options.fresh = flags.fresh;
    options.tracePath = flags.trace;
    // The capture is requested only when a picture will be drawn from it after the session.
    options.keepCapture = !flags.svg.empty();
    options.raceTimeLimit = flags.timeLimit;
    options.settingsPath =
        flags.settings.empty() ? engine::Settings::DefaultPath() : std::filesystem::path(flags.settings);
    // An empty path is no error: the run goes on, and the user is warned early that nothing will
    // be kept.
    if (options.settingsPath.empty()) {
        err << "parkour " << command
            << ": no place for the settings store (XDG_DATA_HOME and HOME are unset); "
               "progress lasts for this run only (use --settings PATH)\n";
    }
    if (progressLine) {
        // The text is written from column zero and the rest of the line erased afterwards, so a
        // short progress line leaves no tail of a longer one before it.
        options.onProgress = [&err](const std::string& line) { err << "\r" << line << "\x1b[K" << std::flush; };
    }

    // Dereferencing without a test relies on the option's check having accepted the same text.
    // Buys are queued before equips, so an item bought in this run can be equipped in it, whatever
    // the order of the flags.
    for (const std::string& text : flags.buy)
        options.storeSteps.push_back(*game::StoreStep::Parse(game::StoreStep::Kind::Buy, text));
    for (const std::string& text : flags.equip)
        options.storeSteps.push_back(*game::StoreStep::Parse(game::StoreStep::Kind::Equip, text));

    game::ServiceOptions services;
    services.adsAvailable = flags.adsAvailable;
    services.network = !flags.noNetwork;
    if (flags.traceServices) {
        // One JSON line each, on the results' stream; beside a JSON document, on the errors'.
        std::ostream& stream = flags.json ? err : out;
        // This callback is stored in the service options beyond this block, yet what it captures
        // by reference are the caller's streams, which outlive the session.
        services.trace = [&stream, &err, progressLine](const std::string& line) {
            if (progressLine) err << "\r\x1b[K" << std::flush;
            stream << line << "\n";
        };
    }
    // The service options are not part of the session options but set globally. They must be in
    // place before the session starts and are reset on both ways out of it, so the trace callback
    // does not linger.
    game::SetServiceOptions(std::move(services));

    // Sets the pause hooks on the options, so it has to come before the session is given them.
    InstallHostPause(options);

    // Each race is written as it ends; the run keeps only its summary.
    ReportWriter writer(out, flags.json, flags.races);
    // The store steps run before the first race, so their lines come before it.
    auto printStoreLines = [&](const game::SessionReport& summary) {
        // Plain text lines in front of a JSON document would make the output unparseable.
        if (flags.json || flags.traceUi) return;
        for (const std::string& line : summary.storeLines) out << "Store: " << line << "\n";
    };
    // Runs at the end of each race. The writer counts as started once the first race is written,
    // so the store lines appear once, ahead of that race, and not again for later ones.
    options.onRaceResult = [&](const game::RaceResult& race, const game::SessionReport& summary) {
        if (progressLine) err << "\r\x1b[K" << std::flush;
        if (!writer.started()) printStoreLines(summary);
        writer.Race(summary, race);
    };

    // The data root is global as well: set it before the session loads anything, and clear it
    // afterwards so that the folder does not carry over to a later run in the same process.
    if (!flags.data.empty()) engine::Resources::SetDataRoot(flags.data);
    game::SessionReport report;
    try {
        report = game::RunRaceSession(options);
    } catch (const std::exception& failure) {
        game::SetServiceOptions({});
        // A document already begun is closed with the error rather than left cut off.
        if (!writer.started()) throw;
        if (!flags.data.empty()) engine::Resources::SetDataRoot({});
        const std::string message = ValidUtf8(failure.what());
        writer.Abort("unexpected error: " + message);
        err << "parkour: unexpected error: " << message << "\n";
        return 1;
    }
    game::SetServiceOptions({});
    // The picture is drawn after the session from the last capture. A failed write turns a good
    // run into exit code 1, but it does not replace an error the session has already reported.
    if (!flags.svg.empty() && report.lastCapture) {
        if (engine::Status written = WriteCourseSvg(*report.lastCapture, flags.svg);
            !written.ok() && report.exitCode == 0) {
            report.exitCode = 1;
            report.error = written.error().message;
        }
    }
    if (!flags.data.empty()) engine::Resources::SetDataRoot({});
    if (progressLine) err << "\r\x1b[K" << std::flush;
    for (const std::string& problem : report.gameProblems)
        err << "parkour " << command << ": game: " << ValidUtf8(problem) << "\n";

    // Covers a session in which no race ended, where the result callback never had the chance to
    // print these lines.
    if (!writer.started()) printStoreLines(report);
    // Decides whether a report is still worth writing. Code 2 ends here with a message, even with
    // JSON. Code 1 before the first race also ends here in text mode, but with JSON it goes on, so
    // that Finish writes a document holding the error. Code 3 after two finished races goes on as
    // well: the closing summary is written, then the error line.
    if (report.exitCode == 2 || (report.exitCode != 0 && !writer.started() && !flags.json)) {
        err << "parkour " << command << ": " << ValidUtf8(report.error) << "\n";
        return report.exitCode;
    }
    // Text from the data that is not valid UTF-8 is written with U+FFFD in place of each bad byte.
    writer.Finish(report);
    if (!report.persistent) {
        err << "parkour " << command << ": the settings store " << options.settingsPath.string()
            << " could not be used; progress lasted for this run only\n";
    }
    if (report.exitCode != 0) err << "parkour " << command << ": " << ValidUtf8(report.error) << "\n";
    return report.exitCode;
}

}  // namespace

// Declares the whole command line first, parses it once, then dispatches on the subcommand that
// was seen. The flag structs are locals declared before the parse because CLI11 fills them through
// references.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool progressLine) {
    CLI::App app{"parkour: a headless parkour racing game on a virtual clock"};
    app.set_version_flag("--version", PARKOUR_VERSION);
    // These two belong to the demo scene. The race and play commands have a seed flag of their
    // own, given after the subcommand's name.
    std::uint32_t seed = 1;
    double seconds = 5.0;
    app.add_option("--seed", seed, "Seed of the engine's random source")->capture_default_str();
    app.add_option("--seconds", seconds, "Game time the built-in scene runs for")
        ->check(CLI::Range(0.0, 3600.0))
        ->capture_default_str();

    RaceFlags raceFlags;
    CLI::App* race = app.add_subcommand("race", "Race in the game scene with the autopilot playing for you");
    AddRaceFlags(*race, raceFlags);
    // A second struct of the same type keeps the two commands apart: each subcommand binds its
    // options to its own copy.
    RaceFlags playFlags;
    CLI::App* play = app.add_subcommand(
        "play", "Play the whole loop through the menus: main menu, search, race, finish panel and its choice");
    AddPlayFlags(*play, playFlags);
    PlaygroundFlags playgroundFlags;
    CLI::App* playground = AddPlaygroundCommand(app, playgroundFlags);
    SimulateJumpFlags simulateJumpFlags;
    CLI::App* simulateJump = AddSimulateJumpCommand(app, simulateJumpFlags);
    RecordsFlags recordsFlags;
    CLI::App* records = AddRecordsCommand(app, recordsFlags);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Bad flags are a usage error: exit code 2, as for every command of the program.
        const int code = app.exit(e, out, err);
        return code == 0 ? 0 : 2;
    }

    try {
        // A subcommand that ran returns from here, so reaching the code after this block means
        // that none was named.
        if (race->parsed()) return RunRace(raceFlags, out, err, progressLine);
        if (play->parsed()) return RunRace(playFlags, out, err, progressLine, "play");
        if (playground->parsed()) return RunPlaygroundCommand(playgroundFlags, out, err);
        if (simulateJump->parsed()) return RunSimulateJumpCommand(simulateJumpFlags, out, err);
        if (records->parsed()) return RunRecordsCommand(recordsFlags, out, err);
    } catch (const std::exception& failure) {
        // Nothing the game throws may end the program unreported: one line, exit code 1, and a
        // JSON document with the error where one was asked for.
        const std::string message = ValidUtf8(failure.what());
        // RunRace passes a session failure on only while its writer has written nothing, so for
        // races this document stands alone on the output.
        if ((race->parsed() && raceFlags.json) || (play->parsed() && playFlags.json) ||
            (records->parsed() && recordsFlags.json)) {
            out << engine::DumpJson(nlohmann::ordered_json{{"error", "unexpected error: " + message}}, 2) << "\n";
        }
        err << "parkour: unexpected error: " << message << "\n";
        return 1;
    }

    const DemoReport report = RunDemoScene(seed, seconds);
    out << fmt::format("parkour {}: built-in scene, {:.2f} s of game time\n", PARKOUR_VERSION, seconds);
    for (const auto& line : report.lines) out << "  " << line << "\n";
    out << fmt::format("  {} frames, {} fixed steps\n", report.frames, report.fixedSteps);
    return 0;
}

}  // namespace parkour
