/*
 * Counts frames until a period closes, then stores the rate that OnGUI draws until the next period
 * ends.
 */
#include "game/controllers/companions/FPSCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <fmt/format.h>

#include <cmath>

namespace controllers {

namespace {

constexpr float kPeriod = 0.5f;  // s; a period closes once its time exceeds this

int LargerScreenSide() {
    return engine::Mathf::Max(engine::Screen::width(), engine::Screen::height());
}

}  // namespace

void FPSCounter::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    LayoutLabel();
}

void FPSCounter::LayoutLabel() {
    const int side = LargerScreenSide();
    screenSize = side;
    // The divisions are on whole numbers: a larger side of 1920 gives a 192 by 64 box and a font
    // size of 52.
    boxRect = engine::Rect(1.0f, 1.0f, static_cast<float>(side / 10), static_cast<float>(side / 30));
    labelStyle.fontSize = static_cast<int>(static_cast<double>(side) / 36.8);
    labelStyle.normal.textColor = engine::Color::white();
}

void FPSCounter::Update() {
    frameCount += 1;
    elapsedTime += engine::Time::unscaledDeltaTime();
    if (elapsedTime <= kPeriod) return;
    // Divides by the time actually elapsed, not the nominal period: 31 frames in 0.51 s give
    // 60.78, rounded to 60.8.
    const float rate = static_cast<float>(frameCount) / elapsedTime;
    framesPerSecond = std::round(static_cast<double>(rate) * 10.0) / 10.0;
    frameCount = 0;
    elapsedTime = 0.0f;
    // A changed screen size is noticed only when a period closes.
    if (screenSize != LargerScreenSide()) LayoutLabel();
}

std::string FPSCounter::LabelText() const {
    // This format drops trailing zeros, so 60.0 reads "60".
    return fmt::format(" {:.15g}fps", framesPerSecond);
}

void FPSCounter::OnGUI() {
    engine::GUI::Box(boxRect, "");
    engine::GUI::Label(boxRect, LabelText(), labelStyle);
}

}  // namespace controllers
