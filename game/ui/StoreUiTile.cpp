/*
 * Draws the state of one catalogue item and passes presses on to the store screen. Purchase, use
 * and price are read afresh from the store at each update, so a tile caches only whether it is
 * selected. The screen calls ItemSelected when the selection moves and UpdateUi when gold or the
 * tab changes.
 */
#include "game/ui/StoreUiTile.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/RaceServices.h"
#include "game/store/StoreItemScript.h"
#include "game/store/StoreManager.h"
#include "game/ui/StoreUi.h"
#include "game/ui/UiTexts.h"

namespace game {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

int Gold() {
    const RaceFlowApi* flow = RaceFlowApi::Instance();
    return flow ? flow->GoldCount() : 0;
}

}  // namespace

void StoreUiTile::Describe(engine::FieldVisitor& v) {
    v.Field("item", item);
    v.Field("screen", screen);
    v.Field("background", background);
    v.Field("itemTexture", itemTexture);
    v.Field("selectedItemSprite", selectedItemSprite);
    v.Field("unselectedItemSprite", unselectedItemSprite);
    v.Field("useText", useText);
    v.Field("pricePanel", pricePanel);
    v.Field("priceText", priceText);
    v.Field("lockedPanel", lockedPanel);
    v.Field("lockIcon", lockIcon);
}

void StoreUiTile::OnPointerClick(engine::PointerEventData&) {
    if (screen && item) screen->OnItemClicked(*item);
}

void StoreUiTile::SetLabel() {
    if (!useText || !item) return;
    const bool inUse = StoreManager::ItemIdInUse(item->itemType) == item->itemId;
    useText->text = UiText(inUse ? "itemInUse" : "use");
}

void StoreUiTile::ItemSelected(bool selected) {
    selected_ = selected;
    SetLabel();
    // The label is meant for owned items only; on an unbought one it stays hidden, though its text
    // is already set.
    if (useText && item) SetShown(useText->gameObject(), StoreManager::IsItemPurchased(*item));
    if (background) background->sprite = selected ? selectedItemSprite : unselectedItemSprite;
}

void StoreUiTile::UpdateUi() {
    if (!item) return;
    SetLabel();
    const bool bought = StoreManager::IsItemPurchased(*item);
    if (priceText) priceText->text = std::to_string(item->price);
    if (useText) SetShown(useText->gameObject(), bought);
    SetShown(pricePanel.get(), !bought);
    SetShown(lockedPanel.get(), !bought);
    // The lock icon is stricter than the panels: an unbought item at 300 shows it with 200 gold
    // and drops it at 300, while price and locked panel stay until the purchase.
    SetShown(lockIcon.get(), !bought && Gold() < item->price);
}

void StoreUiTile::ItemPurchased() {
    SetShown(pricePanel.get(), false);
}

void StoreUiTab::Describe(engine::FieldVisitor& v) {
    v.Field("index", index);
    v.Field("screen", screen);
}

void StoreUiTab::OnPointerDown(engine::PointerEventData&) {
    // Reacts as the pointer goes down, whereas a tile waits for the click.
    if (screen) screen->SelectTab(index);
}

}  // namespace game
