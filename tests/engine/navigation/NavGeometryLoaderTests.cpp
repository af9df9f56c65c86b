/*
 * Feeds navigation documents to the loader, first as parsed JSON and then as files under the
 * resource data root, and checks the result or the error message. LoadNavGeometry turns a document
 * into settings, triangles and links, and BuildNavMesh makes the mesh from them. The loader
 * catches faults in the document's form, while a link that does not touch the floor shows up only
 * in the build. The source name travels with the data, so errors from both stages can name the
 * file.
 */
#include "engine/navigation/NavGeometryLoader.h"
#include "engine/resources/Resources.h"
#include "tests/engine/navigation/TestCourse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

TEST(NavGeometryLoader, ReadsBoxesMeshesLinksAndSettings) {
    const auto data = LoadNavGeometry(json::parse(R"({
      "settings": { "cellSize": 0.2, "agentRadius": 0.3, "partition": "monotone" },
      "boxes": [ { "name": "floor", "center": [5, -0.5, 0], "size": [10, 1, 2], "rotation": [0, 0, 10], "area": 2 } ],
      "meshes": [ { "vertices": [[0, 0, -1], [0, 0, 1], [4, 0, 1]], "triangles": [0, 1, 2] } ],
      "links": [ { "start": [1, 0, 0], "end": [3, 1, 0], "radius": 0.4, "bidirectional": true },
                 { "start": [2, 0, 0], "end": [4, 0, 0] } ]
    })"),
                                      "levels/one.nav.json");
    ASSERT_TRUE(data.ok()) << data.error().message;
    EXPECT_EQ(data->source, "levels/one.nav.json");
    EXPECT_EQ(data->settings.cellSize, 0.2f);
    EXPECT_EQ(data->settings.agentRadius, 0.3f);
    // A setting left out of the document keeps its default, as do the radius and direction of the
    // second link below.
    EXPECT_EQ(data->settings.cellHeight, NavMeshBuildSettings{}.cellHeight);
    EXPECT_EQ(data->settings.partition, NavPartition::Monotone);
    ASSERT_EQ(data->geometry.triangleCount(), 12 + 1);
    // There is one area per triangle, boxes before meshes: the first entry belongs to the box with
    // area 2, the last to the mesh, which names no area and so becomes walkable.
    EXPECT_EQ(data->geometry.areas().front(), 2);
    EXPECT_EQ(data->geometry.areas().back(), kNavAreaWalkable);
    // The box is turned 10 degrees about z: its top right corner is lifted.
    float highest = -1.0f;
    for (const Vector3& v : data->geometry.vertices()) highest = std::max(highest, v.y);
    // Unturned, the top would be at -0.5 + 0.5 = 0. Turned, the corner 5 along and 0.5 up rises to
    // about -0.5 + 0.87 + 0.49 = 0.86, so 0.5 is passed only if the rotation is applied in
    // degrees.
    EXPECT_GT(highest, 0.5f);
    ASSERT_EQ(data->links.size(), 2u);
    EXPECT_EQ(data->links[0].end, Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(data->links[0].radius, 0.4f);
    EXPECT_TRUE(data->links[0].bidirectional);
    EXPECT_EQ(data->links[1].radius, OffMeshLink{}.radius);
    EXPECT_FALSE(data->links[1].bidirectional);
}

TEST(NavGeometryLoader, RefusesBadDocumentsNamingFileObjectAndField) {
    // Each document has a single fault, and the whole message is compared, so a change of wording
    // in the loader must be made here too. An object is located by its path in the document,
    // followed by its name in quotes if it has one, then the field and, within a list, the element
    // counted from 0.
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {R"([])", "nav.json: expected an object, got array"},
        {R"({"box": []})", "nav.json: field 'box': unknown field"},
        {R"({"boxes": {}})", "nav.json: field 'boxes': expected an array, got object"},
        {R"({"boxes": [{"name": "floor", "center": [0, 0, 0]}]})",
         "nav.json: /boxes/0 'floor': field 'size': required field is missing"},
        {R"({"boxes": [{"center": [0, 0], "size": [1, 1, 1]}]})",
         "nav.json: /boxes/0: field 'center': expected an array of 3 numbers, got 2 elements"},
        {R"({"boxes": [{"center": [0, "a", 0], "size": [1, 1, 1]}]})",
         "nav.json: /boxes/0: field 'center': element 1: expected a number, got string"},
        {R"({"boxes": [{"center": [0, 0, 0], "size": [1, -1, 1]}]})",
         "nav.json: /boxes/0: field 'size': components must not be negative"},
        {R"({"boxes": [{"center": [0, 0, 0], "size": [1, 1, 1], "area": 64}]})",
         "nav.json: /boxes/0: field 'area': 64 is not an area id (0 blocks, 1 to 63 walk)"},
        {R"({"boxes": [{"center": [0, 0, 0], "size": [1, 1, 1], "colour": 1}]})",
         "nav.json: /boxes/0: field 'colour': unknown field"},
        {R"({"meshes": [{"name": "ramp", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]}]})",
         "nav.json: /meshes/0 'ramp': field 'triangles': element 2 is 3, outside the 3 vertices"},
        {R"({"meshes": [{"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1]}]})",
         "nav.json: /meshes/0: field 'triangles': 2 indices is not a multiple of 3 (three per triangle)"},
        {R"({"meshes": [{"vertices": [[0, 0, 0], 5], "triangles": []}]})",
         "nav.json: /meshes/0: field 'vertices': element 1: expected an array of 3 numbers, got number"},
        {R"({"links": [{"name": "gap", "start": [0, 0, 0]}]})",
         "nav.json: /links/0 'gap': field 'end': required field is missing"},
        {R"({"links": [{"start": [0, 0, 0], "end": [1, 0, 0], "radius": -1}]})",
         "nav.json: /links/0: field 'radius': -1 must be above 0"},
        {R"({"links": [{"start": [0, 0, 0], "end": [1, 0, 0], "bidirectional": 1}]})",
         "nav.json: /links/0: field 'bidirectional': expected a boolean, got number"},
        {R"({"settings": {"cellSize": "fine"}})",
         "nav.json: /settings: field 'cellSize': expected a number, got string"},
        {R"({"settings": {"agentMaxSlope": 90}})",
         "nav.json: /settings: navigation settings: agentMaxSlope = 90 (degrees, from 0 to below 90)"},
        {R"({"settings": {"partition": "grid"}})",
         "nav.json: /settings: field 'partition': unknown partition \"grid\" (watershed, monotone or layers)"},
    };
    for (const auto& c : cases) {
        const auto data = LoadNavGeometry(json::parse(c.document), "nav.json");
        // Stops at a document that was wrongly accepted, because there is then no error to read on
        // the next line.
        ASSERT_FALSE(data.ok()) << c.document;
        EXPECT_EQ(data.error().message, c.message);
    }
}

TEST(NavGeometryLoader, FilesAreReadUnderTheDataRootAndBuildErrorsNameThem) {
    // The process id keeps test processes running at the same time out of each other's files. A
    // directory left by an earlier run with the same id is removed before use.
    const auto root = std::filesystem::temp_directory_path() / ("parkour_nav_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "levels");
    Resources::SetDataRoot(root);

    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(root / "levels/course.nav.json") << navtest::kCourseJson;
    auto course = LoadNavGeometryFile("levels/course.nav.json");
    ASSERT_TRUE(course.ok()) << course.error().message;
    EXPECT_TRUE(BuildNavMesh(*course).ok());

    // The stray comma stands on the second line of the text, which is the line the message must
    // report. Only the start is compared, leaving the rest of the parser's wording free.
    std::ofstream(root / "levels/broken.nav.json") << "{\n  \"boxes\": [,]\n}";
    const auto broken = LoadNavGeometryFile("levels/broken.nav.json");
    ASSERT_FALSE(broken.ok());
    EXPECT_THAT(broken.error().message, ::testing::StartsWith("levels/broken.nav.json: line 2"));

    // A link that misses the floor is caught at build time, with the file and the link's index.
    course->links.push_back({{5.0f, 2.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 0.5f, false});
    // The same course built without error above, so the added link is the only cause. Links are
    // counted from 0, so index 3 is the fourth, after the three the course already has.
    const auto built = BuildNavMesh(*course);
    ASSERT_FALSE(built.ok());
    EXPECT_THAT(built.error().message,
                ::testing::StartsWith("levels/course.nav.json: navigation mesh build: off-mesh link 3: its start"));

    // The data root outlives this test, so it is reset before the directory it points to is
    // deleted.
    Resources::SetDataRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
