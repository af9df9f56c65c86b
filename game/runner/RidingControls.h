#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LadderControl;
class PoleControl;
class RopeControl;
class SwingControl;
class ZiplineControl;

// A runner's riding controls, found on its object once: the contact dispatch starts rides on them
// and the jump dispatcher ends them. A runner without one of them simply never rides that kind.
struct RidingControls {
    engine::Ref<SwingControl> swingControl;
    engine::Ref<RopeControl> ropeControl;
    engine::Ref<PoleControl> poleControl;
    engine::Ref<LadderControl> ladderControl;
    engine::Ref<ZiplineControl> ziplineControl;

    void Find(engine::GameObject& runner);
};

}  // namespace game
