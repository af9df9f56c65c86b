/*
 * Records debug lines and gizmo shapes so that they can be inspected per frame. The draw calls all
 * pass through Record, which stamps a shape with the frame and game time and adds it to the
 * runtime's recorder. At the end of the frame EndFrame publishes the list and removes the shapes
 * that have run out.
 */
#include "engine/core/DebugDraw.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

// Absorbs the rounding of durations given in float against the clock kept in double.
constexpr double kExpirySlack = 1e-6;
// Runs after every other end-of-frame hook, so shapes drawn there still count for the frame.
constexpr int kRecorderHookOrder = 1 << 20;

// Looks the recorder up without creating it, so a draw call made while nothing watches is dropped
// here.
void Record(DrawnShapeKind kind, DrawSource source, const Vector3& start, const Vector3& end, float radius,
            const Color& color, float duration, bool depthTest) {
    if (!Runtime::Exists()) return;
    DebugDrawRecorder* recorder = Runtime::Current().FindModule<DebugDrawRecorder>();
    if (!recorder) return;
    DrawnShape shape;
    shape.kind = kind;
    shape.source = source;
    shape.start = start;
    shape.end = end;
    shape.radius = radius;
    shape.color = color;
    shape.depthTest = depthTest;
    shape.frame = Time::frameCount();
    shape.drawnAt = Time::timeAsDouble();
    // A negative duration counts as zero. A line drawn at 2.0 for 0.5 expires at 2.5.
    shape.expiresAt = shape.drawnAt + static_cast<double>(std::max(0.0f, duration));
    recorder->Add(shape);
}

}  // namespace

DebugDrawRecorder::DebugDrawRecorder() {
    // The hook captures this, so it must be removed before the recorder is gone.
    hook_ = Runtime::Current().AddHook(
        LoopPoint::FrameEnd, [this](float) { EndFrame(); }, kRecorderHookOrder);
}

DebugDrawRecorder::~DebugDrawRecorder() {
    // The runtime may already be gone, and its hooks with it.
    if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

DebugDrawRecorder& DebugDrawRecorder::Current() {
    return Runtime::Current().Module<DebugDrawRecorder>();
}

bool DebugDrawRecorder::Watching() {
    return Runtime::Exists() && Runtime::Current().FindModule<DebugDrawRecorder>() != nullptr;
}

void DebugDrawRecorder::Add(DrawnShape shape) {
    shapes_.push_back(shape);
}

std::vector<DrawnShape> DebugDrawRecorder::LastFrameLines() const {
    std::vector<DrawnShape> lines;
    for (const DrawnShape& shape : lastFrame_) {
        if (shape.kind == DrawnShapeKind::Line) lines.push_back(shape);
    }
    return lines;
}

void DebugDrawRecorder::Clear() {
    shapes_.clear();
    lastFrame_.clear();
}

void DebugDrawRecorder::EndFrame() {
    // Copied before the removal below, so shapes in their last frame are still published.
    lastFrame_ = shapes_;
    const Clock& clock = Runtime::Current().clock();
    // Predicts the next frame's game time. At time 1.0 with a delta of 0.02 and scale 1 this is
    // 1.02: a shape expiring at 1.0 goes, one expiring at 1.05 stays. At scale 0 it remains 1.0,
    // which still drops shapes without a duration.
    const double nextFrameTime = clock.time + clock.frameDelta * clock.timeScale;
    std::erase_if(shapes_, [&](const DrawnShape& shape) { return shape.expiresAt <= nextFrameTime + kExpirySlack; });
}

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration, bool depthTest) {
    Record(DrawnShapeKind::Line, DrawSource::Debug, start, end, 0.0f, color, duration, depthTest);
}

void Debug::DrawRay(const Vector3& start, const Vector3& dir, const Color& color, float duration, bool depthTest) {
    Record(DrawnShapeKind::Line, DrawSource::Debug, start, start + dir, 0.0f, color, duration, depthTest);
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    Record(DrawnShapeKind::Line, DrawSource::Gizmos, from, to, 0.0f, color, 0.0f, true);
}

void Gizmos::DrawRay(const Vector3& from, const Vector3& direction) {
    Record(DrawnShapeKind::Line, DrawSource::Gizmos, from, from + direction, 0.0f, color, 0.0f, true);
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
    // A sphere has no second point, so the centre fills both start and end.
    Record(DrawnShapeKind::WireSphere, DrawSource::Gizmos, center, center, radius, color, 0.0f, true);
}

void Gizmos::DrawSphere(const Vector3& center, float radius) {
    Record(DrawnShapeKind::Sphere, DrawSource::Gizmos, center, center, radius, color, 0.0f, true);
}

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
    // The size travels in the end slot as a full extent vector, not as a corner position.
    Record(DrawnShapeKind::WireCube, DrawSource::Gizmos, center, size, 0.0f, color, 0.0f, true);
}

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
    Record(DrawnShapeKind::Cube, DrawSource::Gizmos, center, size, 0.0f, color, 0.0f, true);
}

}  // namespace engine
