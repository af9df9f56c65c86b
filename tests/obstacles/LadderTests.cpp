#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "game/obstacles/LadderPlatform.h"
#include "support/ObstacleFixtures.h"

#include <gtest/gtest.h>

using namespace engine;
using game::LadderPlatform;
using obstacle_test::Marker;
using obstacle_test::MakeWith;

namespace {

LadderPlatform* MakeLadder(const Vector3& start, const Vector3& finish, float multiplier = 0.8f) {
    return MakeWith<LadderPlatform>("Ladder", Vector3::zero(), [&](LadderPlatform& ladder, GameObject& object) {
        ladder.startPosition = Marker("Start", start, object.transform());
        ladder.finishPosition = Marker("Finish", finish, object.transform());
        ladder.ladderMultiplier = multiplier;
    });
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

// The foot on the ladder line is worked in the x–y plane (the runner's depth is ignored) and placed
// from the start marker; points on the start or behind it fall on the line's extension.
TEST(LadderPlatform, ClosestPointIsTheFootInTheCoursePlane) {
    Runtime runtime;
    struct Case {
        Vector3 start, finish, point, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, {3, 0, 2}, {1.08f, 1.44f, 0}},
        {{0, 0, 0}, {3, 4, 0}, {0, 0, 5}, {0, 0, 0}},           // at the start: no direction to the point
        {{0, 0, 0}, {3, 4, 0}, {-3, -4, 0}, {-3, -4, 0}},       // behind the start: the extension
        {{1, 2, 3}, {1, 6, 3}, {4, 4, 0}, {1, 4, 3}},           // keeps the start marker's depth
        {{2, 2, 0}, {2, 2, 0}, {5, 5, 0}, {2, 2, 0}},           // coincident markers: the start
    };
    for (const Case& c : cases) {
        LadderPlatform* ladder = MakeLadder(c.start, c.finish);
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << "," << c.point.z);
        ExpectNear(ladder->GetClosestPoint(c.point), c.expected);
    }
    ExpectNear(MakeLadder({0, 0, 0}, {3, 4, 12})->GetLadderDirection(), {3.0f / 13, 4.0f / 13, 12.0f / 13});
}

// A ladder whose multiplier is 0 (the exit divides by it) or whose markers are missing is refused
// when it wakes, naming the object and field, and takes no runner.
TEST(LadderPlatform, RefusesZeroMultiplierAndMissingMarkers) {
    Runtime runtime;
    LogCapture log;
    LadderPlatform* zero = MakeLadder({0, 0, 0}, {3, 4, 0}, 0.0f);
    EXPECT_TRUE(zero->IsInert());
    EXPECT_TRUE(log.Contains("object 'Ladder': component 'LadderPlatform': field 'ladderMultiplier': must not be 0"));

    log.Clear();
    auto* unmarked = MakeWith<LadderPlatform>("Bare", Vector3::zero(), [](LadderPlatform& ladder, GameObject&) {
        ladder.ladderMultiplier = 1.0f;
    });
    EXPECT_TRUE(unmarked->IsInert());
    EXPECT_TRUE(log.Contains("field 'startPosition'"));

    log.Clear();
    EXPECT_FALSE(MakeLadder({0, 0, 0}, {3, 4, 0}, 0.8f)->IsInert());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}
