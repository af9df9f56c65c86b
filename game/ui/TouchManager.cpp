/*
 * Turns the first finger's input into one record and at most one event per frame. Update samples
 * first and dispatches second, so subscribers get this frame's state. A single instance does the
 * work, and the record carries the last positions from frame to frame for the deltas.
 */
#include "game/ui/TouchManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

void TouchManager::Describe(engine::FieldVisitor& v) {
    v.Field("touchEventCamera", touchEventCamera);
}

void TouchManager::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void TouchManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void TouchManager::Update() {
    // Keeps a surplus manager from raising a second set of events if it is updated before its
    // destruction takes effect.
    if (instance_ != this) return;
    Sample();
    Dispatch();
}

engine::Vector2 TouchManager::WorldPoint(const engine::Vector2& screen) const {
    const engine::Camera* camera = touchEventCamera ? touchEventCamera.get() : engine::Camera::main();
    // With neither an assigned nor a main camera, world points are zero while screen points stay
    // valid.
    if (!camera) return {};
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

void TouchManager::Sample() {
    if (engine::Input::touchCount() == 0) {
        touch.state = TouchState::NotActive;
        return;
    }
    const engine::Touch first = engine::Input::GetTouch(0);
    const engine::Vector2 p = first.position;
    const engine::Vector2 w = WorldPoint(p);
    switch (first.phase) {
        case engine::TouchPhase::Began:
            touch.state = TouchState::Started;
            touch.screenStart = p;
            touch.worldStart = w;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            touch.state = TouchState::Moved;
            // Deltas must be taken before the last position is overwritten below: from (100, 200)
            // to (110, 195) gives (10, -5). A still finger has a zero screen delta, but its world
            // delta can differ from zero if the camera moves.
            touch.screenDelta = p - touch.screenLast;
            touch.worldDelta = w - touch.worldLast;
            break;
        default:
            // The ended record keeps the positions of the last sample.
            touch.state = TouchState::Ended;
            return;
    }
    touch.screenLast = p;
    touch.worldLast = w;
}

void TouchManager::Dispatch() {
    switch (touch.state) {
        case TouchState::Started:
            if (onTouchBegan.HasSubscribers()) onTouchBegan.Raise(touch);
            break;
        case TouchState::Moved:
            if (onTouchMoved.HasSubscribers()) onTouchMoved.Raise(touch);
            break;
        case TouchState::Ended:
            if (onTouchEnded.HasSubscribers()) onTouchEnded.Raise(touch);
            break;
        // An idle frame raises nothing, so an end is reported once and not repeated while no
        // finger is down.
        case TouchState::NotActive:
            break;
    }
}

}  // namespace game
