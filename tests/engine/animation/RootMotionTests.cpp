#include "AnimatorFixture.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::AnimatorTest;

namespace {

// Moves its object itself: applies the animation's motion only while a move is under way.
class MoveHandler : public Script, public IAnimatorMoveHandler {
    ENGINE_COMPONENT(MoveHandler)
public:
    Animator* animator = nullptr;
    bool inMotion = false;
    int calls = 0;
    void OnAnimatorMove() override {
        ++calls;
        if (inMotion) animator->ApplyBuiltinRootMotion();
    }
};

// Overrides the callback without taking the motion over.
class MoveWatcher : public Script {
    ENGINE_COMPONENT(MoveWatcher)
public:
    int calls = 0;
    void OnAnimatorMove() override { ++calls; }
};

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("{} is not within {} of {}", actual, tolerance, expected);
}

}  // namespace

TEST_F(AnimatorTest, LoopedClipMovesByItsDisplacementPerPlayInTheObjectsFrame) {
    runtime.clock().frameDelta = 1.0 / 60.0;  // steps that do not add up exactly
    const Quaternion facingRight = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    object->transform()->SetRotation(facingRight);
    animator->applyRootMotion = true;
    animator->Play("Run");
    Frames(1);  // the jump to Run moves nothing
    EXPECT_EQ(object->transform()->position(), Vector3::zero());

    Frames(30);  // 0.5 s: one play of Run, which carries the body 1 m forward
    EXPECT_TRUE(Near(object->transform()->position(), Vector3(1.0f, 0.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(Near(animator->deltaPosition(), Vector3(1.0f / 30.0f, 0.0f, 0.0f), 1e-5f));
    const Quaternion rotation = object->transform()->rotation();
    EXPECT_EQ(rotation.x, facingRight.x);  // no turn in the clip: the rotation is left exactly alone
    EXPECT_EQ(rotation.y, facingRight.y);
    EXPECT_EQ(rotation.w, facingRight.w);

    Frames(60);
    EXPECT_TRUE(Near(object->transform()->position(), Vector3(3.0f, 0.0f, 0.0f), 3e-4f));
}

TEST_F(AnimatorTest, ClipDisplacementAndTurnSumOverOnePlay) {
    animator->SetTrigger("Motion");
    Frames(1);
    ASSERT_TRUE(InState("Vault"));
    Vector3 moved;
    Quaternion turned = Quaternion::identity();
    for (int frame = 0; frame < 8; ++frame) {  // 1 s of Vault at 0.125 s a frame
        Frames(1);
        moved += animator->deltaPosition();
        turned = animator->deltaRotation() * turned;
    }
    EXPECT_TRUE(InState("Run")) << "Vault ends at its exit time";
    EXPECT_TRUE(Near(moved, Vector3(0.0f, 0.5f, 2.0f), 1e-5f));
    EXPECT_NEAR(turned.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(object->transform()->position(), Vector3::zero()) << "applyRootMotion is off";
}

TEST_F(AnimatorTest, AppliedRootMotionTurnsTheObjectAndCarriesItAlongTheTurn) {
    animator->applyRootMotion = true;
    animator->SetTrigger("Motion");
    Frames(1 + 8);
    EXPECT_NEAR(object->transform()->eulerAngles().y, 90.0f, 1e-3f);
    const Vector3 position = object->transform()->position();
    EXPECT_NEAR(position.y, 0.5f, 1e-5f);
    // The 2 m are travelled along a quarter turn: the end lies ahead and to the right, closer
    // than 2 m in the ground plane.
    EXPECT_GT(position.x, 0.5f);
    EXPECT_GT(position.z, 1.0f);
    EXPECT_LT(Vector3(position.x, 0.0f, position.z).magnitude(), 2.0f);
}

TEST_F(AnimatorTest, AMoveHandlerTakesTheMotionOverAndOtherScriptsAreStillCalled) {
    auto* handler = object->AddComponent<MoveHandler>();
    auto* watcher = object->AddComponent<MoveWatcher>();
    handler->animator = animator;
    animator->applyRootMotion = true;
    animator->Play("Run");
    Frames(5);
    EXPECT_EQ(handler->calls, 5);
    EXPECT_EQ(watcher->calls, 5);
    EXPECT_EQ(object->transform()->position(), Vector3::zero()) << "the handler left the motion unapplied";
    EXPECT_GT(animator->deltaPosition().z, 0.0f);

    handler->inMotion = true;
    Frames(4);  // one play of Run
    EXPECT_TRUE(Near(object->transform()->position(), Vector3(0.0f, 0.0f, 1.0f), 1e-5f));

    handler->SetEnabled(false);  // without an enabled handler the animator applies it itself
    Frames(4);
    EXPECT_TRUE(Near(object->transform()->position(), Vector3(0.0f, 0.0f, 2.0f), 1e-5f));
    EXPECT_EQ(watcher->calls, 13);
}
