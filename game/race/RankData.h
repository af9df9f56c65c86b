#pragma once

#include "engine/core/Ref.h"
#include "game/runner/Controller.h"

#include <vector>

namespace game {

// One runner's standing at the last ranking pass: its laps and the walkable distance it still has
// to run to the finish.
struct RankData {
    engine::Ref<Controller> playerMotor;
    float distance = 0.0f;
    int lapCount = 0;

    RankData() = default;
    // The lap count is the runner's at construction.
    RankData(float distance, Controller* runner)
        : playerMotor(runner), distance(distance), lapCount(runner ? runner->GetLapCount() : 0) {}

    // True when `a` runs ahead of `b`: more laps, or as many laps and less distance left.
    static bool Ahead(const RankData& a, const RankData& b) {
        if (a.lapCount != b.lapCount) return a.lapCount > b.lapCount;
        return a.distance < b.distance;
    }

    // Orders runners for ranking: laps descending, then distance ascending. Stable, so runners with
    // equal keys keep their order from the previous pass. An insertion sort: the list is a handful
    // of runners, mostly in order already, and sorting it must not allocate every pass.
    static void Sort(std::vector<RankData>& ranks) {
        for (std::size_t i = 1; i < ranks.size(); ++i) {
            if (!Ahead(ranks[i], ranks[i - 1])) continue;
            RankData moving = ranks[i];
            std::size_t j = i;
            while (j > 0 && Ahead(moving, ranks[j - 1])) {
                ranks[j] = ranks[j - 1];
                --j;
            }
            ranks[j] = moving;
        }
    }
};

}  // namespace game
