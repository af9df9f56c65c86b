/*
 * Keeps the size, density and safe area of the screen in one process-wide state, which the static
 * setters change and the getters read.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    bool customSafeArea = false;
    Rect safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

float Screen::dpi() {
    return State().dpi;
}

Rect Screen::safeArea() {
    // Until SetSafeArea runs, the area follows the current size: after SetResolution(720, 1280) it
    // is 0, 0, 720, 1280. A custom area stays as it was set when the resolution changes later.
    const ScreenState& s = State();
    return s.customSafeArea ? s.safeArea : Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    State().customSafeArea = true;
    State().safeArea = area;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
