/*
 * Exposes the trigger's ten flags to the field visitor under their member names. Flags are neither
 * checked nor combined here, so contradictory settings reach the reader unchanged.
 */
#include "game/runner/TriggerInfo.h"

#include "engine/core/FieldVisitor.h"

namespace game {

void TriggerInfo::Describe(engine::FieldVisitor& v) {
    v.Field("isOptional", isOptional);
    v.Field("isDelayedJump", isDelayedJump);
    v.Field("isMinDelayed", isMinDelayed);
    v.Field("isClimbingUp", isClimbingUp);
    v.Field("isPerfectClimbingUp", isPerfectClimbingUp);
    v.Field("isBestWay", isBestWay);
    v.Field("isDoubleJump", isDoubleJump);
    v.Field("isTrap", isTrap);
    v.Field("suddenFirstJumpWhenDoubleJump", suddenFirstJumpWhenDoubleJump);
    v.Field("isSwing", isSwing);
}

}  // namespace game
