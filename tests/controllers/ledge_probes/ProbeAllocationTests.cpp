// The probes allocate nothing: a pass in a real world, after the world has caught up with the
// scene, makes no heap allocation (HeapCounter.cpp counts them).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"

#include "tests/controllers/ledge_probes/HeapCounter.h"
#include "tests/controllers/ledge_probes/SwitchProbeRig.h"

#include <gtest/gtest.h>

using namespace controllers;
using namespace controllers::test;

TEST(LedgeSwitchAllocation, APassAllocatesNothing) {
    engine::Runtime runtime;
    for (const auto& [center, size] : {std::pair{Vector3(0.0f, -0.378f, 1.7f), Vector3(1.2f, 3.244f, 2.6f)},
                                       std::pair{Vector3(1.25f, 1.26f, 1.45f), Vector3(0.7f, 0.08f, 2.1f)}}) {
        engine::GameObject* box = engine::GameObject::Create("Box");
        box->transform()->SetPosition(center);
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
    ProbeRig rig;
    rig.layout = LayoutFor(rig.body.position, rig.body.rotation);
    RunLedgeSwitchProbes(rig.Pass());  // the world catches up with the scene
    const long before = HeapAllocations();
    for (int pass = 0; pass < 3; ++pass) RunLedgeSwitchProbes(rig.Pass());
    EXPECT_EQ(HeapAllocations() - before, 0);
    EXPECT_TRUE(SwitchCell(rig.families.switchPathClear, SwitchSide::Right, 1, 3)) << "the pass did its work";
}
