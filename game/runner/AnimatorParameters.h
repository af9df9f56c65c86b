/*
 * Constants that callers pass to the runner's animator in place of parameter names. Each string
 * must match the animator's own parameter exactly, since a misspelt one still compiles but hashes
 * to something else.
 */
#pragma once

#include "engine/animation/AnimatorHash.h"

// The runner animator's parameters, hashed once here rather than looked up by name at each call.
namespace game::anim {

using Name = engine::AnimatorParameterName;

inline constexpr Name kSpeedMultiplier{"SpeedMultiplier"};
inline constexpr Name kYVelocity{"YVelocity"};
inline constexpr Name kJumpType{"JumpType"};
inline constexpr Name kDanceType{"DanceType"};
inline constexpr Name kCryType{"CryType"};
inline constexpr Name kPoleType{"PoleType"};

inline constexpr Name kOnGround{"OnGround"};
inline constexpr Name kOnWall{"OnWall"};
// Capitals count in the hash, and the names do not share one style: these three begin with a small
// letter, unlike the others.
inline constexpr Name kIsJumped{"isJumped"};
inline constexpr Name kIsSliding{"isSliding"};
inline constexpr Name kIsFlipPlatform{"isFlipPlatform"};
inline constexpr Name kOnZipline{"OnZipline"};
inline constexpr Name kOnPole{"OnPole"};
inline constexpr Name kOnLadder{"OnLadder"};
inline constexpr Name kOnRope{"OnRope"};
inline constexpr Name kOnSwing{"OnSwing"};

inline constexpr Name kStart{"Start"};
inline constexpr Name kFinish{"Finish"};
inline constexpr Name kDance{"Dance"};
inline constexpr Name kCry{"Cry"};
inline constexpr Name kMotion{"Motion"};

}  // namespace game::anim
