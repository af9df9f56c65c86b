#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The screen the game draws on. Headless runs use a phone-sized portrait screen; tests may set it.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen not covered by notches and rounded corners, in pixels.
    static Rect safeArea();

    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    // Back to the default screen (1080 x 1920 at 440 dpi, the whole screen safe).
    static void Reset();
};

}  // namespace engine
