// The physics layer against raw Bullet in the same scene: 200 static boxes, casts through them, and
// one step with five runner capsules walking on them.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kRunners = 5;
// At 0.02 s a step, the 3000 iterations of the step benchmarks cover 60 simulated seconds.
constexpr float kStep = 0.02f;

// Several repetitions, reported as median and minimum (the machine may be busy: the minimum is the
// steadier figure for the ratios).
void Repeated(benchmark::internal::Benchmark* benchmark) {
    // The lambda gets one value per repetition, nine here, so min_element has something to point
    // at.
    benchmark->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Tile i of the 20 x 10 field: 2 x 1 x 2 boxes whose tops are at y = 0.
Vector3 TileCenter(int i) {
    // Tile 25 is column 5, row 1, so its centre is (-10, -0.5, -8). Centres run from -20 to 18 in
    // x and from -10 to 8 in z.
    const int column = i % kColumns;
    const int row = i / kColumns;
    return {column * 2.0f - 20.0f, -0.5f, row * 2.0f - 10.0f};
}
// Width and depth equal the 2-unit spacing of TileCenter, so neighbouring tiles touch and the
// field has no gaps.
const Vector3 kTileSize(2.0f, 1.0f, 2.0f);

void BuildTiles() {
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject* tile = GameObject::Create("Tile");
        tile->transform()->SetPosition(TileCenter(i));
        tile->AddComponent<BoxCollider>()->SetSize(kTileSize);
    }
}

struct Segment {
    Vector3 start;
    Vector3 end;
};

// Segments over and through the field: downward probes (most hit) and sideways lines (some hit).
std::vector<Segment> MakeSegments() {
    // The fixed seed gives the layer and the raw benchmarks the same segments, which keeps their
    // timings and hit rates comparable.
    Random::InitState(7);
    std::vector<Segment> segments;
    // The count must stay 256 as long as the loops pick a segment with "& 255".
    for (int i = 0; i < 256; ++i) {
        const Vector3 start(Random::Range(-20.0f, 18.0f), Random::Range(0.2f, 3.0f), Random::Range(-10.0f, 8.0f));
        // Even segments drop 4 units from at most y = 3, so they end at or below the tiles'
        // underside at y = -1. Odd ones drop only 1: from y = 0.6 they end at -0.4 and can hit,
        // from y = 2 they end at 1 and pass above.
        const Vector3 end = i % 2 == 0 ? start + Vector3(0.0f, -4.0f, 0.0f)
                                       : start + Vector3(Random::Range(-6.0f, 6.0f), -1.0f, Random::Range(-6.0f, 6.0f));
        segments.push_back({start, end});
    }
    return segments;
}

void BM_LinecastLayer(benchmark::State& state) {
    Runtime runtime;
    BuildTiles();
    const std::vector<Segment> segments = MakeSegments();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // The mask wraps the index, so iteration 256 uses segment 0 again.
        const Segment& s = segments[i++ & 255];
        RaycastHit hit;
        hits += Physics::Linecast(s.start, s.end, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    // Should agree closely with the counter of BM_LinecastRawBullet. Small differences can come
    // from iteration counts that are no multiple of 256.
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LinecastLayer)->Apply(Repeated);

// A script moving some object between two casts, as the controllers do: the cost of the layer's
// catching up with written transforms.
void BM_LinecastAfterTransformWrite(benchmark::State& state) {
    Runtime runtime;
    BuildTiles();
    Transform* mover = GameObject::Create("Mover")->transform();
    const std::vector<Segment> segments = MakeSegments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ & 255];
        // The mover has no collider, so the write changes no cast result and only adds the cost of
        // handling a changed transform.
        mover->SetPosition(s.start);
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Linecast(s.start, s.end, hit));
    }
}
BENCHMARK(BM_LinecastAfterTransformWrite)->Apply(Repeated);

void BM_LinecastRawBullet(benchmark::State& state) {
    Runtime runtime;
    BuildTiles();
    // The loop asks the Bullet world directly, so the tile positions written through transforms
    // have to reach it beforehand.
    Physics::SyncTransforms();
    const btCollisionWorld& world = PhysicsWorld::Get().bullet();
    const std::vector<Segment> segments = MakeSegments();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ & 255];
        const btVector3 from = detail::ToBt(s.start);
        const btVector3 to = detail::ToBt(s.end);
        // A fresh callback for each cast: it keeps the closest hit fraction found so far, and a
        // reused one would ignore hits farther away than an earlier one.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LinecastRawBullet)->Apply(Repeated);

void BM_RaycastLayer(benchmark::State& state) {
    Runtime runtime;
    BuildTiles();
    const std::vector<Segment> segments = MakeSegments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ & 255];
        const Vector3 delta = s.end - s.start;
        RaycastHit hit;
        // The reach is three times the segment. An odd segment from y = 2 to y = 1 now ends at y =
        // -1, so it gets down to the tiles unless it leaves the field sideways.
        benchmark::DoNotOptimize(Physics::Raycast(s.start, delta, hit, delta.magnitude() * 3.0f));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastLayer)->Apply(Repeated);

void BM_RaycastRawBullet(benchmark::State& state) {
    Runtime runtime;
    BuildTiles();
    Physics::SyncTransforms();
    const btCollisionWorld& world = PhysicsWorld::Get().bullet();
    const std::vector<Segment> segments = MakeSegments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ & 255];
        const btVector3 from = detail::ToBt(s.start);
        // Scaling the whole offset by 3 gives the same reach as the maximum distance passed in
        // BM_RaycastLayer.
        const btVector3 to = from + detail::ToBt(s.end - s.start) * 3.0f;
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
}
BENCHMARK(BM_RaycastRawBullet)->Apply(Repeated);

void BM_CapsuleCastLayer(benchmark::State& state) {
    Runtime runtime;
    BuildTiles();
    const std::vector<Segment> segments = MakeSegments();
    const Vector3 half(0.0f, 0.5f, 0.0f);
    std::size_t i = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ & 255];
        // The capsule reaches 0.9 below its centre (0.5 + 0.4). With the lowest start height of
        // 0.2 the lift puts its bottom at 0.8, so no sweep begins inside a tile.
        const Vector3 start = s.start + Vector3(0.0f, 1.5f, 0.0f);
        const Vector3 delta = s.end - s.start;
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::CapsuleCast(start - half, start + half, 0.4f, delta, hit, delta.magnitude()));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_CapsuleCastLayer)->Apply(Repeated);

void BM_CapsuleCastRawBullet(benchmark::State& state) {
    Runtime runtime;
    BuildTiles();
    Physics::SyncTransforms();
    const btCollisionWorld& world = PhysicsWorld::Get().bullet();
    const std::vector<Segment> segments = MakeSegments();
    // Bullet takes the radius and the distance between the sphere centres. The 1.0 matches the two
    // points at plus and minus 0.5 in BM_CapsuleCastLayer, for a full height of 1.8.
    const btCapsuleShape capsule(0.4f, 1.0f);
    std::size_t i = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ & 255];
        const btVector3 from = detail::ToBt(s.start + Vector3(0.0f, 1.5f, 0.0f));
        const btVector3 to = from + detail::ToBt(s.end - s.start);
        btCollisionWorld::ClosestConvexResultCallback callback(from, to);
        // Both transforms have the identity rotation, so the capsule stays upright along y and is
        // only moved.
        world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), callback);
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
}
BENCHMARK(BM_CapsuleCastRawBullet)->Apply(Repeated);

// Runners run to and fro across the tiles, as the racers do: their velocity is set before every
// step. Both versions run the same fixed number of steps, so they see the same motion.
float RunnerSpeed(std::int64_t step) {
    // Integer division makes blocks of 150 steps: 0 to 149 run at +4, 150 to 299 at -4. A block
    // lasts 3 s and covers about 12 units, so the runner starting at x = 6 turns near x = 18,
    // short of the field's edge at 19.
    return (step / 150) % 2 == 0 ? 4.0f : -4.0f;
}
Vector3 RunnerStart(int i) {
    // Runners start 3 units apart in z and are driven along x only, so each keeps to its own lane.
    return {-6.0f + 3.0f * i, 1.0f, -6.0f + 3.0f * i};
}

void BM_StepLayer(benchmark::State& state) {
    Runtime runtime;
    // With automatic simulation off, the world advances only through the Simulate call in the
    // loop.
    Physics::SetAutoSimulation(false);
    BuildTiles();
    std::vector<Rigidbody*> runners;
    for (int i = 0; i < kRunners; ++i) {
        GameObject* runner = GameObject::Create("Runner");
        runner->transform()->SetPosition(RunnerStart(i));
        runner->AddComponent<CapsuleCollider>();
        auto* body = runner->AddComponent<Rigidbody>();
        // Keeps the capsules upright, as the zero angular factor does in BM_StepRawBullet.
        body->SetFreezeRotation(true);
        runners.push_back(body);
    }
    std::int64_t step = 0;
    for (auto _ : state) {
        // The vertical velocity is passed through, so gravity and ground contact still decide it.
        for (Rigidbody* body : runners) body->SetVelocity({RunnerSpeed(step), body->velocity().y, 0.0f});
        Physics::Simulate(kStep);
        ++step;
    }
    benchmark::DoNotOptimize(runners.front()->transform()->position());
}
BENCHMARK(BM_StepLayer)->Iterations(3000)->Apply(Repeated);

void BM_StepRawBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // By default Bullet recomputes the bounds of every object in each step. Switched off, it does
    // so for active objects only, which spares the 200 tiles.
    world.setForceUpdateAllAabbs(false);
    // btBoxShape takes half extents, hence (1, 0.5, 1) for a 2 x 1 x 2 tile.
    btBoxShape tileShape(detail::ToBt(kTileSize * 0.5f));
    tileShape.setMargin(0.01f);
    std::vector<std::unique_ptr<btCollisionObject>> tiles;
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto tile = std::make_unique<btCollisionObject>();
        tile->setCollisionShape(&tileShape);
        // The transform has to be set before the tile is added, because adding computes the bounds
        // used by the broadphase.
        tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(TileCenter(i))));
        tile->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // A new collision object counts as active. Marked as sleeping, the tile is left out of the
        // bounds update of each step.
        tile->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(tile.get());
        tiles.push_back(std::move(tile));
    }
    // The full height is 1.0 plus two radii, 2 in all, so a centre at y = 1 puts the capsule's
    // foot on the tile tops at y = 0.
    btCapsuleShape capsule(0.5f, 1.0f);
    btVector3 inertia;
    capsule.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> runners;
    for (int i = 0; i < kRunners; ++i) {
        // There is no motion state, so the start pose goes in through the info and the final one
        // is read from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsule, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), detail::ToBt(RunnerStart(i)));
        auto body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(btVector3(0, 0, 0));
        world.addRigidBody(body.get());
        runners.push_back(std::move(body));
    }
    std::int64_t step = 0;
    for (auto _ : state) {
        for (auto& body : runners) {
            body->setLinearVelocity(btVector3(RunnerSpeed(step), body->getLinearVelocity().y(), 0));
            // Setting a velocity does not wake a sleeping body, so each runner is activated before
            // the step.
            body->activate(true);
        }
        // Zero substeps turns off Bullet's time accumulator: each call makes exactly one step of
        // kStep.
        world.stepSimulation(kStep, 0, kStep);
        ++step;
    }
    benchmark::DoNotOptimize(runners.front()->getWorldTransform().getOrigin());

    // The world holds plain pointers, and both vectors are declared after it and so destroyed
    // first. Without the removal its destructor would visit freed objects.
    for (auto& body : runners) world.removeRigidBody(body.get());
    for (auto& tile : tiles) world.removeCollisionObject(tile.get());
}
BENCHMARK(BM_StepRawBullet)->Iterations(3000)->Apply(Repeated);

}  // namespace
