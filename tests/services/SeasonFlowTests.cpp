#include "game/boot/RaceSession.h"
#include "game/services/ServiceSetup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace game;

// A whole season played by the program's session with ads loaded: the ad requests and events
// follow the placements table, race by race.
TEST(SeasonFlow, PlacementsAndEventsFollowTheTable) {
    std::vector<nlohmann::json> trace;
    ServiceOptions options;
    options.adsAvailable = true;
    options.trace = [&](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); };
    SetServiceOptions(options);

    RaceOptions race;
    race.races = 3;  // season 1 needs one win, season 2 two
    race.skill = 100;
    race.fresh = true;
    const SessionReport report = RunRaceSession(race);
    SetServiceOptions({});
    ASSERT_EQ(report.exitCode, 0) << report.error;
    ASSERT_EQ(report.races.size(), 3u);

    // The table: on the first frame the race screen initialises and places its bottom banner,
    // and the ads' initialiser initialises; an interstitial at every search; after a normal
    // race's choice (next level or try again) one more before its search.
    std::vector<std::string> expected{"Initialize", "ShowBanner Bottom", "Initialize"};
    for (std::size_t i = 0; i < report.races.size(); ++i) {
        if (i > 0 && !report.races[i - 1].bonus) expected.push_back("ShowInterstitial RaceEnd");
        expected.push_back("ShowInterstitial SearchStart");
    }
    std::vector<std::string> requested;
    std::vector<std::string> events;
    for (const nlohmann::json& entry : trace) {
        const std::string service = entry["service"];
        if (service == "analytics" || service == "attribution") {
            if (entry.value("request", "") != "Initialize") events.push_back(entry.dump());
            continue;
        }
        if (service != "adMediation" || !entry.contains("request")) continue;
        const std::string request = entry["request"];
        if (request == "Initialize") requested.push_back(request);
        if (request == "ShowBanner") requested.push_back(request + " " + entry["args"]["position"].get<std::string>());
        if (request == "ShowInterstitial")
            requested.push_back(request + " " + entry["args"]["placement"].get<std::string>());
    }
    EXPECT_EQ(requested, expected);
    EXPECT_TRUE(events.empty()) << "the race flow itself sends no analytics or attribution event";
    EXPECT_EQ(report.interstitials, static_cast<int>(expected.size()) - 3);
    EXPECT_TRUE(report.races[0].won);
}
