/*
 * Steps platforms through fixed physics steps of 0.02 s and checks where they move, rest and turn,
 * and how a rider is carried along. No collision reports the contact: the tests call
 * AttachToPlatform themselves, and how often they repeat that call decides whether the rider stays
 * or is let go. While riding, the rider hangs under a connector object, which hangs under the
 * platform and cancels its scale.
 */
#include "CompanionFixture.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace controllers::test {
namespace {

using engine::Vector3;

class PlatformTest : public CompanionWorld {
protected:
    // The fields are set after AddComponent has returned, so a test can still change the platform
    // before its first fixed step.
    MovingPlatform* Shuttle(const Vector3& end, bool immediately = true) {
        engine::GameObject* object = engine::GameObject::Create("Shuttle");
        object->SetTag("Platform");
        auto* platform = object->AddComponent<MovingPlatform>();
        platform->movement.endPosition = end;
        platform->movement.startMovingImmediately = immediately;
        return platform;
    }
    // The fixed steps (from 1) in which the platform moved, over `steps` steps.
    std::vector<int> MovingSteps(MovingPlatform& platform, int steps) {
        std::vector<int> moved;
        for (int step = 1; step <= steps; ++step) {
            // A step counts when the position differs before and after it, so the arrival step is
            // in the list and resting steps are not.
            const Vector3 before = platform.transform()->localPosition();
            FixedSteps(1);
            if (platform.transform()->localPosition() != before) moved.push_back(step);
        }
        return moved;
    }
    MovingPlatformController_Standalone* Rider(engine::Transform* parent = nullptr) {
        engine::GameObject* body = engine::GameObject::Create("Rider", parent);
        return body->AddComponent<MovingPlatformController_Standalone>();
    }
};

TEST_F(PlatformTest, AShuttleRestsFiftyStepsAtEachEndAndStartsAtOnceWhenSet) {
    // 0.3 m at 3 m/s is five steps of 0.06 m.
    MovingPlatform* waiting = Shuttle({0.3f, 0, 0}, false);
    // Out in steps 51 to 55, at rest until 105, back in 106 to 110, at rest until 160, out again
    // in 161 to 165. The next departure would be step 216, so 170 steps end inside a rest.
    const std::vector<int> moved = MovingSteps(*waiting, 170);
    ASSERT_GE(moved.size(), 10u);
    EXPECT_EQ(moved.front(), 51) << "fifty additions of 0.02 come to just under 1";
    EXPECT_EQ(std::vector<int>(moved.begin(), moved.begin() + 10),
              (std::vector<int>{51, 52, 53, 54, 55, 106, 107, 108, 109, 110}))
        << "arrived at step 55, rests 50 steps";
    EXPECT_EQ(moved.back(), 165) << "back at the start by 110, out again from 161";
    engine::Destroy(waiting->gameObject());
    Frames(1);

    MovingPlatform* eager = Shuttle({0.3f, 0, 0});
    EXPECT_EQ(MovingSteps(*eager, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(PlatformTest, EndsThatCoincideNeverRestAgain) {
    // The ends lie 5 mm apart, less than a tenth of the 60 mm that one step covers.
    MovingPlatform* platform = Shuttle({0.005f, 0, 0}, false);
    platform->rotation.rotationDirection = {0, 2, 0};
    platform->rotation.onlyRotateWhenMoving = true;
    FixedSteps(50);
    EXPECT_EQ(platform->transform()->localRotation(), engine::Quaternion::identity()) << "the first wait";
    // Each of these steps turns by 2 degrees, which makes 200. The timer has by now run for 150
    // steps, about 3 s; a reset on arrival would have kept it near the 1 s wait.
    FixedSteps(100);
    EXPECT_NEAR(platform->transform()->localEulerAngles().y, 200.0f, 1e-2f) << "turning in every step";
    EXPECT_GT(platform->waitTimer, 2.9f) << "never reset";
}

TEST_F(PlatformTest, OnlyRotateWhenMovingTurnsOnTheArrivalStepAndNotAtRest) {
    MovingPlatform* platform = Shuttle({0.3f, 0, 0});
    platform->rotation.rotationDirection = {0, 0, 1};
    platform->rotation.onlyRotateWhenMoving = true;
    std::vector<int> turned;
    // The platform arrives in step 5 and rests in steps 6 to 55, so the loop covers one whole run
    // and one whole rest.
    for (int step = 1; step <= 55; ++step) {
        const engine::Quaternion before = platform->transform()->localRotation();
        FixedSteps(1);
        if (!(platform->transform()->localRotation() == before)) turned.push_back(step);
    }
    EXPECT_EQ(turned, (std::vector<int>{1, 2, 3, 4, 5}));
    platform->rotation.onlyRotateWhenMoving = false;
    FixedSteps(1);
    EXPECT_NEAR(platform->transform()->localEulerAngles().z, 6.0f, 1e-3f) << "then in every step";
}

TEST_F(PlatformTest, AContactHangsTheRiderUnderAConnectorThatCancelsTheScale) {
    MovingPlatform* platform = Shuttle({6, 0, 0});
    platform->transform()->SetLocalScale({2, 1, 4});
    MovingPlatformController_Standalone* rider = Rider();
    rider->transform()->SetPosition({0, 1, 0});
    // The connector's scale is the platform's inverted axis by axis: 2, 1, 4 gives 0.5, 1, 0.25.
    // The products are 1, so the rider keeps its own size.
    rider->AttachToPlatform(*platform->gameObject());
    engine::GameObject* connector = rider->emptyObject.get();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->name(), "PlatformPlayerConnector");
    EXPECT_EQ(connector->transform()->parent(), platform->transform());
    EXPECT_EQ(connector->transform()->localScale(), Vector3(0.5f, 1, 0.25f));
    EXPECT_EQ(rider->transform()->parent(), connector->transform());
    EXPECT_TRUE(Vector3::Distance(rider->transform()->lossyScale(), Vector3::one()) < 1e-6f);
    for (int step = 0; step < 20; ++step) {
        FixedSteps(1);
        // Contact is renewed after each step, because five steps without it would release the
        // rider. Twenty steps of 0.06 m make 1.2 m.
        rider->AttachToPlatform(*platform->gameObject());
    }
    EXPECT_NEAR(rider->transform()->position().x, 1.2f, 1e-4f) << "carried along";

    // Zero scale on an axis: nothing cancels it, that axis keeps 1.
    platform->transform()->SetLocalScale({2, 0, 4});
    FixedSteps(1);
    EXPECT_EQ(connector->transform()->localScale(), Vector3(0.5f, 1, 0.25f));
}

TEST_F(PlatformTest, ReleaseComesInTheFirstFrameAfterTheFifthStepWithoutContact) {
    MovingPlatform* platform = Shuttle({0, 0, 0});
    engine::GameObject* home = engine::GameObject::Create("Home");
    MovingPlatformController_Standalone* rider = Rider(home->transform());
    FixedSteps(1);
    rider->AttachToPlatform(*platform->gameObject());
    // The contact starts the count at 0. After one to four steps without another, the rider still
    // hangs under the connector; the fifth, below, lets it go to its old parent.
    for (int step = 1; step <= 4; ++step) {
        FixedSteps(1);
        ASSERT_EQ(rider->transform()->parent(), rider->emptyObject->transform()) << step;
    }
    EXPECT_EQ(rider->oldParent.get(), home) << "kept while riding";
    FixedSteps(1);
    EXPECT_EQ(rider->transform()->parent(), home->transform()) << "its own parent back";
    EXPECT_EQ(rider->emptyObject.get(), nullptr);
    // The rider's handle is empty as soon as it is released; the search by name gives the object's
    // removal one more frame.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("PlatformPlayerConnector"), nullptr) << "the empty connector is gone";
}

TEST_F(PlatformTest, StayingInContactIsNeverReleased) {
    MovingPlatform* platform = Shuttle({6, 0, 0});
    MovingPlatformController_Standalone* rider = Rider();
    for (int step = 0; step < 100; ++step) {
        FixedSteps(1);
        // A hundred steps are far more than the five that release a rider, but each contact starts
        // the count anew.
        rider->AttachToPlatform(*platform->gameObject());
    }
    EXPECT_EQ(rider->transform()->parent(), rider->emptyObject->transform());
}

TEST_F(PlatformTest, OtherTagsAndSwitchedOffSupportDoNothing) {
    MovingPlatform* platform = Shuttle({6, 0, 0});
    MovingPlatformController_Standalone* rider = Rider();
    engine::GameObject* crate = Tagged("Crate");
    rider->AttachToPlatform(*crate);
    EXPECT_EQ(rider->emptyObject.get(), nullptr);
    rider->AttachToPlatform(*platform->gameObject());
    rider->allowMovingPlatformSupport = false;
    rider->AttachToPlatform(*platform->gameObject());
    // Ten steps are twice what normally releases a rider. With support off the count still runs on
    // to 10, but the rider stays under its connector.
    FixedSteps(10);
    EXPECT_EQ(rider->transform()->parent(), rider->emptyObject->transform()) << "no release either";
    EXPECT_EQ(rider->stepsSincePlatformContact, 10.0f);
}

TEST_F(PlatformTest, ASecondPlatformTakesOverTheConnectorWhereItIs) {
    MovingPlatform* first = Shuttle({0, 0, 0});
    MovingPlatform* second = Shuttle({0, 0, 0});
    // The second route begins at x = 10, away from the first platform, so a kept world position
    // can be told from a kept local one.
    second->movement.startPosition = {10, 0, 0};
    MovingPlatformController_Standalone* rider = Rider();
    FixedSteps(1);
    rider->AttachToPlatform(*first->gameObject());
    engine::GameObject* connector = rider->emptyObject.get();
    rider->AttachToPlatform(*second->gameObject());
    EXPECT_EQ(rider->emptyObject.get(), connector);
    EXPECT_EQ(connector->transform()->parent(), second->transform());
    EXPECT_EQ(connector->transform()->position(), Vector3(0, 0, 0)) << "keeps its world position";
}

TEST_F(PlatformTest, AConnectorTakenOffItsPlatformIsLeftAlone) {
    MovingPlatform* platform = Shuttle({0, 0, 0});
    platform->transform()->SetLocalScale({2, 2, 2});
    MovingPlatformController_Standalone* rider = Rider();
    rider->AttachToPlatform(*platform->gameObject());
    engine::Transform* connector = rider->emptyObject->transform();
    connector->SetParent(nullptr, true);
    // Under a platform of scale 2 the connector would have 0.5 on each axis. The 3 shows that a
    // step leaves the scale alone once the platform is no longer the parent.
    connector->SetLocalScale({3, 3, 3});
    FixedSteps(1);
    EXPECT_EQ(connector->localScale(), Vector3(3, 3, 3));
    FixedSteps(5);
    EXPECT_EQ(rider->transform()->parent(), nullptr) << "released all the same";
}

TEST_F(PlatformTest, ARiderTurnsWithATurningPlatformAtItsOwnSize) {
    MovingPlatform* platform = Shuttle({0, 0, 0});
    platform->transform()->SetLocalScale({2, 1, 4});
    // Sixty steps of 1.5 degrees make a quarter turn. A positive turn about y takes +x to -z, so
    // the rider's offset (1, 1, 0) becomes (0, 1, -1).
    platform->rotation.rotationDirection = {0, 1.5f, 0};
    MovingPlatformController_Standalone* rider = Rider();
    rider->transform()->SetPosition({1, 1, 0});
    rider->AttachToPlatform(*platform->gameObject());
    for (int step = 0; step < 60; ++step) {
        FixedSteps(1);
        rider->AttachToPlatform(*platform->gameObject());
    }
    EXPECT_NEAR(rider->transform()->eulerAngles().y, 90.0f, 1e-2f);
    // The rider turns together with the platform, so the connector's inverse scale stays lined up
    // with the platform's axes and cancels it at every angle.
    EXPECT_TRUE(Vector3::Distance(rider->transform()->lossyScale(), Vector3::one()) < 1e-4f);
    EXPECT_TRUE(Vector3::Distance(rider->transform()->position(), {0, 1, -1}) < 1e-3f)
        << "carried round the platform's centre";
}

TEST_F(PlatformTest, AMoverUnderAMovingPlatformMovesWithItInThePhysicsWorld) {
    MovingPlatform* platform = Shuttle({6, 0, 0});
    platform->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({3, 0.3f, 3});
    // Kinematic, so gravity and collisions do not move the platform off its route.
    platform->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    MovingPlatformController_Standalone* rider = Rider();
    rider->transform()->SetPosition({0, 0.15f, 0});
    auto* mover = rider->gameObject()->AddComponent<engine::CharacterMover>();
    mover->SetCenter({0, 1, 0});
    // The platform has gone 0.06 m before the rider joins at x = 0, so the rider's own way is just
    // the fifty steps of the loop.
    FixedSteps(1);
    rider->AttachToPlatform(*platform->gameObject());
    for (int step = 0; step < 50; ++step) {
        FixedSteps(1);
        rider->AttachToPlatform(*platform->gameObject());
    }
    const float x = rider->transform()->position().x;
    EXPECT_NEAR(x, 3.0f, 1e-3f) << "fifty steps of 0.06 m";
    engine::RaycastHit hit;
    // The ray runs at y = 1, above the platform's thin box, from z = -5 to z = 5, so it meets the
    // mover and not the platform.
    ASSERT_TRUE(engine::Physics::Raycast({x, 1, -5}, Vector3::forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider, mover) << "the mover's collider is where its object is";
}

}  // namespace
}  // namespace controllers::test
