/*
 * Runs one course during a race. On its first frame the level collects the active runners, builds
 * and activates its navigation mesh, hands runners and finish point to the rank computation and
 * subscribes to the race events. Those events switch isGamePlaying, which decides whether the
 * frame update refreshes the ranks. Destruction undoes the subscriptions and withdraws the mesh.
 */
#include "game/race/Level.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/navigation/NavColliderGeometry.h"
#include "engine/navigation/NavGeometryLoader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "game/race/GameManager.h"
#include "game/race/GameManagerLinks.h"
#include "game/runner/Controller.h"

#include "game/race/NavMeshManager.h"

namespace game {

void Level::Describe(engine::FieldVisitor& v) {
    v.Field("startPosition", startPosition);
    v.Field("finishPosition", finishPosition);
    v.Field("startDirection", startDirection);
    v.Field("navMesh", navMesh);
    v.Field("props", props);
    v.Field("players", players);
    v.Field("isGamePlaying", isGamePlaying);
    v.Field("normalGoldPath", normalGoldPath);
    v.Field("bonusGoldPath", bonusGoldPath);
    v.Field("navGeometry", navGeometry);
}

void Level::OnEnable() {
    if (!props) return;
    // Hidden first, so props stay off unless a developer panel exists and asks for them.
    props->SetActive(false);
    if (flowlinks::DeveloperPanelExists()) props->SetActive(flowlinks::UseProps());
}

void Level::Start() {
    // The list is rebuilt from the game manager, so entries stored in the level data do not
    // survive this point.
    players.clear();
    if (GameManager* manager = GameManager::Instance()) {
        for (Controller* runner : manager->GetActivePlayers()) players.emplace_back(runner);
    }
    // The mesh has to be active before InitNavMesh sets up the ranking. Without a rank component
    // no mesh is built.
    if (navMesh) BuildNavigation();
    const engine::Vector3 finish = finishPosition ? finishPosition->position() : transform()->position();
    flowlinks::InitNavMesh(*this, players, finish);
    GameManager::GameStartedEvent.Add(this, [this](Level* level) { OnGameStarted(level); });
    GameManager::GameFinishedEvent.Add(this, [this](GameMode mode, int rank) { OnGameFinished(mode, rank); });
}

void Level::Update() {
    const GameManager* manager = GameManager::Instance();
    // A bonus race shows no changing ranks, so the refresh is skipped there.
    if (isGamePlaying && manager && !manager->IsInBonusMode()) RefreshRanks();
}

void Level::OnDestroy() {
    isGamePlaying = false;
    // Only this level's own mesh is withdrawn. If another level has activated its mesh in the
    // meantime, that one stays active.
    if (builtMesh_ && engine::NavMesh::Active() == builtMesh_) engine::NavMesh::SetActive(nullptr);
    builtMesh_.reset();
    GameManager::GameStartedEvent.RemoveAll(this);
    GameManager::GameFinishedEvent.RemoveAll(this);
}

void Level::BuildNavigation() {
    // The error is only a starting value; both branches below replace it.
    engine::Result<std::shared_ptr<engine::NavMesh>> mesh = engine::Error{};
    if (!navGeometry.empty()) {
        auto data = engine::LoadNavGeometryFile(navGeometry);
        mesh = data.ok() ? engine::BuildNavMesh(*data) : engine::Result<std::shared_ptr<engine::NavMesh>>(data.error());
    } else {
        const int ground = engine::LayerMask::GetMask({"Ground"});
        mesh = engine::NavMesh::Build(engine::GatherColliderGeometry(*transform(), ground), {});
    }
    // On failure builtMesh_ stays empty and the active mesh is left as it was. The level still
    // starts.
    if (!mesh.ok()) {
        engine::Debug::LogErrorf("level '{}': no navigation mesh: {}", gameObject()->name(), mesh.error().message);
        return;
    }
    builtMesh_ = *mesh;
    engine::NavMesh::SetActive(builtMesh_);
}

void Level::RefreshRanks() {
    flowlinks::UpdateRanks(*this);
}

void Level::OnGameStarted(Level*) {
    isGamePlaying = true;
}

void Level::OnGameFinished(GameMode, int) {
    isGamePlaying = false;
}

engine::Vector3 Level::GetStartPosition() const {
    if (!startPosition) {
        engine::Debug::LogErrorf("level '{}': no start position; the level's own position is used",
                                 gameObject()->name());
        return transform()->position();
    }
    return startPosition->transform()->position();
}

// Each known type sets both paths, so switching from one type to another leaves no path of the
// previous one visible. A missing path is skipped.
void Level::SetGoldType(GoldType type) {
    engine::GameObject* normal = normalGoldPath.get();
    engine::GameObject* bonus = bonusGoldPath.get();
    switch (type) {
        case GoldType::Bonus:
            if (normal) normal->SetActive(false);
            if (bonus) bonus->SetActive(true);
            break;
        case GoldType::Normal:
            if (normal) normal->SetActive(true);
            if (bonus) bonus->SetActive(false);
            break;
        case GoldType::None:
            if (normal) normal->SetActive(false);
            if (bonus) bonus->SetActive(false);
            break;
        default:
            break;
    }
}

}  // namespace game
