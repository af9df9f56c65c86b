// The path actions over a real level: every obstacle of map 6 that has one stores a path.

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/resources/SceneLoader.h"
#include "game/boot/GameBoot.h"
#include "game/pathsim/LevelPaths.h"
#include "game/pathsim/PathSimTypes.h"
#include "game/pathsim/PhysicsSimulation.h"
#include "game/race/Level.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(LevelPaths, EveryPathActionOfMap6StoresAPathThatLands) {
    game::GameBoot boot;
    game::BootOptions options;
    options.loadTuning = false;
    ASSERT_TRUE(boot.Start(options).ok());
    ASSERT_TRUE(boot.LoadLevels("levels/index.json").ok());
    game::RegisterPathSimTypes();
    // The library counts from 0, so index 5 is map 6.
    game::Level* level = boot.library().At(5);
    ASSERT_NE(level, nullptr);
    // The calculation gets an instantiated copy instead of the level object the library holds. The
    // copy has to be active before the frame below runs.
    engine::GameObject* copy = engine::Instantiate(*level->gameObject());
    if (!copy->activeSelf()) copy->SetActive(true);
    auto made = engine::InstantiateFromDocument("prefabs/path_simulator");
    ASSERT_TRUE(made.ok()) << made.error().message;
    auto* simulator = made.value()->GetComponent<game::PhysicsSimulation>();
    boot.runtime().RunFrame();  // the ropes build their chains

    const std::vector<game::ObstaclePaths> all = game::CalculateLevelPaths(*copy, *simulator);

    std::map<std::string, int> kinds;
    for (const game::ObstaclePaths& obstacle : all) {
        ++kinds[obstacle.kind];
        // A trampoline has three paths (centre, right and left), the other kinds have one.
        // Outcomes run parallel to paths, so one index reads both below.
        ASSERT_EQ(obstacle.paths.size(), obstacle.kind == "Trampoline" ? 3u : 1u) << obstacle.obstacle;
        ASSERT_EQ(obstacle.outcomes.size(), obstacle.paths.size()) << obstacle.obstacle;
        for (std::size_t i = 0; i < obstacle.paths.size(); ++i) {
            EXPECT_GT(obstacle.paths[i].size(), 1u) << obstacle.obstacle;
            // Ending at a wall is accepted as well as landing. A flight that reaches the step cap
            // or is refused fails here, and the message gives its stop as a number.
            EXPECT_TRUE(obstacle.outcomes[i].stop == game::PathStop::Landed ||
                        obstacle.outcomes[i].stop == game::PathStop::Wall)
                << obstacle.obstacle << " path " << i << " stop " << static_cast<int>(obstacle.outcomes[i].stop);
        }
    }
    // Comparing the whole map catches a missing kind, an unexpected kind and a second obstacle of
    // one kind.
    EXPECT_EQ(kinds,
              (std::map<std::string, int>{{"Pole", 1}, {"Rope", 1}, {"Slide", 1}, {"Swing", 1}, {"Trampoline", 1}}));
}

}  // namespace
