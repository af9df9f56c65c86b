/*
 * Keeps contact items from being taken twice, and finds the canvas and anchors displays to it. A
 * caller asks Contains before taking an item and calls Add afterwards. FindHudCanvas fills the
 * caller's reference, whose rect then goes to AnchorToCanvas along with a base that the caller
 * keeps between calls.
 */
#include "game/controllers/companions/HealthItemsShared.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace controllers {

bool TakenItems::Contains(const engine::GameObject& item) {
    // Dropping entries whose object is gone keeps the list from growing over a long session.
    std::erase_if(items_, [](const engine::Ref<engine::GameObject>& taken) { return !taken; });
    for (const auto& taken : items_) {
        if (taken.get() == &item) return true;
    }
    return false;
}

void TakenItems::Add(engine::GameObject& item) {
    items_.emplace_back(&item);
}

engine::GameObject* FindHudCanvas(engine::Ref<engine::GameObject>& canvasObject, bool& logged, std::string_view owner) {
    if (!canvasObject) canvasObject = engine::GameObject::Find("Canvas");
    if (!canvasObject && !logged) {
        logged = true;
        engine::Debug::LogWarningf("{}: no object named 'Canvas' in the scene: its display is built unparented", owner);
    }
    return canvasObject.get();
}

void AnchorToCanvas(engine::RectTransform& rect, const engine::RectTransform& canvas, engine::Vector2& base,
                    const engine::Vector3& uIPosition) {
    const engine::Vector2 size = canvas.size();
    if (size.x == 0.0f || size.y == 0.0f) return;
    const engine::Vector2 offMin = rect.offsetMin();
    const engine::Vector2 offMax = rect.offsetMax();
    if (base.x == 0.0f && base.y == 0.0f) base = rect.anchorMin();
    const engine::Vector2 upper = rect.anchorMax();
    base = engine::Vector2(base.x + offMin.x / size.x, base.y + offMin.y / size.y);
    // The shift goes into `lower`, not `base`, so repeated calls with a nonzero base and zero
    // offsets don't add it up. Base 0.1, offset 40 on a width of 800 and position 8 give base 0.15
    // and lower 0.23.
    const engine::Vector2 lower(base.x + uIPosition.x / 100.0f, base.y + uIPosition.y / 100.0f);
    const engine::Vector2 newUpper(upper.x + offMax.x / size.x, upper.y + offMax.y / size.y);
    // Zero offsets are a zero anchored position and size, whatever the pivot.
    rect.SetLayout(lower, newUpper, engine::Vector2::zero(), engine::Vector2::zero(), engine::Vector2(0.5f, 0.5f));
}

int TruncateToInt(float value) {
    // -1.5 gives -1 and 1.5 gives 1.
    return value < 0.0f ? engine::Mathf::CeilToInt(value) : engine::Mathf::FloorToInt(value);
}

}  // namespace controllers
