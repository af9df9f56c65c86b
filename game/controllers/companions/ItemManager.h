#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/controllers/companions/HealthItemsShared.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace controllers {

// Counts the items the player picks up, one count per tag: a touched object with an entry's tag is
// counted and destroyed. Each entry shows its count on the "Canvas" as an icon and a number,
// built at run time and anchored to the canvas. Positions and sizes are canvas pixels.
class ItemManager : public engine::Script {
    ENGINE_COMPONENT(ItemManager)

public:
    struct ItemList {
        // Settings.
        std::string itemTag = "Coin";                    // also the prefix of the counter's object names
        std::string itemUI;                              // icon sprite; "": no icon
        engine::Vector3 uIPosition{7.0f, 163.0f, 1.0f};  // x, y: hundredths of the canvas; z: sibling place
        engine::Vector2 uIScale{60.0f, 60.0f};           // icon size
        std::string font;
        int fontSize = 72;
        int outlineSize = 19;  // tenths of a pixel
        engine::Color fontColor = engine::Color::white();
        engine::Color outlineColor = engine::Color::black();
        std::string itemCountPrefix;
        std::string itemCountSuffix;
        bool useItemLimit = true;
        int maximumItemLimit = 99;
        bool addZerosBeforeItemCount = true;           // pad to the limit's digits (with the limit only)
        engine::Vector2 uITextPosition{82.0f, -3.0f};  // the number inside the counter

        // State.
        int currentValue = 0;
        std::string itemCount;                       // as shown, without prefix and suffix
        engine::Ref<engine::GameObject> item;        // the icon
        engine::Ref<engine::GameObject> text;        // the number
        engine::Ref<engine::GameObject> itemHolder;  // the counter under the canvas
        engine::Vector2 anchorMin;                   // base of the counter's lower anchor

        void Describe(engine::FieldVisitor& v);
    };

    ItemManager() = default;
    ItemManager(const ItemManager&) = default;

    engine::Ref<engine::Transform> playerCamera;  // the main camera's when none is given
    std::vector<ItemList> itemList{ItemList{}};
    engine::Ref<engine::GameObject> canvasObject;

    void Describe(engine::FieldVisitor& v) override;

    // Anchors entry `index`'s counter to the canvas; an index outside the list does nothing.
    void AutoAnchor(int index);

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    // The pick-up that every kind of contact runs.
    void PickUp(engine::GameObject& touched);

private:
    void UpdateCount(ItemList& entry);
    void RefreshCounter(int index);
    bool canvasMissingLogged_ = false;
    TakenItems taken_;
};

}  // namespace controllers
