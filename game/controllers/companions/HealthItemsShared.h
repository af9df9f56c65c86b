#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace controllers {

// What Health and ItemManager share: the items they have taken, the canvas their displays are built
// on, and the anchoring of a built rect to it.

// The items a component has destroyed on contact. A destroyed object goes at the end of the frame
// and reports its contacts until then; an item already taken is not taken again. Each component
// keeps its own list, so two components that both take an item each take it once.
class TakenItems {
public:
    bool Contains(const engine::GameObject& item);
    void Add(engine::GameObject& item);

private:
    std::vector<engine::Ref<engine::GameObject>> items_;  // gone once the frame ends
};

// `canvasObject`, looked up by the name "Canvas" while it is none. A scene without one gets one log
// line (`logged` remembers it) naming `owner`, and the display is built unparented.
engine::GameObject* FindHudCanvas(engine::Ref<engine::GameObject>& canvasObject, bool& logged, std::string_view owner);

// Turns the rect's offsets into anchors on the canvas: `base` (the remembered lower anchor, taken
// from the rect while it is (0, 0)) moves by the lower offset, the upper anchor by the upper
// offset, both in canvas fractions; the lower anchor is then shifted by uIPosition x and y in
// hundredths, offsets become zero and the pivot the centre. A canvas of zero width or height
// anchors nothing.
void AnchorToCanvas(engine::RectTransform& rect, const engine::RectTransform& canvas, engine::Vector2& base,
                    const engine::Vector3& uIPosition);

// Truncates toward zero (a sibling place may be written negative).
int TruncateToInt(float value);

}  // namespace controllers
