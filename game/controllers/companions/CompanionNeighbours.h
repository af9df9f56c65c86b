#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace controllers {

// What the camera reads of the ledge controller on the player's object.
struct LedgeCameraView {
    bool present = false;  // a component named "LedgeClimbController" is there
    bool grabbedOn = false;
    bool turnBack = false;
    bool back2 = false;
    engine::Vector3 backHit;  // the direction the turn-back will face; zero while none is found
};

// The ledge controller may implement this; otherwise its serialised fields of the same names are read.
class LedgeCameraPort {
public:
    virtual ~LedgeCameraPort() = default;
    virtual LedgeCameraView CameraView() const = 0;
};

// What the camera and the enemies read of the player's "Health" component.
struct PlayerHealthView {
    bool present = false;
    bool enabled = false;
    int currentHealth = 0;  // 10 per quarter heart; below 1 the player is dead
    bool canDamage = false;
    bool canDamage2 = false;
};

// The health component may implement this; otherwise its serialised fields of the same names are
// read and written.
class PlayerHealthPort {
public:
    virtual ~PlayerHealthPort() = default;
    virtual PlayerHealthView HealthView() const = 0;
    // enemyAttackPower = power, applyDamage = blink = true.
    virtual void RequestEnemyDamage(int power) = 0;
};

LedgeCameraView ReadLedgeController(const engine::GameObject& player);
PlayerHealthView ReadPlayerHealth(const engine::GameObject& player);
// Files an enemy's damage request with the player's health component; false without one.
bool RequestPlayerDamage(engine::GameObject& player, int power);

}  // namespace controllers
