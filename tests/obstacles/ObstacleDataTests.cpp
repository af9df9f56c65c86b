#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/SceneLoader.h"
#include "game/obstacles/FlipPlatform.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/obstacles/ObstacleDataCheck.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/Teleport.h"
#include "game/obstacles/Trampoline.h"
#include "game/obstacles/Zipline.h"
#include "game/race/GameTypes.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

void RegisterTypes() {
    game::RegisterGameTypes();
}

// A level with one ladder whose multiplier is 0.
constexpr const char* kBadLevel = R"({"root": {
  "name": "Level",
  "children": [{"name": "Climb", "components": [{"type": "LadderPlatform", "fields": {
      "startPosition": {"ref": "Level/Climb/Low"}, "finishPosition": {"ref": "Level/Climb/High"},
      "ladderMultiplier": 1}}],
    "children": [{"name": "Low"}, {"name": "High", "transform": {"position": [0, 4, 0]}}]}]
}})";

}  // namespace

// Every obstacle prefab loads with its tunables and passes the level-data check.
TEST(ObstaclePrefabs, LoadAndPassTheDataCheck) {
    RegisterTypes();
    Runtime runtime;
    LogCapture log;
    for (const char* name :
         {"Pole", "Ladder", "Zipline", "Slide", "Trampoline", "Teleport", "SpeedSurface", "ForceArea", "BreakForce"}) {
        const std::string path = std::string("prefabs/") + name;
        auto prefab = GetPrefab(path);
        ASSERT_TRUE(prefab.ok()) << prefab.error().message;
        EXPECT_TRUE(game::CheckObstacleData(*prefab.value()->root(), path).ok()) << name;
        auto instance = InstantiateFromDocument(path);
        ASSERT_TRUE(instance.ok()) << instance.error().message;
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);

    auto* pad = GameObject::Find("Trampoline")->GetComponent<game::Trampoline>();
    EXPECT_EQ(pad->GetJumpDirection(), (Vector3{6, 12, 0}));
    auto* pole = GameObject::Find("Pole")->GetComponent<game::PolePlatform>();
    EXPECT_EQ(pole->poleType, game::PoleType::Fire);
    EXPECT_EQ(pole->GetPoleTop().y - pole->GetPoleBottom().y, 6.0f);
    auto* zipline = GameObject::Find("Zipline")->GetComponent<game::Zipline>();
    EXPECT_EQ(zipline->GetFinishPosition(), (Vector3{20, -5, 0}));
    EXPECT_FALSE(GameObject::Find("Ladder")->GetComponent<game::LadderPlatform>()->IsInert());
}

// Level data that would divide by zero is refused with the file, the object path and the field:
// by the check of a loaded level template, and by the obstacle itself when the level wakes.
TEST(ObstacleDataCheck, NamesFileObjectAndField) {
    RegisterTypes();
    Runtime runtime;
    auto level = LoadPrefabFromText(kBadLevel, "levels/bad.json");
    ASSERT_TRUE(level.ok()) << level.error().message;
    // A document holding 0 is refused as it loads (the field rules); a ladder set up in code is not.
    level.value()
        ->root()
        ->transform()
        ->Find("Climb")
        ->gameObject()
        ->GetComponent<game::LadderPlatform>()
        ->ladderMultiplier = 0.0f;
    const Status checked = game::CheckObstacleData(*level.value()->root(), "levels/bad.json");
    ASSERT_FALSE(checked.ok());
    EXPECT_EQ(checked.error().message,
              "levels/bad.json: object 'Level/Climb': component 'LadderPlatform': field 'ladderMultiplier': "
              "must not be 0 (leaving the ladder divides by it)");

    LogCapture log;
    GameObject* copy = nullptr;
    {
        game::ObstacleDataSource source("levels/bad.json");
        copy = Instantiate(*level.value()->root());
    }
    EXPECT_TRUE(
        log.Contains("levels/bad.json: object 'Level/Climb': component 'LadderPlatform': "
                     "field 'ladderMultiplier'"));
    EXPECT_TRUE(copy->transform()->Find("Climb")->gameObject()->GetComponent<game::LadderPlatform>()->IsInert());

    // Without a named document the error names the scene.
    log.Clear();
    Instantiate(*level.value()->root());
    EXPECT_TRUE(log.Contains(fmt::format("scene '{}': object 'Level/Climb'", SceneManager::GetActiveScene().name())));
}
