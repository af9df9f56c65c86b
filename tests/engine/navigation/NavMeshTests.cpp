/*
 * Checks the navigation mesh from source geometry to finished paths. The fixture loads the course
 * of TestCourse.h from JSON and queries it for complete and partial paths and for nearest points;
 * the other tests hand boxes, triangles and links straight to NavMesh::Build. A build returns a
 * result that has to be tested before its mesh or its error is read. Expected positions allow for
 * the mesh ending 0.3 m inside the floors' edges.
 */
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/TestCourse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Mesh points sit up to a couple of voxels above the geometry they were built from.
constexpr float kHeightTolerance = 0.1f;

// Only y gets the loose tolerance: 0.1 m is two of the course's 0.05 m cell heights. In x and z a
// point must match to a millimetre.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kHeightTolerance) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CourseMesh : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so the course is built again each time. A fatal
    // failure here skips the test body, which lets the tests use mesh without a null check.
    void SetUp() override { ASSERT_NE(mesh, nullptr) << "the course did not build"; }
    std::shared_ptr<NavMesh> mesh = navtest::BuildCourse();
};

TEST_F(CourseMesh, PathCrossesGapWallAndDropThroughLinkEndPoints) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath(navtest::kStart, navtest::kFinish, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The floors are straight strips, so the only corners are the ends and the links' end points.
    const Vector3 expected[] = {navtest::kStart,   navtest::kGapStart,  navtest::kGapEnd,  navtest::kWallStart,
                                navtest::kWallEnd, navtest::kDropStart, navtest::kDropEnd, navtest::kFinish};
    ASSERT_EQ(path.corners.size(), std::size(expected));
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(path.corners[i], expected[i]);
    }
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    // Each sqrt(10) below is a link that goes 1 m across and 3 m up or down; the total is about
    // 41.32 m. The 0.3 m step on floor D adds under 1 cm, which the 0.1 m tolerance absorbs.
    EXPECT_FLOAT_EQ(path.Length(), length);
    // 8.5 + 4 + 6 + sqrt(10) + 9 + sqrt(10) + 7.5 along the course.
    EXPECT_NEAR(path.Length(), 35.0f + 2.0f * std::sqrt(10.0f), 0.1f);
}

TEST_F(CourseMesh, OneWayLinksAndIslandsGivePartialPaths) {
    // From block C the drop leads on to floor D, but no link leads back to floor B, so both
    // one-way cases stop short. The two invalid cases have an end with no mesh near it: 20 m up,
    // or at z = 4 where the floors end at z = 1.
    const struct {
        const char* name;
        Vector3 from, to;
        NavMeshPathStatus status;
    } cases[] = {
        {"back across the gap (two-way link)", {15.0f, 0.0f, 0.0f}, navtest::kStart, NavMeshPathStatus::PathComplete},
        {"back up the drop (one-way link)", {32.0f, 0.0f, 0.0f}, {25.0f, 3.0f, 0.0f}, NavMeshPathStatus::PathPartial},
        {"down the wall (one-way link)", {25.0f, 3.0f, 0.0f}, {15.0f, 0.0f, 0.0f}, NavMeshPathStatus::PathPartial},
        {"to the island", navtest::kStart, navtest::kIsland, NavMeshPathStatus::PathPartial},
        {"from a point far above", {5.0f, 20.0f, 0.0f}, navtest::kFinish, NavMeshPathStatus::PathInvalid},
        {"to a point beyond the course's depth", navtest::kStart, {5.0f, 0.0f, 4.0f}, NavMeshPathStatus::PathInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        // A partial path counts as success, so a caller that must arrive has to read status too.
        // Only an invalid path returns false, and only then are there no corners.
        EXPECT_EQ(mesh->CalculatePath(c.from, c.to, path), c.status != NavMeshPathStatus::PathInvalid);
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(path.corners.empty(), c.status == NavMeshPathStatus::PathInvalid);
    }
    // A partial path ends at the reachable point nearest to the target: the far end of floor D.
    NavMeshPath toIsland;
    ASSERT_TRUE(mesh->CalculatePath(navtest::kStart, navtest::kIsland, toIsland));
    // Floor D ends at x = 40 and the agent radius of 0.25 m takes up three whole 0.1 m cells, so
    // the mesh ends near 39.7.
    EXPECT_NEAR(toIsland.corners.back().x, 40.0f - 0.3f, 0.05f);
}

TEST_F(CourseMesh, SamplingFindsTheSurfaceOnlyWithinReach) {
    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition({5.0f, 1.0f, 0.0f}, 1.5f, hit));
    ExpectNear(hit.position, {5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(hit.distance, 1.0f, kHeightTolerance);
    EXPECT_EQ(hit.area, kNavAreaWalkable);
    EXPECT_FALSE(mesh->SamplePosition({5.0f, 1.0f, 0.0f}, 0.5f, hit));
    // The successful call above filled the same hit, so a miss has to leave the flag false and not
    // the old answer.
    EXPECT_FALSE(hit.hit);
    // Over the gap: the nearest point is the eroded edge of floor A, a radius and a voxel short of it.
    ASSERT_TRUE(mesh->FindClosestPoint({11.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 1.5f}, hit));
    // The second argument reaches that far to each side: from x = 11, 1.5 gets to 9.5, past the
    // mesh edge at 9.7. From 11.5 a reach of 1 stops at 10.5 and finds nothing.
    EXPECT_NEAR(hit.position.x, 10.0f - 0.3f, 0.05f);
    EXPECT_FALSE(mesh->FindClosestPoint({11.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, hit));
}

TEST_F(CourseMesh, SameInputBuildsTheSameMeshAndPaths) {
    const auto again = navtest::BuildCourse();
    ASSERT_NE(again, nullptr);
    // Compares the built data itself, so a build that depended on addresses, hash order or
    // uninitialised bytes would show up here.
    EXPECT_EQ(mesh->tileData(), again->tileData());
    EXPECT_EQ(mesh->polygonCount(), again->polygonCount());
    EXPECT_EQ(mesh->offMeshLinkCount(), 3);
    NavMeshPath a, b;
    ASSERT_TRUE(mesh->CalculatePath(navtest::kStart, navtest::kFinish, a));
    ASSERT_TRUE(again->CalculatePath(navtest::kStart, navtest::kFinish, b));
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (std::size_t i = 0; i < a.corners.size(); ++i) {
        EXPECT_EQ(a.corners[i].x, b.corners[i].x);
        EXPECT_EQ(a.corners[i].y, b.corners[i].y);
        EXPECT_EQ(a.corners[i].z, b.corners[i].z);
    }
}

// Boxes turned about z (the course plane's normal): the top stays walkable while it is flatter
// than the max slope, whichever face ends up on top, and deep enough in z to survive erosion.
TEST(NavMeshGeometry, BoxTopsAreWalkableWhenFlatAndDeepEnough) {
    // At 60 degrees the 10 m face is too steep; the 1 m end face tilts by only 30 but spans just 1
    // x cos 30 = 0.87 m in x, under the 1 m minimum width. The -10 size checks that a mirrored box
    // keeps its faces outward. The last two rows sit at and below that minimum, in z.
    const struct {
        Vector3 size;
        float angle;
        bool walkable;
    } cases[] = {
        {{10.0f, 1.0f, 2.0f}, 0.0f, true},  {{10.0f, 1.0f, 2.0f}, 30.0f, true},  {{10.0f, 1.0f, 2.0f}, 60.0f, false},
        {{1.0f, 10.0f, 2.0f}, 90.0f, true}, {{10.0f, 1.0f, 2.0f}, 180.0f, true}, {{-10.0f, 1.0f, 2.0f}, 0.0f, true},
        {{10.0f, 1.0f, 1.0f}, 0.0f, true},  {{10.0f, 1.0f, 0.9f}, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size.x << " " << c.size.y << " " << c.size.z << ", angle "
                                        << c.angle);
        NavMeshSourceGeometry geometry;
        geometry.AddBox({0.0f, 0.0f, 0.0f}, c.size, Quaternion::Euler(0.0f, 0.0f, c.angle));
        auto mesh = NavMesh::Build(geometry, {});
        EXPECT_EQ(mesh.ok(), c.walkable) << (mesh.ok() ? "" : mesh.error().message);
    }
}

TEST(NavMeshGeometry, TrianglesWalkOnTheirClockwiseSide) {
    // A 4 x 2 m quad at y = 0: clockwise seen from above is its top face.
    const std::vector<Vector3> quad = {
        {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 1.0f}, {4.0f, 0.0f, -1.0f}};
    // Triangle 0, 1, 2 runs through (0, -1), (0, 1) and (4, 1) in x and z; the cross product of
    // its edges is (0, 8, 0), which points up. Swapping the last two indices, as for `down`, flips
    // it.
    NavMeshSourceGeometry up;
    ASSERT_TRUE(up.AddTriangles(quad, {0, 1, 2, 0, 2, 3}).ok());
    EXPECT_TRUE(NavMesh::Build(up, {}).ok());
    NavMeshSourceGeometry down;
    ASSERT_TRUE(down.AddTriangles(quad, {0, 2, 1, 0, 3, 2}).ok());
    EXPECT_FALSE(NavMesh::Build(down, {}).ok());
    // Bad indices add nothing.
    EXPECT_FALSE(up.AddTriangles(quad, {0, 1}).ok());
    EXPECT_FALSE(up.AddTriangles(quad, {0, 1, 4}).ok());
    EXPECT_EQ(up.triangleCount(), 2);
}

TEST(NavMeshBuild, RefusesBadInputWithTheCulpritNamed) {
    // A floor over x 0 to 10 with its top at y = 0. The box contributes vertices 0 to 7 and
    // triangles 0 to 11, on which the numbers in the messages below depend.
    const auto floor = [] {
        NavMeshSourceGeometry geometry;
        geometry.AddBox({5.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 2.0f});
        return geometry;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A valid link. Put first in a list it makes the bad one number 1, so the message must carry
    // the real index.
    const OffMeshLink onFloor{{1.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 0.5f, false};
    const struct {
        const char* name;
        NavMeshSourceGeometry geometry;
        std::vector<OffMeshLink> links;
        NavMeshBuildSettings settings;
        const char* message;
    } cases[] = {
        {"empty geometry", NavMeshSourceGeometry{}, {}, {}, "the geometry is empty"},
        {"only walls",
         [] {
             NavMeshSourceGeometry g;
             g.AddBox({0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 2.0f}, Quaternion::Euler(0.0f, 0.0f, 90.0f),
                      kNavAreaNotWalkable);
             return g;
         }(),
         {},
         {},
         "no walkable surface is left"},
        {"strip thinner than the agent",
         [] {
             NavMeshSourceGeometry g;
             g.AddBox({5.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 0.4f});
             return g;
         }(),
         {},
         {},
         "be at least 1 m (2 x agentRadius + 5 cells) wide"},
        {"non-finite vertex",
         [&] {
             NavMeshSourceGeometry g = floor();
             // The NaN is in the second corner of the added triangle: 8 box vertices + 1 = vertex
             // 9. The refusal is expected from Build, not from this call.
             g.AddTriangle({0.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f});
             return g;
         }(),
         {},
         {},
         "vertex 9 is not finite"},
        {"area id out of range",
         [&] {
             NavMeshSourceGeometry g = floor();
             g.AddTriangle({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 64);
             return g;
         }(),
         {},
         {},
         "triangle 12 has area id 64"},
        {"link start off the mesh",
         floor(),
         {onFloor, {{1.0f, 5.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 0.5f, false}},
         {},
         "off-mesh link 1: its start (1, 5, 0) is not on the walkable surface"},
        {"link end beyond the mesh",
         floor(),
         {{{1.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, 0.5f, true}},
         {},
         "off-mesh link 0: its end (20, 0, 0)"},
        {"link without radius",
         floor(),
         {{{1.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 0.0f, false}},
         {},
         "off-mesh link 0 has radius 0"},
        {"bad setting",
         floor(),
         {},
         [] {
             NavMeshBuildSettings s;
             s.cellSize = 0.0f;
             return s;
         }(),
         "cellSize = 0 (must be above 0)"},
        {"grid too large",
         [&] {
             NavMeshSourceGeometry g = floor();
             // A 1 m box 100 km away adds few triangles but stretches the area the grid has to
             // cover.
             g.AddBox({1e5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
             return g;
         }(),
         {},
         {},
         "use a larger cellSize"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = NavMesh::Build(c.geometry, c.links, c.settings);
        ASSERT_FALSE(mesh.ok());
        EXPECT_THAT(mesh.error().message, HasSubstr(c.message));
    }
    // The shared floor and link do build, so a refusal above that uses them comes from what its
    // row changes.
    EXPECT_TRUE(NavMesh::Build(floor(), {onFloor}).ok());
}

}  // namespace
}  // namespace engine

namespace engine {

// A sample distance below 0.9 cells means no height detail; it must build like any other.
TEST(NavMeshBuild, NoHeightDetailStillBuilds) {
    NavMeshSourceGeometry geometry;
    geometry.AddBox(Vector3(5, -0.5f, 0), Vector3(10, 1, 2));
    for (float distance : {0.0f, 0.5f}) {
        NavMeshBuildSettings settings;
        settings.detailSampleDistance = distance;
        auto mesh = NavMesh::Build(geometry, {}, settings);
        ASSERT_TRUE(mesh.ok()) << mesh.error().message;
        NavMeshPath path;
        // Both points keep clear of the eroded ends of the 10 m floor, so a failure here points to
        // the detail setting.
        EXPECT_TRUE((*mesh)->CalculatePath(Vector3(1, 0, 0), Vector3(9, 0, 0), path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    }
}

}  // namespace engine
