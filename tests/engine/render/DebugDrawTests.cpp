/*
 * Runs scripts that draw debug lines, then reads back what DebugDrawRecorder kept of them.
 * RayViewer draws from Update and Marker from Start, so their shapes reach the recorder only when
 * the test runs a frame. The recorder comes into being with the first call of Current(), which is
 * why a test makes that call before the frame it wants to inspect. lastFrame() and
 * LastFrameLines() answer for the frame just run, while shapes() holds what is still showing.
 */
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Draws once per frame, as a ray viewer would.
class RayViewer : public Script {
    ENGINE_COMPONENT(RayViewer)
public:
    void Update() override { Debug::DrawRay({0, 1, 0}, {0, -2, 0}, Color::red()); }
};

// Draws one line for half a second and one for its frame only, on its first frame.
class Marker : public Script {
    ENGINE_COMPONENT(Marker)
public:
    void Start() override {
        Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::green(), 0.5f);
        Debug::DrawLine({0, 0, 0}, {0, 1, 0});
    }
};

}  // namespace

// FindModule looks without creating, so it has to be asked before the first Current(). The ray of
// frame one finds no recorder and is lost; only the ray of the second frame counts, hence 1 and
// not 2.
TEST(DebugDraw, NothingIsRecordedUntilSomethingWatches) {
    Runtime runtime;
    GameObject::Create("viewer")->AddComponent<RayViewer>();
    runtime.RunFrame();
    EXPECT_EQ(runtime.FindModule<DebugDrawRecorder>(), nullptr);
    DebugDrawRecorder::Current();
    runtime.RunFrame();
    EXPECT_EQ(DebugDrawRecorder::Current().LastFrameLines().size(), 1u);
}

TEST(DebugDraw, LinesOfAFrameAreRecordedWithColourAndShownOnlyForThatFrame) {
    Runtime runtime;
    DebugDrawRecorder::Current();
    auto* viewer = GameObject::Create("viewer")->AddComponent<RayViewer>();
    runtime.RunFrame();
    const auto lines = DebugDrawRecorder::Current().LastFrameLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].start, Vector3(0, 1, 0));
    EXPECT_EQ(lines[0].end, Vector3(0, -1, 0)) << "a ray ends at start + dir";
    EXPECT_EQ(lines[0].color, Color::red());
    EXPECT_EQ(lines[0].frame, 1);
    EXPECT_TRUE(DebugDrawRecorder::Current().shapes().empty()) << "a line without duration is gone after its frame";

    runtime.RunFrame();
    EXPECT_EQ(DebugDrawRecorder::Current().LastFrameLines().size(), 1u) << "one per frame, not accumulated";
    viewer->SetEnabled(false);
    runtime.RunFrame();
    EXPECT_TRUE(DebugDrawRecorder::Current().lastFrame().empty());
}

TEST(DebugDraw, LinesWithADurationExpireAfterIt) {
    Runtime runtime;
    DebugDrawRecorder::Current();
    runtime.RunFrame();
    // Added after a frame has already run, so Start falls into the loop's first pass. That pass
    // shows both lines, and from the second one only the green line is left.
    GameObject::Create("marker")->AddComponent<Marker>();
    int framesShown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        runtime.RunFrame();
        for (const DrawnShape& shape : DebugDrawRecorder::Current().lastFrame()) {
            if (shape.color == Color::green()) ++framesShown;
        }
        if (frame == 0) {
            EXPECT_EQ(DebugDrawRecorder::Current().lastFrame().size(), 2u);
        }
    }
    EXPECT_EQ(framesShown, 30) << "half a second at 60 frames per second";
    EXPECT_TRUE(DebugDrawRecorder::Current().shapes().empty());
}

TEST(DebugDraw, GizmosTakeTheCurrentGizmoColour) {
    Runtime runtime;
    DebugDrawRecorder::Current();
    Gizmos::color = Color::cyan();
    Gizmos::DrawWireSphere({1, 2, 3}, 0.5f);
    Gizmos::color = Color::yellow();
    Gizmos::DrawCube({0, 0, 0}, {1, 2, 3});
    // Gizmos::color is static and outlives the Runtime, so white goes back in before the test
    // ends. The shapes keep the colour that was set when they were drawn.
    Gizmos::color = Color::white();
    runtime.RunFrame();
    const auto& shapes = DebugDrawRecorder::Current().lastFrame();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].kind, DrawnShapeKind::WireSphere);
    EXPECT_EQ(shapes[0].source, DrawSource::Gizmos);
    EXPECT_EQ(shapes[0].color, Color::cyan());
    EXPECT_FLOAT_EQ(shapes[0].radius, 0.5f);
    EXPECT_EQ(shapes[1].kind, DrawnShapeKind::Cube);
    EXPECT_EQ(shapes[1].end, Vector3(1, 2, 3)) << "a cube's size";
    EXPECT_EQ(shapes[1].color, Color::yellow());
    EXPECT_TRUE(DebugDrawRecorder::Current().LastFrameLines().empty());
}
