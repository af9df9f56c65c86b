#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace controllers {

// One controller's part of a playground frame line: it adds its fields for the player's object.
// Each controller of the family that the playground shows contributes one; they write in the order
// listed, so a later one may refine an earlier one's state word.
struct FrameContributor {
    std::string name;
    std::function<void(const engine::GameObject& player, nlohmann::ordered_json& line)> write;
};

// The contributors of a playground run, in order: locomotion first.
std::vector<FrameContributor> FrameContributors();

// A number as frame lines write it: rounded to 4 decimals, never negative zero, so that equal runs
// give equal bytes and lines stay short.
double Rounded(double value);
nlohmann::ordered_json Rounded3(float x, float y, float z);

// The locomotion fields: position, yaw, moveDirection, grounded, slope, state, flags, parent.
FrameContributor LocomotionFrameFields();
// The jump, crouch, attack and first-person fields: jumpNumber, inJump, jumpStarted, crouching,
// currentAttackNumber, attackState, inFirstPersonMode.
FrameContributor ActionFrameFields();
// The companions' fields: currentHealth, hearts (their sprites), canDamage, canDamage2,
// bodyVisible, counts (the shown count per item tag) and rate (the frame-rate label), each only
// where its component is in the scene.
FrameContributor CompanionFrameFields();
// The ledge climber's fields, when the player has one: its status record, grabbedOn, holdHeight.
FrameContributor LedgeFrameFields();
// The camera's pose, mode flags and bar size, and each enemy's position and state, when the scene
// has them.
FrameContributor CameraEnemyFrameFields();
// The wall-jump and swimming fields: currentlyOnWall, inWallJump, wallSlideSpeed, inWater, atSurface,
// swimSpeed, xDeg, yDeg.
FrameContributor WallAndSwimFrameFields();
// The state word of the player: idle, walk, run, slide, jump, fall, wall, walljump, climb, swim.
std::string LocomotionState(const engine::GameObject& player);

}  // namespace controllers
