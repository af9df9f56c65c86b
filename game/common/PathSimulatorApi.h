#pragma once

#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "game/common/RaceServices.h"

#include <string_view>
#include <vector>

namespace game {

class PolePlatform;
class Rope;
class SlidePlatform;
class Swing;
class Trampoline;

// The jump-path simulator as the obstacles' level-editor actions reach it (it lives above them).
// Each simulation returns the recorded path; ResetPlayer puts the test runner back after one.
class PathSimulatorApi : public SingleInstance<PathSimulatorApi> {
public:
    virtual std::vector<engine::Vector3> TrampolineSimulation(const engine::Vector3& start, Trampoline& pad) = 0;
    virtual std::vector<engine::Vector3> SliderSimulation(const engine::Vector3& start, SlidePlatform& slide) = 0;
    virtual std::vector<engine::Vector3> RopeSimulation(const engine::Vector3& start, Rope& rope) = 0;
    virtual std::vector<engine::Vector3> SwingSimulation(const engine::Vector3& start, Swing& bar) = 0;
    virtual std::vector<engine::Vector3> PoleSimulation(const engine::Vector3& start, PolePlatform& pole) = 0;
    virtual void ResetPlayer() = 0;

    // The simulator for an editor action of `asker`, or null with one warning when the scene has none.
    static PathSimulatorApi* ForEditorAction(std::string_view asker) {
        PathSimulatorApi* simulator = Instance();
        if (!simulator) engine::Debug::LogWarningf("{}: no path simulator in the scene, no path", asker);
        return simulator;
    }

protected:
    ~PathSimulatorApi() = default;
};

}  // namespace game
