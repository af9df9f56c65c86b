#pragma once

namespace controllers {

class PlayerController;

// The attack states of `attackState`.
enum AttackStateKind : int { kAttackOnGround = 0, kAttackInAir = 1, kAttackCrouching = 2 };

// The waiting rule of the ground (`air` false) or the air combo: its clock is past the waiting time
// and, when it waits for the animation, the state machine's layer 0 is not playing "Attack".
bool AttackWaitOver(const PlayerController& player, bool air);

}  // namespace controllers
