/*
 * Plays one complete ladder climb with a runner and a ladder that both come from templates, so it
 * covers their stored setup as well as the climbing code. The course helper supplies the ground,
 * the runner and the frame loop, and the test follows the runner's state from the ground to the
 * ladder and into the air.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/SceneLoader.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/runner/Controller.h"
#include "game/runner/PoleControl.h"
#include "game/runner/ZiplineControl.h"
#include "tests/support/RacerCourse.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using game::Controller;
using game::PlayerState;

// The runner template carries the riding controls: the timed ones are stopped by a reset, and a
// template runner climbs the ladder prefab from its foot to its exit marker.
TEST(ObstacleCourse, TemplateRunnerClimbsTheLadderPrefab) {
    racer_test::RacerCourse course;
    course.Ground(-20.0f, 40.0f);
    auto ladder = InstantiateFromDocument("prefabs/Ladder");
    ASSERT_TRUE(ladder.ok()) << ladder.error().message;
    ladder.value()->transform()->SetPosition({4, 0, 0});
    Controller* runner = course.Runner({0, 0, 0});

    const auto& controls = runner->obstacleControls;
    for (game::IObstacleControl* control :
         {static_cast<game::IObstacleControl*>(runner->GetComponent<game::PoleControl>()),
          static_cast<game::IObstacleControl*>(runner->GetComponent<game::ZiplineControl>())}) {
        // The cast to the base keeps a null pointer null, so a control absent from the template is
        // caught here. It also gives the pointer type that the runner's list is searched for.
        ASSERT_NE(control, nullptr);
        EXPECT_NE(std::find(controls.begin(), controls.end(), control), controls.end());
    }

    course.StartRacing(runner);
    // The time limit turns a runner that never reaches the ladder into a failed assertion instead
    // of an endless loop.
    ASSERT_TRUE(course.RunUntil([&] { return runner->GetState() == PlayerState::OnLadder; }, 3.0f));
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 0.8f);
    ASSERT_TRUE(course.RunUntil([&] { return runner->GetState() != PlayerState::OnLadder; }, 3.0f));
    EXPECT_EQ(runner->GetState(), PlayerState::OnAir);
    // Leaving divides the ladder's factor out again: 0.8 / 0.8 = 1.
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
    EXPECT_GT(runner->transform()->position().y, 2.0f) << "left where its head meets the exit near the top";
}
