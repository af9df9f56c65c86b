// Every cast of the physics layer against the same query through raw Bullet, on one world: a course
// of turned boxes, spheres, capsules and a 20,000-triangle terrain mesh. Each pair runs the same
// 512 casts in the same order; the raw peer uses Bullet's own callbacks (the All forms collect and
// sort by fraction, as the layer does by distance).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

// Also the length of the cast list: the timed loops wrap around it with a modulo, and one-round
// runs use it as their iteration count, so that each entry is cast exactly once.
constexpr int kCasts = 512;
constexpr int kMeshCells = 100;  // a 100 x 100 grid: 20,000 triangles
// Half extents, which both the layer's box casts and btBoxShape take, so the box measures 0.6 x
// 0.4 x 0.5.
const Vector3 kBoxHalf(0.3f, 0.2f, 0.25f);
constexpr float kSphereRadius = 0.3f;
constexpr float kCapsuleRadius = 0.3f;
constexpr float kCapsuleHalfHeight = 0.5f;  // half the core's length

// CAST_BENCH_ONE_ROUND=1 runs each cast exactly once per repetition, so that an instruction count
// (callgrind) covers the same casts on both sides.
void Repeated(benchmark::internal::Benchmark* benchmark) {
    // Only the first character is checked, and an unset or empty variable leaves the library to
    // choose the iteration count.
    if (const char* once = std::getenv("CAST_BENCH_ONE_ROUND"); once && once[0] == '1') benchmark->Iterations(kCasts);
    // Nine repetitions are reduced to their aggregates, with the minimum added to them as the
    // figure least disturbed by other load on the machine.
    benchmark->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The course spans x, z in [-20, 20]: a terrain mesh under everything, and boxes, spheres and
// capsules in random poses standing on and above it.
void BuildCourse() {
    // A fixed seed gives both sides of a pair the same course. Each draw below depends on the ones
    // before it, so adding, removing or reordering one changes every later obstacle.
    Random::InitState(3);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // 0.4 per cell. A row of 100 cells needs 101 vertices, hence the inclusive loops below: 101 x
    // 101 = 10,201 vertices, stored row by row along x.
    const float cell = 40.0f / kMeshCells;
    for (int z = 0; z <= kMeshCells; ++z) {
        for (int x = 0; x <= kMeshCells; ++x) {
            const float height = 0.3f * std::sin(x * 0.37f) * std::cos(z * 0.29f);
            vertices.emplace_back(-20.0f + x * cell, height, -20.0f + z * cell);
        }
    }
    for (int z = 0; z < kMeshCells; ++z) {
        for (int x = 0; x < kMeshCells; ++x) {
            // Corners of the cell at (x, z): a, its neighbour b along x, and c and d in the next
            // row along z. For x = 2, z = 1: a = 103, b = 104, c = 204, d = 205.
            const int a = z * (kMeshCells + 1) + x;
            const int b = a + 1;
            const int c = a + kMeshCells + 1;
            const int d = c + 1;
            // With this winding, (c - a) x (b - a) points along +y. The raw rays drop back faces,
            // so the opposite order would let falling rays pass through the terrain.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});  // fronts face up
        }
    }
    GameObject* terrain = GameObject::Create("Terrain");
    (void)terrain->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));

    // Gives an object a random pose before its collider is added. Heights start at 0.5, above the
    // terrain's highest possible point of 0.3, though a large shape can still reach down into the
    // ground.
    const auto place = [](GameObject* object) {
        object->transform()->SetPositionAndRotation(
            {Random::Range(-19.0f, 19.0f), Random::Range(0.5f, 4.0f), Random::Range(-19.0f, 19.0f)},
            Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)));
    };
    for (int i = 0; i < 200; ++i) {
        GameObject* box = GameObject::Create("Box");
        place(box);
        box->AddComponent<BoxCollider>()->SetSize(
            {Random::Range(0.5f, 3.0f), Random::Range(0.2f, 1.5f), Random::Range(0.5f, 3.0f)});
    }
    for (int i = 0; i < 60; ++i) {
        GameObject* sphere = GameObject::Create("Sphere");
        place(sphere);
        sphere->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.2f, 1.0f));
    }
    for (int i = 0; i < 60; ++i) {
        GameObject* capsule = GameObject::Create("Capsule");
        place(capsule);
        auto* collider = capsule->AddComponent<CapsuleCollider>();
        collider->SetRadius(Random::Range(0.2f, 0.6f));
        // The shortest height, 1.3, exceeds twice the largest radius, 1.2, so every capsule keeps
        // a straight middle part whatever the two draws give.
        collider->SetHeight(Random::Range(1.3f, 3.0f));
        // Cycles through the three axis values, 20 capsules each.
        collider->SetDirection(i % 3);
    }
    // These benchmarks run no frame, so the poses set above are synced to the physics here, before
    // the first cast.
    Physics::SyncTransforms();
}

// One query, shared by both sides of a pair. The layer mostly takes the direction and distance as
// they are, while raw Bullet takes the end point that End() works out from them.
struct Cast {
    Vector3 origin;
    Vector3 direction;  // unit
    float distance;
    Quaternion turn;  // box casts and capsule axes
};

// Casts among the obstacles: level probes, falls to the ground and slanted lines.
std::vector<Cast> MakeCasts() {
    // Reseeding makes the casts independent of how many numbers BuildCourse() drew, so the course
    // can change without changing the casts.
    Random::InitState(17);
    std::vector<Cast> casts;
    for (int i = 0; i < kCasts; ++i) {
        Cast cast;
        cast.origin = {Random::Range(-18.0f, 18.0f), Random::Range(0.8f, 4.5f), Random::Range(-18.0f, 18.0f)};
        Vector3 direction;
        // The three kinds alternate, so any stretch of the list is an even mix. Over 512 casts
        // this gives 171 falls, 171 level probes and 170 slanted lines.
        switch (i % 3) {
            case 0:
                direction = {0.0f, -1.0f, 0.0f};
                break;
            case 1:
                direction = {Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-1.0f, 1.0f)};
                break;
            default:
                // The vertical part runs from -1 to 0.2, so most slanted casts head down into the
                // course and few leave it upwards.
                direction = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 0.2f), Random::Range(-1.0f, 1.0f)};
                break;
        }
        // Random components can come out almost zero, which leaves no usable direction to
        // normalize. The limit is on the squared length, so it stands for a length of 0.01.
        if (direction.sqrMagnitude() < 1e-4f) direction = Vector3::forward();
        cast.direction = direction.normalized();
        cast.distance = Random::Range(2.0f, 8.0f);
        // Drawn for every cast, even though rays and spheres ignore it, so that all shapes run the
        // same list of origins, directions and distances. The tilt stays within 30 degrees, the
        // heading is free and there is no roll.
        cast.turn = Quaternion::Euler(Random::Range(-30.0f, 30.0f), Random::Range(0.0f, 360.0f), 0.0f);
        casts.push_back(cast);
    }
    return casts;
}

// The raw side queries the very Bullet world that the layer filled, so both sides search the same
// shapes. RunRaw() calls this for each cast, inside the timed loop.
const btCollisionWorld& BulletWorld() {
    return PhysicsWorld::Get().bullet();
}

// Relies on the direction being unit length: from (0, 4, 0) straight down with distance 3 the end
// is (0, 1, 0).
btVector3 End(const Cast& cast) {
    return detail::ToBt(cast.origin + cast.direction * cast.distance);
}

// Raw Bullet's All form of a sweep: every hit, sorted by fraction.
struct AllConvexResults final : btCollisionWorld::ConvexResultCallback {
    std::vector<btScalar> fractions;
    // Bullet uses the returned fraction to clip the rest of the sweep. m_closestHitFraction is
    // never lowered here and stays at its initial 1, so farther hits are still reported. Returning
    // the hit's own fraction would lose them.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        fractions.push_back(result.m_hitFraction);
        return m_closestHitFraction;
    }
};

// Times a layer cast, given as a callable that takes a Cast and returns its number of hits. The
// runtime, course and cast list are built before the loop and so stay out of the time. The runtime
// comes first because the course's objects are created in it.
template <typename LayerCast>
void RunLayer(benchmark::State& state, LayerCast cast) {
    Runtime runtime;
    BuildCourse();
    const std::vector<Cast> casts = MakeCasts();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) hits += cast(casts[i++ % kCasts]);
    // Comparing this counter between the two sides of a pair shows whether they found the same
    // hits. It is at most 1 for the closest-hit forms and can exceed 1 for the All forms.
    state.counters["hits/cast"] = hits / static_cast<double>(state.iterations());
}

// The raw counterpart of RunLayer(). The setup must stay identical to it, or the pair would no
// longer time the same casts on the same course.
template <typename RawCast>
void RunRaw(benchmark::State& state, RawCast cast) {
    Runtime runtime;
    BuildCourse();
    const std::vector<Cast> casts = MakeCasts();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) hits += cast(BulletWorld(), casts[i++ % kCasts]);
    state.counters["hits/cast"] = hits / static_cast<double>(state.iterations());
}

// Serves both the line and the ray benchmark, since a Bullet ray test always runs between two
// points.
int RawRay(const btCollisionWorld& world, const Cast& cast) {
    const btVector3 from = detail::ToBt(cast.origin);
    btCollisionWorld::ClosestRayResultCallback callback(from, End(cast));
    // Triangles seen from behind are not reported, so a ray that starts under the terrain and
    // rises passes through it.
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    world.rayTest(from, End(cast), callback);
    // Keeps the compiler from dropping the hit point, which nothing else reads.
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    return callback.hasHit() ? 1 : 0;
}

int RawRayAll(const btCollisionWorld& world, const Cast& cast) {
    const btVector3 from = detail::ToBt(cast.origin);
    btCollisionWorld::AllHitsRayResultCallback callback(from, End(cast));
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    world.rayTest(from, End(cast), callback);
    // The callback holds fractions, points, normals and objects in separate arrays. Only a copy of
    // the fractions is sorted here, so the callback's own arrays keep the order in which Bullet
    // found the hits.
    std::vector<btScalar> fractions(callback.m_hitFractions.size());
    for (int i = 0; i < callback.m_hitFractions.size(); ++i) fractions[i] = callback.m_hitFractions[i];
    std::sort(fractions.begin(), fractions.end());
    benchmark::DoNotOptimize(fractions);
    return static_cast<int>(fractions.size());
}

// Sweeps a shape from one point to the other. The choice between all hits and the closest one is
// made at compile time, so it adds no branch to the timed path.
template <bool All>
int RawSweep(const btCollisionWorld& world, const btConvexShape& shape, const btQuaternion& turn, const btVector3& from,
             const btVector3& to) {
    // Both ends share one rotation, so the shape slides without turning.
    const btTransform start(turn, from);
    const btTransform end(turn, to);
    if constexpr (All) {
        AllConvexResults callback;
        world.convexSweepTest(&shape, start, end, callback);
        std::sort(callback.fractions.begin(), callback.fractions.end());
        benchmark::DoNotOptimize(callback.fractions);
        return static_cast<int>(callback.fractions.size());
    } else {
        btCollisionWorld::ClosestConvexResultCallback callback(from, to);
        world.convexSweepTest(&shape, start, end, callback);
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
        return callback.hasHit() ? 1 : 0;
    }
}

// btCapsuleShape takes the distance between the centres of its round ends, not the full height:
// 1.0 here, for a capsule 1.6 tall overall. It lies along y, the axis that CapsuleHalfAxis()
// turns.
btCapsuleShape RawCapsule() {
    return btCapsuleShape(kCapsuleRadius, 2.0f * kCapsuleHalfHeight);
}
btBoxShape RawBox() {
    btBoxShape box(detail::ToBt(kBoxHalf));
    // Bullet counts a box's margin inside its half extents, so the outer size stays the same and
    // only the core shrinks, to 0.29 x 0.19 x 0.24.
    box.setMargin(0.01f);  // the layer's query box
    return box;
}

// ---- Lines and rays ------------------------------------------------------------------------------

void BM_CastLineLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        RaycastHit hit;
        // A line cast takes its end point, so working it out is part of the timed call, as End()
        // is on the raw side.
        return Physics::Linecast(c.origin, c.origin + c.direction * c.distance, hit) ? 1 : 0;
    });
}
BENCHMARK(BM_CastLineLayer)->Apply(Repeated);
void BM_CastLineRawBullet(benchmark::State& state) {
    RunRaw(state, RawRay);
}
BENCHMARK(BM_CastLineRawBullet)->Apply(Repeated);

void BM_CastRayLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        RaycastHit hit;
        return Physics::Raycast(c.origin, c.direction, hit, c.distance) ? 1 : 0;
    });
}
BENCHMARK(BM_CastRayLayer)->Apply(Repeated);
void BM_CastRayRawBullet(benchmark::State& state) {
    // The same function as in the line benchmark, so the two raw timings should differ only by
    // noise.
    RunRaw(state, RawRay);
}
BENCHMARK(BM_CastRayRawBullet)->Apply(Repeated);

void BM_CastRayAllLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        // The returned list is built and freed within the timed call, as the vector in RawRayAll()
        // is.
        return static_cast<int>(Physics::RaycastAll(c.origin, c.direction, c.distance).size());
    });
}
BENCHMARK(BM_CastRayAllLayer)->Apply(Repeated);
void BM_CastRayAllRawBullet(benchmark::State& state) {
    RunRaw(state, RawRayAll);
}
BENCHMARK(BM_CastRayAllRawBullet)->Apply(Repeated);

// ---- Spheres -------------------------------------------------------------------------------------

void BM_CastSphereLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        RaycastHit hit;
        return Physics::SphereCast(c.origin, kSphereRadius, c.direction, hit, c.distance) ? 1 : 0;
    });
}
BENCHMARK(BM_CastSphereLayer)->Apply(Repeated);
void BM_CastSphereRawBullet(benchmark::State& state) {
    // Built once, outside the timed loop, and captured by reference, so it has to outlive the
    // RunRaw() call.
    const btSphereShape sphere(kSphereRadius);
    RunRaw(state, [&](const btCollisionWorld& world, const Cast& c) {
        // A sphere looks the same in every orientation, so the cast's turn is not used.
        return RawSweep<false>(world, sphere, btQuaternion::getIdentity(), detail::ToBt(c.origin), End(c));
    });
}
BENCHMARK(BM_CastSphereRawBullet)->Apply(Repeated);

void BM_CastSphereAllLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        return static_cast<int>(Physics::SphereCastAll(c.origin, kSphereRadius, c.direction, c.distance).size());
    });
}
BENCHMARK(BM_CastSphereAllLayer)->Apply(Repeated);
void BM_CastSphereAllRawBullet(benchmark::State& state) {
    const btSphereShape sphere(kSphereRadius);
    RunRaw(state, [&](const btCollisionWorld& world, const Cast& c) {
        return RawSweep<true>(world, sphere, btQuaternion::getIdentity(), detail::ToBt(c.origin), End(c));
    });
}
BENCHMARK(BM_CastSphereAllRawBullet)->Apply(Repeated);

// ---- Boxes ---------------------------------------------------------------------------------------

void BM_CastBoxLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        RaycastHit hit;
        return Physics::BoxCast(c.origin, kBoxHalf, c.direction, hit, c.turn, c.distance) ? 1 : 0;
    });
}
BENCHMARK(BM_CastBoxLayer)->Apply(Repeated);
void BM_CastBoxRawBullet(benchmark::State& state) {
    const btBoxShape box = RawBox();
    RunRaw(state, [&](const btCollisionWorld& world, const Cast& c) {
        return RawSweep<false>(world, box, detail::ToBt(c.turn), detail::ToBt(c.origin), End(c));
    });
}
BENCHMARK(BM_CastBoxRawBullet)->Apply(Repeated);

void BM_CastBoxAllLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        return static_cast<int>(Physics::BoxCastAll(c.origin, kBoxHalf, c.direction, c.turn, c.distance).size());
    });
}
BENCHMARK(BM_CastBoxAllLayer)->Apply(Repeated);
void BM_CastBoxAllRawBullet(benchmark::State& state) {
    const btBoxShape box = RawBox();
    RunRaw(state, [&](const btCollisionWorld& world, const Cast& c) {
        return RawSweep<true>(world, box, detail::ToBt(c.turn), detail::ToBt(c.origin), End(c));
    });
}
BENCHMARK(BM_CastBoxAllRawBullet)->Apply(Repeated);

// ---- Capsules (upright, as runners cast them, but turned by the cast's tilt) ---------------------

Vector3 CapsuleHalfAxis(const Cast& c) {
    // From a capsule's centre to the centre of its upper round end. With no tilt and an origin at
    // y = 2, the layer gets end points at 1.5 and 2.5, the same capsule that the raw side sweeps
    // by placing its shape at the origin with the same turn.
    return c.turn * Vector3(0.0f, kCapsuleHalfHeight, 0.0f);
}

void BM_CastCapsuleLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        const Vector3 half = CapsuleHalfAxis(c);
        RaycastHit hit;
        return Physics::CapsuleCast(c.origin - half, c.origin + half, kCapsuleRadius, c.direction, hit, c.distance) ? 1
                                                                                                                    : 0;
    });
}
BENCHMARK(BM_CastCapsuleLayer)->Apply(Repeated);
void BM_CastCapsuleRawBullet(benchmark::State& state) {
    const btCapsuleShape capsule = RawCapsule();
    RunRaw(state, [&](const btCollisionWorld& world, const Cast& c) {
        return RawSweep<false>(world, capsule, detail::ToBt(c.turn), detail::ToBt(c.origin), End(c));
    });
}
BENCHMARK(BM_CastCapsuleRawBullet)->Apply(Repeated);

void BM_CastCapsuleAllLayer(benchmark::State& state) {
    RunLayer(state, [](const Cast& c) {
        const Vector3 half = CapsuleHalfAxis(c);
        return static_cast<int>(
            Physics::CapsuleCastAll(c.origin - half, c.origin + half, kCapsuleRadius, c.direction, c.distance).size());
    });
}
BENCHMARK(BM_CastCapsuleAllLayer)->Apply(Repeated);
void BM_CastCapsuleAllRawBullet(benchmark::State& state) {
    const btCapsuleShape capsule = RawCapsule();
    RunRaw(state, [&](const btCollisionWorld& world, const Cast& c) {
        return RawSweep<true>(world, capsule, detail::ToBt(c.turn), detail::ToBt(c.origin), End(c));
    });
}
BENCHMARK(BM_CastCapsuleAllRawBullet)->Apply(Repeated);

}  // namespace
