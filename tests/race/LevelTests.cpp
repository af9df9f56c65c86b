/*
 * Runs levels inside a scripted race flow and checks what they do from set-up to finish. Some
 * tests drive the scene's game manager through search, start and countdown, then inspect its
 * current level; the others instantiate a level template and read it straight away, with no race.
 * The race tests depend on call order, because the level plays once the countdown has run out.
 * They also share the static finished event, whose subscriber count shows whether a replaced level
 * has let go.
 */
#include "engine/core/Objects.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"
#include "game/obstacles/LevelFinish.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/NavMeshManager.h"
#include "game/race/SettingsManager.h"
#include "game/runner/Controller.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

using namespace game;
using game::testing::FlowScene;

namespace {

// Search and start each get a frame of their own, then 3.6 s of game time lets the countdown run
// out, so callers may expect the current level to be playing on return.
void StartRace(FlowScene& scene) {
    scene.InFrame([&] { scene.manager->StartSearching(); });
    scene.InFrame([&] { scene.manager->StartGame(0, false); });
    scene.RunFor(3.6);
}

}  // namespace

// A normal race ranks its runners on the level's navigation mesh every frame; a bonus race never
// asks for ranks.
TEST(Level, RanksOnlyOutsideBonusRaces) {
    // Each round builds its own scene, so the normal race's level and ranks cannot carry over into
    // the bonus round.
    for (bool bonus : {false, true}) {
        FlowScene scene;
        // The season is stored before StartUp, so the start-up already finds it.
        if (bonus) engine::Settings::SetInt("CurrentSeason", 3);
        scene.StartUp();
        scene.InFrame([&] { scene.manager->StartSearching(); });
        // In the bonus round the end of the bonus loading takes the place of the StartGame call;
        // the same 3.6 s must still end with a playing level.
        if (bonus) scene.services.bonus.FinishLoading();
        if (!bonus) scene.InFrame([&] { scene.manager->StartGame(0, false); });
        scene.RunFor(3.6);
        Level* level = scene.manager->currentLevel.get();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->isGamePlaying);
        NavMeshManager* ranking = level->navMesh.get();
        ASSERT_NE(ranking, nullptr);
        ASSERT_NE(engine::NavMesh::Active(), nullptr) << "the level builds its mesh from its ground";
        EXPECT_GT(engine::NavMesh::Active()->polygonCount(), 0);
        EXPECT_EQ(ranking->racers.size(), bonus ? 1u : 4u) << "the active runners, taken on the level's first frame";
        EXPECT_EQ(ranking->finishPoint, level->finishPosition->position());

        scene.RunFor(1.0);
        if (bonus) {
            // A ranking pass stamps its start time here, so a value still at zero after a second
            // of play means that no pass began.
            EXPECT_EQ(ranking->updateStartTime, 0.0f) << "no ranking pass in a bonus race";
        } else {
            EXPECT_GT(ranking->updateStartTime, 0.0f);
            // Path lengths are not negative, so a sum above zero proves that at least one runner
            // was measured, not that each of them was.
            float measured = 0.0f;
            for (const RankData& rank : ranking->ranks) measured += rank.distance;
            EXPECT_GT(measured, 0.0f) << "paths to the finish were measured";
        }
    }
}

TEST(Level, GoldTypeShowsOnePathOrNone) {
    struct Case {
        GoldType type;
        bool normal, bonus;
    };
    // The value 7 matches none of the types above it, and SetGoldType is expected to leave both
    // paths showing.
    const Case cases[] = {{GoldType::Bonus, false, true},
                          {GoldType::Normal, true, false},
                          {GoldType::None, false, false},
                          {static_cast<GoldType>(7), true, true}};
    FlowScene scene;
    engine::GameObject* copy = engine::Instantiate(*scene.templates[0]->root());
    Level* level = copy->GetComponent<Level>();
    for (const Case& c : cases) {
        // Both paths are switched on again before each case. Otherwise the None case would leave
        // them off and the unknown type after it would find false where true is expected.
        level->normalGoldPath->SetActive(true);
        level->bonusGoldPath->SetActive(true);
        level->SetGoldType(c.type);
        EXPECT_EQ(level->normalGoldPath->activeSelf(), c.normal) << static_cast<int>(c.type);
        EXPECT_EQ(level->bonusGoldPath->activeSelf(), c.bonus) << static_cast<int>(c.type);
    }
    // A level without a bonus path shows no coins in a bonus race.
    level->bonusGoldPath = nullptr;
    // The last case left the normal path active, so finding it inactive below shows that this call
    // hid it, even with no bonus path to show instead.
    level->SetGoldType(GoldType::Bonus);
    EXPECT_FALSE(level->normalGoldPath->activeSelf());
}

// After a new race is set up, the finished event reaches only the new level.
TEST(Level, ReplacedLevelHearsNoMoreEvents) {
    FlowScene scene;
    scene.StartUp();
    StartRace(scene);
    // The reference turns false once its level is destroyed, which is how the test later sees that
    // the old copy is gone.
    engine::Ref<Level> first = scene.manager->currentLevel;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isGamePlaying);
    // Counted while the first level is playing. The same count after the replacement means one
    // level's subscriptions were dropped and the other's added; a leftover listener would make it
    // larger.
    const int listeners = GameManager::GameFinishedEvent.subscriberCount();

    // Within the frame of the replacement, scene searches (the coins laid at the countdown's end of
    // frame) already find only the new copy, though the old one is destroyed only at the frame's end.
    std::size_t levelsFound = 0;
    // The search runs in the same frame as the second StartGame, before the old copy is destroyed,
    // so a count of 2 would mean the old level can still be found.
    scene.InFrame([&] {
        scene.manager->StartGame(0, false);
        levelsFound = engine::FindObjectsOfType<Level>().size();
    });
    EXPECT_EQ(levelsFound, 1u);
    scene.RunFrames(1);
    EXPECT_FALSE(first) << "the previous copy is gone";
    Level* second = scene.manager->currentLevel.get();
    ASSERT_NE(second, nullptr);
    // The new level goes through a countdown of its own before it counts as playing.
    scene.RunFor(3.6);
    EXPECT_TRUE(second->isGamePlaying);
    EXPECT_EQ(GameManager::GameFinishedEvent.subscriberCount(), listeners) << "the new level took the old one's place";
    EXPECT_EQ(engine::FindObjectsOfType<Level>().size(), 1u);
    GameManager::GameFinishedEvent.Raise(GameMode::fixedLap, 2);
    EXPECT_FALSE(second->isGamePlaying);
}

// Props show only with the developer panel's props switch on.
TEST(Level, PropsFollowTheDeveloperSwitch) {
    struct Case {
        bool panel, useProps, shown;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
        FlowScene scene;
        // The settings object has to exist before the level is instantiated, since the props are
        // checked right after that with no frame run in between.
        if (c.panel) engine::GameObject::Create("Settings")->AddComponent<SettingsManager>()->useProps = c.useProps;
        // Props are switched on in the template, so the copy starts with them showing and a hidden
        // result must come from the level itself.
        scene.templates[0]->root()->GetComponent<Level>()->props->SetActive(true);
        Level* level = engine::Instantiate(*scene.templates[0]->root())->GetComponent<Level>();
        EXPECT_EQ(level->props->activeSelf(), c.shown) << c.panel << c.useProps;
    }
}

// The start point and the finish line's data come from the level's own objects.
TEST(Level, StartAndFinishPointsAreWorldPositions) {
    FlowScene scene;
    engine::GameObject* copy = engine::Instantiate(*scene.templates[0]->root());
    // Moving the copy off the origin separates world from local positions: the start point sits
    // 0.95 above the level's origin, so 10 + 0.95 gives 10.95, while a local value would stay at
    // 0.95. Directions do not change with the move.
    copy->transform()->SetPosition(engine::Vector3(100.0f, 10.0f, 0.0f));
    Level* level = copy->GetComponent<Level>();
    EXPECT_EQ(level->GetStartPosition(), engine::Vector3(100.0f, 10.95f, 0.0f));
    EXPECT_EQ(level->GetStartDirection(), engine::Vector3(1.0f, 0.0f, 0.0f));

    auto* finish = copy->transform()->Find("Finish")->gameObject()->GetComponent<LevelFinish>();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->IsTeleportFinish());
    EXPECT_EQ(finish->GetTeleportPosition(), level->GetStartPosition());
    EXPECT_EQ(finish->GetFinishDirection(), engine::Vector3(1.0f, 0.0f, 0.0f));
    finish->teleportPosition = nullptr;
    EXPECT_EQ(finish->GetTeleportPosition(), finish->transform()->position()) << "no teleport point: the line itself";
}
