/*
 * Measures each living runner's remaining path with one shared agent and turns the results into
 * ranks. InitNavNesh supplies the runners and their entries first; an UpdateRanks call may then
 * start CalculateRanks, which waits for one path at a time, updates the matching entry, and at the
 * end sorts the entries and passes the ranks on. lastUpdateFinished and updateStartTime keep two
 * passes from moving the agent at once.
 */
#include "game/race/NavMeshManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/race/RankingManager.h"
#include "game/runner/Controller.h"

namespace game {

void NavMeshManager::Describe(engine::FieldVisitor& v) {
    v.Field("agent", agent);
    v.Field("updateTimeout", updateTimeout);
    v.Field("finishPoint", finishPoint);
}

void NavMeshManager::InitNavNesh(const std::vector<engine::Ref<Controller>>& players, const engine::Vector3& finish) {
    racers = players;
    finishPoint = finish;
    for (const engine::Ref<Controller>& runner : players) ranks.emplace_back(0.0f, runner.get());
}

void NavMeshManager::InitNavNesh(const std::vector<Controller*>& players, const engine::Vector3& finish) {
    std::vector<engine::Ref<Controller>> refs(players.begin(), players.end());
    InitNavNesh(refs, finish);
}

void NavMeshManager::UpdateRanks() {
    if (!lastUpdateFinished) {
        // With a timeout of 0.3 s, a pass begun at 10.0 is left alone at 10.2 and dropped at 10.4.
        if (engine::Time::time() - updateStartTime <= updateTimeout) return;
        StopAllRoutines();
        // The dropped pass never reaches the line that sets this flag, so it is set here.
        lastUpdateFinished = true;
    }
    StartRoutine(CalculateRanks());
}

bool NavMeshManager::IsPathReady() const {
    const engine::NavAgent* navAgent = agent.get();
    return navAgent != nullptr && !navAgent->pathPending() && navAgent->hasPath();
}

float NavMeshManager::GetPathLength(const std::vector<engine::Vector3>& corners) {
    float length = 0.0f;
    // Starting at 1 gives each corner a predecessor: (0,0,0), (3,0,0), (3,0,4) add up to 3 + 4 =
    // 7.
    for (std::size_t i = 1; i < corners.size(); ++i) length += engine::Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

RankData* NavMeshManager::FindRank(const Controller* runner) {
    for (RankData& rank : ranks) {
        if (rank.playerMotor.get() == runner) return &rank;
    }
    return nullptr;
}

engine::Routine NavMeshManager::CalculateRanks() {
    updateStartTime = engine::Time::time();
    lastUpdateFinished = false;

    for (std::size_t i = 0; i < racers.size(); ++i) {
        Controller* runner = racers[i].get();
        // A runner passed over here keeps the distance and lap count of its last measurement, and
        // its entry still takes part in the sort.
        if (runner == nullptr || !runner->IsPlayerAlive()) continue;
        engine::NavAgent* navAgent = agent.get();
        if (navAgent == nullptr) break;
        navAgent->Warp(runner->transform()->position());
        // Leaving the loop ends the measuring only; the sort and the rank updates below still run.
        if (!navAgent->isOnNavMesh()) break;
        if (!navAgent->SetDestination(finishPoint)) continue;

        auto ready = [this] { return IsPathReady(); };
        co_await engine::WaitUntil(ready);

        // The runner or the agent may have gone while the path was planned.
        runner = racers[i].get();
        navAgent = agent.get();
        if (runner == nullptr || navAgent == nullptr) continue;
        const std::vector<engine::Vector3>& corners = navAgent->path();
        if (RankData* rank = FindRank(runner)) {
            rank->distance = GetPathLength(corners);
            rank->lapCount = runner->GetLapCount();
        }
        runner->UpdatePlayerPath(corners);
    }

    RankData::Sort(ranks);
    for (std::size_t k = 0; k < ranks.size(); ++k) {
        if (Controller* runner = ranks[k].playerMotor.get()) runner->UpdateRank(static_cast<int>(k) + 1);
    }
    if (RankingManager* display = RankingManager::Instance()) display->SetRanking();
    lastUpdateFinished = true;
}

}  // namespace game
