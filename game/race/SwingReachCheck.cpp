/*
 * Checks level data by geometry alone, without running a race. It collects the jump triggers under
 * a root, works out where each swing can hold a runner's body centre, and tests those places
 * against the trigger boxes. The first contact ends the search with an error naming both objects.
 * Without jump triggers the swings are not examined at all.
 */
#include "game/race/SwingReachCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/ObstacleDataCheck.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/SwingRotate.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/SwingControl.h"
#include "game/runner/TriggerInfo.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {

namespace {

using engine::Quaternion;
using engine::Vector3;

// A step of 10 gives 36 places around the bar at each end of the arc. A smaller step follows the
// spin more closely but costs more box tests.
constexpr float kSpinSampleStep = 10.0f;  // degrees between the sampled places around the bar

// Where a riding runner's body centre can be, at which end of the arc and doing what there.
struct RidingPlace {
    Vector3 position;
    float end = 0.0f;      // degrees
    bool hanging = false;  // else spinning onto the bar
};

// Lists the places at both ends of the arc: one hanging and a ring of spinning ones for each. A
// swing without a bar yields none, so it passes the check.
std::vector<RidingPlace> RidingPlaces(SwingRotate& swing) {
    std::vector<RidingPlace> places;
    Swing* bar = swing.GetSwingPart();
    if (bar == nullptr) return places;
    const Vector3 pivot = swing.transform()->position();
    const float current = SwingRotate::NormalizeAngle(swing.transform()->eulerAngles().z);
    // Turning the bar's offset back by the current angle gives its offset at 0°, which can then be
    // turned to either end. A swing saved at 30° therefore yields the same places as one saved at
    // 0°.
    const Vector3 hang = Quaternion::Euler(0.0f, 0.0f, -current) * (bar->transform()->position() - pivot);
    const float scale = swing.finishEular.z > 0.0f ? swing.finishEular.z : swing.startEular.z;
    for (const float end : {swing.startEular.z, swing.finishEular.z}) {
        const float angle = SwingRotate::NormalizeAngle(end);
        const Vector3 barAt = pivot + Quaternion::Euler(0.0f, 0.0f, angle) * hang;
        // Maps the angle to the share of kMoveOffset to add. With ends of -60 and 60 the scale is
        // 60, so the shares are (-1 + 1) / 2 = 0 and (1 + 1) / 2 = 1. A zero scale would divide by
        // zero, so it uses 0.
        const float phase = scale != 0.0f ? (angle / scale + 1.0f) * 0.5f : 0.0f;
        places.push_back({barAt + SwingControl::kSwingLoopOffset + SwingControl::kMoveOffset * phase, angle, true});
        for (float around = 0.0f; around < 360.0f; around += kSpinSampleStep) {
            places.push_back(
                {barAt + Quaternion::Euler(0.0f, 0.0f, around) * SwingControl::kSwingSpinOffset, angle, false});
        }
    }
    return places;
}

// The trigger box in world space (triggers are placed unrotated).
engine::Bounds WorldBox(const engine::BoxCollider& box) {
    const engine::Transform& t = *box.transform();
    const Vector3 scale = t.lossyScale();
    // A mirrored object has a negative scale; the absolute values keep the box's minimum below its
    // maximum, as Touches needs.
    const Vector3 size{std::fabs(box.size().x * scale.x), std::fabs(box.size().y * scale.y),
                       std::fabs(box.size().z * scale.z)};
    return engine::Bounds(t.TransformPoint(box.center()), size);
}

// Whether an upright runner capsule centred at `at` touches the box (the box grown by the
// radius against the capsule's axis: a little generous at the box's edges, never short).
bool Touches(const engine::Bounds& box, const Vector3& at) {
    const float r = kRidingRunnerRadius;
    // Half the length of the capsule's axis: 1.8 / 2 - 0.35 = 0.55. With the box grown by 0.35,
    // contact is possible up to 0.9 above or below the centre.
    const float half = kRidingRunnerHeight * 0.5f - r;
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    return at.x >= lo.x - r && at.x <= hi.x + r && at.z >= lo.z - r && at.z <= hi.z + r && at.y + half >= lo.y - r &&
           at.y - half <= hi.y + r;
}

// A trigger on the layer without a TriggerInfo counts as a jump trigger; only an explicit isSwing
// exempts it.
bool IsJumpTrigger(const engine::GameObject& object) {
    if (object.layer() != AIPlayerNew::kTriggerLayer) return false;
    const TriggerInfo* info = object.GetComponent<TriggerInfo>();
    return info == nullptr || !info->isSwing;
}

}  // namespace

engine::Status CheckSwingReach(const engine::GameObject& root, std::string_view file) {
    std::vector<engine::BoxCollider*> triggers;
    for (engine::BoxCollider* box : root.GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->isTrigger() && IsJumpTrigger(*box->gameObject())) triggers.push_back(box);
    }
    if (triggers.empty()) return {};
    for (SwingRotate* swing : root.GetComponentsInChildren<SwingRotate>(true)) {
        for (const RidingPlace& place : RidingPlaces(*swing)) {
            for (const engine::BoxCollider* box : triggers) {
                if (!Touches(WorldBox(*box), place.position)) continue;
                return engine::Error{fmt::format(
                    "{}: object '{}': component 'BoxCollider': field 'size': a runner riding swing '{}' reaches this "
                    "jump trigger while {} (at ({:.2f}, {:.2f}, {:.2f})), so it would jump off there",
                    file, ObjectPath(*box->gameObject()), ObjectPath(*swing->gameObject()),
                    fmt::format("{} at its {}° end", place.hanging ? "hanging" : "spinning onto the bar", place.end),
                    place.position.x, place.position.y, place.position.z)};
            }
        }
    }
    return {};
}

}  // namespace game
