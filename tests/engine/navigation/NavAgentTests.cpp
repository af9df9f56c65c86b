/*
 * Drives a NavAgent over a small test course and checks when it is on the mesh, when it holds a
 * path and whether that path is the right one. The agent works against whichever mesh was last
 * given to NavMesh::SetActive: Warp places it, then SetDestination plans from that place, so a
 * destination is refused while the agent is unplaced. Expected paths come from asking a mesh
 * directly with CalculatePath. The last test switches between many runners, targets and two meshes
 * to check that remembered plans never differ from fresh ones.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometryLoader.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/engine/navigation/TestCourse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// How far a height read from the agent may differ from the floor's height in the course.
constexpr float kHeightTolerance = 0.1f;
// The course with its last step 0.2 m lower.
constexpr std::string_view kLowStep = R"("center": [37.5, -0.45, 0], "size": [5, 1.1, 2])";

// One agent on the course, as the rank computation uses it: warped to each runner in turn.
class AgentOnCourse : public ::testing::Test {
protected:
    // The mesh is made active before the agent exists, since an agent is placed when it is
    // enabled. If the assertion fails, googletest skips the test body, so no test runs with a null
    // agent.
    void SetUp() override {
        mesh = navtest::BuildCourse();
        ASSERT_NE(mesh, nullptr) << "the course did not build";
        NavMesh::SetActive(mesh);
        agent = GameObject::Create("agent")->AddComponent<NavAgent>();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Runtime runtime;
    // The fixture's own share of the first mesh, which keeps it available for queries after
    // another mesh becomes active.
    std::shared_ptr<NavMesh> mesh;
    // Not owned: the tests never delete it.
    NavAgent* agent = nullptr;
};

TEST_F(AgentOnCourse, WarpThenDestinationGivesTheCoursePathAtOnce) {
    ASSERT_TRUE(agent->Warp({1.0f, 0.8f, 0.0f}));  // a runner's position, a little above the floor
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, kHeightTolerance);
    EXPECT_FALSE(agent->hasPath());

    // Planning finishes inside the call: the path is ready and nothing is pending as soon as it
    // returns.
    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);

    NavMeshPath expected;
    // The reference starts from kStart, not from the warp position, so the corners match only if
    // both points land on the same place on the mesh.
    ASSERT_TRUE(mesh->CalculatePath(navtest::kStart, navtest::kFinish, expected));
    ASSERT_EQ(agent->path().size(), expected.corners.size());
    for (std::size_t i = 0; i < expected.corners.size(); ++i) {
        EXPECT_LT((agent->path()[i] - expected.corners[i]).magnitude(), 1e-4f) << i;
    }
    // The agent has not moved yet, so the distance left is the length of the whole path.
    EXPECT_FLOAT_EQ(agent->remainingDistance(), expected.Length());
    EXPECT_LT((agent->destination() - expected.corners.back()).magnitude(), 1e-4f);

    // A second runner: the warp drops the first path, the new one starts at the new place.
    ASSERT_TRUE(agent->Warp({25.0f, 3.5f, 0.0f}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->path().empty());
    // Without a path the distance is infinite; zero would look like having arrived.
    EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);
    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));
    EXPECT_NEAR(agent->path().front().x, 25.0f, 1e-3f);
    EXPECT_LT(agent->remainingDistance(), expected.Length());

    // Resetting drops only the path. The agent keeps its place on the mesh and could plan again
    // without a new warp.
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
    // The transform takes the requested position even though the warp reports failure, so the
    // object and its place on the mesh part ways here.
    EXPECT_EQ(agent->transform()->position(), Vector3(5.0f, 10.0f, 0.0f));
    EXPECT_FALSE(agent->SetDestination(navtest::kFinish));

    // Over the middle of the gap, beyond the placement radius of both edges.
    EXPECT_FALSE(agent->Warp({11.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(AgentOnCourse, UnreachableOrOffMeshDestinationsAreRefused) {
    // The status tells two refusals apart: PathPartial when the target has a mesh point that
    // cannot be reached from here, PathInvalid when there is no mesh close enough to the target.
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
        // A good path is set first, so the checks below show that a refused destination also
        // discards the earlier path instead of leaving the agent on its old route.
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
    // The new mesh has the same geometry, yet the agent still comes off: its place belongs to the
    // mesh object, not to the coordinates. A new warp is needed after each change of mesh.
    NavMesh::SetActive(navtest::BuildCourse());  // the next level's mesh
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->Warp(navtest::kStart));

    // Disabling takes the agent off the mesh, and Warp is refused until it is enabled again.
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
    // The offset separates the two positions: the mesh point stays at floor height 0 while the
    // transform stands at 0 + 1 = 1.
    EXPECT_NEAR(agent->transform()->position().y, 1.0f, kHeightTolerance);
    EXPECT_NEAR(agent->meshPosition().y, 0.0f, kHeightTolerance);
    ASSERT_TRUE(agent->SetDestination(navtest::kFinish));

    // The original has both a place and a path when it is copied. The copy takes over the setting
    // but not the path, and finds its own place on the mesh.
    GameObject* copy = Instantiate(*agent->gameObject());
    NavAgent* copied = copy->GetComponent<NavAgent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->baseOffset, 1.0f);
    EXPECT_FALSE(copied->hasPath());
    EXPECT_TRUE(copied->isOnNavMesh());  // placed from its transform when enabled
    EXPECT_NEAR(copied->meshPosition().x, 5.0f, 1e-3f);
}

// Plans are remembered by their end points (and the destination's mesh point by its target): taking
// turns among more runners than are remembered, changing the target and replacing the mesh must
// each give exactly the plan a mesh with no history gives.
TEST_F(AgentOnCourse, RememberedPlansMatchFreshOnesBitForBit) {
    const std::vector<Vector3> runners = {{1.0f, 0.8f, 0.0f},  {3.0f, 0.5f, 0.0f},  {5.0f, 0.8f, 0.0f},
                                          {7.0f, 0.8f, 0.0f},  {14.0f, 0.8f, 0.0f}, {16.0f, 0.8f, 0.0f},
                                          {18.0f, 0.8f, 0.0f}, {22.0f, 3.5f, 0.0f}, {25.0f, 3.5f, 0.0f},
                                          {31.0f, 0.8f, 0.0f}, {53.0f, 0.8f, 0.0f}};
    // The finish comes first and last, so the agent returns to a target after planning for others
    // in between.
    const std::vector<Vector3> targets = {navtest::kFinish, {33.0f, 0.0f, 0.0f}, navtest::kIsland, navtest::kFinish};

    // The reference plan for one runner and the current target. The planned flag stays false both
    // when the target is off the mesh and when no complete path exists, the two cases in which
    // SetDestination must refuse.
    struct Fresh {
        bool planned = false;
        NavMeshPath path;
    };
    // Compares the agent's plans on the active mesh with those of newly built ones. It returns
    // nothing because the ASSERT macros leave the enclosing function with a plain return.
    auto expectFresh = [&](const std::shared_ptr<NavMesh>& active, const char* what) {
        // Rebuilds the course behind the active mesh, picking the lowered step when the active
        // mesh is not the fixture's.
        auto clean = [&]() -> std::shared_ptr<NavMesh> {
            auto data = navtest::LoadCourse(active == mesh ? std::string_view() : kLowStep);
            return data ? BuildNavMesh(*data).value_or(nullptr) : nullptr;
        };
        std::vector<Fresh> fresh(runners.size());
        for (const Vector3& target : targets) {
            // Round 0 makes the reference for each runner, and round 1 visits the same runners
            // again in the same order and must still match it. Rebuilding a mesh for every plan is
            // slow, so the references are kept between rounds.
            for (int round = 0; round < 2; ++round) {
                for (std::size_t r = 0; r < runners.size(); ++r) {
                    const Vector3& at = runners[r];
                    SCOPED_TRACE(::testing::Message() << what << " target " << target.x << " runner " << at.x);
                    ASSERT_TRUE(agent->Warp(at));
                    const bool planned = agent->SetDestination(target);

                    if (round == 0) {
                        NavMeshHit from, to;
                        ASSERT_TRUE(active->FindClosestPoint(at, {1.0f, 2.0f, 1.0f}, from));
                        Fresh& plan = fresh[r];
                        // The slots are reused for each target, so the previous target's plan has
                        // to be cleared; otherwise a target off the mesh would keep an old planned
                        // = true.
                        plan = Fresh{};
                        if (active->FindClosestPoint(target, {1.0f, 2.0f, 1.0f}, to)) {
                            // A mesh built anew has no plans to remember.
                            const std::shared_ptr<NavMesh> built = clean();
                            ASSERT_NE(built, nullptr);
                            // CalculatePath can succeed with a path that stops short of the
                            // target, so the status must be checked too; the agent refuses such a
                            // path.
                            plan.planned = built->CalculatePath(from, to, plan.path) &&
                                           plan.path.status == NavMeshPathStatus::PathComplete;
                        }
                    }
                    const Fresh& plan = fresh[r];
                    const bool expected = plan.planned;
                    ASSERT_EQ(planned, expected);
                    if (!expected) {
                        EXPECT_TRUE(agent->path().empty());
                        continue;
                    }
                    const std::vector<Vector3>& corners = plan.path.corners;
                    // The sizes must match before the loop, which indexes both lists with one
                    // counter.
                    ASSERT_EQ(agent->path().size(), corners.size());
                    for (std::size_t i = 0; i < corners.size(); ++i) {
                        const Vector3& got = agent->path()[i];
                        // The bits are compared because == on Vector3 accepts points up to 1e-5
                        // apart, which would hide a plan that is only nearly the same.
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.x), std::bit_cast<std::uint32_t>(corners[i].x));
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.y), std::bit_cast<std::uint32_t>(corners[i].y));
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.z), std::bit_cast<std::uint32_t>(corners[i].z));
                    }
                }
            }
        }
    };
    expectFresh(mesh, "course");

    // The same targets on a course whose last step is lower: the finish lands elsewhere.
    auto data = navtest::LoadCourse(kLowStep);
    ASSERT_TRUE(data);
    std::shared_ptr<NavMesh> lower = *BuildNavMesh(*data);
    NavMesh::SetActive(lower);
    NavMeshHit oldFinish, newFinish;
    ASSERT_TRUE(mesh->FindClosestPoint(navtest::kFinish, {1.0f, 2.0f, 1.0f}, oldFinish));
    ASSERT_TRUE(lower->FindClosestPoint(navtest::kFinish, {1.0f, 2.0f, 1.0f}, newFinish));
    // Guards the test itself: the lowered step's top is at -0.45 + 1.1 / 2 = 0.1, 0.2 below the
    // usual one. If both finishes had the same height, a destination point remembered from the old
    // mesh would go unnoticed.
    ASSERT_GT(std::fabs(oldFinish.position.y - newFinish.position.y), 0.1f);
    expectFresh(lower, "lower step");
}

}  // namespace
}  // namespace engine
