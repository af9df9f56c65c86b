#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavGeometryLoader.h"
#include "engine/resources/Json.h"

#include <memory>
#include <string>
#include <string_view>

// A small race course in the vertical x-y plane (runners at z = 0, floors 2 m deep in z):
//   floor A   x 0..10,  top y 0
//   (gap of 3 m, bridged both ways by link 0)
//   floor B   x 13..20, top y 0
//   block C   x 20..30, top y 3: a 3 m wall at x 20 (link 1 jumps up), a 3 m drop at x 30 (link 2)
//   floor D   x 30..35, top y 0, then a 0.3 m step up (walked over) to x 35..40, top y 0.3
//   island E  x 50..55, top y 0, no link reaches it
namespace navtest {

inline constexpr const char* kCourseJson = R"({
  "settings": { "cellSize": 0.1, "cellHeight": 0.05, "agentRadius": 0.25, "agentHeight": 1.8,
                "agentMaxClimb": 0.4, "agentMaxSlope": 45 },
  "boxes": [
    { "name": "floorA", "center": [5, -0.5, 0], "size": [10, 1, 2] },
    { "name": "floorB", "center": [16.5, -0.5, 0], "size": [7, 1, 2] },
    { "name": "blockC", "center": [25, 1.5, 0], "size": [10, 3, 2] },
    { "name": "floorD", "center": [32.5, -0.5, 0], "size": [5, 1, 2] },
    { "name": "stepD", "center": [37.5, -0.35, 0], "size": [5, 1.3, 2] },
    { "name": "islandE", "center": [52.5, -0.5, 0], "size": [5, 1, 2] }
  ],
  "links": [
    { "name": "gap", "start": [9.5, 0, 0], "end": [13.5, 0, 0], "radius": 0.5, "bidirectional": true },
    { "name": "wall", "start": [19.5, 0, 0], "end": [20.5, 3, 0], "radius": 0.5 },
    { "name": "drop", "start": [29.5, 3, 0], "end": [30.5, 0, 0], "radius": 0.5 }
  ]
})";

inline constexpr engine::Vector3 kStart{1.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kFinish{38.0f, 0.3f, 0.0f};
inline constexpr engine::Vector3 kGapStart{9.5f, 0.0f, 0.0f}, kGapEnd{13.5f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kWallStart{19.5f, 0.0f, 0.0f}, kWallEnd{20.5f, 3.0f, 0.0f};
inline constexpr engine::Vector3 kDropStart{29.5f, 3.0f, 0.0f}, kDropEnd{30.5f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kIsland{52.0f, 0.0f, 0.0f};

// With `stepD` given as the box fields in `stepBox` when it is not empty.
inline engine::Result<engine::NavLevelData> LoadCourse(std::string_view stepBox = {}) {
    std::string text = kCourseJson;
    if (!stepBox.empty()) {
        const std::string_view original = R"("center": [37.5, -0.35, 0], "size": [5, 1.3, 2])";
        text.replace(text.find(original), original.size(), stepBox);
    }
    auto json = engine::ParseJson(text, "course.json");
    if (!json) return json.error();
    return engine::LoadNavGeometry(*json, "course.json");
}

// The course's mesh; null when it fails to load or build (tests then fail on it).
inline std::shared_ptr<engine::NavMesh> BuildCourse() {
    auto data = LoadCourse();
    if (!data) return nullptr;
    auto mesh = engine::BuildNavMesh(*data);
    return mesh ? *mesh : nullptr;
}

}  // namespace navtest
