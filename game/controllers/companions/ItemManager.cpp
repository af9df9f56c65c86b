/*
 * Counts tagged items the object touches and shows one counter per list entry. Contacts raise an
 * entry's value and destroy the item; the fixed step then limits the value and formats it, and
 * both the fixed and late steps bring the display up to date. Each entry owns a holder with an
 * icon and a text, built when first needed and restyled from the settings on later passes. The
 * canvas has to be looked up before the counters are refreshed, since they only read the stored
 * reference.
 */
#include "game/controllers/companions/ItemManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controllers/companions/HealthItemsShared.h"

#include <string>

namespace controllers {

namespace {

constexpr int kUiLayer = 5;

// A null parent is used for holders, which RefreshCounter moves under the canvas once there is
// one.
engine::GameObject* MakeUiChild(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLayer(kUiLayer);
    engine::RectTransform::Ensure(object);
    object->transform()->SetLocalScale(engine::Vector3::one());
    return object;
}

}  // namespace

void ItemManager::ItemList::Describe(engine::FieldVisitor& v) {
    v.Field("itemTag", itemTag);
    v.Field("itemUI", itemUI);
    v.Field("uIPosition", uIPosition);
    v.Field("uIScale", uIScale);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("outlineSize", outlineSize);
    v.Field("fontColor", fontColor);
    v.Field("outlineColor", outlineColor);
    v.Field("itemCountPrefix", itemCountPrefix);
    v.Field("itemCountSuffix", itemCountSuffix);
    v.Field("useItemLimit", useItemLimit);
    v.Field("maximumItemLimit", maximumItemLimit);
    v.Field("addZerosBeforeItemCount", addZerosBeforeItemCount);
    v.Field("uITextPosition", uITextPosition);
    v.Field("item", item);
    v.Field("text", text);
    v.Field("itemHolder", itemHolder);
}

// Each entry's running value, formatted count and remembered anchor are not among the described
// fields.
void ItemManager::Describe(engine::FieldVisitor& v) {
    v.Field("playerCamera", playerCamera);
    v.Field("itemList", itemList);
    v.Field("canvasObject", canvasObject);
}

// A camera that is already assigned wins; with no main camera the reference stays empty.
void ItemManager::Start() {
    if (playerCamera) return;
    if (engine::Camera* camera = engine::Camera::main()) playerCamera = camera->transform();
}

// Stay contacts repeat for as long as the touch lasts, so the three contact callbacks all go
// through PickUp, which filters out repeats.
void ItemManager::OnTriggerStay(engine::Collider& other) {
    if (engine::GameObject* object = other.gameObject()) PickUp(*object);
}

void ItemManager::OnCollisionStay(const engine::Collision& collision) {
    if (collision.gameObject) PickUp(*collision.gameObject);
}

void ItemManager::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (engine::GameObject* object = hit.gameObject()) PickUp(*object);
}

void ItemManager::PickUp(engine::GameObject& touched) {
    // An item reports contacts until its destruction at the end of the frame: it counts once.
    if (!enabled() || taken_.Contains(touched)) return;
    bool taken = false;
    // There is no early exit: if two entries share a tag, one item raises both values, yet it is
    // recorded and destroyed once.
    for (ItemList& entry : itemList) {
        if (!touched.CompareTag(entry.itemTag)) continue;
        entry.currentValue += 1;
        taken = true;
    }
    if (!taken) return;
    taken_.Add(touched);
    engine::Destroy(&touched);
}

void ItemManager::UpdateCount(ItemList& entry) {
    // The limit is written back, so any excess is lost: 12 with a limit of 10 becomes 10, and
    // raising the limit later does not bring the 2 back.
    if (entry.useItemLimit && entry.currentValue > entry.maximumItemLimit) entry.currentValue = entry.maximumItemLimit;
    entry.itemCount = std::to_string(entry.currentValue);
    if (entry.useItemLimit && entry.addZerosBeforeItemCount) {
        // The limit's digit count sets the width: with a limit of 100, a value of 7 becomes "007".
        // Without a limit there is no width to pad to.
        const int pad =
            static_cast<int>(std::to_string(entry.maximumItemLimit).size()) - static_cast<int>(entry.itemCount.size());
        if (pad > 0) entry.itemCount.insert(0, static_cast<std::size_t>(pad), '0');
    }
}

// The count text is formatted only here, so an item picked up shows in the counter from the next
// fixed step on.
void ItemManager::FixedUpdate() {
    FindHudCanvas(canvasObject, canvasMissingLogged_, gameObject()->name() + ": ItemManager");
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        UpdateCount(itemList[i]);
        RefreshCounter(static_cast<int>(i));
    }
}

// Repeats the display work without touching the values, so the counters follow settings between
// fixed steps.
void ItemManager::LateUpdate() {
    FindHudCanvas(canvasObject, canvasMissingLogged_, gameObject()->name() + ": ItemManager");
    for (std::size_t i = 0; i < itemList.size(); ++i) RefreshCounter(static_cast<int>(i));
}

// Creates missing parts on one call and styles existing ones on the next, so a new text stays
// blank until the following refresh. Deleted parts are rebuilt the same way, as their references
// become empty.
void ItemManager::RefreshCounter(int index) {
    ItemList& entry = itemList[static_cast<std::size_t>(index)];
    if (!entry.itemHolder) entry.itemHolder = MakeUiChild(entry.itemTag + "Holder", nullptr);
    engine::Transform& holder = *entry.itemHolder->transform();
    // Without a canvas the counter stays unparented (one log line says so).
    if (engine::GameObject* canvas = canvasObject.get()) holder.SetParent(canvas->transform(), true);
    holder.SetLocalScale(engine::Vector3::one());
    const int entries = static_cast<int>(itemList.size());

    if (engine::GameObject* icon = entry.item.get()) {
        engine::RectTransform::Ensure(icon)->SetSizeDelta(entry.uIScale);
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = entry.itemUI;
        // Placing and anchoring the holder happen only on a pass that finds an existing icon, so
        // not on the pass that creates it.
        holder.SetSiblingIndex(TruncateToInt(entry.uIPosition.z));
        AutoAnchor(index);
    } else if (!entry.itemUI.empty() && holder.childCount() < entries) {
        icon = MakeUiChild(entry.itemTag + "Image", &holder);
        icon->AddComponent<engine::Image>()->sprite = entry.itemUI;
        engine::RectTransform* rect = engine::RectTransform::Of(icon);
        rect->SetSizeDelta(entry.uIScale);
        rect->SetAnchoredPosition(engine::Vector2::zero());
        entry.item = icon;
    }

    if (engine::GameObject* number = entry.text.get()) {
        if (auto* label = number->GetComponent<engine::Text>()) {
            label->font = entry.font;
            label->fontSize = entry.fontSize;
            label->color = entry.fontColor;
            label->text = entry.itemCountPrefix + entry.itemCount + entry.itemCountSuffix;
            label->alignment = engine::TextAnchor::MiddleLeft;
            label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
            label->verticalOverflow = engine::VerticalWrapMode::Overflow;
        }
        if (auto* outline = number->GetComponent<engine::Outline>()) {
            outline->effectColor = entry.outlineColor;
            // The setting is in tenths: 15 gives an outline distance of 1.5 on both axes.
            const float distance = static_cast<float>(entry.outlineSize) / 10.0f;
            outline->effectDistance = engine::Vector2(distance, distance);
        }
        engine::RectTransform::Ensure(number)->SetAnchoredPosition(entry.uITextPosition);
    } else if (holder.childCount() < entries + 1) {
        number = MakeUiChild(entry.itemTag + "Text", &holder);
        number->AddComponent<engine::Text>();
        number->AddComponent<engine::Outline>();
        engine::RectTransform::Of(number)->SetAnchoredPosition(entry.uITextPosition);
        entry.text = number;
    }
}

// An index outside the list is ignored. Each entry passes its own remembered lower anchor, so
// moving one counter leaves the others where they are.
void ItemManager::AutoAnchor(int index) {
    if (index < 0 || index >= static_cast<int>(itemList.size())) return;
    ItemList& entry = itemList[static_cast<std::size_t>(index)];
    engine::RectTransform* rect = engine::RectTransform::Of(entry.itemHolder.get());
    const engine::RectTransform* canvas = engine::RectTransform::Of(canvasObject.get());
    if (!rect || !canvas) return;
    AnchorToCanvas(*rect, *canvas, entry.anchorMin, entry.uIPosition);
}

}  // namespace controllers
