#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/obstacles/ScrollTexture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using game::ScrollTexture;

namespace {

struct Case {
    bool horizontal;
    bool vertical;
    Vector2 expected;  // offset growth after one second
};

}  // namespace

// One second of frames scrolls the object's own material by the speed along the chosen axes; the
// material shared with other objects keeps its offset.
TEST(ScrollTexture, ScrollsOwnMaterialAlongChosenAxes) {
    const Case cases[] = {
        {true, true, {0.05f, 0.05f}},
        {true, false, {0.05f, 0.0f}},
        {false, true, {0.0f, 0.05f}},
        {false, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Runtime runtime;
        auto shared = std::make_shared<Material>("Belt");
        shared->SetMainTextureOffset({0.25f, 0.5f});
        GameObject* belt = GameObject::Create("Belt");
        belt->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
        auto* scroll = belt->AddComponent<ScrollTexture>();
        scroll->scrollHorizontally = c.horizontal;
        scroll->scrollVertically = c.vertical;

        runtime.RunFor(1.0);

        const Vector2 offset = belt->GetComponent<MeshRenderer>()->material()->mainTextureOffset();
        SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << " vertical " << c.vertical);
        EXPECT_NEAR(offset.x, 0.25f + c.expected.x, 1e-5f);
        EXPECT_NEAR(offset.y, 0.5f + c.expected.y, 1e-5f);
        EXPECT_EQ(shared->mainTextureOffset(), (Vector2{0.25f, 0.5f}));
    }
}
