#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace engine::test {

// Builds a UI tree from a compact JSON description, turned into a prefab document for the scene
// loader (so the UI is built from data exactly as the game's scenes are):
//   {"name": "Canvas", "Canvas": {"scaleMode": "ScaleWithScreenSize"},
//    "children": [{"name": "Play", "active": false, "Image": {"color": [1, 0, 0, 1]}, "Button": {}}]}
// Keys other than name, active and children are component type names with their fields. Every
// object gets a RectTransform. Vectors and colours are arrays (colours may be "#RRGGBB[AA]"),
// enums are names, references to objects are paths from the built root ("Canvas/Panel/Label"),
// references to components {"ref": "Canvas/Panel/Label", "component": "Text"}.
GameObject* BuildUi(std::string_view json, Transform* parent = nullptr);

// A runtime on the default screen, with the UI types known by name.
class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    Runtime runtime;
};

inline ::testing::AssertionResult Near2(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << fmt::format("({:.5f}, {:.5f}) is not within {} of ({:.5f}, {:.5f})",
                                                        actual.x, actual.y, tolerance, expected.x, expected.y);
}

}  // namespace engine::test
