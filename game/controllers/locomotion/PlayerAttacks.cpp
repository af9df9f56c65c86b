/*
 * Runs the player's attack combos on shared counters and clocks. UpdateAttackInput turns a button
 * press into a short-lived buffered press, PlayAttack enters it in the queue, and StartAttackHit
 * plays one hit and restarts the clocks. A hit starts straight from the press or, when presses are
 * remembered, from the queue once AttackWaitOver agrees. UpdateCrouchAttack goes through the same
 * PlayAttack but skips the queue. The clocks advance by a fixed 0.02 per call of
 * UpdateAttackInput, not by measured time.
 */
#include "game/controllers/locomotion/PlayerAttacks.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/locomotion/PlayerCrouch.h"
#include "game/controllers/locomotion/PlayerJumps.h"

namespace controllers {

using engine::Input;

bool AttackWaitOver(const PlayerController& player, bool air) {
    const PlayerSettings::WaitingBeforeAttackingAgain& rule =
        air ? player.attacking.air.waitingBeforeAttackingAgain : player.attacking.ground.waitingBeforeAttackingAgain;
    const float timer = air ? player.airAttackWaitTimer : player.groundAttackWaitTimer;
    // The comparison is strict: with a waiting time of 0.5, a clock at exactly 0.5 still refuses
    // and the next tick of 0.02 lets the hit through.
    if (timer <= rule.waitingTime) return false;
    if (!rule.waitForAnimationToFinish) return true;
    // Without an animator or a controller there is no animation to wait for, so the clock alone
    // decides.
    const engine::Animator* state = player.animator.get();
    return !state || !state->hasController() || !state->GetCurrentAnimatorStateInfo(0).IsName("Attack");
}

// Both waiting clocks restart whichever combo the hit belongs to, so a ground hit also holds back
// an air hit.
void PlayerController::StartAttackHit() {
    currentAttackNumber += 1;
    SwitchAnimation(animator.get(), "Attack");
    groundAttackWaitTimer = 0.0f;
    airAttackWaitTimer = 0.0f;
    attackTimer = 0.0f;
}

void PlayerController::UpdateAttackInput() {
    // attackState still has its value from before this call, since it is only settled further
    // down. After a landing, the first call still sizes the air combo; the next one takes the
    // ground table and closes the combo.
    const std::vector<float>& groundTable = attacking.ground.numberAndStrengthOfAttacks;
    if (groundTable.empty()) {
        totalAttackNumber = 0;
    } else if (attackState != kAttackOnGround) {
        totalAttackNumber = static_cast<int>(attacking.air.numberAndStrengthOfMidAirAttacks.size());
    } else {
        totalAttackNumber = static_cast<int>(groundTable.size());
        // A landing closes the ground combo.
        if (attackedInAir) currentAttackNumber = attacksQueued = totalAttackNumber;
        attackedInAir = false;
    }

    // The state is settled before the crouch-key return below, because UpdateCrouchAttack can
    // reach PlayAttack while the key is held, and PlayAttack reads it.
    if (crouching) {
        attackState = kAttackCrouching;
    } else if (Grounded() || currentlyOnWall || IsClimbing()) {
        if (attackState == kAttackInAir)
            groundAttackWaitTimer = attacking.ground.waitingBeforeAttackingAgain.waitingTime;
        attackState = kAttackOnGround;
    } else {
        if (attackState == kAttackOnGround)
            groundAttackWaitTimer = attacking.air.waitingBeforeAttackingAgain.waitingTime;
        attackState = kAttackInAir;
    }

    // The crouch key is also an attack button: while it is held nothing here runs, clocks included.
    if (CrouchKeyHeld() && movement.crouching.allowCrouching) return;

    const std::string& button = attacking.attackInputButton;
    // attackButtonHeld makes a held button count as one press; it must be seen released before
    // another press is taken.
    if (Input::GetButton(button) && !attackButtonHeld) {
        attackPressTimer = 0.0f;
        attackBuffered = true;
        attackButtonHeld = true;
        attackPressFresh = true;
    } else {
        attackPressTimer += 0.02f;
        if (!Input::GetButton(button)) attackButtonHeld = false;
    }

    const bool air = attackState == kAttackInAir;
    // A press stays usable for about ten calls (0.2 at 0.02 each), so one made slightly too early
    // can still start a hit.
    const bool expired = attackPressTimer > 0.2f;
    if (expired) attackBuffered = false;
    if (!expired && attackBuffered && !currentlyOnWall && !IsClimbing() && !crouchCancelsAttack && canCrouchToAction &&
        !crouching) {
        // The buffer outlives the hit it starts, so this flag keeps one press from playing twice.
        // A refused press stays fresh and is tried again until the buffer lapses.
        if (attackPressFresh) {
            bool play = false;
            if (attackState == kAttackOnGround) {
                play = AttackWaitOver(*this, false) || rememberGroundAttackPresses;
            } else if (air) {
                play = (AttackWaitOver(*this, true) || rememberAirAttackPresses) &&
                       (!attackedInAir || !attacking.air.onlyAllowAttackOnceInMidAir);
            }
            if (play) {
                PlayAttack();
                if (air) attackedInAir = true;
                attackPressFresh = false;
            }
        }
    } else if (attackState == kAttackOnGround) {
        attackPressFresh = true;
    }

    // Remembered presses play out as soon as the waiting rule allows. Only up to the presses: crouch
    // hits count past the queue, and "not equal" would then play hits on its own for ever.
    if ((attackState == kAttackOnGround && rememberGroundAttackPresses && AttackWaitOver(*this, false)) ||
        (air && rememberAirAttackPresses && AttackWaitOver(*this, true))) {
        if (currentAttackNumber < attacksQueued) StartAttackHit();
    }

    attackTimer += 0.02f;
    groundAttackWaitTimer += 0.02f;
    airAttackWaitTimer += 0.02f;
    if (attackState == kAttackOnGround || air) {
        const float limit = air ? airComboTimeLimit : groundComboTimeLimit;
        // Equal counters mark a closed combo. With three hits both become 3; the next accepted
        // press resets them to 0 in PlayAttack and starts again at hit 1. A limit of zero or less
        // never closes a combo by time.
        if (attackTimer > limit && limit > 0.0f) currentAttackNumber = attacksQueued = totalAttackNumber;
    }

    SetAnimatorFloat("attackState", static_cast<float>(attackState));
    SetAnimatorFloat("attackNumber", static_cast<float>(currentAttackNumber));
}

void PlayerController::PlayAttack() {
    const bool air = attackState == kAttackInAir;
    if (!crouching) {
        const float limit = air ? airComboTimeLimit : groundComboTimeLimit;
        // A finished combo restarts here, as does any press when the time limit is zero or less.
        // With remembered presses the restart also needs the waiting rule, or hits still queued
        // would be dropped.
        if (currentAttackNumber == totalAttackNumber || limit <= 0.0f) {
            const bool remember = air ? rememberAirAttackPresses : rememberGroundAttackPresses;
            if ((attackState == kAttackOnGround || air) && (!remember || AttackWaitOver(*this, air))) {
                attacksQueued = 0;
                currentAttackNumber = 0;
            }
        }
        // The queue is capped at the combo's length, so presses beyond the last hit are not saved
        // up.
        if (attacksQueued < totalAttackNumber) attacksQueued += 1;
    }
    if (attackState == kAttackCrouching || (attackState == kAttackOnGround && !rememberGroundAttackPresses) ||
        (air && !rememberAirAttackPresses)) {
        // With remembered presses, standing hits are not started here; the catch-up step in
        // UpdateAttackInput starts them.
        StartAttackHit();
    }
}

void PlayerController::UpdateCrouchAttack() {
    const bool allowCrouching = movement.crouching.allowCrouching;
    if (allowCrouching && crouching && attackBuffered && crouchKeyReady && attacking.crouch.allowCrouchAttack &&
        attackTimer > attacking.crouch.timeLimitBetweenCrouchAttacks) {
        crouchCancelsAttack = false;
        attackStepDone = false;
        attackFinishedLastUpdate = false;
        SetAnimatorFloat("attackState", static_cast<float>(kAttackCrouching));
        PlayAttack();
    }
    // The two step flags delay this by two calls: the call after a hit only raises
    // attackFinishedLastUpdate, and the one after that sets the cancel. From then on
    // UpdateAttackInput starts no standing hit from a press until the crouch ends.
    if ((crouching || crouchToggled) && !Input::GetButtonDown(attacking.attackInputButton) &&
        attackFinishedLastUpdate) {
        crouchCancelsAttack = true;
    }
    if ((!crouching && !crouchToggled) || !allowCrouching) crouchCancelsAttack = false;
    attackFinishedLastUpdate = attackStepDone;
    attackStepDone = true;
}

}  // namespace controllers
