#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/runner/Controller.h"
#include "tests/support/ObstacleFixtures.h"
#include "tests/support/ObstacleRunner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using game::Controller;
using game::PlayerState;
using game::SlidePlatform;
using obstacle_test::MakeWith;
using obstacle_test::Marker;
namespace ot = obstacle_test;

namespace {

// A flat slide whose markers stand 10 apart along x, from (0, 0) down to (10, 0).
SlidePlatform* MakeSlide(bool distancePower, const Vector3& finish = {10, 0, 0}) {
    return MakeWith<SlidePlatform>("Slide", Vector3::zero(), [&](SlidePlatform& s, GameObject& o) {
        s.distanceStartTransform = Marker("Top", {0, 0, 0}, o.transform());
        s.distanceFinishTransform = Marker("Bottom", finish, o.transform());
        s.slideSpeedPower = 2.0f;
        s.useDistancePower = distancePower;
        s.distancePower = 1.5f;
    });
}

}  // namespace

// The power is constant without the distance power; with it, it scales by the straight distance
// still to the finish marker (clamped to the markers' distance), so a point past the finish counts
// its distance again.
TEST(SlidePlatform, PowerFallsOffByTheDistanceToTheFinish) {
    Runtime runtime;
    SlidePlatform* constant = MakeSlide(false);
    SlidePlatform* falling = MakeSlide(true);
    struct Case {
        Vector3 point;
        float constantPower, fallingPower;
    };
    const Case cases[] = {
        {{6, 0, 0}, 2.0f, 1.2f},   // 4 before the finish
        {{-5, 3, 0}, 2.0f, 3.0f},  // farther than 10 away: the full power
        {{10, 0, 0}, 2.0f, 0.0f},  // at the finish
        {{14, 0, 0}, 2.0f, 1.2f},  // 4 past the finish
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point x " << c.point.x);
        EXPECT_FLOAT_EQ(constant->GetSlidePower(c.point), c.constantPower);
        EXPECT_NEAR(falling->GetSlidePower(c.point), c.fallingPower, 1e-5f);
    }
    EXPECT_TRUE(log.Contains("0.4")) << "the fraction is logged";
}

// Coincident markers would make the distance power 0 / 0: the slide is refused when it wakes,
// naming the field, and gives the neutral factor 1. Without the distance power they do no harm.
TEST(SlidePlatform, CoincidentMarkersAreRefusedWithTheDistancePower) {
    Runtime runtime;
    LogCapture log;
    SlidePlatform* slide = MakeSlide(true, {0, 0, 0});
    EXPECT_TRUE(log.Contains("object 'Slide': component 'SlidePlatform': field 'distanceFinishTransform'"));
    const float power = slide->GetSlidePower({3, 0, 0});
    EXPECT_EQ(power, 1.0f);

    log.Clear();
    EXPECT_FLOAT_EQ(MakeSlide(false, {0, 0, 0})->GetSlidePower({3, 0, 0}), 2.0f);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// The design-time start point: on the slide below the marker line at the enter range, found by a
// ray as long as the slide object's layer number; zero (and simulation off) otherwise.
TEST(SlidePlatform, StartPointIsFoundBelowTheMarkerLine) {
    Runtime runtime;
    auto makeSlideAt = [](float surfaceY, int layer) {
        return MakeWith<SlidePlatform>("Slide", {5, surfaceY - 0.25f, 0}, [&](SlidePlatform& s, GameObject& o) {
            o.SetLayer(layer);
            o.AddComponent<BoxCollider>()->SetSize({10, 0.5f, 2});
            s.distanceStartTransform = Marker("Top", {0, 0, 0}, nullptr);
            s.distanceFinishTransform = Marker("Bottom", {10, 0, 0}, nullptr);
            s.enterRange = 0.3f;
        });
    };
    SlidePlatform* near = makeSlideAt(-4.0f, ot::kGroundLayer);
    const Vector3 found = near->GetSlideStartPoint();
    EXPECT_TRUE(near->simulationEnabled);
    EXPECT_NEAR(found.x, 3.0f, 1e-4f);
    EXPECT_NEAR(found.y, -4.0f, 1e-4f);
    DestroyImmediate(near->gameObject());

    SlidePlatform* far = makeSlideAt(-7.5f, ot::kGroundLayer);  // 8.5 below the ray's start: beyond 8
    EXPECT_EQ(far->GetSlideStartPoint(), Vector3::zero());
    EXPECT_FALSE(far->simulationEnabled);

    auto* unmarked = MakeWith<SlidePlatform>("Bare", Vector3::zero(), [](SlidePlatform&, GameObject&) {});
    unmarked->simulationEnabled = true;
    EXPECT_EQ(unmarked->GetSlideStartPoint(), Vector3::zero());
    EXPECT_FALSE(unmarked->simulationEnabled);
}

// A runner landing on a slide slides along its exit direction with the slide's speed factor, and
// running off it onto plain ground ends sliding with the speed factor back at 1.
TEST(SlidePlatform, RunnerSlidesOnItAndStopsOnPlainGround) {
    Runtime runtime;
    ot::Ground({20, -0.5f, 0}, {20, 1, 4});
    MakeWith<SlidePlatform>("Slide", {0, -0.5f, 0}, [](SlidePlatform& s, GameObject& o) {
        o.SetLayer(ot::kGroundLayer);
        o.AddComponent<BoxCollider>()->SetSize({20, 1, 4});
        s.exitDirection = {1, 0, 0};
        s.slideSpeedPower = 1.5f;
    });
    Controller* runner = ot::Runner({-5, 1.2f, 0}, {-1, 0, 0});

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetAnimBool("isSliding"); }));
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::right());
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.5f);

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return !runner->GetAnimBool("isSliding"); }));
    EXPECT_GT(ot::Position(*runner).x, 10.0f);
    EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
}
