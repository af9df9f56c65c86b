/*
 * Names the kinds of haptic feedback and routes them through one virtual Play; the impact
 * shorthands forward to it, so implementations supply only Play.
 */
#pragma once

namespace engine {

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, Selection, Success, Warning, Failure };

// Haptic feedback of the phone.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticKind kind) = 0;
    void LightImpact() { Play(HapticKind::LightImpact); }
    void MediumImpact() { Play(HapticKind::MediumImpact); }
    void HeavyImpact() { Play(HapticKind::HeavyImpact); }
};

}  // namespace engine
