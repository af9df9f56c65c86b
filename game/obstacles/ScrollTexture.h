#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"

namespace game {

// Scrolls the main texture of its object's own material copy a little every frame.
class ScrollTexture : public engine::Script {
    ENGINE_COMPONENT(ScrollTexture)

public:
    float scrollSpeed = 0.05f;  // texture units per second
    bool scrollHorizontally = true;
    bool scrollVertically = true;
    engine::Vector2 offset;  // the offset read this frame

    void Describe(engine::FieldVisitor& v) override {
        v.Field("scrollSpeed", scrollSpeed);
        v.Field("scrollHorizontally", scrollHorizontally);
        v.Field("scrollVertically", scrollVertically);
    }

    void Start() override;
    void Update() override;
};

}  // namespace game
