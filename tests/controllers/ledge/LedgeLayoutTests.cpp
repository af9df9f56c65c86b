/*
 * Checks the geometry that LedgeClimbController derives from its settings, its transform and its
 * collider, and the body kind it settles on. Prologue scales the body's axes, the two layout
 * updates turn the settings into offsets along those axes, and a later Prologue builds the switch
 * paths from the offsets, so the order of the calls matters. Most tests call these steps by hand
 * on a climber alone on its object; the others run whole frames to see what a physics step finds.
 * The collider tests call ChooseBody and then MeasureBodyCollider, and compare the points relative
 * to the measured centre.
 */
#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace controllers::test {
namespace {

using engine::Vector3;

// The tolerance is an absolute bound on each axis, not on the distance between the points. A NaN
// component fails, since it compares false with everything.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// One infinite or NaN component is enough to make the whole vector count as non-finite.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A bare climber on an object of its own, turned so that no axis is a world axis.
LedgeClimbController* Bare(const Vector3& position = {1.0f, 2.0f, 3.0f}) {
    engine::GameObject* object = engine::GameObject::Create("Body");
    object->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(10.0f, 30.0f, 5.0f));
    return object->AddComponent<LedgeClimbController>();
}

using LedgeSettingsTest = LedgeWorld;

TEST_F(LedgeSettingsTest, DefaultsAndBodyKind) {
    LedgeClimbController* ledge = Bare();
    // -21 is ~20, so every layer bit is set except bit 2 (value 4) and bit 4 (value 16). Putting
    // 16 back gives ~4, which is -5.
    EXPECT_EQ(ledge->collisionLayers, -21);
    EXPECT_EQ(ledge->collisionLayers & (1 << 2), 0);
    EXPECT_EQ(ledge->collisionLayers & (1 << 4), 0);
    EXPECT_EQ(ledge->collisionLayers | 16, ~(1 << 2));
    EXPECT_EQ(ledge->scriptsToDisableOnGrab, std::vector<std::string>{"PlayerController"});
    EXPECT_TRUE(ledge->canGrabBackOn);
    EXPECT_EQ(ledge->rotationCase, 2);
    // A new climber starts with no push-off running: the let-go tests count the glide as running
    // while this time is below 0.3.
    EXPECT_EQ(ledge->pushOffTime, 1.0f);

    // A disabled mover beside a rigid body is a rigid body; no animator leaves the start hash 0.
    auto* mover = ledge->gameObject()->AddComponent<engine::CharacterMover>();
    mover->SetEnabled(false);
    ledge->gameObject()->AddComponent<engine::Rigidbody>();
    Step();
    EXPECT_EQ(ledge->characterMover.get(), nullptr);
    EXPECT_NE(ledge->rigidBody.get(), nullptr);
    EXPECT_EQ(ledge->startStateHash, 0);
}

TEST_F(LedgeSettingsTest, ThePrefabPutsTheClimberAfterThePlayerAndTakesItsAnimatorState) {
    for (Body body : {Body::Mover, Body::Rigidbody}) {
        LedgeClimbController* ledge = Spawn(body, {0.0f, 10.0f, 0.0f});
        const auto components = ledge->gameObject()->GetComponents<engine::Component>();
        // -1 marks a component not found. Without the check on the player below, a missing player
        // would let any climber index pass the order comparison.
        int player = -1;
        int climber = -1;
        for (int i = 0; i < static_cast<int>(components.size()); ++i) {
            if (dynamic_cast<PlayerController*>(components[i])) player = i;
            if (components[i] == ledge) climber = i;
        }
        ASSERT_GE(player, 0);
        EXPECT_GT(climber, player);
        Step();
        auto* animator = ledge->GetComponent<engine::Animator>();
        EXPECT_EQ(ledge->startStateHash, animator->GetCurrentAnimatorStateInfo(0).fullPathHash);
        EXPECT_EQ(body == Body::Mover, ledge->characterMover.get() != nullptr);
        // Both body kinds spawn at the same position, so the first is removed, with a step to
        // carry that out, before the second appears.
        engine::Destroy(ledge->gameObject());
        Step();
    }
}

using LedgeLayoutTest = LedgeWorld;

TEST_F(LedgeLayoutTest, ThePrologueScalesTheUnitAxes) {
    LedgeClimbController* ledge = Bare();
    const engine::Transform& body = *ledge->transform();
    ledge->Prologue();
    ExpectNear(ledge->scaledUp, body.up());
    ExpectNear(ledge->scaledForward, body.forward() * 0.77f);
    ExpectNear(ledge->scaledRight, body.right() * 0.77f);
    ledge->onLedgeHeight = 1.0f;
    ledge->overallPositionOfDetectors = {0.5f, 0.25f, -1.0f};
    ledge->Prologue();
    // The setting's components are read as up, forward and right: x = 0.5 goes up, y = 0.25
    // forward and z = -1 against right. They multiply the unit axes, not the ones shortened to
    // 0.77, and the body's position is not part of the result.
    ExpectNear(ledge->detectorOrigin, body.up() * 0.5f + body.forward() * 0.25f - body.right());
    ExpectNear(ledge->grabDetectorOrigin, ledge->detectorOrigin - body.up() * 0.106f);

    // The moving height grows faster than the scale: h + (h − 1) / 4.
    ledge->movingDetectorsHeightOffset = {0.0f, 1.0f, 0.0f};
    // Height 2 gives 2 + 1/4 = 2.25, height 1 leaves the offset as it is, and height 0 gives 0 −
    // 1/4, so a zero height turns the offset downward instead of flattening it.
    for (auto [height, factor] : {std::pair{2.0f, 2.25f}, {1.0f, 1.0f}, {0.0f, -0.25f}}) {
        ledge->overallScaleOfDetectors.height = height;
        ledge->Prologue();
        EXPECT_FLOAT_EQ(ledge->scaledMovingDetectorsHeightOffset.y, factor) << height;
    }
    // The loop ended with the height at 0, which collapses the up axis itself.
    ExpectNear(ledge->scaledUp, Vector3::zero());
}

TEST_F(LedgeLayoutTest, TheSwitchPathRatios) {
    LedgeClimbController* ledge = Bare();
    ledge->ledgeSwitchingDetectors.noSurfaceDetectorWidth = 0.5f;
    // The first Prologue supplies the scaled axes and the layout update makes the side and surface
    // offsets from them. The paths are read after the second Prologue, once the offsets they are
    // compared with are in place.
    ledge->Prologue();
    ledge->UpdateSwitchDetectorLayout();
    ledge->Prologue();
    const Vector3 R = ledge->scaledRight;
    const Vector3 S = ledge->surfaceDetectorForwardOffset;
    // Only lengths are compared, so R × 2.67 + side − S also stands for its negation: the same
    // reach to the left with S still pointing forward. That is why the left paths pass −1 and the
    // right ones +1.
    const auto ratio = [&](const Vector3& offset, const Vector3& side, float sign) {
        return offset.magnitude() / (R * 2.67f + side + S * sign).magnitude();
    };
    // Each expected ratio has the form k / (k + 1): 1.773 gives about 0.639, 1 gives 0.5 and
    // 0.7811 gives about 0.439.
    EXPECT_NEAR(ratio(ledge->firstLeftSwitchPathOffset, ledge->firstSwitchPointSideOffset, -1.0f), 1.773f / 2.773f,
                1e-5f);
    EXPECT_NEAR(ratio(ledge->firstRightSwitchPathOffset, ledge->firstSwitchPointSideOffset, 1.0f), 1.773f / 2.773f,
                1e-5f);
    EXPECT_NEAR(ratio(ledge->secondLeftSwitchPathOffset, ledge->secondSwitchPointSideOffset, -1.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(ratio(ledge->thirdRightSwitchPathOffset, ledge->thirdSwitchPointSideOffset, 1.0f), 0.7811f / 1.7811f,
                1e-5f);
}

// Mended: a ratio whose divisor is 0 is no ratio. The tier's paths are non-finite, so the path
// probes never count them clear, and one line says which settings did it.
TEST_F(LedgeLayoutTest, AZeroSwitchPathDivisorIsLoggedOnceAndLeavesNoFinitePath) {
    LedgeClimbController* ledge = Bare();
    ledge->ledgeSwitchingDetectors.noSurfaceDetectorWidth = 0.5f;
    ledge->ledgeSwitchingDetectors.secondNoSurfaceDetectorWidth = -2.0f;
    ledge->UpdateSwitchDetectorLayout();
    engine::LogCapture log;
    // All three passes meet the same settings, so a single matching line shows that the report is
    // not repeated on each call.
    for (int i = 0; i < 3; ++i) ledge->Prologue();
    int lines = 0;
    for (const engine::LogEntry& entry : log.entries()) {
        if (entry.message.find("secondNoSurfaceDetectorWidth") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(Finite(ledge->secondLeftSwitchPathOffset));
    EXPECT_FALSE(Finite(ledge->secondRightSwitchPathOffset));
    // The bad width belongs to the second tier alone; the first and third must stay usable beside
    // it.
    EXPECT_TRUE(Finite(ledge->firstLeftSwitchPathOffset));
    EXPECT_TRUE(Finite(ledge->thirdRightSwitchPathOffset));
}

TEST_F(LedgeLayoutTest, EveryOffsetIsComputedWithEveryShowFlagOff) {
    LedgeClimbController* ledge = Bare();
    ledge->climbingDetectors.showClimbDetectionRays = false;
    ledge->movingDetectors.showMovingRays = false;
    ledge->movingDetectors.showGroundRays = false;
    ledge->walkingOffLedgeDetectors.showGrabBackOnToLedgesRays = false;
    // Four different values, so an offset fed from the wrong setting fails. Heights run along the
    // scaled up axis and widths along the scaled right one.
    ledge->climbingDetectors.maxSurfaceLevelHeight = 2.0f;
    ledge->movingDetectors.minDistFromGroundWidth = 3.0f;
    ledge->blockingDetectors.sideWallDetectorsWidth = 4.0f;
    ledge->walkingOffLedgeDetectors.spaceBelowNeededToJump = 5.0f;
    ledge->Prologue();
    ledge->UpdateDetectorLayout();
    ExpectNear(ledge->maxSurfaceLevelHeightOffset, ledge->scaledUp * 2.0f);
    ExpectNear(ledge->minDistFromGroundWidthOffset, ledge->scaledRight * 3.0f);
    ExpectNear(ledge->sideWallDetectorsWidthOffset, ledge->scaledRight * 4.0f);
    ExpectNear(ledge->spaceBelowNeededToJumpOffset, ledge->scaledUp * 5.0f);
    // This test sets nothing for the last three values, so they pin the defaults; the negative
    // factor puts the ledge detector below its reference.
    ExpectNear(ledge->ledgeDetectorHeightOffset, ledge->scaledUp * -0.48f);
    ExpectNear(ledge->grabBackOnBelowUpOffset, ledge->scaledUp * 0.07f);
    EXPECT_FLOAT_EQ(ledge->topOfLedgeSurfaceHeight, 0.25f);
}

// Reads an offset in every physics step, after the climber's own.
class OffsetSpy : public engine::Script {
    ENGINE_COMPONENT(OffsetSpy)
public:
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(GetComponent<LedgeClimbController>()->maxSurfaceLevelHeightOffset.y); }
};

TEST_F(LedgeLayoutTest, EveryPhysicsStepOfAFrameSeesTheLastLateStepsOffsets) {
    LedgeClimbController* ledge = Bare({0.0f, 0.0f, 0.0f});
    // With no rotation the scaled up axis is world up, so the y the spy reads is the full setting.
    ledge->transform()->SetRotation(engine::Quaternion::identity());
    auto* spy = ledge->gameObject()->AddComponent<OffsetSpy>();
    Step();
    ledge->climbingDetectors.maxSurfaceLevelHeight = 2.0f;
    runtime.RunFrameWithFixedSteps(2);
    runtime.RunFrameWithFixedSteps(1);
    // The first step and both steps of the two-step frame see 0, because the new setting only
    // reaches the offset in that frame's late step. The single step of the last frame then sees 2.
    EXPECT_EQ(spy->seen, (std::vector<float>{0.0f, 0.0f, 0.0f, 2.0f}));
}

using ColliderPointsTest = LedgeWorld;

TEST_F(ColliderPointsTest, ACapsuleOnARigidBodyIsMeasuredAlongItsScaledAxes) {
    LedgeClimbController* ledge = Bare({0.0f, 0.0f, 0.0f});
    engine::Transform& body = *ledge->transform();
    body.SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    body.SetLocalScale({1.0f, 3.0f, 2.0f});
    ledge->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* capsule = ledge->gameObject()->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);
    // ChooseBody comes first so that the rigid body added above is picked up before measuring; no
    // step runs here to do either.
    ledge->ChooseBody();
    ledge->MeasureBodyCollider();
    const Vector3 c = ledge->colliderCenter;
    // Front and back lie at radius 0.5 × z scale 2 = 1, top and bottom at half the height, 1 × y
    // scale 3 = 3. The quarter turn puts the body's forward on the world x axis, so measuring
    // along world z would fail.
    ExpectNear(ledge->colliderFrontPoint - c, body.forward() * 1.0f);
    ExpectNear(ledge->colliderBackPoint - c, body.forward() * -1.0f);
    ExpectNear(ledge->colliderTopPoint - c, body.up() * 3.0f);
    ExpectNear(ledge->colliderBottomPoint - c, body.up() * -3.0f);
    EXPECT_NEAR(ledge->colliderFrontDistance, 1.0f, 1e-5f);
}

TEST_F(ColliderPointsTest, ASphereGivesItsRadiusBothWays) {
    LedgeClimbController* ledge = Bare({0.0f, 0.0f, 0.0f});
    ledge->transform()->SetRotation(engine::Quaternion::identity());
    ledge->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    ledge->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    ledge->ChooseBody();
    ledge->MeasureBodyCollider();
    ExpectNear(ledge->colliderFrontPoint - ledge->colliderCenter, {0.0f, 0.0f, 0.5f});
    ExpectNear(ledge->colliderTopPoint - ledge->colliderCenter, {0.0f, 0.5f, 0.0f});
}

// Mended: a rigid body with no collider has no centre to read; every point and the distance stay.
TEST_F(ColliderPointsTest, ARigidBodyWithoutAColliderKeepsEveryPoint) {
    LedgeClimbController* ledge = Bare();
    ledge->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    ledge->ChooseBody();
    // The seeded values are all non-zero and agree with each other (the front lies 2 from the
    // centre), so both a reset to zero and a partial update would show.
    ledge->colliderCenter = {1, 1, 1};
    ledge->colliderFrontPoint = {1, 1, 3};
    ledge->colliderBackPoint = {1, 1, -1};
    ledge->colliderFrontDistance = 2.0f;
    ledge->MeasureBodyCollider();
    ExpectNear(ledge->colliderCenter, {1, 1, 1});
    ExpectNear(ledge->colliderFrontPoint, {1, 1, 3});
    ExpectNear(ledge->colliderBackPoint, {1, 1, -1});
    EXPECT_EQ(ledge->colliderFrontDistance, 2.0f);
}

}  // namespace
}  // namespace controllers::test
