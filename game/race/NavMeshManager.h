#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/race/RankData.h"

#include <vector>

namespace engine {
class NavAgent;
}

namespace game {

class Controller;

// Ranks the runners of a level while the race runs: one navigation agent plans each living
// runner's path to the finish in turn (a frame per runner), then the runners are ordered by laps
// and remaining path length and each is told its rank.
class NavMeshManager : public engine::Script {
    ENGINE_COMPONENT(NavMeshManager)

public:
    engine::Ref<engine::NavAgent> agent;
    std::vector<RankData> ranks;
    bool lastUpdateFinished = true;
    float updateTimeout = 0.3f;
    float updateStartTime = 0.0f;
    std::vector<engine::Ref<Controller>> racers;
    engine::Vector3 finishPoint;

    void Describe(engine::FieldVisitor& v) override;

    // Keeps the runners and the finish and gives every runner an entry (distance 0), in list order.
    void InitNavNesh(const std::vector<engine::Ref<Controller>>& players, const engine::Vector3& finish);
    void InitNavNesh(const std::vector<Controller*>& players, const engine::Vector3& finish);
    // Starts a pass unless one is running; a pass running for longer than updateTimeout is dropped
    // and a new one started.
    void UpdateRanks();
    engine::Routine CalculateRanks();
    bool IsPathReady() const;
    // Sum of the distances between consecutive corners; 0 for fewer than two.
    static float GetPathLength(const std::vector<engine::Vector3>& corners);

private:
    RankData* FindRank(const Controller* runner);
};

}  // namespace game
