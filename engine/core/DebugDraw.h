#pragma once

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

enum class DrawnShapeKind { Line, WireSphere, Sphere, WireCube, Cube };
enum class DrawSource { Debug, Gizmos };

// One recorded line or gizmo.
struct DrawnShape {
    DrawnShapeKind kind = DrawnShapeKind::Line;
    DrawSource source = DrawSource::Debug;
    Vector3 start;  // line start, or the centre of a sphere or cube
    Vector3 end;    // line end, or the size of a cube
    float radius = 0.0f;
    Color color = Color::white();
    bool depthTest = true;
    int frame = 0;         // frame count when drawn
    double drawnAt = 0;    // game time when drawn
    double expiresAt = 0;  // drawnAt + duration
};

// What Debug::DrawLine/DrawRay and Gizmos drew, per runtime. A shape is shown in the frame it was
// drawn in and in every later frame whose game time is still below drawnAt + duration; at
// LoopPoint::FrameEnd the frame's shapes are published as `lastFrame()` and those that will not
// be shown in the next frame are dropped. A paused clock (time scale 0) keeps shapes with a
// duration until it runs again.
// Drawing costs nothing until something watches: shapes are recorded only while the runtime has a
// recorder, which Current() makes (as lines show only in a scene view that is open).
class DebugDrawRecorder : public RuntimeModule {
public:
    DebugDrawRecorder();
    ~DebugDrawRecorder() override;

    // The recorder of the live runtime, made on first use; shapes are recorded from then on.
    static DebugDrawRecorder& Current();
    // Whether anything watches (a recorder exists): callers can skip building what they would draw.
    static bool Watching();

    void Add(DrawnShape shape);

    // Shapes of the current frame so far: drawn in it, or still shown from earlier frames.
    const std::vector<DrawnShape>& shapes() const { return shapes_; }
    // Shapes shown in the last completed frame.
    const std::vector<DrawnShape>& lastFrame() const { return lastFrame_; }
    // The lines among lastFrame() (Debug and Gizmos lines alike).
    std::vector<DrawnShape> LastFrameLines() const;
    void Clear();

private:
    void EndFrame();

    std::vector<DrawnShape> shapes_;
    std::vector<DrawnShape> lastFrame_;
    Runtime::HookId hook_ = 0;
};

// Design aids drawn in the scene view; recorded like debug lines for one frame each.
// `color` applies to the shapes drawn after it is set.
class Gizmos {
public:
    static inline Color color = Color::white();

    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawRay(const Vector3& from, const Vector3& direction);
    static void DrawWireSphere(const Vector3& center, float radius);
    static void DrawSphere(const Vector3& center, float radius);
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    static void DrawCube(const Vector3& center, const Vector3& size);
};

}  // namespace engine
