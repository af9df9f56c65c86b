/*
 * Builds the contributors that copy controller state into a JSON frame line, each a name paired
 * with a function that adds its own keys. A contributor looks up the component it reports on and
 * adds nothing when that is absent, so one set serves objects of different make-up. Positions,
 * angles and speeds pass through shared rounding, which keeps tiny float differences out of the
 * output. The functions only read the game objects, and the list at the end fixes their order.
 */
#include "game/controllers/playground/FrameFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/companions/EnemyAI.h"
#include "game/controllers/companions/FPSCounter.h"
#include "game/controllers/companions/Health.h"
#include "game/controllers/companions/ItemManager.h"
#include "game/controllers/ledge/LedgeClimbController.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/playground/ClimbingFrameFields.h"

#include <cmath>
#include <utility>

namespace controllers {

namespace {

// The flags a frame line lists when they are set, in this order.
const std::vector<std::pair<const char*, bool PlayerWorkingState::*>> kWorkingFlags{
    {"inJump", &PlayerWorkingState::inJump},
    {"jumpStarted", &PlayerWorkingState::jumpStarted},
    {"crouching", &PlayerWorkingState::crouching},
    {"slidingDownSlope", &PlayerWorkingState::slidingDownSlope},
    {"inSteepCrease", &PlayerWorkingState::inSteepCrease},
    {"groundBelow", &PlayerWorkingState::groundBelow},
    {"slopeRayHit", &PlayerWorkingState::slopeRayHit},
    {"facingUphill", &PlayerWorkingState::facingUphill},
    {"verticalBlocked", &PlayerWorkingState::verticalBlocked},
    {"currentlyOnWall", &PlayerWorkingState::currentlyOnWall},
    {"inWallJump", &PlayerWorkingState::inWallJump},
    {"inWater", &PlayerWorkingState::inWater},
};

}  // namespace

// Keeps four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346. Adding 0.0 turns a
// negative zero into a plain one; without it -0.00001 would round to -0.0 and differ in print from
// 0.0.
double Rounded(double value) {
    return std::round(value * 1e4) / 1e4 + 0.0;
}

// Three bare numbers in braces make a JSON array in x, y, z order.
nlohmann::ordered_json Rounded3(float x, float y, float z) {
    return {Rounded(x), Rounded(y), Rounded(z)};
}

// The first match wins, so the order is the rule: water outranks climbing, climbing outranks the
// wall states, and a slide is reported before the ground test could call it a walk. Without a
// player the word is "none".
std::string LocomotionState(const engine::GameObject& object) {
    const auto* player = object.GetComponent<PlayerController>();
    if (!player) return "none";
    if (player->inWater) return "swim";
    if (player->IsClimbing()) return "climb";
    if (player->currentlyOnWall) return "wall";
    if (player->inWallJump) return "walljump";
    if (player->slidingDownSlope) return "slide";
    if (player->Grounded()) {
        const engine::Vector3& motion = player->moveDirection;
        // Only horizontal speed counts, so vertical motion on the ground does not matter. A motion
        // of 0.05 in x and z gives about 0.07 and reads idle; 0.3 and 0.4 give 0.5 and read walk
        // or run.
        if (std::hypot(motion.x, motion.z) <= 0.1f) return "idle";
        return player->currentRunMultiple > 1.0f ? "run" : "walk";
    }
    // Airborne without a jump, as after stepping off an edge, reads fall; a jump keeps its word on
    // the way down too, as long as inJump is set.
    return player->inJump ? "jump" : "fall";
}

// Writes the pose, motion and state of a player, along with the names of the flags that are set.
FrameContributor LocomotionFrameFields() {
    return {"locomotion", [](const engine::GameObject& object, nlohmann::ordered_json& line) {
                const auto* player = object.GetComponent<PlayerController>();
                if (!player) return;
                const engine::Transform& body = *object.transform();
                const engine::Vector3 p = body.position();
                const engine::Vector3& m = player->moveDirection;
                line["position"] = Rounded3(p.x, p.y, p.z);
                line["yaw"] = Rounded(body.eulerAngles().y);
                line["moveDirection"] = Rounded3(m.x, m.y, m.z);
                line["grounded"] = player->Grounded();
                line["slope"] = Rounded(player->groundSlopeAngle);
                line["state"] = LocomotionState(object);
                // Starts as an array, so a frame with no set flag shows an empty list.
                nlohmann::ordered_json flags = nlohmann::ordered_json::array();
                for (const auto& [name, field] : kWorkingFlags) {
                    if (player->*field) flags.push_back(name);
                }
                // Added by hand because the table holds pointers to PlayerWorkingState members,
                // and this flag is not one of them.
                if (player->currentlyClimbingWall) flags.push_back("currentlyClimbingWall");
                line["flags"] = std::move(flags);
                const engine::Transform* parent = body.parent();
                // A body without a parent gets an explicit null, so the key is present in every
                // player's line.
                line["parent"] =
                    parent ? nlohmann::ordered_json(parent->gameObject()->name()) : nlohmann::ordered_json();
            }};
}

// These are whole numbers and flags, written as they are without rounding. inJump, jumpStarted and
// crouching also appear by name in the locomotion flags, but here they show when false as well.
FrameContributor ActionFrameFields() {
    return {"actions", [](const engine::GameObject& object, nlohmann::ordered_json& line) {
                const auto* player = object.GetComponent<PlayerController>();
                if (!player) return;
                line["jumpNumber"] = player->jumpNumber;
                line["inJump"] = player->inJump;
                line["jumpStarted"] = player->jumpStarted;
                line["crouching"] = player->crouching;
                line["currentAttackNumber"] = player->currentAttackNumber;
                line["attackState"] = player->attackState;
                line["inFirstPersonMode"] = player->inFirstPersonMode;
            }};
}

// Its three parts are independent: health and items come from the object itself, and the frame
// rate from a counter found anywhere in the scene. No player is needed.
FrameContributor CompanionFrameFields() {
    return {"companions", [](const engine::GameObject& object, nlohmann::ordered_json& line) {
                if (const auto* health = object.GetComponent<Health>()) {
                    line["currentHealth"] = health->currentHealth;
                    nlohmann::ordered_json hearts = nlohmann::ordered_json::array();
                    for (const auto& heart : health->heartImages) {
                        // A missing heart object or one without an image yields null instead of
                        // being skipped, so each entry keeps the index of its heart.
                        const auto* image = heart ? heart->GetComponent<engine::Image>() : nullptr;
                        hearts.push_back(image ? nlohmann::ordered_json(image->sprite) : nlohmann::ordered_json());
                    }
                    line["hearts"] = std::move(hearts);
                    line["canDamage"] = health->canDamage;
                    line["canDamage2"] = health->canDamage2;
                    // One enabled renderer at or below the object is enough; with no renderers at
                    // all the body counts as not visible.
                    bool visible = false;
                    for (const auto* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
                        visible = visible || renderer->enabled();
                    }
                    line["bodyVisible"] = visible;
                }
                if (const auto* items = object.GetComponent<ItemManager>()) {
                    // Made an object at once, so an empty item list prints as {} and not as null.
                    // If two entries share a tag, the later count replaces the earlier.
                    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
                    for (const auto& entry : items->itemList) counts[entry.itemTag] = entry.itemCount;
                    line["counts"] = std::move(counts);
                }
                if (const auto* counter = engine::FindObjectOfType<FPSCounter>()) line["rate"] = counter->LabelText();
            }};
}

// Reports what the ledge controller currently finds possible, and how it is holding on.
FrameContributor LedgeFrameFields() {
    return {
        "ledge", [](const engine::GameObject& object, nlohmann::ordered_json& line) {
            const auto* ledge = object.GetComponent<LedgeClimbController>();
            if (!ledge) return;
            const LedgeClimbSettings::CurrentStatesOfVariables& s = ledge->currentStatesOfVariables;
            // Pairs that each begin with a string make a JSON object, so these flags are grouped
            // under one key.
            line["ledgeStatus"] = {
                {"ledgeGrabPossible", s.ledgeGrabPossible},       {"climbUpPossible", s.climbUpPossible},
                {"leftMovementPossible", s.leftMovementPossible}, {"rightMovementPossible", s.rightMovementPossible},
                {"currentlyOnLedge", s.currentlyOnLedge},         {"grounded", s.grounded}};
            line["grabbedOn"] = ledge->grabbedOn;
            line["holdHeight"] = Rounded(ledge->holdHeight);
            line["turnBack"] = ledge->turnBack;
            line["jumpingOffLedge"] = ledge->jumpingOffLedge;
            line["rotationCase"] = ledge->rotationCase;
            line["onCarrier"] = ledge->wasOnPlatformCarrier;
        }};
}

// Ignores the object it is given and searches the scene, so the camera and enemies are reported
// whichever subject the line is about.
FrameContributor CameraEnemyFrameFields() {
    return {"camera and enemies", [](const engine::GameObject&, nlohmann::ordered_json& line) {
                if (const auto* camera = engine::FindObjectOfType<CameraController>()) {
                    const engine::Vector3 p = camera->transform()->position();
                    const engine::Vector3 e = camera->transform()->eulerAngles();
                    // The modes are tested separately and can be listed together, for example
                    // mouseOrbit with lockedOn.
                    nlohmann::ordered_json modes = nlohmann::ordered_json::array();
                    if (camera->inFirstPersonMode) modes.push_back("firstPerson");
                    if (camera->mouseOrbitActive) modes.push_back("mouseOrbit");
                    if (camera->lockedOn) modes.push_back("lockedOn");
                    if (camera->targetLocked) modes.push_back("targetLocked");
                    if (camera->stayingBehind) modes.push_back("stayingBehind");
                    line["camera"] = {{"position", Rounded3(p.x, p.y, p.z)},
                                      {"angles", Rounded3(e.x, e.y, e.z)},
                                      {"modes", std::move(modes)},
                                      {"barSize", Rounded(camera->barSize)}};
                }
                const std::vector<EnemyAI*> enemies = engine::FindObjectsOfType<EnemyAI>();
                // A scene without enemies leaves the key out altogether, unlike the flag lists
                // above, which appear even when empty.
                if (enemies.empty()) return;
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const EnemyAI* enemy : enemies) {
                    const engine::Vector3 p = enemy->transform()->position();
                    list.push_back({{"name", enemy->gameObject()->name()},
                                    {"position", Rounded3(p.x, p.y, p.z)},
                                    {"followingPlayer", enemy->followingPlayer},
                                    {"damageTaken", Rounded(enemy->damageTaken)},
                                    {"isDead", enemy->isDead}});
                }
                line["enemies"] = std::move(list);
            }};
}

// Written for a player on every frame, not only on a wall or in water, so the change into and out
// of each state can be followed.
FrameContributor WallAndSwimFrameFields() {
    return {"wallAndSwim", [](const engine::GameObject& object, nlohmann::ordered_json& line) {
                const auto* player = object.GetComponent<PlayerController>();
                if (!player) return;
                line["currentlyOnWall"] = player->currentlyOnWall;
                line["inWallJump"] = player->inWallJump;
                line["wallSlideSpeed"] = Rounded(player->wallSlideSpeed);
                line["inWater"] = player->inWater;
                line["atSurface"] = player->atSurface;
                line["swimSpeed"] = Rounded(player->swimSpeed);
                // Out of water these follow the body's own yaw and pitch, as the dry step copies
                // them; in water they are the swim angles.
                line["xDeg"] = Rounded(player->xDeg);
                line["yDeg"] = Rounded(player->yDeg);
            }};
}

// An ordered line keeps its keys in the order they were first written, so running the contributors
// in this order sets the layout. Climbing comes after locomotion so that a wall climber's pose and
// state word replace the player's when an object has both.
std::vector<FrameContributor> FrameContributors() {
    return {LocomotionFrameFields(), ActionFrameFields(),    WallAndSwimFrameFields(), ClimbingFrameFields(),
            LedgeFrameFields(),      CompanionFrameFields(), CameraEnemyFrameFields()};
}

}  // namespace controllers
