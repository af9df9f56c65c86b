#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/race/Controller.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/TuningController.h"
#include "tests/race/support/FlowScene.h"

#include <gtest/gtest.h>

using namespace game;
using game::testing::EventLog;
using game::testing::FlowScene;

// The whole way from start-up to GO: first frame, loading hand-over, search, race set-up from the
// search screen, countdown. GO comes once, 3.5 s after the end of the frame that began the countdown.
TEST(GameManagerStartup, FromStartUpToGo) {
    FlowScene scene;
    EventLog events;
    scene.StartUp();
    ASSERT_EQ(events.loading.size(), 1u);
    EXPECT_EQ(scene.manager->GetActivePlayerCount(), 5) << "fixed laps read five runners at start-up";

    scene.InFrame([&] { scene.manager->StartSearching(); });
    ASSERT_EQ(events.searching.size(), 1u);
    EXPECT_EQ(scene.manager->GetActivePlayerCount(), 4) << "a search races four in fixed laps";
    EXPECT_EQ(scene.services.ads.interstitials, 1);

    float began = 0.0f;
    scene.InFrame([&] {
        scene.manager->StartGame(0, false);
        began = engine::Time::time();
    });
    ASSERT_EQ(events.created.size(), 1u);
    EXPECT_EQ(scene.CurrentLevelName(), "Course0");
    EXPECT_TRUE(scene.countDownImage->activeSelf()) << "the countdown shows at the end of its first frame";
    EXPECT_TRUE(scene.countFrames[0]->activeSelf());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scene.runners[i]->PlayerIsActive(), i < 4) << "runner " << i;
        EXPECT_EQ(scene.runners[i]->transform()->position(), scene.manager->currentLevel->GetStartPosition());
    }

    scene.RunFor(3.4);
    EXPECT_TRUE(events.started.empty());
    EXPECT_TRUE(scene.countFrames[3]->activeSelf()) << "GO shows for the last half second";
    scene.RunFor(0.2);
    scene.RunFor(2.0);
    ASSERT_EQ(events.started.size(), 1u);
    EXPECT_NEAR(events.started[0] - began, 3.5f, 1e-4f);
    EXPECT_FALSE(scene.countDownImage->activeSelf());
    EXPECT_FALSE(scene.manager->raceDecided);
    EXPECT_TRUE(scene.Human()->IsPlayerAlive());
    EXPECT_TRUE(scene.manager->currentLevel->isGamePlaying);
}
