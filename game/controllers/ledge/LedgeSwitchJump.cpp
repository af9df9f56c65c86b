/*
 * Picks a ledge to jump to from the current one and carries the body there along an arc.
 * ChooseSwitchTarget turns the results held in the switch families into a target, a distance and
 * an apex, and sets switchingLedge. MoveSwitchJump then advances the body each time it runs, until
 * it arrives or the switch is no longer valid. The two share switchDistance, switchTarget,
 * switchAimPoint and switchArcApex, so the chooser must have set these before the mover uses them.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace controllers {

using engine::Vector3;

namespace {

// Below this distance (m) a switch needs no arc: the body arrives at once.
constexpr float kArrivedDistance = 1e-4f;

}  // namespace

// Only the outermost find on a tier is considered, and it must itself be a ledge with a clear
// path, plus a seen surface from position 2 on. For example, a ledge at 2 with a bare surface at 4
// makes 4 the outermost, and the tier is refused although 2 holds a ledge. On false, position is
// left untouched.
bool LedgeSwitchTargetIn(const LedgeSwitchFamilies& f, SwitchSide side, int tier, int& position) {
    int outermost = 0;
    for (int k = 1; k <= kSwitchPositions; ++k) {
        const bool surface = k >= 2 && SwitchCell(f.switchSurfaceSeen, side, tier, k);
        if (SwitchCell(f.switchLedgeFound, side, tier, k) || surface) outermost = k;
    }
    if (outermost < 1 || outermost > 5) return false;
    const int m = outermost;
    if (!SwitchCell(f.switchLedgeFound, side, tier, m) || !SwitchCell(f.switchPathClear, side, tier, m)) return false;
    if (m >= 2 && !SwitchCell(f.switchSurfaceSeen, side, tier, m)) return false;
    position = m;
    return true;
}

// Divides by switchDistance, which must be set and nonzero. Height 5, speed 4 and distance 2 give
// 1 * (4 / 2 * 3 / 6) = 1; a negative jump height with a positive speed gives a negative rate, and
// the arc dips instead of rising.
float LedgeClimbController::SwitchArcRate() const {
    const LedgeSwitchingDetectors& s = ledgeSwitchingDetectors;
    return (s.switchJumpHeight / 5.0f) * (s.switchJumpSpeed / switchDistance * 3.0f / 6.0f);
}

// One side's chooser: with the stick almost fully to that side, the first tier whose outermost
// find is a clear, grabbable ledge gives the target, and the jump begins.
void LedgeClimbController::ChooseSwitchTarget(SwitchSide side) {
    const LedgeSwitchingDetectors& s = ledgeSwitchingDetectors;
    if ((switchingLedge && s.allowLedgeSwitching) || !grabbedOn || turnBack || back2) return;
    const float needed = s.inputPercentageNeededToSwitch / 100.0f;
    const float h = engine::Input::GetAxis("Horizontal");
    // At 90 percent, needed is 0.9: the left side wants h at −0.9 or below, the right side 0.9 or
    // above.
    if (side == SwitchSide::Left ? h > -needed : h < needed) return;
    if (inputVector.magnitude() < needed) return;
    for (int tier = 1; tier <= kSwitchTiers; ++tier) {
        int m = 0;
        if (!LedgeSwitchTargetIn(*this, side, tier, m)) continue;
        const Vector3 P = SwitchCell(switchHangPoint, side, tier, m);
        const Vector3 body = transform()->position();
        switchTarget = P + Vector3(0.0f, adjustedOnLedgeHeight / 10.0f, 0.0f);
        switchAimPoint = switchTarget;
        // Must be set before SwitchArcRate is called for the apex below, since the rate depends on
        // it.
        switchDistance = Vector3::Distance(body, switchTarget);
        switchingLedge = true;
        if (switchDistance < kArrivedDistance) {
            // Mended: no distance gives an infinite arc rate; the body is there already.
            SetBodyPosition(switchTarget);
            switchingLedge = false;
            if (engine::Animator* animator = animationStateMachine.get()) animator->SetFloat("ledgeSpeed", 0.0f);
            return;
        }
        // The apex is the midpoint of body and target, shifted by the arc rate times the scaled up
        // vector.
        switchArcApex = (body + switchTarget) / 2.0f + scaledUp * SwitchArcRate();
        return;
    }
}

void LedgeClimbController::ChooseLeftSwitchTarget() {
    ChooseSwitchTarget(SwitchSide::Left);
}

void LedgeClimbController::ChooseRightSwitchTarget() {
    ChooseSwitchTarget(SwitchSide::Right);
}

// The switch jump: the body drawn toward an aim point that rises to the arc's apex, sinks to the
// target's height and then is the target, until the body is within 0.3 of it.
void LedgeClimbController::MoveSwitchJump() {
    // Losing the grip or the permission in mid-jump clears all three flags, so the next jump
    // starts fresh.
    if (!switchingLedge || !ledgeSwitchingDetectors.allowLedgeSwitching || !grabbedOn) {
        switchPastApex = false;
        switchArcActive = false;
        switchingLedge = false;
        return;
    }
    const float r = SwitchArcRate();
    const float dt = engine::Time::deltaTime();
    shimmySpeed = 0.0f;
    holdHeight = switchTarget.y - 0.1f * scaledUp.y;
    const Vector3 p0 = transform()->position();
    // The fraction of the remaining way covered in this step: speed 4, distance 2 and dt 0.02 give
    // 0.02 * 6 = 0.12. The distance is the one at take-off, so the fraction does not grow on
    // approach.
    const float k = dt * (ledgeSwitchingDetectors.switchJumpSpeed / switchDistance * 3.0f);
    Vector3& aim = switchAimPoint;
    SetBodyPosition({engine::Mathf::Lerp(p0.x, aim.x, k), engine::Mathf::Lerp(p0.y, aim.y, k),
                     engine::Mathf::Lerp(p0.z, aim.z, k)});
    // Measured from the position before this step's move, and horizontally only; height plays no
    // part in passing the apex.
    const float dx = std::fabs(p0.x - switchArcApex.x);
    const float dz = std::fabs(p0.z - switchArcApex.z);
    // Stays set until the jump ends, so the aim keeps sinking after the body leaves the apex area.
    if (dx < 0.3f && dz < 0.3f) switchPastApex = true;
    bool arcOn = switchArcActive;
    if (!switchArcActive && !switchPastApex &&
        ((r >= 0.0f && aim.y >= switchTarget.y) || (r < 0.0f && aim.y <= switchTarget.y))) {
        switchArcActive = true;
        arcOn = true;
    }
    if (arcOn) {
        const float y = transform()->position().y;
        // The arc ends once both the aim and the body have come back to the target's height, from
        // above for a rising arc and from below for a dipping one.
        if ((r >= 0.0f && aim.y <= switchTarget.y && y <= switchTarget.y) ||
            (r < 0.0f && aim.y >= switchTarget.y && y >= switchTarget.y)) {
            aim.y = switchTarget.y;
            const Vector3 p = transform()->position();
            SetBodyPosition({p.x, switchTarget.y, p.z});
            switchArcActive = false;
        }
        // The shift shrinks as the body nears the apex and grows beyond it, which rounds the path.
        // At dx 1, dz 0 and rate 1 it is 0.5.
        const float rise = (dx + dz) * r * 0.5f;
        aim.y = switchPastApex ? aim.y - rise : aim.y + rise;
    } else {
        aim.y = switchTarget.y;
    }
    if (Vector3::Distance(transform()->position(), switchTarget) < 0.3f) {
        switchPastApex = false;
        if (engine::Animator* animator = animationStateMachine.get()) animator->SetFloat("ledgeSpeed", 0.0f);
        switchingLedge = false;
    }
}

}  // namespace controllers
