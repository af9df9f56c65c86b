#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/common/RaceTypes.h"

#include <memory>

namespace engine {
class ScriptedInputSource;
}

namespace game {

class AIPlayerNew;
class Controller;

// Plays the player's runner the way a player does: by tapping the screen. Where and when to tap
// is decided by a computer runner's decision maker (AIPlayerNew) that rides along on the same
// runner and reads the course's decision triggers exactly as it does for a computer runner. The
// autopilot carries out each planned jump as a tap through the scripted input source, one frame
// ahead, so the runner's own tap handling makes the jump.
//
// The decision maker is added after the runner's Awake, so the runner keeps no computer driver
// and stays the player's (isAIPlayer false).
class TapAutopilot : public engine::Script {
    ENGINE_COMPONENT(TapAutopilot)

public:
    // Puts a decision maker of the given skill (0..100) and an autopilot on the runner.
    static TapAutopilot* Attach(Controller& runner, std::shared_ptr<engine::ScriptedInputSource> input, int skill);

    void Start() override;
    void Update() override;

    AIPlayerNew* decisions() const { return decisions_.get(); }
    int taps() const { return taps_; }

private:
    // What the runner looked like when a tap was sent, to tell next frame whether it jumped.
    struct JumpMark {
        float lastJumpTime = 0.0f;
        PlayerState state = PlayerState::OnGround;
        bool doubleJumped = false;
    };

    void Tap();
    JumpMark Mark() const;
    bool JumpedSince(const JumpMark& mark) const;
    // Whether the jump dispatcher would take a jump now, with a computer runner's double-jump
    // switch (on only between the two jumps of a planned double jump).
    bool JumpWouldBeTaken() const;
    void SettleTap();
    void Plan();

    engine::Ref<Controller> runner_;
    engine::Ref<AIPlayerNew> decisions_;
    std::shared_ptr<engine::ScriptedInputSource> input_;

    bool doubleJumpOn_ = false;  // a planned double jump: the second tap is due
    float secondTapAt_ = 0.0f;   // game time of the second tap
    bool tapPending_ = false;    // a planned jump was tapped last frame
    bool pendingDoubleJump_ = false;
    JumpMark pendingMark_;
    int taps_ = 0;
};

}  // namespace game
