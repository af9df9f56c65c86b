#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/engine/navigation/TestCourse.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kHeightTolerance = 0.1f;

// One agent on the course, as the rank computation uses it: warped to each runner in turn.
class AgentOnCourse : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = navtest::BuildCourse();
        ASSERT_NE(mesh, nullptr) << "the course did not build";
        NavMesh::SetActive(mesh);
        agent = GameObject::Create("agent")->AddComponent<NavAgent>();
    }

    Runtime runtime;
    std::shared_ptr<NavMesh> mesh;
    NavAgent* agent = nullptr;
};

TEST_F(AgentOnCourse, WarpThenDestinationGivesTheCoursePathAtOnce) {
    ASSERT_TRUE(agent->Warp({1.0f, 0.8f, 0.0f}));  // a runner's position, a little above the floor
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, kHeightTolerance);
    EXPECT_FALSE(agent->hasPath());

    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);

    NavMeshPath expected;
    ASSERT_TRUE(mesh->CalculatePath(navtest::kStart, navtest::kFinish, expected));
    ASSERT_EQ(agent->path().size(), expected.corners.size());
    for (std::size_t i = 0; i < expected.corners.size(); ++i) {
        EXPECT_LT((agent->path()[i] - expected.corners[i]).magnitude(), 1e-4f) << i;
    }
    EXPECT_FLOAT_EQ(agent->remainingDistance(), expected.Length());
    EXPECT_LT((agent->destination() - expected.corners.back()).magnitude(), 1e-4f);

    // A second runner: the warp drops the first path, the new one starts at the new place.
    ASSERT_TRUE(agent->Warp({25.0f, 3.5f, 0.0f}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->path().empty());
    EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);
    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));
    EXPECT_NEAR(agent->path().front().x, 25.0f, 1e-3f);
    EXPECT_LT(agent->remainingDistance(), expected.Length());

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(AgentOnCourse, PointsInTheAirOrOffTheCourseAreOffTheMesh) {
    ASSERT_TRUE(agent->Warp(navtest::kStart));
    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));

    // A runner high in the air: the warp fails, the agent leaves the mesh and loses its path.
    EXPECT_FALSE(agent->Warp({5.0f, 10.0f, 0.0f}));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->transform()->position(), Vector3(5.0f, 10.0f, 0.0f));
    EXPECT_FALSE(agent->SetDestination(navtest::kFinish));

    // Over the middle of the gap, beyond the placement radius of both edges.
    EXPECT_FALSE(agent->Warp({11.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(AgentOnCourse, UnreachableOrOffMeshDestinationsAreRefused) {
    const struct {
        const char* name;
        Vector3 from, target;
        NavMeshPathStatus status;
    } cases[] = {
        {"the island (no link reaches it)", navtest::kStart, navtest::kIsland, NavMeshPathStatus::PathPartial},
        {"back up the one-way drop", {32.0f, 0.0f, 0.0f}, {25.0f, 3.0f, 0.0f}, NavMeshPathStatus::PathPartial},
        {"far above the course", navtest::kStart, {20.0f, 30.0f, 0.0f}, NavMeshPathStatus::PathInvalid},
        {"far behind the course's plane", navtest::kStart, {5.0f, 0.0f, -10.0f}, NavMeshPathStatus::PathInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(agent->Warp(c.from));
        ASSERT_TRUE(agent->SetDestination(navtest::kFinish));  // a path to lose
        EXPECT_FALSE(agent->SetDestination(c.target));
        EXPECT_EQ(agent->pathStatus(), c.status);
        EXPECT_FALSE(agent->hasPath());
        EXPECT_TRUE(agent->path().empty());
        EXPECT_TRUE(agent->isOnNavMesh());
    }
}

TEST_F(AgentOnCourse, ReplacingOrLosingTheMeshTakesTheAgentOff) {
    ASSERT_TRUE(agent->Warp(navtest::kStart));
    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));
    NavMesh::SetActive(navtest::BuildCourse());  // the next level's mesh
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->Warp(navtest::kStart));

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->Warp(navtest::kStart));

    agent->SetEnabled(true);  // enabling places it where it stands
    EXPECT_TRUE(agent->isOnNavMesh());
    NavMesh::SetActive(nullptr);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->Warp(navtest::kStart));
}

TEST_F(AgentOnCourse, BaseOffsetLiftsTheTransformAndCopiesStartUnplaced) {
    agent->baseOffset = 1.0f;
    ASSERT_TRUE(agent->Warp({5.0f, 0.5f, 0.0f}));
    EXPECT_NEAR(agent->transform()->position().y, 1.0f, kHeightTolerance);
    EXPECT_NEAR(agent->meshPosition().y, 0.0f, kHeightTolerance);
    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));

    GameObject* copy = Instantiate(*agent->gameObject());
    NavAgent* copied = copy->GetComponent<NavAgent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->baseOffset, 1.0f);
    EXPECT_FALSE(copied->hasPath());
    EXPECT_TRUE(copied->isOnNavMesh());  // placed from its transform when enabled
    EXPECT_NEAR(copied->meshPosition().x, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
