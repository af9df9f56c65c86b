#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/race/NavMeshManager.h"
#include "game/race/RankData.h"
#include "tests/engine/navigation/TestCourse.h"
#include "tests/support/PresentationFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using game::Controller;
using game::NavMeshManager;
using game::RankData;
using presentation_test::MakeRunner;

// Runner positions on the test course (finish at x 38): the higher x, the less path is left.
constexpr Vector3 kFar{2.0f, 1.0f, 0.0f};
constexpr Vector3 kMiddle{15.0f, 1.0f, 0.0f};
constexpr Vector3 kNear{33.0f, 1.0f, 0.0f};
constexpr Vector3 kAboveCourse{5.0f, 40.0f, 0.0f};  // no mesh within reach
constexpr Vector3 kOnIsland{52.0f, 1.0f, 0.0f};     // on the mesh, but no path to the finish

// A level's rank computation on the test course: one agent, runners placed by each test.
class RankPass : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = navtest::BuildCourse();
        ASSERT_NE(mesh, nullptr) << "the course did not build";
        engine::NavMesh::SetActive(mesh);
        auto* level = engine::GameObject::Create("Level");
        manager = level->AddComponent<NavMeshManager>();
        manager->agent = engine::GameObject::Create("Agent", level->transform())->AddComponent<engine::NavAgent>();
    }

    void Init(const std::vector<Controller*>& runners) { manager->InitNavNesh(runners, navtest::kFinish); }

    // Asks for ranks every frame, as the level does, until a pass has finished; returns the frames.
    int RunPass(int maxFrames = 30) {
        manager->UpdateRanks();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            runtime.RunFrame();
            if (manager->lastUpdateFinished) return frame;
            manager->UpdateRanks();
        }
        return -1;
    }

    const RankData* RankOf(const Controller* runner) const {
        for (const RankData& rank : manager->ranks) {
            if (rank.playerMotor.get() == runner) return &rank;
        }
        return nullptr;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::NavMesh> mesh;
    NavMeshManager* manager = nullptr;
};

TEST(RankOrder, LapsFirstThenDistanceLeftAndTiesKeepTheirOrder) {
    struct Entry {
        int lap;
        float distance;
    };
    struct Case {
        const char* what;
        std::vector<Entry> before;  // runner i is entry i
        std::vector<int> after;     // runners in ranked order
    };
    const Case cases[] = {
        {"more laps win whatever the distance", {{0, 1.0f}, {1, 90.0f}, {2, 500.0f}}, {2, 1, 0}},
        {"equal laps: less distance left first", {{1, 30.0f}, {1, 10.0f}, {1, 20.0f}}, {1, 2, 0}},
        {"equal keys keep the previous order",
         {{0, 5.0f}, {0, 5.0f}, {1, 9.0f}, {0, 5.0f}, {0, 2.0f}},
         {2, 4, 0, 1, 3}},
        {"all zero (first pass): list order", {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}}, {0, 1, 2}},
    };
    engine::Runtime runtime;
    for (const Case& c : cases) {
        std::vector<Controller*> runners;
        std::vector<RankData> ranks;
        for (const Entry& e : c.before) {
            Controller* runner = MakeRunner("R", kFar, static_cast<int>(runners.size()));
            runner->lapCount = e.lap;
            runners.push_back(runner);
            ranks.emplace_back(e.distance, runner);
        }
        RankData::Sort(ranks);
        std::vector<int> order;
        for (const RankData& r : ranks) order.push_back(r.playerMotor->playerID);
        EXPECT_EQ(order, c.after) << c.what;
    }
}

TEST_F(RankPass, RanksByPathLeftAndHandsEachRunnerItsPath) {
    Controller* far = MakeRunner("Far", kFar, 0);
    Controller* middle = MakeRunner("Middle", kMiddle, 1);
    Controller* near = MakeRunner("Near", kNear, 2);
    Init({far, middle, near});
    ASSERT_EQ(manager->ranks.size(), 3u);

    // One runner's path per frame: the pass spans the frames and then hands out the ranks.
    EXPECT_GE(RunPass(), 3);
    EXPECT_EQ(near->GetPlayerRank(), 1);
    EXPECT_EQ(middle->GetPlayerRank(), 2);
    EXPECT_EQ(far->GetPlayerRank(), 3);
    for (Controller* runner : {far, middle, near}) {
        ASSERT_GE(runner->path.size(), 2u) << runner->playerName;
        EXPECT_NEAR(runner->path.front().x, runner->transform()->position().x, 0.5f) << runner->playerName;
        EXPECT_LT(Vector3::Distance(runner->path.back(), navtest::kFinish), 0.5f) << runner->playerName;
        EXPECT_FLOAT_EQ(RankOf(runner)->distance, NavMeshManager::GetPathLength(runner->path)) << runner->playerName;
    }
    EXPECT_GT(RankOf(far)->distance, RankOf(middle)->distance + 10.0f) << "the path goes over the wall, not straight";

    // A lap ahead beats any distance; laps are read from the runner at each pass.
    far->lapCount = 1;
    RunPass();
    EXPECT_EQ(RankOf(far)->lapCount, 1);
    EXPECT_EQ(far->GetPlayerRank(), 1);
    EXPECT_EQ(near->GetPlayerRank(), 2);
    EXPECT_EQ(middle->GetPlayerRank(), 3);
}

TEST_F(RankPass, ARunnerOffTheMeshEndsTheWalkButRanksAreStillHandedOut) {
    Controller* first = MakeRunner("First", kFar, 0);
    Controller* lost = MakeRunner("Lost", kAboveCourse, 1);
    Controller* after = MakeRunner("After", kNear, 2);
    Init({first, lost, after});

    ASSERT_GT(RunPass(), 0);
    EXPECT_GT(RankOf(first)->distance, 0.0f);
    // The walk stopped at the lost runner: neither it nor the runner after it was measured.
    EXPECT_EQ(RankOf(lost)->distance, 0.0f);
    EXPECT_EQ(RankOf(after)->distance, 0.0f);
    EXPECT_TRUE(after->path.empty());
    // Still sorted (0 left sorts first, in list order) and ranked.
    EXPECT_EQ(lost->GetPlayerRank(), 1);
    EXPECT_EQ(after->GetPlayerRank(), 2);
    EXPECT_EQ(first->GetPlayerRank(), 3);
}

TEST_F(RankPass, DeadAndUnreachableRunnersKeepTheirLastValues) {
    Controller* leader = MakeRunner("Leader", kNear, 0);
    Controller* dead = MakeRunner("Dead", kMiddle, 1);
    Controller* stranded = MakeRunner("Stranded", kFar, 2);
    Controller* last = MakeRunner("Last", kFar + Vector3(1.0f, 0.0f, 0.0f), 3);
    Init({leader, dead, stranded, last});
    ASSERT_GT(RunPass(), 0);
    const float deadDistance = RankOf(dead)->distance;
    const float strandedDistance = RankOf(stranded)->distance;
    ASSERT_GT(deadDistance, 0.0f);

    // The dead runner moves behind everyone and the stranded one reaches an island with no path:
    // both keep what the last pass measured, and the walk goes on past them.
    dead->isGamePlaying = false;
    dead->transform()->SetPosition(kFar);
    stranded->transform()->SetPosition(kOnIsland);
    last->transform()->SetPosition(kMiddle + Vector3(2.0f, 0.0f, 0.0f));
    ASSERT_GT(RunPass(), 0);
    EXPECT_EQ(RankOf(dead)->distance, deadDistance);
    EXPECT_EQ(RankOf(stranded)->distance, strandedDistance);
    EXPECT_LT(RankOf(last)->distance, deadDistance);
    EXPECT_EQ(manager->ranks[0].playerMotor.get(), leader);
    EXPECT_EQ(manager->ranks[1].playerMotor.get(), last);
    EXPECT_EQ(manager->ranks[2].playerMotor.get(), dead) << "ranked by its last values";
    EXPECT_EQ(manager->ranks[3].playerMotor.get(), stranded);
}

TEST_F(RankPass, APassThatHangsIsCutAfterTheTimeout) {
    Controller* a = MakeRunner("A", kFar, 0);
    Controller* b = MakeRunner("B", kNear, 1);
    Init({a, b});

    manager->UpdateRanks();
    ASSERT_FALSE(manager->lastUpdateFinished);
    const float started = manager->updateStartTime;
    // The planned path vanishes: the pass waits for it forever.
    manager->agent->ResetPath();

    int frames = 0;
    while (engine::Time::time() - started <= manager->updateTimeout) {
        runtime.RunFrame();
        manager->UpdateRanks();
        ASSERT_LT(++frames, 100);
        if (engine::Time::time() - started <= manager->updateTimeout) {
            EXPECT_EQ(manager->updateStartTime, started) << "no new pass while the running one is young";
            EXPECT_FALSE(manager->lastUpdateFinished);
        }
    }
    EXPECT_GE(frames, 18) << "0.3 s at 60 frames per second";
    // The first request after the timeout dropped the hung pass and started a fresh one.
    EXPECT_GT(manager->updateStartTime, started);
    ASSERT_GT(RunPass(), 0);
    EXPECT_EQ(b->GetPlayerRank(), 1);
    EXPECT_EQ(a->GetPlayerRank(), 2);
}

}  // namespace
