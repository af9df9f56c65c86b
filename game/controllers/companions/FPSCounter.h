#pragma once

#include "engine/core/Script.h"
#include "engine/math/Rect.h"
#include "engine/ui/Gui.h"

#include <string>

namespace controllers {

// Shows the measured frame rate in a small box at the top left of the screen, sized from the
// screen's larger side. Its object survives scene loads. The rate is measured over periods of just
// over half a second of unscaled frame time.
class FPSCounter : public engine::Script {
    ENGINE_COMPONENT(FPSCounter)

public:
    FPSCounter() = default;
    FPSCounter(const FPSCounter&) = default;

    int screenSize = 0;    // px, larger screen side at the last layout
    engine::Rect boxRect;  // px from the upper left
    engine::GUIStyle labelStyle;
    int frameCount = 0;
    float elapsedTime = 0.0f;      // s in the current period
    double framesPerSecond = 0.0;  // last rate, one decimal

    // Sizes the box and the font from the screen.
    void LayoutLabel();
    // The label's text: " 57.7fps".
    std::string LabelText() const;

    void Awake() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace controllers
