#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Controller;

// One row of the live ranking on the race screen: "rank. name", an outline on the human's row,
// the marker of the runner about to be eliminated and the red eliminated overlay.
class RankItem : public engine::Script {
    ENGINE_COMPONENT(RankItem)

public:
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::GameObject> lastPlayerImage;
    engine::Ref<engine::GameObject> eliminatedRed;
    engine::Ref<engine::GameObject> outlineGo;
    bool isEliminated = false;
    bool discardUpdate = false;
    int shownPlayerId = -1;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    // Shows the runner at this rank; a row that is eliminated, finished, or already shows this
    // runner is left as it is.
    void SetPlayer(int rank, Controller* racer, bool isLast);
    void EliminatePlayer();
    void PlayerFinished();
    void ResetItem();
};

}  // namespace game
