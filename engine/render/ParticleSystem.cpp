/*
 * Works out the state of a particle effect from a few stored times, with no update per frame. Play
 * records the start time, and the queries compare the current clock with that start plus delay,
 * duration and lifetime. Stop turns the remaining life into a fixed end time, which IsAlive reads
 * once the effect no longer plays.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Absorbs the rounding of float durations against the clock kept in double.
constexpr double kTimeSlack = 1e-6;
// Adding a delay or lifetime to infinity leaves it infinite, so looping effects need no special
// case in the comparisons.
constexpr double kForever = std::numeric_limits<double>::infinity();

}  // namespace

// The run state is left out on purpose and keeps its initial values. A new setting must be added
// here as well as in Describe.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      startLifetime(other.startLifetime),
      startColor(other.startColor),
      startSize(other.startSize),
      startSpeed(other.startSpeed),
      emissionEnabled(other.emissionEnabled),
      maxParticles(other.maxParticles),
      useUnscaledTime(other.useUnscaledTime) {}

// Stored times are on this clock, so `useUnscaledTime` should not change while an effect plays or
// has particles left.
double ParticleSystem::Now() const {
    return useUnscaledTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

double ParticleSystem::EmissionEnd() const {
    // Without looping, a start at 10 with delay 1 and duration 5 ends the emission at 16.
    if (loop) return kForever;
    return playStart_ + static_cast<double>(startDelay) + static_cast<double>(duration);
}

template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
    if (!withChildren || !gameObject()) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>()) action(*system);
    // An inactive object is not listed among its active children: act on this one anyway.
    if (!gameObject()->activeInHierarchy()) action(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // Tests isPlaying() and not the flag: `playing_` stays true after a non-looping effect has
        // run out, and such an effect must be able to start again.
        if (system.isPlaying()) return;
        system.playing_ = true;
        system.playStart_ = system.Now();
        system.particlesUntil_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& system) {
        if (system.playing_) {
            const double now = system.Now();
            // Takes the earlier of now and the natural end. With start 0, duration 5 and lifetime
            // 2, a Stop at 3 keeps particles until 5, and a Stop at 6 until 7. A second Stop skips
            // this block, so it cannot extend their life.
            const double emissionEnd = std::min(now, system.EmissionEnd());
            system.particlesUntil_ = emissionEnd + static_cast<double>(system.startLifetime);
            system.playing_ = false;
        }
        if (clear) system.particlesUntil_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (!system.playing_) system.particlesUntil_ = 0;
    });
}

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    // The slack keeps a rounded-up float from adding a frame: 0.1f is slightly more than 0.1, yet
    // an effect of that length started at 0 is finished at 0.1.
    return Now() + kTimeSlack < EmissionEnd() + static_cast<double>(startLifetime);
}

bool ParticleSystem::isEmitting() const {
    if (!playing_ || !emissionEnabled) return false;
    const double now = Now();
    return now + kTimeSlack >= playStart_ + static_cast<double>(startDelay) && now + kTimeSlack < EmissionEnd();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const bool self = isPlaying() || Now() + kTimeSlack < particlesUntil_;
    if (self || !withChildren || !gameObject()) return self;
    for (const ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
        // Passes false because each listed effect needs to answer only for itself.
        if (system != this && system->IsAlive(false)) return true;
    }
    return false;
}

float ParticleSystem::time() const {
    // A zero duration has no cycle to repeat, so it returns before Repeat.
    if (!playing_ || duration <= 0.0f) return 0.0f;
    const double elapsed = Now() - playStart_ - static_cast<double>(startDelay);
    if (elapsed <= 0.0) return 0.0f;
    // With duration 5 and 12 seconds elapsed, a looping effect gives 2 and a non-looping one stays
    // at 5.
    if (loop) return Mathf::Repeat(static_cast<float>(elapsed), duration);
    return Mathf::Min(static_cast<float>(elapsed), duration);
}

void ParticleSystem::OnEnable() {
    // Starts this effect alone, so a child with `playOnAwake` off is not started by its parent.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particlesUntil_ = 0;
}

void ParticleSystem::Describe(FieldVisitor& visitor) {
    visitor.Field("duration", duration);
    visitor.Field("loop", loop);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("startDelay", startDelay);
    visitor.Field("startLifetime", startLifetime);
    visitor.Field("startColor", startColor);
    visitor.Field("startSize", startSize);
    visitor.Field("startSpeed", startSpeed);
    visitor.Field("emissionEnabled", emissionEnabled);
    visitor.Field("maxParticles", maxParticles);
    visitor.Field("useUnscaledTime", useUnscaledTime);
}

}  // namespace engine
