// The probes allocate nothing: a pass in a real world, after the world has caught up with the
// scene, makes no heap allocation. Counted by replacing the global allocator of this test program.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"

#include "tests/controllers/ledge_probes/SwitchProbeRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = allocations;
    for (int pass = 0; pass < 3; ++pass) RunLedgeSwitchProbes(rig.Pass());
    EXPECT_EQ(allocations - before, 0);
    EXPECT_TRUE(SwitchCell(rig.families.switchPathClear, SwitchSide::Right, 1, 3)) << "the pass did its work";
}
