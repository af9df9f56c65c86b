#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace game {

enum class TouchState { Started = 0, Moved = 1, Ended = 2, NotActive = 3 };

// The first finger's touch as last sampled, in screen pixels and in world units.
struct TouchData {
    engine::Vector2 worldStart;
    engine::Vector2 worldLast;
    engine::Vector2 screenStart;
    engine::Vector2 screenLast;
    engine::Vector2 screenDelta;  // since the previous sample
    engine::Vector2 worldDelta;   // since the previous sample
    TouchState state = TouchState::NotActive;
};

// Samples the first touch on the screen once per frame and raises began, moved (every frame it
// is held, still or not) and ended with a copy of the record. Other fingers are ignored.
class TouchManager : public engine::Script {
    ENGINE_COMPONENT(TouchManager)

public:
    static TouchManager* Instance() { return instance_; }

    TouchData touch;
    engine::Event<TouchData> onTouchBegan, onTouchMoved, onTouchEnded;
    engine::Ref<engine::Camera> touchEventCamera;  // converts screen to world points; none: the main camera

    TouchManager() = default;
    TouchManager(const TouchManager&) = default;

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Sample();
    void Dispatch();
    engine::Vector2 WorldPoint(const engine::Vector2& screen) const;

    static inline TouchManager* instance_ = nullptr;
};

}  // namespace game
