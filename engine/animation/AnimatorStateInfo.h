#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What a layer is playing, as the animator reports it. A layer with nothing there (no
// controller, no next state outside a transition) reports all zeros.
struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;   // "Base Layer.Jump Start"
    std::int32_t shortNameHash = 0;  // "Jump Start"
    // Plays of the clip so far: the whole part counts completed loops (a clip that does not loop
    // keeps counting past 1 while it holds its last pose).
    float normalizedTime = 0.0f;
    float length = 0.0f;           // seconds of the clip
    float speed = 0.0f;            // the state's speed
    float speedMultiplier = 1.0f;  // value of the state's speed parameter, 1 without one
    bool loop = false;

    // True for the state's short name or its full path.
    bool IsName(std::string_view name) const;
};

// The transition a layer is in, if any.
struct AnimatorTransitionInfo {
    std::int32_t nameHash = 0;      // "Idle -> Run", "Any State -> Jump"
    std::int32_t fullPathHash = 0;  // "Base Layer.Idle -> Base Layer.Run"
    std::int32_t userNameHash = 0;  // the transition's own "name", 0 without one
    float normalizedTime = 0.0f;    // progress of the blend, 0 .. 1
    float duration = 0.0f;          // seconds
    bool anyState = false;

    // True for "From -> To" with short names or with full paths.
    bool IsName(std::string_view name) const;
    bool IsUserName(std::string_view name) const;
};

}  // namespace engine
