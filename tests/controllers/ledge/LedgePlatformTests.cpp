#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/core/TypeRegistry.h"
#include "game/controllers/companions/MovingPlatformController_Standalone.h"
#include "game/controllers/locomotion/PlatformCarrier.h"

namespace controllers::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A moving-platform support of another kind, standing in for the companions' stand-alone one.
class TestCarrier : public engine::Script, public PlatformCarrier {
    ENGINE_COMPONENT(TestCarrier)

public:
    engine::Ref<engine::GameObject> carrier;
    engine::Ref<engine::GameObject> previousParent;
    std::string tag = "Platform";

    engine::GameObject* CarrierObject() const override { return carrier.get(); }
    engine::GameObject* CarrierOldParent() const override { return previousParent.get(); }
    const std::string& CarrierPlatformTag() const override { return tag; }
    void ForgetCarrier() override { carrier = nullptr; }
};

// Which platform support carries the body.
enum class Support { Player, Standalone, Test };

// A body hanging at the platform's face, parented to a carrier object that its platform support
// made; its parent before the ride was "Old".
class Platforms : public LedgeWorld {
protected:
    void SetUp() override {
        LedgeWorld::SetUp();
        engine::TypeRegistry::Register<TestCarrier>();
        engine::TypeRegistry::Register<MovingPlatformController_Standalone>();
    }

    LedgeClimbController* HangOnCarrier(const std::string& ledgeTag, Support support = Support::Player,
                                        float x = 0.0f) {
        Box("Platform", {x, 1.0f, 2.1f}, {4.0f, 2.0f, 3.0f})->gameObject()->SetTag(ledgeTag);
        old = engine::GameObject::Create("Old");
        carrier = engine::GameObject::Create("Carrier");
        LedgeClimbController* ledge = Spawn(Body::Mover, {x, 0.006f, 0.09f});
        ledge->transform()->SetParent(carrier->transform(), true);
        if (support == Support::Player) {
            auto* player = ledge->GetComponent<PlayerController>();
            player->emptyObject = carrier;
            player->oldParent = old;
        } else {
            engine::DestroyImmediate(ledge->GetComponent<PlayerController>());
            ledge->scriptsToDisableOnGrab.clear();
            if (support == Support::Test) {
                auto* other = ledge->gameObject()->AddComponent<TestCarrier>();
                other->carrier = carrier;
                other->previousParent = old;
            } else {
                auto* other = ledge->gameObject()->AddComponent<MovingPlatformController_Standalone>();
                other->emptyObject = carrier;
                other->oldParent = old;
            }
        }
        ledge->grabbedOn = true;
        ledge->canGrabBackOn = false;
        return ledge;
    }
    bool OnCarrier(const LedgeClimbController* ledge) const {
        return carrier && ledge->transform()->parent() == carrier->transform();
    }

    engine::Ref<engine::GameObject> old;
    engine::Ref<engine::GameObject> carrier;
};

// A platform-tagged ledge keeps the body on the carrier; a ledge of any other tag takes it off,
// back to its old parent, still hanging, and the carrier goes. Through the player controller's
// platform support, the companions' stand-alone one, and any other alike.
TEST_F(Platforms, ALedgeOffThePlatformDetachesTheHangingBody) {
    const struct {
        const char* name;
        const char* ledgeTag;
        Support support;
        bool detached;
    } cases[] = {
        {"platform ledge", "Platform", Support::Player, false},
        {"other ledge", "Rock", Support::Player, true},
        {"platform ledge, stand-alone support", "Platform", Support::Standalone, false},
        {"other ledge, stand-alone support", "Rock", Support::Standalone, true},
        {"other ledge, another support", "Rock", Support::Test, true},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LedgeClimbController* ledge = HangOnCarrier(c.ledgeTag, c.support, x += 20.0f);
        Step(3);
        EXPECT_TRUE(ledge->grabbedOn);
        EXPECT_EQ(OnCarrier(ledge), !c.detached);
        if (c.detached) {
            EXPECT_EQ(ledge->transform()->parent(), old->transform());
            EXPECT_FALSE(carrier) << "the carrier is destroyed";
            EXPECT_EQ(ledge->emptyObject.get(), nullptr);
            const PlatformCarrier* support = ledge->Carrier();
            ASSERT_NE(support, nullptr);
            EXPECT_EQ(support->CarrierObject(), nullptr) << "the support forgets it";
        }
    }
}

// A switch jump under way takes the body off the carrier at the next frame's check.
TEST_F(Platforms, ASwitchJumpDetaches) {
    LedgeClimbController* ledge = HangOnCarrier("Platform");
    Step(2);
    ASSERT_TRUE(OnCarrier(ledge));
    ledge->switchingLedge = true;
    ledge->ReleaseMovingPlatformIfLedgeLost();
    EXPECT_FALSE(OnCarrier(ledge));
    EXPECT_TRUE(ledge->grabbedOn) << "a switch is no let-go";
}

// On the carrier, a lost ledge or something within a third of a metre behind the body lets go,
// with a push-off, and takes the body off the carrier.
TEST_F(Platforms, ALostLedgeOrSomethingBehindLetsGoAndDetaches) {
    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "something behind" : "ledge lost");
        const float x = behind ? 20.0f : 40.0f;
        LedgeClimbController* ledge = HangOnCarrier("Platform", Support::Player, x);
        Step(2);
        ASSERT_TRUE(OnCarrier(ledge));
        if (behind) {
            Box("Crate", {x, 1.0f, -0.62f}, {1.0f, 1.0f, 0.2f});  // the collider's back is at z = -0.41
        } else {
            ledge->ledgeDetected = ledge->ledgeDetectedLeft = ledge->ledgeDetectedRight = false;
            ledge->surfaceLevelDetected = ledge->surfaceLevelDetectedLeft = ledge->surfaceLevelDetectedRight = false;
        }
        ledge->ReleaseMovingPlatformIfLedgeLost();
        EXPECT_FALSE(ledge->grabbedOn);
        EXPECT_EQ(ledge->pushOffTime, 0.0f) << "a push-off is armed";
        EXPECT_FALSE(OnCarrier(ledge));
        EXPECT_EQ(ledge->transform()->parent(), old->transform());
    }
}

// A body whose parent is not the carrier is never taken off it here.
TEST_F(Platforms, AParentThatIsNotTheCarrierStays) {
    LedgeClimbController* ledge = HangOnCarrier("Rock");
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    ledge->transform()->SetParent(crate->transform(), true);
    Step(3);
    EXPECT_EQ(ledge->transform()->parent(), crate->transform());
    EXPECT_TRUE(carrier);
}

// The detached body survives the carrier's destroy and is left without a parent when its old one
// is gone; the platform support makes a fresh carrier next time instead of reusing the dying one.
TEST_F(Platforms, ADetachedBodyOutlivesTheCarrier) {
    LedgeClimbController* ledge = HangOnCarrier("Rock");
    engine::Destroy(old.get());
    engine::Ref<LedgeClimbController> body = ledge;
    Step(3);
    ASSERT_TRUE(body);
    EXPECT_EQ(ledge->transform()->parent(), nullptr);
    EXPECT_FALSE(carrier);
    EXPECT_EQ(ledge->GetComponent<PlayerController>()->emptyObject.get(), nullptr);
    EXPECT_TRUE(ledge->grabbedOn);
}

// While turning back on a parent, the grab-back-on point, hold height and facing follow it.
TEST_F(Platforms, TheTurnBackFollowsAMovingParent) {
    engine::GameObject* shuttle = engine::GameObject::Create("Shuttle");
    LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 10.0f, 0.0f});
    ledge->transform()->SetParent(shuttle->transform(), true);
    ledge->turnBack = true;
    ledge->grabBackOnPoint = {1.0f, 8.0f, 2.0f};
    ledge->holdHeight = 8.0f;
    ledge->grabBackOnRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    Step();  // the snapshot; the glide itself is dropped (no case found), the snapshot stays
    ASSERT_TRUE(ledge->parentSnapshotTaken);
    shuttle->transform()->SetPositionAndRotation({2.0f, 0.5f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ledge->turnBack = true;
    Step();
    EXPECT_LT(Vector3::Distance(ledge->grabBackOnPoint, {3.0f, 8.5f, 2.0f}), 1e-4f);
    EXPECT_NEAR(ledge->holdHeight, 8.5f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(ledge->grabBackOnRotation, Quaternion::Euler(0.0f, 270.0f, 0.0f)), 0.01f);
}

}  // namespace
}  // namespace controllers::test
