/*
 * Writes the climbing part of a frame line and chooses the state word for the playground's
 * subject. Two tables pair output names with the same ClimbingCore members, so the player and the
 * stand-alone wall climber share one listing routine yet report under their own names. An object
 * with a wall climber gets its pose, state and "wallClimb"; only without one is a player looked
 * for and "climbing" written.
 */
#include "game/controllers/playground/ClimbingFrameFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/wallclimb/WallClimbController_Standalone.h"

#include <utility>

namespace controllers {

namespace {

// The player's edge flags, in the order a line lists the set ones.
const std::pair<const char*, bool ClimbingCore::*> kEdgeFlags[] = {
    {"atTopOfSurface", &ClimbingCore::atTopOfSurface},     {"atBottomOfSurface", &ClimbingCore::atBottomOfSurface},
    {"noSurfaceRight", &ClimbingCore::noSurfaceRight},     {"noSurfaceLeft", &ClimbingCore::noSurfaceLeft},
    {"surfaceEndsAbove", &ClimbingCore::surfaceEndsAbove},
};

// The wall climber's edge flags under its own names, in the order a line lists the set ones.
const std::pair<const char*, bool ClimbingCore::*> kBlockedFlags[] = {
    {"climbUpBlocked", &ClimbingCore::atTopOfSurface},    {"climbDownBlocked", &ClimbingCore::atBottomOfSurface},
    {"climbRightBlocked", &ClimbingCore::noSurfaceRight}, {"climbLeftBlocked", &ClimbingCore::noSurfaceLeft},
    {"noSurfaceAtTop", &ClimbingCore::surfaceEndsAbove},
};

// Tests the members in table order, so equal states give equal lists.
template <std::size_t N>
nlohmann::ordered_json SetFlags(const ClimbingCore& core,
                                const std::pair<const char*, bool ClimbingCore::*> (&flags)[N]) {
    // Made an array at once, so that no set flags print as an empty list and not as null.
    nlohmann::ordered_json set = nlohmann::ordered_json::array();
    for (const auto& [name, field] : flags) {
        if (core.*field) set.push_back(name);
    }
    return set;
}

// Holding or turning on the wall outranks the ground flag, so a climber whose feet still touch the
// floor reports climb.
std::string WallClimberState(const WallClimbController_Standalone& climber) {
    if (climber.pullingUp() || climber.turnBack() || climber.back2() || climber.currentlyClimbingWall()) return "climb";
    return climber.grounded.currentlyGrounded ? "idle" : "fall";
}

}  // namespace

// A climber without a player has no locomotion state to fall back on and answers for itself. With
// both present, the climber's word counts only while it holds the wall or turns back; otherwise
// the player's does.
std::string SubjectState(const engine::GameObject& subject) {
    const auto* climber = subject.GetComponent<WallClimbController_Standalone>();
    if (climber && !subject.GetComponent<PlayerController>()) return WallClimberState(*climber);
    if (climber && (climber->currentlyClimbingWall() || climber->turnBack() || climber->back2()))
        return WallClimberState(*climber);
    return LocomotionState(subject);
}

FrameContributor ClimbingFrameFields() {
    return {"climbing", [](const engine::GameObject& object, nlohmann::ordered_json& line) {
                if (const auto* climber = object.GetComponent<WallClimbController_Standalone>()) {
                    const engine::Transform& body = *object.transform();
                    const engine::Vector3 p = body.position();
                    // If the object also has a player, these keys replace the values the
                    // locomotion fields wrote, and keep their place in the line.
                    line["position"] = Rounded3(p.x, p.y, p.z);
                    line["yaw"] = Rounded(body.eulerAngles().y);
                    line["grounded"] = climber->grounded.currentlyGrounded;
                    line["state"] = SubjectState(object);
                    const ClimbingCore& core = climber->core();
                    nlohmann::ordered_json fields;
                    fields["currentlyClimbingWall"] = core.currentlyClimbingWall;
                    // The same core member that the player's branch reports as climbingUp.
                    fields["pullingUp"] = core.climbingUp;
                    fields["turnBack"] = core.turnBack;
                    fields["currentClimbSpeed"] = Rounded(core.currentClimbSpeed);
                    // At a right-hand edge noSurfaceRight is set, which reads climbRightBlocked
                    // here and noSurfaceRight for the player.
                    fields["blocked"] = SetFlags(core, kBlockedFlags);
                    line["wallClimb"] = std::move(fields);
                    return;
                }
                const auto* player = object.GetComponent<PlayerController>();
                if (!player) return;
                const ClimbingCore& core = *player;
                // Nested under its own key, so its turnBack cannot overwrite the ledge fields'
                // turnBack at the top level of the line.
                nlohmann::ordered_json fields;
                fields["currentlyClimbingWall"] = core.currentlyClimbingWall;
                fields["climbingUp"] = core.climbingUp;
                fields["turnBack"] = core.turnBack;
                fields["currentClimbSpeed"] = Rounded(core.currentClimbSpeed);
                fields["edges"] = SetFlags(core, kEdgeFlags);
                line["climbing"] = std::move(fields);
            }};
}

}  // namespace controllers
