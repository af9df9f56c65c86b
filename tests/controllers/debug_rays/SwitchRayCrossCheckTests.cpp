// The lines that show casts lie on the casts the probes made: a body hanging still with a settled
// layout, the probes run once with the query observer on, the rays drawn from the same vectors.
#include "engine/core/DebugDraw.h"
#include "engine/core/Runtime.h"
#include "game/controllers/debug_rays/SwitchRays.h"
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"
#include "tests/controllers/debug_rays/SwitchRayLayout.h"
#include "tests/controllers/ledge_probes/SwitchCastTables.h"

#include <gtest/gtest.h>

#include <vector>

using namespace controllers;
using namespace controllers::test;
using engine::DebugDrawRecorder;
using engine::DrawnShape;
using engine::QueryRecord;
using engine::Runtime;

namespace {

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float t = engine::Mathf::Clamp01(Vector3::Dot(p - a, ab) / ab.sqrMagnitude());
    return Vector3::Distance(p, a + ab * t);
}

// Some recorded cast runs through both ends of the line, in the line's direction.
bool OnACast(const DrawnShape& line, const std::vector<QueryRecord>& casts) {
    for (const QueryRecord& q : casts) {
        if (DistanceToSegment(line.start, q.origin, q.end) <= 1e-5f &&
            DistanceToSegment(line.end, q.origin, q.end) <= 1e-5f &&
            Vector3::Dot(line.end - line.start, q.end - q.origin) > 0.0f) {
            return true;
        }
    }
    return false;
}

// The seqs of a tier that show casts: the target probes' column tests and upper and lower wall
// rungs, the path probes' no-surface verticals and their wall-in-front rows.
std::vector<int> SeqsThatShowCasts() {
    std::vector<int> seqs;
    for (int seq = 1; seq <= 124; ++seq) seqs.push_back(seq);  // every red line and vertical
    for (int side = 0; side < 2; ++side) {
        for (int first : {129, 137, 145, 153, 161}) {
            const int count = first == 129 ? 8 : 4;
            for (int i = 0; i < count; ++i) seqs.push_back(first + 40 * side + i);
        }
    }
    return seqs;
}

}  // namespace

TEST(SwitchRayCrossCheck, TheLinesLieOnTheProbesCasts) {
    Runtime runtime;
    ProbeRig rig;
    rig.body.position = {4.0f, 1.5f, -2.0f};
    rig.body.rotation = Quaternion::Euler(0.0f, 35.0f, 0.0f);
    rig.body.forward = rig.body.rotation * Vector3::forward();
    SwitchSettings settings;
    settings.surfaceDetectorHeight = 0.1f;
    settings.underPlatformMaxSurfaceLevelHeight = 0.05f;
    settings.noSurfaceDetectorHeight = 0.08f;
    settings.firstNoSurfaceDetectorLength = 0.3f;
    settings.secondSurfaceDetectorWidth = 0.4f;
    rig.layout = LayoutFor(rig.body.position, rig.body.rotation, settings);

    // Every column finds a flat top at c2, so station 1 tests its switch points and every ladder runs.
    CastLog log;
    for (bool left : {true, false}) {
        for (int station = 1; station <= 6; ++station) {
            for (int tier = 1; tier <= 3; ++tier) {
                const TargetColumns columns = ColumnsOf(rig, left, station, tier);
                for (const Vector3& q : {columns.surface, columns.switchPoint}) {
                    const Segment c2 = TargetColumns::Casts(q, rig.layout)[1];
                    log.HitOn(c2, HitAt(c2.end, Vector3::up()));
                }
            }
        }
    }
    RunLedgeSwitchProbes(rig.Pass());
    const std::vector<QueryRecord> casts = log.casts;

    DebugDrawRecorder& recorder = DebugDrawRecorder::Current();
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(tier);
        recorder.Clear();
        SwitchRayVectors v;
        SwitchRayTier t;
        RaysFrom(rig.layout, tier, v, t);
        DrawSwitchRays(tier, t, {false, true, true, true}, rig.body.position, v);
        const std::vector<DrawnShape> lines = recorder.shapes();
        ASSERT_EQ(lines.size(), 204u);
        for (int seq : SeqsThatShowCasts()) EXPECT_TRUE(OnACast(lines[seq - 1], casts)) << "seq " << seq;
    }
}
