// What a rope does, pinned with tolerances, so that the way its chain is solved may change
// underneath without a player or a race noticing: how the free rope sways, where and when a riding
// runner is caught and let go and how fast it leaves, and how the rope course races.

#include "tests/support/SwingRopeCourse.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/LevelRace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace engine;
using namespace game;
using namespace game::test;

namespace {

bool OnRope(const Controller* runner) {
    return runner->GetState() == PlayerState::OnRope;
}

}  // namespace

// The prefab rope hung at (0, 20) and given its start-up push sways right first, then back through
// its rest line. Tolerances: the sway's period within 4 % (10 steps, under what an eye tells apart
// on a 5 s swing) and its first reach within 5 cm; the chain never longer than its 10 plus the
// 7 cm that general joints solved a few sweeps a step let it stretch under its own weight.
TEST(RopeMotionTest, FreeRopeSwaysWithItsPeriodReachAndLength) {
    RegisterSwingRopeObstacleTypes();
    Runtime runtime;
    GameObject* object = SpawnPrefab("prefabs/rope", {0.0f, 20.0f, 0.0f});
    ASSERT_NE(object, nullptr);
    auto* spawn = object->GetComponent<RopeSpawn>();
    runtime.RunFrameWithFixedSteps(0);
    ASSERT_EQ(spawn->ropeParts.size(), 10u);
    const Rigidbody& bottom = *spawn->ropeParts.back();

    std::vector<int> downCrossings;  // steps at which the lowest segment passes x = 0 going left
    float lastX = 0.0f;
    float reach = 0.0f;
    float lowest = 100.0f;
    for (int step = 1; step <= 400; ++step) {
        runtime.RunFrameWithFixedSteps(1);
        const Vector3 p = bottom.transform()->position();
        ASSERT_EQ(p.z, 0.0f);
        if (lastX > 0.0f && p.x <= 0.0f) downCrossings.push_back(step);
        lastX = p.x;
        if (downCrossings.empty()) reach = std::max(reach, p.x);
        lowest = std::min(lowest, p.y);
    }
    ASSERT_EQ(downCrossings.size(), 2u);
    EXPECT_NEAR(static_cast<float>(downCrossings[1] - downCrossings[0]), 248.0f, 10.0f) << "steps of one sway";
    EXPECT_NEAR(static_cast<float>(downCrossings[0]), 137.0f, 6.0f) << "steps to the first pass back";
    EXPECT_NEAR(reach, 0.358f, 0.05f);
    EXPECT_GE(lowest, 9.92f) << "the lowest segment hangs 10 below the rope's top, at most stretched";
    EXPECT_LE(lowest, 10.0f + 1e-3f);
}

// A runner running right from x = 0 catches the rope hung at x = 6, climbs it and is thrown off by
// its exit trigger. Tolerances: the catch and release within 2 frames and 5 cm of today's, and the
// velocity a step after the release within 0.05 m/s (it is the exit force and the runner's own
// drive; the rope only shifts where that starts).
TEST(RopeMotionTest, RiderIsCaughtAndLetGoWhereAndWhenItWas) {
    SwingRopeCourse course;
    course.Ground(-20.0f, 40.0f);
    ASSERT_NE(SpawnPrefab("prefabs/rope", {6.0f, 10.5f, 0.0f}), nullptr);
    Controller* runner = course.Rider({0.0f, 0.0f, 0.0f});
    course.StartRacing(runner);

    struct Moment {
        const char* what;
        float time;
        Vector3 position;
    };
    std::vector<Moment> seen;
    ASSERT_TRUE(course.RunUntil([&] { return OnRope(runner); }, 2.0f));
    seen.push_back({"catch", static_cast<float>(Time::time()), runner->transform()->position()});
    EXPECT_EQ(runner->GetRigidbody()->velocity(), Vector3::zero()) << "caught at rest";
    ASSERT_TRUE(course.RunUntil([&] { return !OnRope(runner); }, 10.0f));
    seen.push_back({"release", static_cast<float>(Time::time()), runner->transform()->position()});
    course.Frames(1);
    const Vector3 leaving = runner->GetRigidbody()->velocity();

    const Moment expected[] = {
        {"catch", 1.04f, {6.202f, 0.942f, 0.0f}},
        {"release", 2.66f, {6.427f, 6.920f, 0.0f}},
    };
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_NEAR(seen[i].time, expected[i].time, 2.0f * kStep + 1e-4f);
        EXPECT_LT(Vector3::Distance(seen[i].position, expected[i].position), 0.05f)
            << "at (" << seen[i].position.x << ", " << seen[i].position.y << ")";
    }
    EXPECT_LT(Vector3::Distance(leaving, Vector3(6.528f, 7.400f, 0.0f)), 0.05f)
        << "(" << leaving.x << ", " << leaving.y << ")";
}

// The rope course (map 4) with its seeded five computer runners: the same finishing order, and each
// lap within a quarter of a second (15 frames) of today's. A rope that swings differently shifts a
// catch by a frame or two; one that throws a runner somewhere else costs it seconds.
TEST(RopeMotionTest, RopeCourseRacesAsBefore) {
    level_race::LevelRace race(4);
    ASSERT_TRUE(race.error().empty()) << race.error();
    ASSERT_TRUE(race.Start(3)) << race.error();
    ASSERT_TRUE(race.Run(3, 60.0f)) << race.fault();

    const std::vector<std::vector<float>> laps = {
        {18.567f, 37.217f, 55.900f}, {18.500f, 37.150f, 55.817f}, {18.450f, 37.133f, 55.800f},
        {18.433f, 37.100f, 53.900f}, {18.417f, 37.067f, 53.867f},
    };
    ASSERT_EQ(race.runners().size(), laps.size());
    for (std::size_t i = 0; i < laps.size(); ++i) {
        SCOPED_TRACE(race.Name(i));
        const std::vector<float>& got = race.logs()[i].lapTimes;
        ASSERT_EQ(got.size(), laps[i].size());
        for (std::size_t lap = 0; lap < got.size(); ++lap) EXPECT_NEAR(got[lap], laps[i][lap], 0.25f) << "lap " << lap;
    }
    std::vector<std::size_t> order(laps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return race.logs()[a].lapTimes.back() < race.logs()[b].lapTimes.back();
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{4, 3, 2, 1, 0})) << "the quickest skill first";
}
