// Long runs: the report written race by race is the report written at once, and a run holds only
// its summary, so its memory stays flat however many races it plays.

#include "apps/parkour/CommandLine.h"
#include "apps/parkour/RaceReport.h"
#include "engine/resources/Json.h"
#include "engine/storage/Settings.h"
#include "game/boot/RaceSession.h"
#include "tests/app/CliRun.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of bytes allocated and not yet freed (its allocator replaces
// malloc's, whose figures then stand still).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fs = std::filesystem;
using game::RaceOptions;
using game::RaceResult;
using game::RunnerOutcome;
using game::SessionReport;
using ::testing::HasSubstr;

namespace {

using parkour::test::CliRun;
using parkour::test::RunCli;

// The shortest map, raced by two in a battle royale: one lap a race, the quickest race there is.
constexpr int kShortMap = 5;

RaceOptions QuickRaces(int races, const fs::path& settings) {
    RaceOptions options;
    options.mapId = kShortMap;
    options.mode = game::GameMode::battleRoyale;
    options.runners = 2;
    options.races = races;
    options.settingsPath = settings;
    options.fresh = true;
    return options;
}

std::vector<std::string> QuickRaceFlags(int races) {
    return {"race",      "--fresh", "--map",   std::to_string(kShortMap), "--mode", "battleRoyale",
            "--runners", "2",       "--races", std::to_string(races)};
}

fs::path ScratchFile(const std::string& name) {
    return fs::temp_directory_path() / ("parkour_longrun_" + std::to_string(::getpid()) + "_" + name);
}

// The document as the program wrote it before races were written one by one: all at the end.
std::string WholeJson(const SessionReport& report) {
    return engine::DumpJson(parkour::ReportJson(report), 2) + "\n";
}

std::string Streamed(const SessionReport& report, bool json) {
    std::ostringstream out;
    parkour::ReportWriter writer(out, json, report.races.empty() ? 1 : report.races.back().number);
    for (const RaceResult& race : report.races) writer.Race(report, race);
    writer.Finish(report);
    return out.str();
}

RaceResult MadeRace(int number) {
    RaceResult race;
    race.number = number;
    race.mapId = 3;
    race.mapName = "Level03";
    race.lapCount = 3;
    race.rank = 2;
    race.gold = 400 + number;
    race.goldCollected = 12;
    race.personalBest = 31.25f;
    race.time = 33.5f;
    race.timed = true;
    race.seconds = 44.0;
    race.hudTexts = {"1/3", "2/3", "Final lap"};
    race.choice = game::FinishAction::TryAgain;
    game::RunnerResult winner;
    winner.name = "Kai \"the fast\"";
    winner.rank = 1;
    winner.outcome = RunnerOutcome::Finished;
    winner.time = 30.125f;
    winner.laps = 3;
    game::RunnerResult player;
    player.id = 1;
    player.name = "Ada";
    player.human = true;
    player.rank = 2;
    player.outcome = RunnerOutcome::Racing;
    player.laps = 2;
    race.runners = {winner, player};
    return race;
}

// Bytes of heap in use now; in an address-sanitized build, its allocator's count.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Peak resident memory, in KB, of a child process that runs `parkour` with `args`, its output
// thrown away.
long PeakKilobytesOfRun(const std::vector<std::string>& args) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) std::_Exit(99);
        std::vector<std::string> full = args;
        full.insert(full.begin(), "parkour");
        std::vector<const char*> argv;
        for (const std::string& arg : full) argv.push_back(arg.c_str());
        std::ostringstream err;
        std::ostream out(std::cout.rdbuf());
        const int code = parkour::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        std::cout.flush();
        std::_Exit(code);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace

// ---- The report, race by race ---------------------------------------------------------------------

TEST(ParkourReportWriter, RaceByRaceItWritesTheBytesOfTheWholeReport) {
    // A real run of four races (the fourth a bonus race), and made-up reports for the corners: no
    // race, an error after races, empty lists, quotes and bytes that are not UTF-8.
    const fs::path settings = ScratchFile("writer.db");
    SessionReport real = game::RunRaceSession(QuickRaces(4, settings));
    fs::remove(settings);
    ASSERT_EQ(real.exitCode, 0) << real.error;
    ASSERT_EQ(real.races.size(), 4u);
    ASSERT_TRUE(real.races[3].bonus) << "the fixture wants a bonus race among its races";

    SessionReport made;
    made.seed = 7;
    made.language = "TR";
    made.loadingText = "Y\xc3\xbckleniyor...";
    made.races = {MadeRace(1), MadeRace(2)};
    made.races[1].hudTexts.clear();
    made.races[1].runners[0].name = "bad \xff byte";
    made.completedMaps = {1, 2};

    SessionReport stopped = made;
    stopped.exitCode = 3;
    stopped.error = "race 3 on map 3 did not end within 20 s of game time; stopped";

    SessionReport none;
    none.exitCode = 1;
    none.error = "levels/index.json: not \xfe there";

    SessionReport oneRunner = made;
    oneRunner.races = {MadeRace(1)};
    oneRunner.races[0].runners.clear();
    oneRunner.language.clear();

    const struct {
        const char* name;
        const SessionReport& report;
    } cases[] = {{"real", real}, {"made", made}, {"stopped", stopped}, {"no race", none}, {"empty", oneRunner}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = Streamed(c.report, true);
        EXPECT_EQ(json, WholeJson(c.report));
        EXPECT_TRUE(nlohmann::json::accept(json));
        EXPECT_EQ(Streamed(c.report, false), parkour::ValidUtf8(parkour::FormatReport(c.report)));
    }
}

TEST(ParkourReportWriter, ADocumentCutShortIsClosedWithItsError) {
    std::ostringstream out;
    parkour::ReportWriter writer(out, true, 3);
    SessionReport summary;
    summary.language = "EN";
    writer.Race(summary, MadeRace(1));
    writer.Abort("unexpected error: out of \xff luck");
    const nlohmann::json document = nlohmann::json::parse(out.str());
    ASSERT_EQ(document.at("races").size(), 1u);
    EXPECT_EQ(document["races"][0]["race"], 1);
    EXPECT_EQ(document.at("error"), "unexpected error: out of \xEF\xBF\xBD luck");

    std::ostringstream unstarted;
    parkour::ReportWriter idle(unstarted, true, 3);
    idle.Abort("unexpected error");
    EXPECT_EQ(unstarted.str(), "") << "before a race the caller writes the error document";
}

TEST(ParkourRace, TheProgramWritesWhatTheSessionReports) {
    // The program's output, written as the races end, against the session's report written at
    // once: for a full run, and for one stopped by a race that did not end (the bonus race
    // takes longer than the limit).
    const struct {
        const char* name;
        double timeLimit;
        int code;
    } cases[] = {{"full run", 600.0, 0}, {"stopped at the bonus race", 30.0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path settings = ScratchFile("program.db");
        RaceOptions options = QuickRaces(5, settings);
        options.raceTimeLimit = c.timeLimit;
        const SessionReport report = game::RunRaceSession(options);
        ASSERT_EQ(report.exitCode, c.code) << report.error;

        std::vector<std::string> args = QuickRaceFlags(5);
        args.insert(args.end(),
                    {"--json", "--settings", settings.string(), "--time-limit", fmt::format("{}", c.timeLimit)});
        const CliRun run = RunCli(args);
        fs::remove(settings);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(run.out, WholeJson(report));
    }
}

TEST(ParkourRace, EachGameProblemIsReportedOnceInItsOrder) {
    // Warnings about stored values come at the start-up and as the values are read again; the
    // log is drained race by race, and none is lost or repeated.
    const fs::path settings = ScratchFile("problems.db");
    auto run = [&](int races) {
        fs::remove(settings);
        engine::Settings::OpenFile(settings);
        engine::Settings::SetFloat("GameCount", 1.5f);
        engine::Settings::SetInt("PlayerGoldCount", -40);
        engine::Settings::SetString("CompletedMapIDs", "_0_999_-5_garbage");
        engine::Settings::UseMemory();
        RaceOptions options = QuickRaces(races, settings);
        options.fresh = false;
        return game::RunRaceSession(options);
    };
    const SessionReport one = run(1);
    const SessionReport three = run(3);
    fs::remove(settings);
    ASSERT_EQ(three.exitCode, 0) << three.error;
    ASSERT_GE(one.gameProblems.size(), 3u);
    EXPECT_EQ(three.gameProblems, one.gameProblems);
    EXPECT_THAT(one.gameProblems[0], HasSubstr("\"PlayerGoldCount\""));
    EXPECT_THAT(one.gameProblems[1], HasSubstr("\"GameCount\""));
}

// ---- Memory over long runs --------------------------------------------------------------------

TEST(ParkourLongRun, HeapHeldBetweenRacesStaysFlat) {
    // Counted at the end of each race of a run written as the program writes it (to nowhere here):
    // what is held after the 10th race and after the 100th. Before results, log lines, service
    // records and applied input events were let go race by race, every race kept about 4 KB.
    constexpr int kRaces = 100;
    const fs::path settings = ScratchFile("heap.db");
    RaceOptions options = QuickRaces(kRaces, settings);
    std::ostringstream sink;
    sink.setstate(std::ios::badbit);  // writes go nowhere and keep nothing
    parkour::ReportWriter writer(sink, true, kRaces);
    std::vector<std::size_t> held;
    held.reserve(kRaces);
    options.onRaceResult = [&](const RaceResult& race, const SessionReport& summary) {
        writer.Race(summary, race);
        held.push_back(HeapInUse());
    };
    const SessionReport report = game::RunRaceSession(options);
    fs::remove(settings);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    ASSERT_EQ(held.size(), static_cast<std::size_t>(kRaces));
    EXPECT_TRUE(report.races.empty()) << "handed over, the results are not kept";
    const long growth = static_cast<long>(held.back()) - static_cast<long>(held[9]);
    EXPECT_LT(growth, 128 * 1024) << "bytes held after race " << kRaces << " beyond those after race 10";
}

// Outside the suite (about two minutes in a release build); `make soak` runs it, as does
//   app_tests --gtest_also_run_disabled_tests --gtest_filter='*ThousandRaces*'
TEST(ParkourLongRun, DISABLED_ThousandRacesPeakWithinAMegabyteOfTen) {
    const auto peak = [](int races) {
        const fs::path settings = ScratchFile(fmt::format("peak{}.db", races));
        std::vector<std::string> args = QuickRaceFlags(races);
        args.insert(args.end(), {"--json", "--settings", settings.string()});
        const long kilobytes = PeakKilobytesOfRun(args);
        fs::remove(settings);
        return kilobytes;
    };
    const long ten = peak(10);
    const long thousand = peak(1000);
    ASSERT_GT(ten, 0);
    ASSERT_GT(thousand, 0);
    EXPECT_LT(thousand - ten, 1024) << "peak of 10 races " << ten << " KB, of 1,000 races " << thousand << " KB";
}
