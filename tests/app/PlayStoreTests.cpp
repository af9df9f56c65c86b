// `parkour play` with store steps and the service flags, as the command line runs them.

#include "apps/parkour/CommandLine.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/app/CliRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

using parkour::test::CliRun;

// Short races on the shortest map, so each run is quick.
const std::vector<std::string> kQuick = {"--map", "5", "--runners", "2"};

// The short-race flags go after the test's own words, so the subcommand stays first. A null
// outStream is passed on as it is.
CliRun RunCli(std::vector<std::string> args, std::ostream* outStream = nullptr) {
    args.insert(args.end(), kQuick.begin(), kQuick.end());
    return parkour::test::RunCli(std::move(args), outStream);
}

// Unbuffered writes to a file descriptor: the other side reads each line as it is printed.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int fd) : fd_(fd) {}

protected:
    // No put area is ever set, so each character written to the stream arrives here and goes out
    // with its own write. A failed write returns eof, which the stream turns into a bad state; an
    // eof argument carries no character and counts as success.
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        const char byte = static_cast<char>(c);
        return ::write(fd_, &byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    int fd_;
};

class Scratch {
public:
    Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's names keep folders of parallel runs apart. Clearing first
        // matters because an earlier process with the same id may have left a store behind.
        root_ = fs::temp_directory_path() /
                ("parkour_store_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Scratch() { fs::remove_all(root_); }
    std::string operator/(const std::string& file) const { return (root_ / file).string(); }

private:
    fs::path root_;
};

TEST(ParkourPlayStore, PurchasesSurviveASigkillRightAfterTheyReturnAndARestart) {
    Scratch scratch;
    const std::string settings = scratch / "settings.db";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // The trace must leave the process at once, since SIGKILL gives the child no chance to
        // flush a buffer.
        FdBuffer buffer(fds[1]);
        std::ostream out(&buffer);
        // Fifty races keep the child busy long after both purchases, so the kill lands while it is
        // still running.
        const CliRun run = RunCli({"play", "--fresh", "--settings", settings, "--trace-ui", "--buy", "Tshirt:3",
                                   "--buy", "Animation:1", "--races", "50"},
                                  &out);
        // _Exit runs no destructors, so the child's copy of scratch does not delete the folder the
        // parent still reads. An exit of either code also makes the signal check below fail.
        std::_Exit(run.code == 0 ? 3 : 4);  // the kill should have come long before
    }
    ::close(fds[1]);
    std::string printed;
    // Reading one byte at a time stops exactly at the end of the awaited text. If the child ends
    // early, read returns 0 and the loop ends too, which works only because the parent has closed
    // its own write end.
    char c = 0;
    while (printed.find("store: bought Animation 1") == std::string::npos && ::read(fds[0], &c, 1) == 1) printed += c;
    ASSERT_THAT(printed, HasSubstr("store: bought Animation 1")) << printed;
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ::close(fds[0]);
    int status = 0;
    // Wait until the child is gone before opening its store, so that nothing else holds the
    // database.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // A fresh player has 350 gold: 350 - 150 leaves the 200 printed here, and Animation 1 takes
    // the rest, hence the stored 0 below.
    EXPECT_THAT(printed, HasSubstr("store: bought Tshirt 3 for 150 gold (200 left)"));

    {
        auto stored = engine::SqliteSettingsStore::Open(settings);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->GetString("PurchasedStoreItems_Tshirt", ""), "_3_");
        EXPECT_EQ(stored->GetString("PurchasedStoreItems_Animation", ""), "_1_");
        EXPECT_EQ(stored->GetInt("StoreItemInUse_Animation", -1), 1);
        EXPECT_EQ(stored->GetInt("PlayerGoldCount", -1), 0);
    }
    // Run again: what was bought is owned (equipping needs no gold) and nothing is bought twice.
    const CliRun rerun = RunCli({"play", "--settings", settings, "--equip", "Tshirt:0", "--equip", "Tshirt:3"});
    ASSERT_EQ(rerun.code, 0) << rerun.err;
    EXPECT_THAT(rerun.out, HasSubstr("Store: equipped Tshirt 3"));
    auto stored = engine::SqliteSettingsStore::Open(settings);
    // Each owned id stands between underscores. Tshirt 0 was equipped without being in this list,
    // and equipping 3 adds no second entry. The steps run in order, so the last one, 3, stays in
    // use.
    EXPECT_EQ(stored->GetString("PurchasedStoreItems_Tshirt", ""), "_3_");
    EXPECT_EQ(stored->GetInt("StoreItemInUse_Tshirt", -1), 3);
}

TEST(ParkourPlayStore, StepsTheStoreCannotServeStopBeforeAnyRace) {
    struct Case {
        std::vector<std::string> steps;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--buy", "Character:3"}, 2, "--buy Character:3: Character 3 costs 2000 gold and the player has 350"},
        {{"--equip", "Animation:2"}, 2, "Animation 2 is not bought (buy it with --buy Animation:2)"},
        {{"--buy", "Tshirt:99"}, 2, "the store has no Tshirt item 99"},
        {{"--buy", "Hat:1"}, 2, "expected KIND:ID with KIND one of Tshirt, Animation, Character"},
        {{"--equip", "Tshirt:x"}, 2, "the item id 'x' is not a whole number"},
    };
    for (const Case& c : cases) {
        // The folder name is the same for every case, but the destructor removes it at the end of
        // each pass, so no case sees another's store.
        Scratch scratch;
        std::vector<std::string> args = {"play", "--fresh", "--settings", scratch / "settings.db"};
        args.insert(args.end(), c.steps.begin(), c.steps.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.code, c.code) << c.steps[1];
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.steps[1];
        EXPECT_THAT(run.out, ::testing::Not(HasSubstr("Race 1"))) << c.steps[1];
    }
}

// Keeps just the lines that open with a brace, so trace lines can be picked out of the ordinary
// printed text. A malformed one throws and fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

int Requests(const std::vector<nlohmann::json>& lines, const std::string& request) {
    int n = 0;
    // The default "" lets lines without a request field pass uncounted instead of throwing.
    for (const nlohmann::json& line : lines) n += line.value("request", "") == request ? 1 : 0;
    return n;
}

TEST(ParkourPlayStore, TheServiceFlagsSteerTheHeadlessBackEndsAndTraceThem) {
    Scratch scratch;
    const CliRun loaded =
        RunCli({"play", "--fresh", "--settings", scratch / "a.db", "--trace-services", "--ads-available"});
    ASSERT_EQ(loaded.code, 0) << loaded.err;
    const auto lines = JsonLines(loaded.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["request"], "SetLoaded");
    EXPECT_EQ(lines.front()["args"]["rewarded"], true);
    EXPECT_EQ(Requests(lines, "ShowInterstitial"), 1) << "the play button's search";
    EXPECT_EQ(Requests(lines, "LoadRewarded"), 1);

    const CliRun offline =
        RunCli({"play", "--fresh", "--settings", scratch / "b.db", "--trace-services", "--no-network"});
    ASSERT_EQ(offline.code, 0) << offline.err;
    const auto cut = JsonLines(offline.out);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.front()["args"]["reachability"], "NotReachable");
    EXPECT_EQ(Requests(cut, "LoadRewarded"), 0) << "retried every 10 s, never reached";

    // Beside a JSON document the trace goes to the error stream.
    const CliRun json = RunCli({"play", "--fresh", "--settings", scratch / "c.db", "--trace-services", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // The whole output must parse as one document, so a single trace line mixed into it would fail
    // here.
    EXPECT_TRUE(nlohmann::json::accept(json.out)) << json.out;
    EXPECT_FALSE(JsonLines(json.err).empty());

    const CliRun untraced = RunCli({"play", "--fresh", "--settings", scratch / "d.db"});
    EXPECT_TRUE(JsonLines(untraced.out).empty());
}

TEST(ParkourPlayStore, HelpListsTheStoreAndServiceFlags) {
    std::ostringstream out, err;
    const char* argv[] = {"parkour", "play", "--help"};
    // Called directly because the RunCli helper would add the short-race flags after --help.
    EXPECT_EQ(parkour::RunCommandLine(3, argv, out, err), 0);
    for (const char* flag : {"--buy", "--equip", "--ads-available", "--no-network", "--trace-services"})
        EXPECT_THAT(out.str(), HasSubstr(flag));
}

}  // namespace
