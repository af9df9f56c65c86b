#include "game/controllers/companions/MovingPlatform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace controllers {

using engine::Vector3;

namespace {

constexpr float kTick = 0.02f;     // s per fixed step on the wait timer
constexpr float kArrived = 0.01f;  // m from an end that counts as there

}  // namespace

void MovingPlatform::Movement::Describe(engine::FieldVisitor& v) {
    v.Field("startPosition", startPosition);
    v.Field("endPosition", endPosition);
    v.Field("movementSpeed", movementSpeed);
    v.Field("waitingTimeBeforeMoving", waitingTimeBeforeMoving);
    v.Field("startMovingImmediately", startMovingImmediately);
}

void MovingPlatform::Rotation::Describe(engine::FieldVisitor& v) {
    v.Field("rotationDirection", rotationDirection);
    v.Field("onlyRotateWhenMoving", onlyRotateWhenMoving);
}

void MovingPlatform::Describe(engine::FieldVisitor& v) {
    v.Field("movement", movement);
    v.Field("rotation", rotation);
}

void MovingPlatform::Start() {
    transform()->SetLocalPosition(movement.startPosition);
    movingToEnd = true;
    if (movement.startMovingImmediately) waitTimer = movement.waitingTimeBeforeMoving;
}

void MovingPlatform::FixedUpdate() {
    engine::Transform& body = *transform();
    const Vector3 here = body.localPosition();
    // The start test comes first, so ends closer than the arrival distance never rest again.
    const bool atStart = Vector3::Distance(here, movement.startPosition) <= kArrived;
    if (atStart && !movingToEnd) {
        waitTimer = 0.0f;
        movingToEnd = true;
    } else if (!atStart && Vector3::Distance(here, movement.endPosition) <= kArrived && movingToEnd) {
        waitTimer = 0.0f;
        movingToEnd = false;
    }
    waitTimer += kTick;
    if (waitTimer >= movement.waitingTimeBeforeMoving) {
        const Vector3& target = movingToEnd ? movement.endPosition : movement.startPosition;
        const Vector3 next = Vector3::MoveTowards(here, target, movement.movementSpeed * engine::Time::deltaTime());
        // An unchanged position is not written: every transform write makes the physics re-sync.
        if (next != here) body.SetLocalPosition(next);
        if (rotation.onlyRotateWhenMoving) Turn();
    }
    if (!rotation.onlyRotateWhenMoving) Turn();
}

void MovingPlatform::Turn() {
    const Vector3& turn = rotation.rotationDirection;
    if (turn.x == 0.0f && turn.y == 0.0f && turn.z == 0.0f) return;
    transform()->Rotate(turn, engine::Space::Self);
}

}  // namespace controllers
