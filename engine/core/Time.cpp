/*
 * Answers the static time queries from the runtime's clock. Several readings switch to the
 * fixed-step values while the clock is in a fixed step, so the same component code works in both
 * kinds of update. Setters write straight to that clock and drop values out of range, as well as
 * calls made while no runtime exists.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {

const Clock& ReadClock() {
    // Without a runtime, readings come from a default-constructed clock that nothing advances.
    static const Clock idle;
    return Runtime::Exists() ? Runtime::Current().clock() : idle;
}

}  // namespace

float Time::deltaTime() {
    const Clock& c = ReadClock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}

float Time::unscaledDeltaTime() {
    const Clock& c = ReadClock();
    return c.inFixedStep ? c.fixedDeltaTime : c.unscaledDeltaTime;
}

float Time::fixedDeltaTime() {
    return ReadClock().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float step) {
    if (Runtime::Exists() && step > 0.0f) Runtime::Current().clock().fixedDeltaTime = step;
}

float Time::time() {
    const Clock& c = ReadClock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}

float Time::unscaledTime() {
    return static_cast<float>(ReadClock().unscaledTime);
}

float Time::fixedTime() {
    return static_cast<float>(ReadClock().fixedTime);
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(ReadClock().realtime);
}

float Time::timeSinceLevelLoad() {
    const Clock& c = ReadClock();
    // Subtracts in double and narrows last. Near 100000 seconds a float moves in steps of 1/128 s,
    // so narrowing first would make a short time since loading coarse.
    return static_cast<float>((c.inFixedStep ? c.fixedTime : c.time) - c.levelLoadTime);
}

float Time::timeScale() {
    return ReadClock().timeScale;
}

void Time::SetTimeScale(float scale) {
    // Zero is accepted here, unlike in the two step setters, which need a positive value.
    if (Runtime::Exists() && scale >= 0.0f) Runtime::Current().clock().timeScale = scale;
}

float Time::maximumDeltaTime() {
    return ReadClock().maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (Runtime::Exists() && seconds > 0.0f) Runtime::Current().clock().maximumDeltaTime = seconds;
}

int Time::frameCount() {
    return ReadClock().frameCount;
}

bool Time::inFixedTimeStep() {
    return ReadClock().inFixedStep;
}

double Time::timeAsDouble() {
    const Clock& c = ReadClock();
    return c.inFixedStep ? c.fixedTime : c.time;
}

double Time::unscaledTimeAsDouble() {
    return ReadClock().unscaledTime;
}

double Time::realtimeAsDouble() {
    return ReadClock().realtime;
}

}  // namespace engine
