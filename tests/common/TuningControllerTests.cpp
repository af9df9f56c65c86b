/*
 * Checks the process-wide tuning values: their defaults, the replacing of named values from a JSON
 * document, and the loading of the data file. Apply works as one unit, so a document with a single
 * bad field must leave the earlier values in place. Because the values are static, each test holds
 * a guard that resets them on the way out.
 */
#include "game/common/TuningController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using game::TuningController;

namespace {

// Resets in the destructor, so the defaults come back even when a failed ASSERT returns from the
// test early.
struct TuningGuard {
    ~TuningGuard() { TuningController::ResetToDefaults(); }
};

}  // namespace

TEST(TuningController, DefaultsAreTheGamesValues) {
    TuningGuard guard;
    // Two values are moved off their defaults first, so the checks on them prove that the reset
    // wrote them back.
    TuningController::BonusModeFrequency = 7;
    TuningController::MapIDList = std::string(3, '9');
    TuningController::ResetToDefaults();
    EXPECT_TRUE(TuningController::ClassicModeOn);
    EXPECT_EQ(TuningController::levelWinPoints, "1,2,10000");
    EXPECT_EQ(TuningController::MapIDList, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    EXPECT_EQ(TuningController::BonusModeFrequency, 2);
    EXPECT_EQ(TuningController::BattleRoyalePlayerCount, 4);
    EXPECT_EQ(TuningController::LapCountOnBonus, 2);
    EXPECT_EQ(TuningController::AIMaxValue, 90);
    EXPECT_FLOAT_EQ(TuningController::CameraDistance, 30.0f);
    EXPECT_FALSE(TuningController::ValueTaken);
}

TEST(TuningController, ApplyReplacesNamedValuesOrNothing) {
    TuningGuard guard;
    ASSERT_TRUE(
        TuningController::Apply(nlohmann::json{{"RandomMap", true}, {"CameraDistance", 12.5}}, "tuning.json").ok());
    EXPECT_TRUE(TuningController::RandomMap);
    EXPECT_FLOAT_EQ(TuningController::CameraDistance, 12.5f);

    struct Case {
        nlohmann::json document;
        const char* fragment;
    };
    // In the first row the 3 is valid and, as nlohmann::json sorts object keys, comes before the
    // unknown RandomMapp. Storing fields while reading them would leave 3 behind, and the check
    // for 2 would fail.
    const Case refused[] = {
        {nlohmann::json{{"BonusModeFrequency", 3}, {"RandomMapp", true}}, "field 'RandomMapp': is not a tuning value"},
        {nlohmann::json{{"BonusModeFrequency", "three"}}, "field 'BonusModeFrequency': expected"},
        {nlohmann::json{{"BonusModeFrequency", 1.5}}, "field 'BonusModeFrequency'"},
        {nlohmann::json::array(), "expected an object"},
    };
    for (const Case& c : refused) {
        engine::Status status = TuningController::Apply(c.document, "tuning.json");
        ASSERT_FALSE(status.ok()) << c.document.dump();
        EXPECT_NE(status.error().message.find(c.fragment), std::string::npos) << status.error().message;
        EXPECT_NE(status.error().message.find("tuning.json"), std::string::npos);
        EXPECT_EQ(TuningController::BonusModeFrequency, 2) << "a refused document changes nothing";
    }
}

TEST(TuningController, TheShippedTuningFileLoads) {
    TuningGuard guard;
    ASSERT_TRUE(TuningController::LoadFromData().ok());
    EXPECT_EQ(TuningController::MapIDList, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
}
