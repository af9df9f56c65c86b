/*
 * Checks how race results move the stored AI level and how its range is kept. AILevels is one
 * shared instance whose level lives in the settings, so the fixture switches to settings in memory
 * and puts the static tuning values back after each test. Two tests call the instance directly;
 * the last raises the finish event in a started scene and so covers the way from a race result to
 * the level.
 */
#include "game/progress/AILevels.h"

#include "engine/core/Debug.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"
#include "game/race/GameManager.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

using game::AILevels;

namespace {

class AILevelsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::UseMemory(); }
    void TearDown() override {
        engine::Settings::UseMemory();
        game::TuningController::ResetToDefaults();
    }
    AILevels& levels = AILevels::Instance();
};

}  // namespace

// First place adds 5 and the lower ranks tried here take 5 off, and the level stays within 10..90:
// 88 + 5 = 93 gives 90, and a stored 100 is read as 90 before the loss makes it 85.
TEST_F(AILevelsTest, WinsAndLossesStepWithinTheBounds) {
    struct Case {
        int stored;
        int rank;
        int expected;
    };
    const Case cases[] = {
        {10, 1, 15},                // a new player's first win
        {88, 1, 90},                // not past the maximum
        {90, 1, 90}, {10, 2, 10},   // not below the floor
        {50, 4, 45}, {100, 3, 85},  // a stored 100 reads as 90 first
    };
    for (const Case& c : cases) {
        engine::Settings::SetInt("CurrentAILevel", c.stored);
        levels.UpdateAILevel(c.rank);
        EXPECT_EQ(levels.CurrentAILevel(), c.expected) << c.stored << " rank " << c.rank;
    }
}

TEST_F(AILevelsTest, StoredValuesAreClampedOnReadAndWrite) {
    EXPECT_EQ(levels.CurrentAILevel(), 10) << "default";
    engine::Settings::SetInt("CurrentAILevel", 100);
    EXPECT_EQ(levels.CurrentAILevel(), 90);
    // A write is clamped to 10..100 but a read to 10..AIMaxValue, so the stored number can be
    // higher than the level returned.
    levels.SetCurrentAILevel(250);
    EXPECT_EQ(engine::Settings::GetInt("CurrentAILevel"), 100);
    levels.SetCurrentAILevel(-3);
    EXPECT_EQ(engine::Settings::GetInt("CurrentAILevel"), 10);
    game::TuningController::AIMaxValue = 5;
    EXPECT_EQ(levels.CurrentAILevel(), 10) << "a maximum below the floor reads as the floor";
}

TEST(AILevelsRaces, OnlyTheHumansNormalRacesMoveTheLevel) {
    game::testing::FlowScene scene;
    scene.StartUp();
    scene.manager->StartGame(0, true);  // the runners take part
    ASSERT_TRUE(scene.Human()->PlayerIsActive());
    AILevels& levels = AILevels::Instance();
    levels.SetCurrentAILevel(40);
    struct Case {
        bool bonus;
        bool record;
        int rank;
        int expected;
    };
    const Case cases[] = {
        {true, false, 1, 40},                          // bonus race
        {false, true, 1, 40},                          // record attempt
        {false, true, 3, 40},  {false, false, 1, 45},  // normal win
        {false, false, 2, 40},                         // normal loss
    };
    // The level carries over from case to case, so their order matters: the normal win makes it 45
    // and the loss after it brings it back to 40.
    for (const Case& c : cases) {
        scene.manager->bonusMode = c.bonus;
        scene.manager->recordMode = c.record;
        scene.InFrame([&] { game::GameManager::GameFinishedEvent.Raise(game::GameMode::fixedLap, c.rank); });
        EXPECT_EQ(levels.CurrentAILevel(), c.expected) << c.bonus << c.record << c.rank;
    }
}
