/*
 * Looks up the five riding controls on the runner's own object in one pass and stores the
 * references, so that users such as JumpManager need no search per jump and only test whether a
 * reference is set.
 */
#include "game/runner/RidingControls.h"

#include "engine/core/GameObject.h"
#include "game/runner/LadderControl.h"
#include "game/runner/PoleControl.h"
#include "game/runner/RopeControl.h"
#include "game/runner/SwingControl.h"
#include "game/runner/ZiplineControl.h"

namespace game {

void RidingControls::Find(engine::GameObject& runner) {
    swingControl = runner.GetComponent<SwingControl>();
    ropeControl = runner.GetComponent<RopeControl>();
    poleControl = runner.GetComponent<PoleControl>();
    ladderControl = runner.GetComponent<LadderControl>();
    ziplineControl = runner.GetComponent<ZiplineControl>();
}

}  // namespace game
