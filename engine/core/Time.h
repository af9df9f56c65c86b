#pragma once

#include <cstdint>

namespace engine {

// The game clock as components read it. Time advances on a virtual clock kept in double
// precision by the runtime; every reading is handed out as a float.
class Time {
public:
    // Frame time, or the fixed step inside FixedUpdate and physics callbacks; scaled.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    static bool inFixedTimeStep();

    // Exact clock readings for the engine's own schedulers.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static double realtimeAsDouble();
};

}  // namespace engine
