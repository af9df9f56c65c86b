/*
 * Puts a player on real platform boxes and also feeds it hand-made collider hits, then checks what
 * the controller records and how it re-parents itself. Riding works through a connector object
 * placed between platform and player, which is taken away again after five steps without platform
 * contact. The hit tests keep the body high in the air, so that the records passed to
 * OnControllerColliderHit decide the outcome. Values left over from a real step are set again by
 * hand before the calls that depend on them.
 */
#include "LocomotionFixture.h"

#include "engine/core/Debug.h"
#include "engine/core/Script.h"

#include <fmt/format.h>

using namespace controllers;
using namespace controllers::test;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Slides its object along +x by `speed` and turns it about up, every physics step.
class Carrier : public engine::Script {
    ENGINE_COMPONENT(Carrier)

public:
    float speed = 0.0f;  // m/s
    float turn = 0.0f;   // degrees per second
    void FixedUpdate() override {
        engine::Transform& t = *transform();
        const float dt = engine::Time::deltaTime();
        // The turn is multiplied on the left of the rotation, so it is about the world's up axis
        // whatever way the object faces.
        t.SetPositionAndRotation(t.position() + Vector3(speed * dt, 0.0f, 0.0f),
                                 Quaternion::AngleAxis(turn * dt, Vector3::up()) * t.rotation());
    }
};

// A platform 4 x 0.5 x 4 in the world: a 2 x 0.5 x 2 box scaled (2, 1, 2), its top at y = 1.
engine::GameObject* Platform(const Vector3& at, float yaw = 0.0f, const Vector3& scale = {2, 1, 2}) {
    // The centre sits 0.75 above `at` and half the height is 0.25, which puts the top 1.0 above
    // `at` while the y scale is 1.
    engine::BoxCollider* box = Box("Platform", at + Vector3(0, 0.75f, 0), {2, 0.5f, 2}, Quaternion::Euler(0, yaw, 0));
    box->gameObject()->SetTag("Platform");
    box->transform()->SetLocalScale(scale);
    return box->gameObject();
}

// The hit keeps a pointer to the collider, so the collider has to outlive it. Normals may be
// passed in at any non-zero length.
engine::ControllerColliderHit HitOn(engine::Collider& collider, const Vector3& normal, const Vector3& point = {}) {
    engine::ControllerColliderHit hit;
    hit.collider = &collider;
    hit.normal = normal.normalized();
    hit.point = point;
    return hit;
}

class RidingBody : public PlayerWorld, public ::testing::WithParamInterface<Body> {};

}  // namespace

TEST_P(RidingBody, AMovingTurningPlatformCarriesTheBodyWithoutScalingIt) {
    engine::GameObject* platform = Platform({0, 0, 0}, 30.0f);
    auto* carrier = platform->AddComponent<Carrier>();
    PlayerController* p = Spawn(GetParam(), {0, 1.0f, 0});
    // The carrier still has speed and turn 0 here, so the body settles before the start position
    // is measured.
    Step(20);
    const engine::Transform* connector = p->transform()->parent();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->gameObject()->name(), "PlatformPlayerConnector");
    EXPECT_EQ(connector->parent(), platform->transform());
    // The connector holds the reciprocal of the platform's scale (2, 1, 2). The product along the
    // parent chain is then 1 on each axis, and the body keeps its size.
    EXPECT_EQ(connector->localScale(), Vector3(0.5f, 1.0f, 0.5f));
    // A rotation between two non-uniform scales would in general skew the result, so the connector
    // adds none.
    EXPECT_EQ(connector->localRotation(), Quaternion::identity());
    EXPECT_EQ(p->currentPlatform.get(), platform);

    carrier->speed = 2.0f;
    carrier->turn = 20.0f;
    const Vector3 start = p->transform()->position();
    Step(50);
    // 50 steps of 0.02 s at 2 m/s make 2 m. The body stands on the platform's turning axis, so the
    // 20 degrees of turn shift it no further.
    EXPECT_NEAR(p->transform()->position().x - start.x, 2.0f, 0.1f) << "carried along";
    EXPECT_EQ(p->transform()->parent(), connector);
    const Vector3 scale = p->transform()->lossyScale();
    EXPECT_NEAR(scale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 1.0f, 1e-5f);
    EXPECT_NEAR(scale.z, 1.0f, 1e-5f);
}

TEST_P(RidingBody, LeavingAPlatformGivesTheBodyBackToItsParentAfterFiveSteps) {
    // Catches the body once it is moved off the platform.
    Floor(-2.0f);
    Platform({0, 0, 0});
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    PlayerController* p = Spawn(GetParam(), {0, 1.0f, 0});
    // A parent of its own lets the test tell a real hand-back from a plain detach.
    p->transform()->SetParent(holder->transform(), true);
    Step(10);
    ASSERT_EQ(p->transform()->parent()->gameObject()->name(), "PlatformPlayerConnector");
    EXPECT_EQ(p->oldParent.get(), holder) << "kept while the body rides";

    // Fewer than five steps without platform contact keep the body on it.
    const engine::Transform* connector = p->transform()->parent();
    // Set by hand to one below the limit of five, so ReleasePlatform has to leave the parent
    // alone.
    p->stepsSincePlatformContact = 4.0f;
    p->ReleasePlatform();
    EXPECT_EQ(p->transform()->parent(), connector);
    Step();
    // The real contact in that step puts the counter back to 0, which is also the starting point
    // for the count of five below.
    ASSERT_EQ(p->stepsSincePlatformContact, 0.0f) << "still standing on it";

    // Off the platform for good: five steps without platform contact.
    p->transform()->SetPosition({10, -2.0f, 0});
    int steps = 0;
    // The connector is only compared by address here, since it is gone once the body is released.
    // The bound of 20 ends the loop if no release comes.
    while (p->transform()->parent() == connector && steps < 20) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(p->transform()->parent(), holder->transform());
    EXPECT_EQ(engine::GameObject::Find("PlatformPlayerConnector"), nullptr) << "the empty connector is gone";
    EXPECT_FALSE(p->emptyObject);
}

// The generator turns the body kind into the test's name suffix, which GoogleTest requires to be
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, RidingBody, ::testing::Values(Body::Mover, Body::Rigidbody),
                         [](const auto& info) { return std::string(BodyName(info.param)); });

TEST_F(PlayerWorld, APlatformWithAZeroScaleIsNotRiddenAndSaysSoOnce) {
    Floor();
    engine::LogCapture log;
    // A y scale of 0 has no reciprocal, so no connector could cancel it.
    engine::GameObject* flat = Platform({0, -0.5f, 0}, 0.0f, {2, 0, 2});
    flat->GetComponent<engine::BoxCollider>()->SetSize({2, 1, 2});
    PlayerController* p = Spawn(Body::Mover, {0, 0.5f, 0});
    Step(30);
    // Shows that a contact was recorded lately, so the missing parent below does not come from a
    // body that touched nothing.
    ASSERT_LT(p->stepsSinceContact, 5.0f);
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_FALSE(p->emptyObject);
    int warnings = 0;
    // Each matching entry adds 1. The total must stay 1 although 30 steps were played.
    for (const engine::LogEntry& entry : log.entries())
        warnings += entry.message.find("not ridden") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(PlayerWorld, ContactsRecordTheirAngleAndOnlySteepNonHorizontalNormalsSlide) {
    engine::BoxCollider* wall = Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    // Fixes the reference height for contactAboveFeet at y = 1, independent of where the body
    // really is.
    p->colliderBottom = {0, 1, 0};
    struct Case {
        Vector3 normal;
        float angle;
        bool steep;
    };
    // Angles are measured from straight up: (0, 0.9, 0.44) gives atan(0.44 / 0.9) = 26.05 degrees.
    // The 90 degree case follows a steep one, so it also shows that the stored steep normal is
    // cleared again.
    for (const Case& c : {Case{{0, 1, 0}, 0, false}, Case{{0, 0.9f, 0.44f}, 26.05f, true}, Case{{1, 0, 0}, 90, false},
                          Case{{0, -1, 1}, 135, true}}) {
        p->OnControllerColliderHit(HitOn(*wall, c.normal, {0, 1.6f, 0}));
        EXPECT_NEAR(p->contactAngle, c.angle, 0.01f);
        EXPECT_EQ(p->steepContactNormal != Vector3::zero(), c.steep) << c.angle;
        EXPECT_EQ(p->stepsSinceContact, 0.0f);
        EXPECT_TRUE(p->contactAboveFeet) << "0.6 above the collider's bottom";
    }
    // Only 0.4 above the bottom, against 0.6 in the loop, so the limit for counting as above the
    // feet lies between the two.
    p->OnControllerColliderHit(HitOn(*wall, {0, 1, 0}, {0, 1.4f, 0}));
    EXPECT_FALSE(p->contactAboveFeet);
}

TEST_F(PlayerWorld, TouchingAClimbableSurfaceStartsClimbingOnlyWithMovementInput) {
    engine::BoxCollider* wall = Box("Wall", {0, 1, 2}, {4, 2, 0.5f});
    wall->gameObject()->SetTag("Climbable");
    PlayerController* p = Spawn(Body::Rigidbody, {0, 20, 0});
    Step();
    p->climbableTag2 = "Climbable";
    p->wallIsClimbable = true;
    p->letGoPushTimer = 1.0f;
    p->snapToCenterOfObject2 = true;
    // Motion and jump flags start out set, so that the grab's resetting of them can be seen.
    p->moveDirection = {3, 2, 1};
    p->inJump = p->inWallJump = true;
    p->OnControllerColliderHit(HitOn(*wall, {0, 0, -1}));
    EXPECT_FALSE(p->currentlyClimbingWall) << "no movement input";

    Stick("X", 1.0f);
    Step();
    // The step's climbing steps load the profile and search in front anew: set the grab's terms again.
    p->climbableTag2 = "Climbable";
    p->wallIsClimbable = true;
    p->moveDirection = {3, 2, 1};
    p->inJump = p->inWallJump = true;
    p->OnControllerColliderHit(HitOn(*wall, {0, 0, -1}));
    EXPECT_TRUE(p->currentlyClimbingWall);
    EXPECT_TRUE(p->snappingToCenter);
    EXPECT_EQ(p->snapTimer, 0.0f);
    EXPECT_EQ(p->moveDirection, Vector3::zero());
    EXPECT_EQ(p->playerRigidbody->velocity(), Vector3::zero());
    EXPECT_FALSE(p->inJump || p->inWallJump);

    p->currentlyClimbingWall = false;
    // Everything else still allows the grab; 0.2 on this timer is too little where 1.0 was enough.
    p->letGoPushTimer = 0.2f;
    p->OnControllerColliderHit(HitOn(*wall, {0, 0, -1}));
    EXPECT_FALSE(p->currentlyClimbingWall) << "too soon after letting go";
    wall->gameObject()->SetTag("");
    p->climbableTag2.clear();
    // Raised again so that the timer no longer refuses the grab and the tag comparison has to.
    p->letGoPushTimer = 1.0f;
    p->OnControllerColliderHit(HitOn(*wall, {0, 0, -1}));
    EXPECT_FALSE(p->currentlyClimbingWall) << "an unset climbable tag matches no tag, not even an empty one";
}
