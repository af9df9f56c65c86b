#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class Text;
}

namespace game {

// A race timer marker: started at GO and stopped when the human finishes a fixed-lap race. It has
// no per-frame step of its own: the time is not advanced and the label is not written.
class TimerMarker : public engine::Script {
    ENGINE_COMPONENT(TimerMarker)

public:
    // Set on the marker's first frame.
    static inline TimerMarker* instance = nullptr;

    bool isRunning = false;
    float elapsedTime = 0.0f;
    engine::Ref<engine::Text> timerTxt;

    TimerMarker() = default;
    TimerMarker(const TimerMarker&) = default;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

    void StartTimer();
    void EndTimer();

protected:
    void OnDestroy() override;
};

}  // namespace game
