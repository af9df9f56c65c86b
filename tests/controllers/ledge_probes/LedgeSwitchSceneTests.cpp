// The probes against real colliders: the scenes of tests/fixtures/ledge_switch, a body hanging at
// the origin facing +z with the default switching layout.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"

#include "tests/controllers/ledge_probes/SwitchProbeRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace controllers;
using namespace controllers::test;
using engine::GameObject;
using engine::Resources;
using engine::Runtime;

namespace {

struct Target {
    int tier = 0;
    int position = 0;
    Vector3 hangPoint;
};

// The side's target as the switch chooser picks it: per tier, the rearmost position with any cell
// set decides; it must be 1–5, found, clear and (from 2 on) seen.
std::optional<Target> ChooseTarget(const LedgeSwitchFamilies& f, SwitchSide side) {
    for (int tier = 1; tier <= 3; ++tier) {
        int m = 0;
        for (int k = 1; k <= 6; ++k) {
            if (SwitchCell(f.switchLedgeFound, side, tier, k) ||
                (k >= 2 && SwitchCell(f.switchSurfaceSeen, side, tier, k))) {
                m = k;
            }
        }
        if (m == 0 || m == 6) continue;
        if (SwitchCell(f.switchLedgeFound, side, tier, m) && SwitchCell(f.switchPathClear, side, tier, m) &&
            (m == 1 || SwitchCell(f.switchSurfaceSeen, side, tier, m))) {
            return Target{tier, m, SwitchCell(f.switchHangPoint, side, tier, m)};
        }
    }
    return std::nullopt;
}

class LedgeSwitchScene : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = Resources::DataRoot();
        Resources::SetDataRoot(std::filesystem::path(PARKOUR_SOURCE_DIR) / "tests/fixtures/ledge_switch");
        engine::TypeRegistry::Register<engine::BoxCollider>();
        engine::TypeRegistry::Register<engine::CapsuleCollider>();
    }
    void TearDown() override {
        runtime_.reset();
        Resources::SetDataRoot(previousRoot_);
    }

    // Loads a scene into a fresh runtime and hangs the rig's body where the scene's body is.
    ProbeRig Load(const std::string& scene) {
        runtime_.reset();
        runtime_ = std::make_unique<Runtime>();
        const engine::Status status = engine::LoadSceneInto(engine::SceneManager::GetActiveScene(), "scenes/" + scene);
        EXPECT_TRUE(status.ok()) << status.error().message;
        ProbeRig rig;
        const GameObject* body = GameObject::Find("Body");
        EXPECT_NE(body, nullptr);
        if (body) rig.body = LedgeSwitchBody::Of(*body->transform());
        rig.layout = LayoutFor(rig.body.position, rig.body.rotation);
        return rig;
    }

    static void Passes(ProbeRig& rig, int count) {
        for (int i = 0; i < count; ++i) RunLedgeSwitchProbes(rig.Pass());
    }

private:
    std::filesystem::path previousRoot_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace

// The level shelf on the right: tier 1 finds it at stations 1–3 and the way to station 3 is clear
// from the second pass (the first has no target flags to judge by). Nothing on the left.
TEST_F(LedgeSwitchScene, ANeighbourOnTheRightIsATarget) {
    ProbeRig rig = Load("neighbour-right");
    Passes(rig, 1);
    EXPECT_FALSE(ChooseTarget(rig.families, SwitchSide::Right)) << "the path probes ran before any target";
    Passes(rig, 1);
    const std::optional<Target> target = ChooseTarget(rig.families, SwitchSide::Right);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->tier, 1);
    EXPECT_EQ(target->position, 3);
    // The shelf top under the tier-1 switch point at station 3, set back by 1.1 lengths.
    const float column = 0.77f * 2.67f + (0.77f * -0.2f + 0.77f * -1.0f + 0.77f * 0.3f * 1.24f);
    const float stationZ = 0.77f * -0.05f + 0.77f * 1.3f / 1.75f;
    EXPECT_NEAR(target->hangPoint.x, column, 1e-4f);
    EXPECT_NEAR(target->hangPoint.y, 1.3f - 1.15f + 0.006f, 1e-4f);
    EXPECT_NEAR(target->hangPoint.z, stationZ - 0.77f * 1.1f, 1e-4f);
    EXPECT_FALSE(ChooseTarget(rig.families, SwitchSide::Left));
    for (int tier = 2; tier <= 3; ++tier) {
        for (int k = 1; k <= 6; ++k)
            EXPECT_FALSE(SwitchCell(rig.families.switchLedgeFound, SwitchSide::Right, tier, k));
    }
}

// A post in the gap blocks the way; a shelf tilted 40 degrees is no ledge. Neither ever offers a
// target, however long the body hangs still.
TEST_F(LedgeSwitchScene, ABlockedWayOrASteepTopIsNeverATarget) {
    for (const char* scene : {"post-in-gap", "steep-neighbour"}) {
        SCOPED_TRACE(scene);
        ProbeRig rig = Load(scene);
        for (int pass = 0; pass < 20; ++pass) {
            Passes(rig, 1);
            EXPECT_FALSE(ChooseTarget(rig.families, SwitchSide::Right));
        }
        const bool post = std::string(scene) == "post-in-gap";
        EXPECT_EQ(SwitchCell(rig.families.switchLedgeFound, SwitchSide::Right, 1, 3), post);
        EXPECT_TRUE(SwitchCell(rig.families.switchSurfaceSeen, SwitchSide::Right, 1, 2));
        EXPECT_FALSE(SwitchCell(rig.families.switchPathClear, SwitchSide::Right, 1, 3));
    }
}

// A wall standing on the shelf: the upper rungs of station 3 meet it and the hang point is placed
// against it, pushed out by 0.77 / 3.8 along its normal.
TEST_F(LedgeSwitchScene, AWallOnTheNeighbourTakesTheHangPoint) {
    ProbeRig rig = Load("wall-on-neighbour");
    Passes(rig, 2);
    const std::optional<Target> target = ChooseTarget(rig.families, SwitchSide::Right);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->position, 3);
    EXPECT_NEAR(target->hangPoint.y, 1.3f - 1.15f, 1e-4f);
    EXPECT_NEAR(target->hangPoint.z, 1.2f - 0.77f / 3.8f, 1e-4f);
}

// The scene mirrored in x gives the left families what the right ones had, and the reverse.
TEST_F(LedgeSwitchScene, AMirroredSceneMirrorsTheFamilies) {
    ProbeRig right = Load("neighbour-right");
    Passes(right, 3);
    ProbeRig left = Load("neighbour-left");
    Passes(left, 3);
    for (SwitchSide side : {SwitchSide::Left, SwitchSide::Right}) {
        const SwitchSide other = side == SwitchSide::Left ? SwitchSide::Right : SwitchSide::Left;
        for (int tier = 1; tier <= 3; ++tier) {
            for (int k = 1; k <= 6; ++k) {
                SCOPED_TRACE(fmt::format("tier {} position {}", tier, k));
                EXPECT_EQ(SwitchCell(left.families.switchLedgeFound, side, tier, k),
                          SwitchCell(right.families.switchLedgeFound, other, tier, k));
                EXPECT_EQ(SwitchCell(left.families.switchSurfaceSeen, side, tier, k),
                          SwitchCell(right.families.switchSurfaceSeen, other, tier, k));
                EXPECT_EQ(SwitchCell(left.families.switchPathClear, side, tier, k),
                          SwitchCell(right.families.switchPathClear, other, tier, k));
                EXPECT_EQ(SwitchCell(left.families.switchPathClearTime, side, tier, k),
                          SwitchCell(right.families.switchPathClearTime, other, tier, k));
                Vector3 mirrored = SwitchCell(right.families.switchHangPoint, other, tier, k);
                mirrored.x = -mirrored.x;
                EXPECT_TRUE(SwitchCell(left.families.switchHangPoint, side, tier, k) == mirrored);
            }
        }
    }
    ASSERT_TRUE(ChooseTarget(left.families, SwitchSide::Left));
    EXPECT_EQ(ChooseTarget(left.families, SwitchSide::Left)->position, 3);
}
