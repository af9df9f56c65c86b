#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/common/RaceTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class NavMesh;
class Transform;
}  // namespace engine

namespace game {

class Controller;
class NavMeshManager;

// One map's course: start and finish points, the direction runners face at the start, optional
// props and gold paths. The game manager copies a template per race and destroys it at the next.
class Level : public engine::Script {
    ENGINE_COMPONENT(Level)

public:
    engine::Ref<engine::GameObject> startPosition;
    engine::Ref<engine::Transform> finishPosition;
    engine::Vector3 startDirection{1.0f, 0.0f, 0.0f};
    engine::Ref<NavMeshManager> navMesh;
    engine::Ref<engine::GameObject> props;
    std::vector<engine::Ref<Controller>> players;
    bool isGamePlaying = false;
    engine::Ref<engine::GameObject> normalGoldPath;
    engine::Ref<engine::GameObject> bonusGoldPath;
    // Navigation data of the course (a file under the data root); when empty, the mesh is built
    // from the level's solid colliders on the Ground layer. Built on the level's first frame.
    std::string navGeometry;

    void Describe(engine::FieldVisitor& v) override;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshRanks();
    void OnGameStarted(Level* level);
    void OnGameFinished(GameMode mode, int rank);
    engine::Vector3 GetStartPosition() const;
    engine::Vector3 GetStartDirection() const { return startDirection; }
    void SetGoldType(GoldType type);

private:
    void BuildNavigation();

    std::shared_ptr<engine::NavMesh> builtMesh_;
};

}  // namespace game
