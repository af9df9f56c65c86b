/*
 * Exercises three small race components: the timer marker, the loader that switches scenes and the
 * viewer that plans a path to the finish. The marker runs in the full race flow, while the loader
 * and the viewer each get a bare runtime with a fixture that supplies just what they need,
 * scripted keys and two registered scenes or a navigation course. Each test acts, lets game time
 * pass and then reads the component's state, so the run lengths have to cover the countdown, the
 * key press or the next path request.
 */
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/race/PathTest.h"
#include "game/race/StartSceneLoader.h"
#include "game/race/TimerMarker.h"
#include "tests/engine/navigation/TestCourse.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using game::StartSceneLoader;
using game::TimerMarker;

TEST(TimerMarker, StartedAtGoAndOnlyMarksRunning) {
    game::testing::FlowScene scene;
    TimerMarker* marker = engine::GameObject::Create("Timer")->AddComponent<TimerMarker>();
    EXPECT_EQ(TimerMarker::instance, nullptr) << "set on the marker's first frame";
    scene.StartUp();
    EXPECT_EQ(TimerMarker::instance, marker);

    // A leftover time is planted so that the zero read after GO proves the start resets it.
    marker->elapsedTime = 7.0f;
    scene.manager->StartGame(0, true);
    scene.RunFor(3.6);  // the countdown: GO starts the marker
    EXPECT_TRUE(marker->isRunning);
    EXPECT_FLOAT_EQ(marker->elapsedTime, 0.0f);
    scene.RunFor(2.0);
    EXPECT_FLOAT_EQ(marker->elapsedTime, 0.0f) << "nothing advances it";
    marker->EndTimer();
    EXPECT_FALSE(marker->isRunning);

    // The frame after Destroy lets the removal take effect; the shared instance must then be null
    // rather than point to the destroyed marker.
    engine::Destroy(marker->gameObject());
    scene.RunFrames(1);
    EXPECT_EQ(TimerMarker::instance, nullptr);
}

namespace {

// Two scenes: the game at build position 0 (with a loader that waits for the L key) and a start-up
// scene; counts how often the game scene was built.
class StartSceneLoaderTest : public ::testing::Test {
protected:
    // Registration order gives the build positions: the game comes first and gets 0, the start-up
    // scene gets 1, which is why the tests begin with LoadScene(1).
    StartSceneLoaderTest() {
        engine::Input::SetSource(input);
        engine::SceneManager::Register("game", [this](engine::Scene&) {
            ++gameBuilds;
            gameMarker = engine::GameObject::Create("GameRoot");
            // The flag is set while the scene is being built, before the loader's first frame, so
            // the game scene does not load itself again at once.
            gameMarker->AddComponent<StartSceneLoader>()->loadOnStart = false;
        });
        engine::SceneManager::Register("startup", [this](engine::Scene&) {
            // The flag is read when the scene is built, not when it is registered, so a test can
            // still change it before calling LoadScene.
            engine::GameObject::Create("StartupRoot")->AddComponent<StartSceneLoader>()->loadOnStart = startupLoads;
        });
    }
    // Takes the scripted source out again, so its key presses do not reach later tests.
    ~StartSceneLoaderTest() override { engine::Input::Reset(); }

    engine::Runtime runtime;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    int gameBuilds = 0;
    bool startupLoads = true;
    // Points to the root of the latest game scene and turns false when that root is destroyed
    // without a new one being built.
    engine::Ref<engine::GameObject> gameMarker;
};

}  // namespace

TEST_F(StartSceneLoaderTest, StartUpSceneSwitchesToTheGameAndLReloadsIt) {
    engine::SceneManager::LoadScene(1);
    runtime.RunFrame();
    EXPECT_EQ(gameBuilds, 1) << "loaded on the start-up scene's first frame";
    runtime.RunFor(0.5);
    EXPECT_EQ(gameBuilds, 1) << "the game's own loader waits for the key";

    // A copy is needed because the rebuild assigns gameMarker anew; the copy keeps following the
    // old root and shows whether it was destroyed.
    const engine::Ref<engine::GameObject> first = gameMarker;
    // The tap is scheduled 0.1 s ahead of the present time and falls well within the 0.3 s run.
    // The count must rise by exactly one, so the rebuilt scene's loader may not react to the same
    // press.
    input->TapKey(engine::Time::time() + 0.1, engine::KeyCode::L);
    runtime.RunFor(0.3);
    EXPECT_EQ(gameBuilds, 2) << "one reload per key press";
    EXPECT_FALSE(first) << "the old scene is gone";
    EXPECT_TRUE(gameMarker);
    input->TapKey(engine::Time::time() + 0.1, engine::KeyCode::K);
    runtime.RunFor(0.3);
    EXPECT_EQ(gameBuilds, 2) << "other keys do nothing";
}

TEST_F(StartSceneLoaderTest, WithoutLoadOnStartOnlyTheKeyLoads) {
    // Has to come before LoadScene, as the scene builder copies the flag into the loader.
    startupLoads = false;
    engine::SceneManager::LoadScene(1);
    runtime.RunFor(1.0);
    EXPECT_EQ(gameBuilds, 0);
    input->TapKey(engine::Time::time() + 0.05, engine::KeyCode::L);
    runtime.RunFor(0.2);
    // The start-up scene's loader answers the key, and the game scene it brings up must not reload
    // on that same press.
    EXPECT_EQ(gameBuilds, 1);
}

namespace {

// The path viewer on the navigation test course.
class PathTestComponent : public ::testing::Test {
protected:
    // The set-up is here and not in a constructor because ASSERT_NE returns from the function on
    // failure, which a constructor does not allow.
    void SetUp() override {
        mesh = navtest::BuildCourse();
        ASSERT_NE(mesh, nullptr);
        engine::NavMesh::SetActive(mesh);
        agent = engine::GameObject::Create("Agent")->AddComponent<engine::NavAgent>();
        player = engine::GameObject::Create("Player");
        player->transform()->SetPosition(navtest::kStart);
        finish = engine::GameObject::Create("Finish")->transform();
        finish->SetPosition(navtest::kFinish);
        viewer = engine::GameObject::Create("PathViewer")->AddComponent<game::test>();
        viewer->agent = agent;
        viewer->player = player;
        viewer->finishPosition = finish;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::NavMesh> mesh;
    engine::NavAgent* agent = nullptr;
    engine::GameObject* player = nullptr;
    engine::Transform* finish = nullptr;
    game::test* viewer = nullptr;
};

}  // namespace

TEST_F(PathTestComponent, KeepsTheLastPathItCouldPlan) {
    runtime.RunFrames(2);
    engine::NavMeshPath expected;
    // The same path is planned directly on the mesh as a yardstick for the viewer, whose number of
    // corners must match.
    ASSERT_TRUE(mesh->CalculatePath(navtest::kStart, navtest::kFinish, expected));
    ASSERT_EQ(viewer->path.size(), expected.corners.size());
    EXPECT_GE(viewer->path.size(), 3u);
    const std::vector<engine::Vector3> planned = viewer->path;

    // An unreachable destination leaves the path as it was, request after request.
    finish->SetPosition(navtest::kIsland);
    // The run is long enough for more than one request, so a later failure may not clear the path
    // either.
    runtime.RunFor(1.2);
    EXPECT_EQ(viewer->path, planned);

    // The next request after a reachable change replaces it, from the player's new place.
    finish->SetPosition(navtest::kFinish);
    // The player now stands at x 25, and the new path must begin there. Being past part of the
    // course, it also needs fewer corners than the path from the start.
    player->transform()->SetPosition({25.0f, 3.5f, 0.0f});
    runtime.RunFor(0.6);
    ASSERT_FALSE(viewer->path.empty());
    EXPECT_NEAR(viewer->path.front().x, 25.0f, 1e-3f);
    EXPECT_LT(viewer->path.size(), planned.size());

    // Shapes recorded during the earlier frames are dropped, so the counts below cover just the
    // direct call to OnDrawGizmos.
    engine::DebugDrawRecorder::Current().Clear();
    viewer->OnDrawGizmos();
    int spheres = 0;
    int lines = 0;
    for (const engine::DrawnShape& shape : engine::DebugDrawRecorder::Current().shapes()) {
        if (shape.kind == engine::DrawnShapeKind::Sphere && shape.color == engine::Color::green()) ++spheres;
        if (shape.kind == engine::DrawnShapeKind::Line && shape.color == engine::Color::black()) ++lines;
    }
    // A path of n corners has n - 1 segments, and each gives one line and one sphere: 3 corners
    // make 2 of both.
    EXPECT_EQ(spheres, static_cast<int>(viewer->path.size()) - 1);
    EXPECT_EQ(lines, static_cast<int>(viewer->path.size()) - 1);
}
