// `parkour race`: the game scene raced headless with the autopilot, as the command line runs it.

#include "apps/parkour/CommandLine.h"
#include "apps/parkour/RaceReport.h"
#include "game/boot/RaceSession.h"
#include "tests/app/CliRun.h"

#include "engine/storage/SqliteSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using game::RaceOptions;
using game::RaceResult;
using game::RunnerOutcome;
using game::RunRaceSession;
using ::testing::HasSubstr;

namespace {

using parkour::test::CliRun;
using parkour::test::RunCli;

// The shortest map of the game, for races that only need to be short.
constexpr int kShortMap = 5;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// callers that compare two files need a check that there was something to compare.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for each test (tests run side by side in separate processes).
class Scratch {
public:
    Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have slashes in both names, as in TwentySeeds/ParkourRaceSeeds. Left
        // in, they would split the folder name into nested folders, and the destructor would
        // remove just the innermost one.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root_ = fs::temp_directory_path() / ("parkour_app_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Scratch() { fs::remove_all(root_); }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string operator/(const std::string& file) const { return (root_ / file).string(); }

private:
    fs::path root_;
};

// The reference points into race, so the race must outlive it. With no human runner the test is
// marked as failed, but the caller still gets a valid empty result to read, which is static and so
// outlives the call.
const game::RunnerResult& Player(const RaceResult& race) {
    for (const auto& runner : race.runners) {
        if (runner.human) return runner;
    }
    static const game::RunnerResult none;
    ADD_FAILURE() << "no player's runner in race " << race.number;
    return none;
}

}  // namespace

// ---- Determinism --------------------------------------------------------------------------------

class ParkourRaceSeeds : public ::testing::TestWithParam<int> {};

TEST_P(ParkourRaceSeeds, SameSeedPrintsTheSameAndTracesTheSame) {
    Scratch scratch;
    const std::string seed = std::to_string(GetParam());
    std::vector<CliRun> runs;
    // Each run has its own store and trace file, so the second starts from the same empty state as
    // the first and cannot overwrite its trace.
    for (const char* name : {"a", "b"}) {
        runs.push_back(RunCli({"race", "--fresh", "--settings", scratch / (std::string(name) + ".db"), "--seed", seed,
                               "--map", std::to_string(kShortMap), "--mode", "fixedLap", "--runners", "2", "--trace",
                               scratch / (std::string(name) + ".jsonl")}));
    }
    ASSERT_EQ(runs[0].code, 0) << runs[0].err;
    ASSERT_EQ(runs[1].code, 0) << runs[1].err;
    EXPECT_THAT(runs[0].out, HasSubstr("Race 1 of 1: map 5"));
    EXPECT_EQ(runs[0].out, runs[1].out);
    const std::string trace = ReadAll(scratch / "a.jsonl");
    // Two missing or empty traces would compare equal, so the size is checked before the
    // comparison.
    EXPECT_GT(trace.size(), 1000u);
    // Compared inside EXPECT_TRUE so that a mismatch prints one short message and not two whole
    // traces.
    EXPECT_TRUE(trace == ReadAll(scratch / "b.jsonl")) << "the traces differ";
}

// The upper end of Range is excluded, so this gives the seeds 1 to 20.
INSTANTIATE_TEST_SUITE_P(TwentySeeds, ParkourRaceSeeds, ::testing::Range(1, 21));

TEST(ParkourRace, TheSeedDrivesTheRace) {
    // The computer runners' skills and reaction delays come from the seeded source.
    RaceOptions options;
    options.mapId = kShortMap;
    options.runners = 3;
    options.seed = 1;
    const auto first = RunRaceSession(options);
    // Nothing but the seed changes between the two sessions, so a difference in the times can come
    // from nowhere else.
    options.seed = 2;
    const auto second = RunRaceSession(options);
    ASSERT_EQ(first.exitCode, 0) << first.error;
    ASSERT_EQ(second.exitCode, 0) << second.error;
    std::vector<float> firstTimes, secondTimes;
    for (const auto& runner : first.races[0].runners) firstTimes.push_back(runner.time);
    for (const auto& runner : second.races[0].runners) secondTimes.push_back(runner.time);
    // The lists differ as soon as one runner's time does; the test does not ask for every time to
    // change.
    EXPECT_NE(firstTimes, secondTimes);
}

// ---- The command line ---------------------------------------------------------------------------

TEST(ParkourRace, BadFlagsAreUsageErrorsAndLeaveTheStoreAlone) {
    Scratch scratch;
    const std::string settings = scratch / "settings.db";
    // The marker is a value a fresh store would not have. The handle is a temporary and goes away
    // with this statement, before the command line opens the same file.
    engine::SqliteSettingsStore::Open(settings)->SetInt("CurrentSeason", 4);
    // Each case pairs the flags with a piece of the expected error. Where a range has two ends,
    // both may be tried: map 0 lies below it and map 7 above it.
    const struct {
        std::vector<std::string> flags;
        const char* message;
    } cases[] = {
        {{"--map", "0"}, "--map"},
        {{"--map", "7"}, "unknown map 7: the game has maps 1 to"},
        {{"--map", "two"}, "--map"},
        {{"--mode", "sprint"}, "--mode: sprint not in {fixedLap,battleRoyale}"},
        {{"--runners", "0"}, "--runners"},
        {{"--runners", "9"}, "--runners 9: the game scene has 8 runners"},
        {{"--skill", "101"}, "--skill"},
        {{"--races", "0"}, "--races"},
        {{"--seed", "-3"}, "--seed"},
        {{"--time-limit", "0"}, "--time-limit"},
        {{"--data", scratch / "no-such-folder"}, "--data"},
        {{"--trace"}, "--trace"},
        {{"--laps", "2"}, "--laps"},
        {{"--lang", "klingon"}, "not a language: klingon"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"race", "--fresh", "--settings", settings};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const CliRun run = RunCli(args);
        // Names the flag in each failure below, since all the cases share the same checks.
        SCOPED_TRACE(c.flags.front());
        EXPECT_EQ(run.code, 2);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
    // The fallback 1 differs from the stored 4, so a store that was emptied reads as 1 and fails.
    EXPECT_EQ(engine::SqliteSettingsStore::Open(settings)->GetInt("CurrentSeason", 1), 4)
        << "a refused request must not empty the store, even with --fresh";
}

TEST(ParkourRace, TheDeviceLanguageGivesTheGameItsTexts) {
    Scratch scratch;
    // The second case carries a region and an encoding after the language, as a device locale
    // does; only the ja part decides the texts.
    const struct {
        const char* lang;
        const char* loading;
        const char* finalLap;
    } cases[] = {
        {"tr", "Texts in TR; the loading screen said \"Yükleniyor...\"", "Son tur"},
        {"ja_JP.UTF-8", "Texts in JA; the loading screen said \"ロード中...\"", "ファイナルラップ"},
        // A language the game has no texts in plays in English.
        {"nl", "Texts in EN; the loading screen said \"Loading...\"", "Final lap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const CliRun run = RunCli({"race", "--fresh", "--settings", scratch / (std::string(c.lang) + ".db"), "--lang",
                                   c.lang, "--map", std::to_string(kShortMap), "--mode", "fixedLap", "--runners", "2"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr(c.loading));
        EXPECT_THAT(run.out, HasSubstr(c.finalLap));
    }
}

TEST(ParkourPlay, ThreeRacesThroughTheMenusAreThreeStoredGames) {
    Scratch scratch;
    const std::string settings = scratch / "settings.db";
    const CliRun run = RunCli({"play", "--races", "3", "--fresh", "--settings", settings, "--map",
                               std::to_string(kShortMap), "--runners", "2", "--nickname", "Ada", "--trace-ui"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Reads the store itself and not the printed report, so this fails if the games were counted
    // but never written. The fallback 0 cannot be mistaken for 3.
    EXPECT_EQ(engine::SqliteSettingsStore::Open(settings)->GetInt("GameCount", 0), 3);
    EXPECT_EQ(engine::SqliteSettingsStore::Open(settings)->GetString("nickname", ""), "Ada");
    // The flow, one line per panel shown or hidden, with what it shows.
    EXPECT_THAT(run.out, HasSubstr("show MainMenu: \"Tap to start\""));
    // The menu's text differs between show and hide: the line printed on hiding proves that the
    // nickname had reached the panel by then.
    EXPECT_THAT(run.out, HasSubstr("hide MainMenu: \"Ada\""));
    EXPECT_THAT(run.out, HasSubstr("show Search: "));
    EXPECT_THAT(run.out, HasSubstr("show GamePlay: \"Lap\" | \"1/3\""));
    EXPECT_THAT(run.out, HasSubstr("show Finish: \"Leaderboard\""));
    EXPECT_THAT(run.out, HasSubstr("Race 3 of 3"));
    EXPECT_THAT(run.out, HasSubstr("Race screen: 1/3, 2/3, Final lap"));
    std::size_t searches = 0;
    // Each search resumes one character past the last match, so no match is counted twice and the
    // loop ends at npos.
    for (std::size_t at = run.out.find("show Search"); at != std::string::npos;
         at = run.out.find("show Search", at + 1)) {
        ++searches;
    }
    EXPECT_EQ(searches, 3u);
}

TEST(ParkourRace, AStuckRaceStopsWithAClearMessage) {
    Scratch scratch;
    // Twenty seconds of game time is too short for the first map, so the limit is sure to be hit.
    // Exit code 3 tells this apart from a usage error, which gives 2, and from unreadable data,
    // which gives 1.
    const CliRun run = RunCli({"race", "--settings", scratch / "settings.db", "--time-limit", "20"});
    EXPECT_EQ(run.code, 3);
    EXPECT_THAT(run.err, HasSubstr("race 1 on map 1 did not end within 20 s of game time; stopped (the player's "
                                   "runner is at x "));
    EXPECT_EQ(run.out, "") << "no race finished, so there are no results";
}

TEST(ParkourRace, ResultsAsJsonWithTraceAndSideView) {
    Scratch scratch;
    const CliRun run = RunCli({"race", "--fresh", "--settings", scratch / "settings.db", "--json", "--mode",
                               "battleRoyale", "--runners", "3", "--map", std::to_string(kShortMap), "--seed", "3",
                               "--trace", scratch / "trace.jsonl", "--svg", scratch / "race.svg"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Parsing throws on any text around the document, so this also shows that the trace and side
    // view went to their files and not to the output.
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["seed"], 3);
    ASSERT_EQ(doc["races"].size(), 1u);
    const nlohmann::json& race = doc["races"][0];
    EXPECT_EQ(race["map"]["id"], kShortMap);
    EXPECT_TRUE(race["map"]["name"].is_string());
    EXPECT_EQ(race["mode"], "battleRoyale");
    EXPECT_EQ(race["laps"], 2) << "three runners race two laps";
    ASSERT_EQ(race["runners"].size(), 3u);
    int humans = 0;
    // Runners are listed by rank, so index 0 is the winner. For the others the lap is 3 - i: rank
    // 2 (i = 1) goes out in lap 2 and rank 3 (i = 2) in lap 1.
    for (std::size_t i = 0; i < 3; ++i) {
        const nlohmann::json& runner = race["runners"][i];
        EXPECT_EQ(runner["rank"], static_cast<int>(i) + 1);
        EXPECT_TRUE(runner["name"].is_string());
        // The flag adds 0 or 1, so the sum counts the human runners; get throws if the field is
        // not a boolean.
        humans += runner["human"].get<bool>();
        if (i == 0) {
            // The last one standing, with its time; a race of three lasts two laps.
            EXPECT_EQ(runner["outcome"], "won");
            EXPECT_TRUE(runner["time"].is_number());
            EXPECT_TRUE(runner["eliminatedInLap"].is_null());
        } else {
            EXPECT_EQ(runner["outcome"], "eliminated");
            EXPECT_TRUE(runner["time"].is_null());
            EXPECT_EQ(runner["eliminatedInLap"], 3 - static_cast<int>(i)) << "the last out goes in lap 2";
        }
    }
    EXPECT_EQ(humans, 1);
    // The test does not fix who wins with this seed. It ties the player's rank and the offered
    // time to the result instead, so the checks hold either way.
    const bool won = race["player"]["won"];
    EXPECT_EQ(race["player"]["rank"].get<int>() == 1, won);
    EXPECT_TRUE(race["gold"]["total"].is_number_integer());
    EXPECT_EQ(race["records"]["counted"], true);
    EXPECT_TRUE(race["records"]["worldRecord"].is_null()) << "the world records are three-lap fixed-lap times";
    EXPECT_EQ(race["records"]["time"].is_number(), won) << "a lost battle royale offers no time";
    EXPECT_TRUE(race["season"]["season"].is_number_integer());
    EXPECT_TRUE(race["season"]["stageCount"].is_number_integer());
    EXPECT_EQ(race["choice"], "Nothing") << "a single race ends without an after-race choice";
    for (const char* key : {"season", "stage", "stageCount", "gold", "racesPlayed", "computerSkill"}) {
        EXPECT_TRUE(doc["progress"][key].is_number_integer()) << key;
    }
    EXPECT_EQ(doc["progress"]["racesPlayed"], 1);
    EXPECT_TRUE(doc["progress"]["completedMaps"].is_array());

    // One JSON line per frame, every active runner on each.
    std::ifstream trace(scratch / "trace.jsonl");
    std::string line;
    int lines = 0;
    int lastFrame = 0;
    while (std::getline(trace, line)) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        EXPECT_EQ(frame["race"], 1);
        // Frame numbers must rise strictly and start above 0. Gaps are allowed, but a repeated or
        // reordered frame fails.
        EXPECT_GT(frame["frame"].get<int>(), lastFrame);
        lastFrame = frame["frame"];
        // The count stays 3 after the first elimination: a runner that is out remains in the
        // trace, and its alive field tells the difference.
        ASSERT_EQ(frame["runners"].size(), 3u);
        for (const auto& runner : frame["runners"]) {
            for (const char* key : {"id", "x", "y", "state", "lap", "alive", "rank"}) EXPECT_TRUE(runner.contains(key));
        }
        ++lines;
    }
    // At 60 frames a second, 60 * 30 = 1800 lines stand for 30 seconds.
    EXPECT_GT(lines, 60 * 30) << "a race of two laps lasts well over half a minute";

    // The side view: the course, a path per runner, two eliminations and the winner.
    const std::string svg = ReadAll(scratch / "race.svg");
    EXPECT_THAT(svg, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_THAT(svg, HasSubstr("<polyline stroke=\"#1f77b4\""));
    EXPECT_THAT(svg, HasSubstr("<polyline stroke=\"#2ca02c\""));
    // One runner of three goes out in each of the two laps, so both titles must appear, matching
    // the laps in the JSON above.
    EXPECT_THAT(svg, HasSubstr("eliminated in lap 1</title>"));
    EXPECT_THAT(svg, HasSubstr("eliminated in lap 2</title>"));
    EXPECT_THAT(svg, HasSubstr(" wins, "));
    EXPECT_THAT(svg, HasSubstr("fill=\"#c8e6c9\"")) << "the finish line";
}

// ---- Races in a row and stored progress ---------------------------------------------------------

TEST(ParkourRace, AWinMovesOnAndTheProgressIsStored) {
    Scratch scratch;
    RaceOptions options;
    options.settingsPath = scratch / "settings.db";
    options.fresh = true;
    // Full skill against a single opponent makes the first win dependable; everything checked
    // after it rests on that win. No map is set, so the season picks it.
    options.skill = 100;
    options.runners = 2;
    options.races = 2;
    const auto first = RunRaceSession(options);
    ASSERT_EQ(first.exitCode, 0) << first.error;
    ASSERT_EQ(first.races.size(), 2u);
    const RaceResult& opener = first.races[0];
    ASSERT_TRUE(opener.won) << "the autopilot at full skill outruns a computer runner of the starting skill";
    EXPECT_EQ(opener.mapId, 1) << "a new player starts on the first map of the list";
    EXPECT_EQ(opener.choice, game::FinishAction::CompleteSeason)
        << "a completed season offers its own button, then the main menu's play button";
    EXPECT_TRUE(opener.seasonCompleted) << "season 1 needs one win";
    EXPECT_TRUE(opener.newPersonalBest);
    // The times are compared exactly: the runner's result, the race's time and the stored best
    // must be the same number, not merely close.
    EXPECT_EQ(Player(opener).time, opener.time);
    EXPECT_EQ(opener.personalBest, opener.time);
    EXPECT_EQ(first.races[1].mapId, 2) << "the next season plays the next map";
    EXPECT_EQ(first.completedMaps, std::vector<int>{1});
    EXPECT_EQ(first.gameCount, 2);
    EXPECT_EQ(first.interstitials, 3) << "the first search, then the choice and the next search";

    // The same store again: season 2 goes on where it was.
    options.fresh = false;
    // The path is unchanged, so this session picks up the progress stored by the first. Its one
    // race brings the game count from 2 to 3.
    options.races = 1;
    const auto again = RunRaceSession(options);
    ASSERT_EQ(again.exitCode, 0) << again.error;
    EXPECT_EQ(again.races[0].mapId, 2);
    EXPECT_EQ(again.gameCount, 3);
    // The second race of the first session may go either way, so the expected season follows its
    // result.
    EXPECT_EQ(again.season, first.races[1].won ? 3 : 2);

    // A fresh store starts over.
    options.fresh = true;
    const auto fresh = RunRaceSession(options);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.error;
    EXPECT_EQ(fresh.races[0].mapId, 1);
    EXPECT_EQ(fresh.gameCount, 1);
    // Reads as an implication: if the race set a new personal best, that best must equal its time.
    // A race without a new best passes whatever the stored value is.
    EXPECT_FALSE(fresh.races[0].newPersonalBest && fresh.races[0].personalBest != fresh.races[0].time);
}

TEST(ParkourRace, ALossIsRacedAgainOnTheSameMap) {
    RaceOptions options;
    options.mode = game::GameMode::battleRoyale;
    // The lowest skill makes the loss dependable, and battle royale turns it into an elimination,
    // which leaves the player without a time.
    options.skill = 0;
    options.races = 2;
    options.seed = 4;
    const auto report = RunRaceSession(options);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    ASSERT_EQ(report.races.size(), 2u);
    const RaceResult& lost = report.races[0];
    ASSERT_FALSE(lost.won) << "the autopilot at skill 0 is the slowest runner";
    EXPECT_EQ(Player(lost).outcome, RunnerOutcome::Eliminated);
    EXPECT_EQ(Player(lost).rank, lost.rank);
    EXPECT_FALSE(lost.timed);
    EXPECT_EQ(lost.personalBest, 0.0f) << "a lost battle royale stores no time";
    EXPECT_EQ(lost.choice, game::FinishAction::TryAgain);
    // Season and stage are still at their starting values, since a loss advances neither.
    EXPECT_EQ(lost.season, 1);
    EXPECT_EQ(lost.stage, 0);
    // Compared with the map of the lost race and not with a fixed id, because the rule is that the
    // map repeats.
    EXPECT_EQ(report.races[1].mapId, lost.mapId);
}

TEST(ParkourRace, ABonusRaceThenThePlayButton) {
    // A player at the start of season 3 is due a bonus race before the season's first race.
    Scratch scratch;
    {
        // The inner block ends the handle's life before the session opens the same file.
        auto store = engine::SqliteSettingsStore::Open(scratch / "settings.db");
        store->SetInt("CurrentSeason", 3);
        store->SetInt("OldUserCompletedMapIDsOperationFinished", 1);
    }
    RaceOptions options;
    options.settingsPath = scratch / "settings.db";
    // Fresh is left unset here, because starting over would throw away the season written above.
    options.races = 2;
    options.runners = 2;
    const auto report = RunRaceSession(options);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    ASSERT_EQ(report.races.size(), 2u);
    const RaceResult& bonus = report.races[0];
    EXPECT_TRUE(bonus.bonus);
    // The bonus race has one runner although the options ask for 2; the normal race after it has
    // both.
    EXPECT_EQ(bonus.runners.size(), 1u);
    EXPECT_EQ(bonus.lapCount, 2);
    EXPECT_TRUE(bonus.won);
    EXPECT_EQ(Player(bonus).outcome, RunnerOutcome::Finished);
    EXPECT_FALSE(bonus.progressCounted);
    EXPECT_EQ(bonus.season, 3);
    EXPECT_EQ(bonus.stage, 0);
    EXPECT_EQ(bonus.personalBest, 0.0f) << "a bonus race sets no record";
    const RaceResult& normal = report.races[1];
    EXPECT_FALSE(normal.bonus);
    EXPECT_EQ(normal.runners.size(), 2u);
    // Two races were run, but the bonus race left progressCounted false, so the stored count rises
    // by just 1.
    EXPECT_EQ(report.gameCount, 1) << "only the normal race counts as a played game";
}

TEST(ParkourRace, TheOnlyRunnerOfABattleRoyaleWinsEverywhere) {
    // Alone, the runner cannot be beaten: its first lap wins, and the report, the season and the
    // computer skill all count the win.
    RaceOptions options;
    options.mode = game::GameMode::battleRoyale;
    options.runners = 1;
    options.mapId = kShortMap;
    const auto report = RunRaceSession(options);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const RaceResult& race = report.races[0];
    ASSERT_EQ(race.runners.size(), 1u);
    EXPECT_EQ(race.rank, 1);
    EXPECT_TRUE(race.won);
    // The lap count is 1 here, while three runners race two laps: even without an opponent to
    // eliminate there is one lap to run.
    EXPECT_EQ(race.lapCount, 1);
    EXPECT_EQ(race.runners[0].outcome, RunnerOutcome::Won);
    EXPECT_EQ(race.runners[0].laps, 1);
    EXPECT_TRUE(race.seasonCompleted) << "season 1 needs one win";
    EXPECT_EQ(report.computerSkill, 15) << "a win raises the computer skill from 10 by 5";
}

// ---- Host pause ---------------------------------------------------------------------------------

TEST(ParkourRace, StoppedByCtrlZAndContinuedItPrintsWhatAnUninterruptedRunPrints) {
    Scratch scratch;
    const std::vector<std::string> args = {"race", "--map", "6", "--races", "3", "--fresh", "--json"};
    // Both runs get the same flags and differ only in their store, so neither finds progress left
    // by the other.
    auto with = [&](const std::string& store) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--settings", scratch / store});
        return a;
    };
    const CliRun plain = RunCli(with("plain.db"));
    ASSERT_EQ(plain.code, 0) << plain.err;

    const std::string printed = scratch / "paused.json";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const CliRun run = RunCli(with("paused.db"));
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // That has to happen before _Exit, which would not do it.
        std::ofstream(printed, std::ios::binary) << run.out;
        // Leaving through _Exit keeps the child from running the destructor of scratch, which
        // would delete the folder while the parent still needs the printed file.
        std::_Exit(run.code);
    }
    ::usleep(50 * 1000);
    ASSERT_EQ(::kill(child, SIGTSTP), 0);
    int status = 0;
    // WUNTRACED makes the wait return when the child stops as well as when it ends, so the status
    // tells which of the two happened.
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    // A fast run may finish within the 50 ms before the signal. The wait above has then already
    // collected the child, so skipping leaves no process behind.
    if (!WIFSTOPPED(status)) {
        GTEST_SKIP() << "the run ended before the stop reached it";
    }
    ::usleep(100 * 1000);
    ASSERT_EQ(::kill(child, SIGCONT), 0);
    // Without WUNTRACED this wait returns only once the continued child has ended.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The comparison covers the whole document, so time spent stopped must not show up in any race
    // time or result.
    EXPECT_EQ(ReadAll(printed), plain.out);
}

// ---- Text that is not UTF-8 ---------------------------------------------------------------------

TEST(ParkourReportText, BytesThatAreNotUtf8PrintAsReplacementCharacters) {
    // Each bad byte gives its own replacement character, EF BF BD: the two bytes of the overlong
    // slash become two, the three of the surrogate three. The literals with \xff are split before
    // the b because b is a hex digit and would otherwise be read as part of the escape.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"Zürich 東京 😀", "Zürich 東京 😀"},  // two-, three- and four-byte sequences kept
        {"a\xff"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                     // a byte that starts nothing
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"end\xE6\x9D", "end\xEF\xBF\xBD\xEF\xBF\xBD"},            // a sequence cut short
    };
    for (const auto& c : cases) EXPECT_EQ(parkour::ValidUtf8(c.in), c.out) << c.in;
}

TEST(ParkourRace, GarbageBytesInADataFileOrItsPathGiveAJsonErrorNotACrash) {
    Scratch scratch;
    // The first folder has a plain name, so its bad bytes come from the file's content; the second
    // also puts them in the path that the error message names.
    for (const std::string& folder : {std::string("data"), std::string("d\xff\xfe")}) {
        SCOPED_TRACE(folder);
        const fs::path data = fs::path(scratch / folder);
        // A full copy of the real data leaves the overwritten prefab as the only thing wrong with
        // it.
        fs::copy(PARKOUR_DATA_DIR, data, fs::copy_options::recursive);
        std::ofstream(data / "prefabs" / "Trampoline.json", std::ios::binary) << "\xff\xfe{bad";
        const CliRun run = RunCli({"race", "--map", "2", "--fresh", "--json", "--data", data.string(), "--settings",
                                   scratch / (folder + ".db")});
        EXPECT_EQ(run.code, 1) << run.err;
        const nlohmann::json document = nlohmann::json::parse(run.out);  // valid UTF-8, or this throws
        const std::string error = document.at("error").get<std::string>();
        EXPECT_THAT(error, HasSubstr("prefabs/Trampoline.json"));
        // The bad bytes must appear as replacement characters, not vanish: the message keeps a
        // trace of them while the document stays parseable.
        EXPECT_THAT(error, HasSubstr("\xEF\xBF\xBD"));
        EXPECT_THAT(run.err, HasSubstr("Trampoline.json"));
    }
}
