#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

#include <vector>

namespace game {

class Controller;
class RankItem;

// The live ranking of the race screen: up to five rows, row i showing the runner of rank i + 1.
class RankingManager : public engine::Script {
    ENGINE_COMPONENT(RankingManager)

public:
    // The race screen's ranking display, set at creation.
    static RankingManager* Instance() { return instance_; }

    std::vector<engine::Ref<RankItem>> rankItems;
    std::vector<engine::Ref<Controller>> activePlayers;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Clears every row and shows as many as the race has runners (none for a single runner).
    void ResetRanking();
    // Shows every active runner in the row of its rank.
    void SetRanking();
    // Marks the row just behind the living runners as eliminated.
    void EliminatePlayer();
    // Shows the runner at its finishing rank and keeps later passes from changing that row.
    void PlayerFinished(Controller* runner, int rank);

private:
    RankItem* Row(int index) const;

    static inline RankingManager* instance_ = nullptr;
};

}  // namespace game
