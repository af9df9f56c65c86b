#pragma once

#include "engine/core/Component.h"

namespace game {

// What kind of decision spot a computer-runner trigger (an object on the AITrigger layer) marks.
// Level data only; the computer runner reads the flags when it enters the trigger.
class TriggerInfo : public engine::Component {
    ENGINE_COMPONENT(TriggerInfo)

public:
    bool isOptional = false;                     // a jump a runner may skip
    bool isDelayedJump = false;                  // jump after a reaction delay
    bool isMinDelayed = false;                   // jump after the minimum delay
    bool isClimbingUp = false;                   // a wall climbed by repeated jumps while inside the trigger
    bool isPerfectClimbingUp = false;            // climb without any delay between the wall jumps
    bool isBestWay = false;                      // the better of two routes
    bool isDoubleJump = false;                   // a spot for a double jump
    bool isTrap = false;                         // a jump that leads into a trap
    bool suddenFirstJumpWhenDoubleJump = false;  // the first jump of a double jump comes almost at once
    bool isSwing = false;                        // the entry of a swing

    void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
