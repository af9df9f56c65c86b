/*
 * Start launches RequestLoop, which starts a fresh PathRequest every kRequestSeconds; that moves
 * the agent to the player, waits for the plan and stores its corners for OnDrawGizmos. Until a new
 * plan is complete, the earlier corners stay in path.
 */
#include "game/race/PathTest.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/navigation/NavAgent.h"

namespace game {

void test::Describe(engine::FieldVisitor& v) {
    v.Field("agent", agent);
    v.Field("player", player);
    v.Field("finishPosition", finishPosition);
    v.Field("path", path);
}

void test::Start() {
    StartRoutine(RequestLoop());
}

engine::Routine test::RequestLoop() {
    for (;;) {
        // A request still waiting is stopped first, so that two do not steer the one agent.
        if (!request_.IsNull()) StopRoutine(request_);
        request_ = StartRoutine(PathRequest());
        co_await engine::WaitForSeconds(kRequestSeconds);
    }
}

engine::Routine test::PathRequest() {
    engine::NavAgent* navAgent = agent.get();
    if (!navAgent || !player || !finishPosition) co_return;
    navAgent->Warp(player->transform()->position());
    if (!navAgent->SetDestination(finishPosition->position())) co_return;
    const engine::Ref<engine::NavAgent> watched = agent;
    // A vanished agent also ends the wait, which could otherwise never finish.
    auto planned = [watched] { return !watched || (!watched->pathPending() && watched->hasPath()); };
    co_await engine::WaitUntil(planned);
    if (!watched) co_return;
    path.clear();
    path = watched->path();
}

void test::OnDrawGizmos() const {
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty path.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        engine::Gizmos::color = engine::Color::green();
        engine::Gizmos::DrawSphere(path[i], 0.5f);
        engine::Gizmos::color = engine::Color::black();
        engine::Gizmos::DrawLine(path[i], path[i + 1]);
    }
}

}  // namespace game
