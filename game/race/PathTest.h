#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace game {

// A design-time aid for level designers: every 0.5 s plans a navigation path from `player` to
// `finishPosition` with `agent` and keeps its corners in `path`, for drawing in the scene view.
class test : public engine::Script {
    ENGINE_COMPONENT(test)

public:
    static constexpr float kRequestSeconds = 0.5f;

    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Transform> finishPosition;
    std::vector<engine::Vector3> path;

    test() = default;
    test(const test&) = default;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

    // Scene-view drawing: a green sphere at every point of `path` but the last and a black line
    // from it to the next.
    void OnDrawGizmos() const;

private:
    engine::Routine RequestLoop();
    engine::Routine PathRequest();

    engine::RoutineHandle request_;
};

}  // namespace game
