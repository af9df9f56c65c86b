#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/physics/Rigidbody.h"

namespace controllers::test {
namespace {

using engine::Vector3;

class LedgeDetection : public LedgeWorld {
protected:
    // The climber with its player switched off, so that the body stays where it is put.
    LedgeClimbController* Still(const Vector3& feet) {
        LedgeClimbController* ledge = Spawn(Body::Mover, feet);
        ledge->GetComponent<PlayerController>()->SetEnabled(false);
        return ledge;
    }
};

TEST_F(LedgeDetection, AFlatTopAheadIsALedgeAndASurfaceLevel) {
    Platform();
    LedgeClimbController* ledge = Still({0.0f, 0.5f, 0.0f});
    Step(2);
    EXPECT_FLOAT_EQ(ledge->ledgeTopSlope, 0.0f);
    EXPECT_TRUE(ledge->ledgeDetected);
    EXPECT_TRUE(ledge->ledgeDetectedLeft);
    EXPECT_TRUE(ledge->ledgeDetectedRight);
    EXPECT_TRUE(ledge->surfaceLevelDetected);
    EXPECT_NEAR(ledge->ledgeTopPoint.y, 2.0f, 1e-4f);
    EXPECT_NEAR(ledge->holdHeight, 2.0f - 1.25f * 1.6f, 1e-4f);
    EXPECT_TRUE(ledge->currentStatesOfVariables.ledgeGrabPossible);
    EXPECT_TRUE(ledge->currentStatesOfVariables.climbUpPossible);
}

TEST_F(LedgeDetection, NothingUnderTheSlopeProbeIsNoLedge) {
    LedgeClimbController* ledge = Still({0.0f, 0.5f, 0.0f});
    Step(2);
    EXPECT_FLOAT_EQ(ledge->ledgeTopSlope, 90.0f);
    EXPECT_FALSE(ledge->ledgeDetected);
    EXPECT_FALSE(ledge->surfaceLevelDetected);
    EXPECT_FALSE(ledge->currentStatesOfVariables.ledgeGrabPossible);
}

// A top steeper than the limit is neither; a free body guesses its grip one detector height down.
TEST_F(LedgeDetection, ATopOverTheLimitIsNeitherLedgeNorSurface) {
    Platform(-30.0f);
    LedgeClimbController* ledge = Still({0.0f, 0.5f, 0.0f});
    Step(2);
    EXPECT_NEAR(ledge->ledgeTopSlope, 30.0f, 0.01f);
    EXPECT_FALSE(ledge->ledgeDetected);
    EXPECT_FALSE(ledge->surfaceLevelDetected);
    EXPECT_FLOAT_EQ(ledge->holdHeight, ledge->transform()->position().y - ledge->detectorHeightScale);
}

// A knee-high block whose face the low cast meets, and that the two higher ones pass over, is a
// step for a free body; hanging, the same top is a ledge.
TEST_F(LedgeDetection, AKneeHighStepIsNoLedgeForAFreeBody) {
    Box("Step", {0.0f, 0.5f, 1.7f}, {4.0f, 1.0f, 2.0f});
    LedgeClimbController* ledge = Still({0.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(ledge->ledgeDetected);
    ledge->grabbedOn = true;
    ledge->scriptsToDisableOnGrab.clear();
    Step();
    EXPECT_TRUE(ledge->ledgeDetected);
}

// Water lying on the ledge top: the surface casts that add layer 4 meet it, the ledge detectors
// do not; a collider on layer 2 is seen by neither.
TEST_F(LedgeDetection, WaterOnTheTopBlocksOnlyTheCastsThatAddIt) {
    Platform();
    for (int layer : {2, 4}) {
        engine::BoxCollider* water =
            Box("Water", {0.0f, 3.0f, 1.1f}, {4.0f, 2.0f, 1.0f}, engine::Quaternion::identity(), layer);
        LedgeClimbController* ledge = Still({0.0f, 0.5f, 0.0f});
        Step(2);
        EXPECT_TRUE(ledge->ledgeDetected) << layer;
        EXPECT_EQ(ledge->surfaceLevelDetected, layer == 2) << layer;
        engine::Destroy(ledge->gameObject());
        engine::Destroy(water->gameObject());
        Step();
    }
}

// Five rays down from a tenth above the feet: the centre, then a tenth forward, back, left and
// right. A body without a collider casts none and is not grounded.
TEST_F(LedgeDetection, TheGroundRays) {
    LedgeClimbController* ledge = Still({1.0f, 5.0f, 2.0f});
    ledge->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Step();
    auto& seen = Observe();
    Step();
    std::vector<Vector3> starts;
    for (const engine::QueryRecord& q : seen) {
        if (q.kind == engine::QueryKind::Raycast && q.maxDistance == ledge->maxGroundedDistance) {
            starts.push_back(q.origin);
        }
    }
    const Vector3 o(1.0f, 5.1f, 2.0f);
    ASSERT_EQ(starts.size(), 5u);
    const std::vector<Vector3> expected{o, o - Vector3(0.1f, 0, 0), o + Vector3(0.1f, 0, 0), o + Vector3(0, 0, 0.1f),
                                        o - Vector3(0, 0, 0.1f)};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(Vector3::Distance(starts[i], expected[i]), 0.0f, 1e-4f) << i;
    }
    EXPECT_FALSE(ledge->currentStatesOfVariables.grounded);

    // One edge point over ground is enough.
    Box("Ground", {0.0f, 4.0f, 2.0f}, {1.9f, 2.0f, 4.0f});
    Step();
    EXPECT_TRUE(ledge->currentStatesOfVariables.grounded);

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* loose = bare->AddComponent<LedgeClimbController>();
    Step();
    Observe();
    Step();
    for (const engine::QueryRecord& q : queries) {
        EXPECT_FALSE(q.kind == engine::QueryKind::Raycast && q.maxDistance == loose->maxGroundedDistance &&
                     q.origin.y < 1.0f);
    }
    EXPECT_FALSE(loose->currentStatesOfVariables.grounded);
}

TEST_F(LedgeDetection, TheStickIsShapedBySquaringItsLength) {
    LedgeClimbController* ledge = Still({0.0f, 5.0f, 0.0f});
    Stick(0.0f, 0.6f);
    Step();
    const float v = engine::Input::GetAxis("Vertical");
    ASSERT_GT(v, 0.0f);
    EXPECT_NEAR(ledge->inputVector.z, v * v, 1e-6f);
    EXPECT_NEAR(ledge->freeInputMagnitude, v * v, 1e-6f);
    Stick(1.0f, 1.0f);
    Step();
    EXPECT_NEAR(ledge->inputVector.magnitude(), 1.0f, 1e-6f);
    // While hanging the free magnitude keeps its value.
    ledge->grabbedOn = true;
    Stick(0.0f, 0.0f);
    Step();
    EXPECT_NEAR(ledge->freeInputMagnitude, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace controllers::test
