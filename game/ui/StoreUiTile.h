#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreItemScript;
class StoreUi;

// One item tile of the store screen, showing one catalogue item: whether it is bought, in use,
// affordable and selected. A press selects it on the screen.
class StoreUiTile : public engine::Script, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(StoreUiTile)

public:
    engine::Ref<StoreItemScript> item;  // set when the screen lays out its tabs
    engine::Ref<StoreUi> screen;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> itemTexture;
    std::string selectedItemSprite = "store_tile_selected";
    std::string unselectedItemSprite = "store_tile";
    engine::Ref<engine::Text> useText;  // "use" or "itemInUse"
    engine::Ref<engine::GameObject> pricePanel;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> lockedPanel;
    engine::Ref<engine::GameObject> lockIcon;  // shown while the item is not affordable

    void Describe(engine::FieldVisitor& v) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    void ItemSelected(bool selected);
    void UpdateUi();
    // For scene bindings.
    void ItemPurchased();

    bool selected() const { return selected_; }

private:
    void SetLabel();
    bool selected_ = false;
};

// A store tab's button: a press switches the screen to its tab.
class StoreUiTab : public engine::Script, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(StoreUiTab)

public:
    int index = 0;
    engine::Ref<StoreUi> screen;

    void Describe(engine::FieldVisitor& v) override;
    void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace game
