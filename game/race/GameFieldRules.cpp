#include "game/race/GameFieldRules.h"

#include "engine/resources/FieldRules.h"

namespace game {

void RegisterGameFieldRules() {
    engine::FieldRules::Add({
        // Obstacles. Powers are impulses (kg m/s), multipliers scale the runner's run speed.
        engine::FieldRule::AtLeast("Trampoline", "jumpPower", 0.0f),
        engine::FieldRule::Above("FlipPlatform", "speedMultiplier", 0.0f),
        engine::FieldRule::Above("ForceArea", "speedMultiplier", 0.0f),
        engine::FieldRule::AtLeast("ForceArea", "jumpMultiplier", 0.0f),
        engine::FieldRule::Above("Zipline", "speedMultiplier", 0.0f),
        engine::FieldRule::Above("LadderPlatform", "ladderMultiplier", 0.0f),
        engine::FieldRule::Above("Rope", "ropeMultiplier", 0.0f),
        engine::FieldRule::Above("RopeSpawn", "ropeDistance", 0.0f),
        engine::FieldRule::AtLeast("SlidePlatform", "slideSpeedPower", 0.0f),
        engine::FieldRule::AtLeast("SlidePlatform", "distancePower", 0.0f),
        engine::FieldRule::AtLeast("SlidePlatform", "enterRange", 0.0f),
        engine::FieldRule::Above("SwingRotate", "speed", 0.0f),
        engine::FieldRule::AtLeast("Swing", "exitGravity", 0.0f),
        engine::FieldRule::AtLeast("PolePlatform", "downGravity", 0.0f),
        engine::FieldRule::Above("CoinPath", "coinDisance", 0.0f),
        // The runner: speeds in m/s, gravity a downward force (N), the double jump a share of the jump.
        engine::FieldRule::AtLeast("Controller", "moveSpeed", 0.0f),
        engine::FieldRule::AtLeast("Controller", "jumpPower", 0.0f),
        engine::FieldRule::AtLeast("Controller", "doubleJumpPower", 0.0f),
        engine::FieldRule::AtLeast("Controller", "gravity", 0.0f),
    });
}

}  // namespace game
