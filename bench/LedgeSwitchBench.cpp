// The ledge-switch pass (the 22 probes of a hanging body) against the bare line casts it makes,
// and the switch debug rays of the ledge controller's late step.
//
// Each benchmark times every call and reports the median and the 99th percentile of the calls as
// counters; `casts` is the casts per pass. "Neighbour" is a body hanging beside a shelf in a real
// world (the fixture scene neighbour-right); "WorstCase" is the pass of the most casts, 1,266: every
// column's third cast hits a flat top and nothing else hits. No consistent geometry gives that
// pattern (the second and third casts pass through the same heights downward), so a scripted
// caster answers it, for the pass and for its bare casts alike.
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ScriptedCaster.h"
#include "game/controllers/debug_rays/SwitchRays.h"
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"
#include "tests/controllers/ledge_probes/SwitchProbeRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;
using controllers::test::LayoutFor;
using controllers::test::ProbeRig;

namespace {

void Box(const char* name, const Vector3& center, const Vector3& size) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(center);
    object->AddComponent<BoxCollider>()->SetSize(size);
}

// The held ledge and a shelf on the right, as tests/fixtures/ledge_switch/scenes/neighbour-right.
void BuildNeighbourScene() {
    Box("HeldLedge", {0.0f, -0.378f, 1.7f}, {1.2f, 3.244f, 2.6f});
    Box("Neighbour", {1.25f, 1.26f, 1.45f}, {0.7f, 0.08f, 2.1f});
}

// Every third cast of a column (downward, 0.7 long with the default layout) hits a flat top.
std::shared_ptr<ScriptedCaster> WorstCaseCaster() {
    auto caster = std::make_shared<ScriptedCaster>();
    RaycastHit top;
    top.normal = Vector3::up();
    ScriptedCaster::Answer answer;
    answer.hits.push_back(top);
    caster->When([](const QueryRecord& q) { return q.direction.y < -0.99f && std::fabs(q.maxDistance - 0.7f) < 1e-3f; },
                 answer);
    return caster;
}

struct Segment {
    Vector3 start;
    Vector3 end;
};

// The segments one pass casts, in order.
std::vector<Segment> RecordPass(ProbeRig& rig) {
    std::vector<Segment> segments;
    Physics::SetQueryObserver([&](const QueryRecord& q) { segments.push_back({q.origin, q.end}); });
    controllers::RunLedgeSwitchProbes(rig.Pass());
    Physics::SetQueryObserver(nullptr);
    return segments;
}

// Times every call of `run`; reports median and p99 in microseconds.
template <class Run>
void Sampled(benchmark::State& state, Run run) {
    std::vector<double> samples;
    samples.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity()) {
            samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

ProbeRig HangingRig() {
    ProbeRig rig;
    rig.layout = LayoutFor(rig.body.position, rig.body.rotation);
    return rig;
}

void BM_LedgeSwitchPass(benchmark::State& state, bool worstCase) {
    Runtime runtime;
    BuildNeighbourScene();
    if (worstCase) Physics::SetScriptedCaster(WorstCaseCaster());
    ProbeRig rig = HangingRig();
    const std::size_t casts = RecordPass(rig).size();
    Sampled(state, [&] { controllers::RunLedgeSwitchProbes(rig.Pass()); });
    state.counters["casts"] = static_cast<double>(casts);
    Physics::SetScriptedCaster(nullptr);
}

void BM_LedgeSwitchBareCasts(benchmark::State& state, bool worstCase) {
    Runtime runtime;
    BuildNeighbourScene();
    if (worstCase) Physics::SetScriptedCaster(WorstCaseCaster());
    ProbeRig rig = HangingRig();
    controllers::RunLedgeSwitchProbes(rig.Pass());
    const std::vector<Segment> segments = RecordPass(rig);
    RaycastHit hit;
    Sampled(state, [&] {
        for (const Segment& s : segments) benchmark::DoNotOptimize(Physics::Linecast(s.start, s.end, hit, -21));
    });
    state.counters["casts"] = static_cast<double>(segments.size());
    Physics::SetScriptedCaster(nullptr);
}

BENCHMARK_CAPTURE(BM_LedgeSwitchPass, Neighbour, false);
BENCHMARK_CAPTURE(BM_LedgeSwitchBareCasts, Neighbour, false);
BENCHMARK_CAPTURE(BM_LedgeSwitchPass, WorstCase, true);
BENCHMARK_CAPTURE(BM_LedgeSwitchBareCasts, WorstCase, true);

// The three tier drawers of one late step, with all three tiers on.
void BM_SwitchRaysLateStep(benchmark::State& state, bool watching) {
    Runtime runtime;
    const controllers::LedgeSwitchLayout layout = LayoutFor({}, Quaternion::identity());
    controllers::SwitchRayVectors v{layout.grabDetectorOrigin,
                                    layout.scaledUp,
                                    layout.scaledRight,
                                    layout.surfaceDetectorLengthOffset,
                                    layout.surfaceDetectorForwardOffset,
                                    layout.surfaceDetectorHeightOffset,
                                    layout.surfaceDetectorWidthOffset,
                                    layout.underPlatformMaxSurfaceLevelHeightOffset,
                                    layout.noSurfaceDetectorHeightOffset,
                                    layout.wallInFrontDetectorUpOffset,
                                    layout.wallInFrontDetectorHeightOffset};
    const controllers::SwitchRayTier tier{layout.firstNoSurfaceDetectorLengthOffset, layout.firstLeftSwitchPathOffset,
                                          layout.firstRightSwitchPathOffset, layout.firstSurfaceDetectorWidthOffset,
                                          layout.firstSwitchPointSideOffset};
    const controllers::SwitchRaySwitches on{false, true, true, true};
    DebugDrawRecorder* recorder = watching ? &DebugDrawRecorder::Current() : nullptr;
    const Vector3 body(1.0f, 2.0f, 3.0f);
    Sampled(state, [&] {
        if (recorder) recorder->Clear();
        for (int t = 1; t <= 3; ++t) controllers::DrawSwitchRays(t, tier, on, body, v);
    });
    if (recorder) state.counters["lines"] = static_cast<double>(recorder->shapes().size());
}

BENCHMARK_CAPTURE(BM_SwitchRaysLateStep, Watching, true);
BENCHMARK_CAPTURE(BM_SwitchRaysLateStep, NobodyWatching, false);

}  // namespace
