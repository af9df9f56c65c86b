#pragma once

// Swing and rope tests with runners from the runner template on the racer test course.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/SceneLoader.h"
#include "game/runner/Controller.h"
#include "game/runner/RopeControl.h"
#include "game/runner/SwingControl.h"
#include "tests/support/RacerCourse.h"
#include "tests/support/SwingRopeFixtures.h"

#include <gtest/gtest.h>

namespace game::test {

// The racer course runs frames of one physics step.
inline constexpr float kStep = 0.02f;

// The racer test course; its runners from the template carry the swing and rope controls.
class SwingRopeCourse : public racer_test::RacerCourse {
public:
    // A runner with its feet at `feet`, taking part in the race but not racing yet.
    Controller* Rider(const engine::Vector3& feet) {
        Controller* runner = Runner(feet);
        EXPECT_NE(runner->GetComponent<SwingControl>(), nullptr);
        EXPECT_NE(runner->GetComponent<RopeControl>(), nullptr);
        return runner;
    }
};

}  // namespace game::test
