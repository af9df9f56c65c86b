#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {

// A particle effect as timing data: the headless engine simulates no particles, only when the
// effect plays and how long it lives.
//
// Play starts the emission (after `startDelay`); a looping effect emits until Stop, one that does
// not loop for `duration` seconds. The particles emitted last outlive the emission by
// `startLifetime` (0 by default, so an effect is alive exactly for its duration). Times are game
// time unless `useUnscaledTime`. An effect is alive while it plays or has particles left.
// With `playOnAwake` the effect plays whenever its object becomes active; deactivating the object
// clears it. The `withChildren` variants also act on the effects of active children.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)

public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 0.0f;
    Color startColor = Color::white();
    float startSize = 1.0f;
    float startSpeed = 5.0f;
    bool emissionEnabled = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    ParticleSystem() = default;
    // A copy starts stopped; it plays on activation when `playOnAwake`.
    ParticleSystem(const ParticleSystem& other);

    // Starts playing; an effect that is already playing goes on as it is.
    void Play(bool withChildren = true);
    // Ends the emission; with `clear` the particles go at once, else they live out `startLifetime`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes the living particles; a playing effect goes on emitting.
    void Clear(bool withChildren = true);

    // From Play until Stop or until a non-looping effect has finished (particles included).
    bool isPlaying() const;
    bool isStopped() const { return !IsAlive(false); }
    bool isEmitting() const;
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle of the emission, 0..duration.
    float time() const;

    void Describe(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;
    double EmissionEnd() const;  // infinity while looping
    template <class Action>
    void ForEachSystem(bool withChildren, Action action);

    bool playing_ = false;
    double playStart_ = 0;
    double particlesUntil_ = 0;  // when the last particle dies, once the emission has ended
};

}  // namespace engine
