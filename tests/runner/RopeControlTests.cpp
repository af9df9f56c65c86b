#include "tests/support/SwingRopeCourse.h"

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace game;
using namespace game::test;

namespace {

struct RopeScene {
    RopeSpawn* spawn = nullptr;
    Rope* templateRope = nullptr;
    Controller* runner = nullptr;
    RopeControl* control = nullptr;
};

// A rope whose ten segments hang at x = 6 from y = 9.5 down to 0.5, its exit trigger at y = 8, and
// a runner on the ground running right from `startX`. The rope is built and the race started.
RopeScene MakeRopeScene(SwingRopeCourse& course, float startX = 0.0f) {
    RopeScene scene;
    course.Ground(-20.0f, 40.0f);
    GameObject* rope = SpawnPrefab("prefabs/rope", {6.0f, 10.5f, 0.0f});
    scene.spawn = rope->GetComponent<RopeSpawn>();
    scene.templateRope = rope->transform()->Find("rope_template")->GetComponent<Rope>();
    scene.runner = course.Rider({startX, 0.0f, 0.0f});
    scene.control = scene.runner->GetComponent<RopeControl>();
    course.StartRacing(scene.runner);
    return scene;
}

// Holds the rope still, so that only the runner moves.
void FreezeRope(RopeSpawn& spawn) {
    for (const auto& part : spawn.ropeParts) part->SetIsKinematic(true);
}

Rope* Segment(RopeSpawn& spawn, int i) {
    return spawn.ropeParts[static_cast<std::size_t>(i)]->GetComponent<Rope>();
}

bool OnRope(const Controller* runner) {
    return runner->GetState() == PlayerState::OnRope;
}

// The velocity one physics step after an exit that zeroed it and added `impulse`, while the
// runner's controller drives it in the air again (its move force on).
Vector3 AfterExit(const Controller& runner, const Vector3& impulse) {
    const float driven = Mathf::Lerp(0.0f, runner.moveDirection.x * runner.moveSpeed, kStep * 3.3f);
    return Vector3(driven + impulse.x, impulse.y - runner.gravity * kStep, 0.0f);
}

}  // namespace

// A runner running into a rope grabs it, climbs it following the segment nearest to it, and is
// thrown off by the exit trigger near the top.
TEST(RopeControlTest, GrabsClimbsFollowingTheNearestSegmentAndExits) {
    SwingRopeCourse course;
    RopeScene s = MakeRopeScene(course);
    ASSERT_TRUE(course.RunUntil([&] { return OnRope(s.runner); }, 2.0f));
    EXPECT_TRUE(s.runner->GetAnimBool("OnRope"));
    EXPECT_EQ(s.runner->GetLastPlatform(), s.templateRope) << "the whole rope is one platform";
    EXPECT_TRUE(s.runner->IsDoubleJumped()) << "no double jump after a rope";
    EXPECT_EQ(s.runner->transform()->position().z, 0.0f);
    ASSERT_NE(s.control->activeRope.get(), nullptr);

    // The climb starts at a fifth of move speed x multiplier and eases toward it, one step at the
    // grab and one at the end of each frame.
    const float multiplier = s.templateRope->ropeMultiplier;
    float factor = multiplier * 0.2f;
    for (int i = 0; i < 2; ++i) factor = Mathf::Lerp(factor, multiplier, 2.0f * kStep);
    float lastY = s.runner->transform()->position().y;
    std::vector<int> followed;
    int frames = 0;
    while (OnRope(s.runner) && frames++ < 500) {
        const float expectedStep = s.runner->moveSpeed * factor * kStep;
        factor = Mathf::Lerp(factor, multiplier, 2.0f * kStep);
        course.Frames(1);
        if (!OnRope(s.runner)) break;
        const Vector3 p = s.runner->transform()->position();
        ASSERT_NEAR(p.y - lastY, expectedStep, 1e-4f) << "frame " << frames;
        lastY = p.y;
        Rope* active = s.control->activeRope.get();
        ASSERT_EQ(active, s.spawn->GetClosestRopePart(p)) << "follows the nearest segment";
        for (int i = 0; i < 10; ++i) {
            if (Segment(*s.spawn, i) == active && (followed.empty() || followed.back() != i)) followed.push_back(i);
        }
    }
    ASSERT_EQ(s.runner->GetState(), PlayerState::OnAir) << "left by the exit trigger";
    EXPECT_GE(followed.size(), 5u) << "climbing past the segments one by one";
    EXPECT_LT(followed.back(), followed.front());
    EXPECT_FALSE(s.runner->GetAnimBool("OnRope"));
    EXPECT_TRUE(s.runner->GetAnimBool("isJumped"));
    EXPECT_EQ(s.runner->GetMoveDirection(), s.templateRope->GetExitDirection());
    EXPECT_FALSE(s.runner->moveForceDisabled);
    EXPECT_EQ(s.runner->GetRigidbody()->velocity(), Vector3::zero());
    course.Frames(1);
    EXPECT_LT(Vector3::Distance(s.runner->GetRigidbody()->velocity(), AfterExit(*s.runner, s.templateRope->exitForce)),
              1e-3f);
}

// A jump off a rope gives only the rope's exit force, and the same rope is not grabbed again
// until the runner has landed.
TEST(RopeControlTest, JumpOffAndNoRegrabBeforeLanding) {
    SwingRopeCourse course;
    RopeScene s = MakeRopeScene(course);
    for (const auto& part : s.spawn->ropeParts) part->GetComponent<Rope>()->disabledXVelocity = true;
    ASSERT_TRUE(course.RunUntil([&] { return OnRope(s.runner); }, 2.0f));
    course.Frames(10);

    ASSERT_TRUE(s.runner->Jump());
    EXPECT_EQ(s.runner->GetState(), PlayerState::OnAir);
    EXPECT_TRUE(s.runner->GetAnimBool("isJumped"));
    EXPECT_FALSE(s.runner->GetAnimBool("OnRope"));
    EXPECT_EQ(s.runner->GetRigidbody()->velocity(), Vector3::zero());
    EXPECT_TRUE(s.runner->moveForceDisabled) << "the segment's flag switches the move force off";
    course.Frames(1);
    const Vector3 v = s.runner->GetRigidbody()->velocity();
    EXPECT_NEAR(v.x, s.templateRope->exitForce.x, 1e-3f) << "no drive while the move force is off";
    EXPECT_NEAR(v.y, s.templateRope->exitForce.y - s.runner->disabledMoveGravity * kStep, 1e-3f) << "no jump power";

    // Into another segment of the same rope: not taken.
    for (int i : {4, 6}) {
        s.runner->transform()->SetPosition(Segment(*s.spawn, i)->transform()->position());
        course.Frames(2);
        EXPECT_NE(s.runner->GetState(), PlayerState::OnRope) << "segment " << i;
        s.runner->transform()->SetPosition({2.0f, 4.0f, 0.0f});
        course.Frames(1);
    }
    // Landed, the runner may take it again.
    s.runner->transform()->SetPosition({2.0f, 0.9f, 0.0f});
    s.runner->GetRigidbody()->SetVelocity(Vector3::zero());
    ASSERT_TRUE(course.RunUntil([&] { return s.runner->GetState() == PlayerState::OnGround; }, 1.0f));
    EXPECT_EQ(s.runner->GetLastPlatform(), nullptr);
    s.runner->transform()->SetPosition(Segment(*s.spawn, 5)->transform()->position());
    EXPECT_TRUE(course.RunUntil([&] { return OnRope(s.runner); }, 0.2f));
}

// The runner hangs on the far side of the rope from where it came: moving right it takes
// -ropeOffset, moving left or straight up +ropeOffset.
TEST(RopeControlTest, ClimbingSideFollowsTheMoveDirection) {
    const struct {
        Vector3 moveDirection;
        float side;
    } cases[] = {{{1.0f, 0.0f, 0.0f}, -1.0f}, {{-1.0f, 0.0f, 0.0f}, 1.0f}, {{0.0f, 1.0f, 0.0f}, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        SwingRopeCourse course;
        RopeScene s = MakeRopeScene(course, -15.0f);
        FreezeRope(*s.spawn);
        s.control->ropeOffset = {0.4f, 0.0f, 0.2f};
        s.runner->SetMoveDirection(c.moveDirection);
        s.runner->transform()->SetPosition(Segment(*s.spawn, 7)->transform()->position());
        ASSERT_TRUE(course.RunUntil([&] { return OnRope(s.runner); }, 0.2f));
        course.Frames(30);
        const Vector3 p = s.runner->transform()->position();
        const Vector3 segment = s.control->activeRope->transform()->position();
        EXPECT_NEAR(p.x - segment.x, 0.4f * c.side, 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 0.2f * c.side);
    }
}

TEST(RopeControlTest, ClimbEasesFromAFifthToFullSpeedAndStopsOnStopControl) {
    SwingRopeCourse course;
    RopeScene s = MakeRopeScene(course, -15.0f);
    FreezeRope(*s.spawn);
    Destroy(s.spawn->transform()->Find("exit")->gameObject());
    for (const auto& part : s.spawn->ropeParts) part->GetComponent<Rope>()->ropeMultiplier = 1.0f;
    s.runner->moveSpeed = 10.0f;
    s.runner->transform()->SetPosition(Segment(*s.spawn, 8)->transform()->position());
    ASSERT_TRUE(course.RunUntil([&] { return OnRope(s.runner); }, 0.2f));

    // The grab's frame climbed twice: at 2 and at 2 + 8 x 0.04.
    float y = s.runner->transform()->position().y;
    course.Frames(1);
    EXPECT_NEAR((s.runner->transform()->position().y - y) / kStep, 10.0f * (0.232f + 0.768f * 0.04f), 1e-3f);
    course.Frames(150);
    y = s.runner->transform()->position().y;
    course.Frames(1);
    EXPECT_NEAR((s.runner->transform()->position().y - y) / kStep, 10.0f, 0.05f);

    // StopControl ends the climb where it is; the followed segment stays.
    Rope* followed = s.control->activeRope.get();
    s.control->StopControl();
    const Vector3 held = s.runner->transform()->position();
    course.Frames(20);
    EXPECT_EQ(s.runner->transform()->position(), held);
    EXPECT_EQ(s.control->activeRope.get(), followed);
    EXPECT_TRUE(OnRope(s.runner)) << "the state is left to the caller";
}

// A rope exit ends the ride also while the runner stays in it: a runner that takes the rope
// inside the exit trigger is let go at the next physics step.
TEST(RopeControlTest, ExitTriggerEndsTheRideWhileStayingInIt) {
    SwingRopeCourse course;
    RopeScene s = MakeRopeScene(course, -15.0f);
    FreezeRope(*s.spawn);
    // Inside the exit trigger, clear of the segments.
    const Vector3 exit = s.spawn->transform()->Find("exit")->position();
    s.runner->transform()->SetPosition(exit + Vector3(1.2f, 0.0f, 0.0f));
    course.Frames(2);
    ASSERT_EQ(s.runner->GetState(), PlayerState::OnAir) << "entering the exit off the rope does nothing";
    ASSERT_EQ(s.runner->GetLastPlatform(), nullptr);

    s.control->StartRope(Segment(*s.spawn, 2));
    ASSERT_TRUE(OnRope(s.runner));
    course.Frames(1);
    EXPECT_EQ(s.runner->GetState(), PlayerState::OnAir);
    EXPECT_FALSE(s.runner->GetAnimBool("OnRope"));
}
