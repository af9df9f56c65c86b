/*
 * Builds the store's tabs and tiles from the catalogue once, then turns presses into changes of
 * the preview, the tiles and the buy button. A tab press goes to SelectTab, which replays a click
 * on the item in use; a tile press goes straight to OnItemClicked, and both end in SelectItem. The
 * selected item is held by StoreManager, not here, and the buy button and the refresh after a gold
 * change read it from there. InitializeStore has to run first, because the other paths work on the
 * views it fills.
 */
#include "game/ui/StoreUi.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacements.h"
#include "game/store/StoreItemScript.h"
#include "game/store/StoreManager.h"
#include "game/ui/StorePreview.h"
#include "game/ui/StoreUiTile.h"

#include <fmt/format.h>

namespace game {

namespace {

// Without a race flow the player counts as having no gold, so only items priced 0 or less are
// affordable.
int Gold() {
    const RaceFlowApi* flow = RaceFlowApi::Instance();
    return flow ? flow->GoldCount() : 0;
}

}  // namespace

void StoreUi::Describe(engine::FieldVisitor& v) {
    v.Field("selectedTabColor", selectedTabColor);
    v.Field("unselectedTabColor", unselectedTabColor);
    v.Field("selectedTabSize", selectedTabSize);
    v.Field("unselectedTabSize", unselectedTabSize);
    v.Field("storeModel", storeModel);
    v.Field("buyButton", buyButton);
    v.Field("buyButtonPriceText", buyButtonPriceText);
    v.Field("coinRewardButton", coinRewardButton);
    v.Field("tabBar", tabBar);
    v.Field("tabTemplate", tabTemplate);
    v.Field("itemArea", itemArea);
    v.Field("tileTemplate", tileTemplate);
}

void StoreUi::Awake() {
    if (StoreScreenApi::Instance() == nullptr) StoreScreenApi::SetInstance(this);
}

void StoreUi::OnDestroy() {
    // Clears the port only if this screen holds it; a second screen that never registered must not
    // unhook the first.
    if (StoreScreenApi::Instance() == this) StoreScreenApi::SetInstance(nullptr);
}

void StoreUi::OnEnable() {
    if (storeModel) {
        if (coinRewardButton) coinRewardButton->gameObject()->SetActive(AdPlacements::IsFreeGoldAvailable());
        storeModel->gameObject()->SetActive(true);
    }
    // Each opening adds the gold handler once more, and closing keeps it: the tiles follow every
    // gold change from the first opening on. Bound to this screen, so a screen that is gone is
    // never called.
    RaceEvents::GoldCountChanged.Add(this, [this](int gold) { OnGoldCountChanged(gold); });
    // Covers an ad that becomes ready while the screen is open. One that becomes ready while it is
    // closed is picked up by the availability check at the next opening, so this handler can go in
    // OnDisable.
    AdManager::OnRewardedReady.Add(this, [this] { ShowCoinRewardButton(); });
}

void StoreUi::OnDisable() {
    if (storeModel) storeModel->gameObject()->SetActive(false);
    AdManager::OnRewardedReady.RemoveAll(this);
}

void StoreUi::InitializeStore() {
    if (initialized_) return;
    StoreManager* store = StoreManager::Instance();
    if (!store) {
        engine::Debug::LogWarning("no store in the scene: the store screen stays empty");
        return;
    }
    // Set only once a store is found, so a call that came too early can be repeated; after that,
    // further calls would duplicate the tabs, tiles and button listeners.
    initialized_ = true;
    store->InitializeTabs();
    for (std::size_t i = 0; i < store->typeDatas.size(); ++i) {
        const ItemTypeData& data = store->typeDatas[i];
        const char* kind = StoreItemTypeName(data.type);
        TabView view;
        view.type = data.type;
        if (tabTemplate && tabBar) {
            engine::GameObject* tab = engine::Instantiate(*tabTemplate, tabBar->transform());
            tab->SetName(kind);
            tab->SetActive(true);
            auto* press = tab->GetComponent<StoreUiTab>();
            if (!press) press = tab->AddComponent<StoreUiTab>();
            // The tab's number is its position in typeDatas, which is also its position in views_,
            // because each pass of the loop adds exactly one view, even when the templates are
            // missing. SelectTab depends on that match.
            press->index = static_cast<int>(i);
            press->screen = this;
            if (engine::Image* image = tab->GetComponent<engine::Image>())
                image->sprite = fmt::format("store_tab_{}", kind);
            view.tab = tab;
        }
        // Two nested objects per tab: the outer one is switched on and off with the tab, the inner
        // one holds the tiles and is what ScrollToTop moves. Without an item area the tabs hang
        // under the screen itself.
        engine::GameObject* container =
            engine::GameObject::Create(kind, itemArea ? itemArea->transform() : transform());
        engine::RectTransform::Ensure(container);
        engine::GameObject* content = engine::GameObject::Create("Content", container->transform());
        engine::RectTransform::Ensure(content);
        view.container = container;
        view.content = content;
        for (const engine::Ref<StoreItemScript>& item : data.Items) {
            // An empty catalogue entry gets no tile, so a tile's position in the view can be lower
            // than its item's position in the catalogue.
            if (!item || !tileTemplate) continue;
            engine::GameObject* object = engine::Instantiate(*tileTemplate, content->transform());
            object->SetName(fmt::format("{} {}", kind, item->itemId));
            object->SetActive(true);
            auto* tile = object->GetComponent<StoreUiTile>();
            if (!tile) tile = object->AddComponent<StoreUiTile>();
            tile->item = item;
            tile->screen = this;
            if (tile->itemTexture) tile->itemTexture->sprite = item->itemTexture;
            view.tiles.emplace_back(tile);
        }
        views_.push_back(std::move(view));
    }
    // Comes after the loop because it needs the finished views. With an empty catalogue, index 0
    // is out of range and selectedTab_ stays -1.
    SelectTab(0);
    if (buyButton) buyButton->onClick.AddListener(this, [this] { OnBuyClicked(); });
    if (coinRewardButton) coinRewardButton->onClick.AddListener(this, [this] { OnFreeGoldClicked(); });
}

std::vector<StoreUiTile*> StoreUi::Tiles(int tab) const {
    std::vector<StoreUiTile*> out;
    if (tab < 0 || tab >= static_cast<int>(views_.size())) return out;
    // Tiles whose reference has gone empty are left out, so the result can be shorter than the
    // view's own list.
    for (const engine::Ref<StoreUiTile>& tile : views_[static_cast<std::size_t>(tab)].tiles) {
        if (tile) out.push_back(tile.get());
    }
    return out;
}

// The pointer leads into views_ and would dangle if the vector grew; that happens only in
// InitializeStore, so use it at once and don't store it.
StoreUi::TabView* StoreUi::ViewOf(StoreItemType kind) {
    for (TabView& view : views_) {
        if (view.type == kind) return &view;
    }
    return nullptr;
}

void StoreUi::SelectTab(int index) {
    StoreManager* store = StoreManager::Instance();
    // A bad index or a missing store leaves the current tab and selection untouched.
    if (!store || index < 0 || index >= static_cast<int>(views_.size())) return;
    selectedTab_ = index;
    if (StoreModelScript* model = storeModel.get()) {
        // The figure in the character and shirt in use, idle. The character's item id serves as its
        // model number here (the catalogue keeps the two equal).
        model->SetActiveCharacter(StoreManager::ItemIdInUse(StoreItemType::Character));
        model->SetCharacterTexture(store->TshirtInUse());
        model->StopAnimation();
    }
    for (std::size_t t = 0; t < views_.size(); ++t) {
        TabView& view = views_[t];
        const bool chosen = static_cast<int>(t) == index;
        if (chosen) {
            const int inUse = StoreManager::ItemIdInUse(view.type);
            // A copy: clicking may not change the list, but the walk must not depend on it.
            const std::vector<engine::Ref<StoreUiTile>> tiles = view.tiles;
            for (const engine::Ref<StoreUiTile>& tile : tiles) {
                if (!tile || !tile->item) continue;
                // The item in use is opened as if pressed, which selects it, hides the buy button
                // if it is bought and updates the preview. On the animation tab this starts the
                // dance again after the StopAnimation above, so the preview reset has to come
                // first.
                if (tile->item->itemId == inUse) OnItemClicked(*tile->item);
                tile->UpdateUi();
            }
        }
        if (engine::GameObject* tab = view.tab.get()) {
            if (engine::Image* image = tab->GetComponent<engine::Image>())
                image->color = chosen ? selectedTabColor : unselectedTabColor;
            if (engine::RectTransform* rect = engine::RectTransform::Of(tab))
                rect->SetSizeDelta(chosen ? selectedTabSize : unselectedTabSize);
        }
        if (view.container) view.container->SetActive(chosen);
        // Done for hidden tabs too, so a list does not reopen where it was last scrolled to.
        ScrollToTop(view);
    }
}

void StoreUi::ScrollToTop(TabView& view) {
    engine::RectTransform* list = view.content ? engine::RectTransform::Of(view.content.get()) : nullptr;
    if (!list) return;
    // Back to the top, keeping the list's height.
    const float y = list->offsetMax().y;
    list->SetOffsetMax({0.0f, 0.0f});
    const engine::Vector2 low = list->offsetMin();
    // Lowering the bottom edge by the old top offset keeps the height: with top 40 and bottom -560
    // the list is 600 high, and afterwards the edges are 0 and -600.
    list->SetOffsetMin({low.x, low.y - y});
}

void StoreUi::OnItemClicked(StoreItemScript& item) {
    const bool bought = StoreManager::IsItemPurchased(item);
    // A bought item goes into use on the press itself, with no further confirmation. This must
    // precede SelectItem, whose tiles read the id in use to choose between the two labels.
    if (bought) StoreManager::SetItemInUse(item);
    if (buyButton) buyButton->gameObject()->SetActive(!bought);
    SelectItem(item);
}

void StoreUi::SelectItem(StoreItemScript& item) {
    if (StoreModelScript* model = storeModel.get()) {
        switch (item.itemType) {
            case StoreItemType::Character:
                // Takes the item's model number, which selects among the preview figures by their
                // id.
                model->SetActiveCharacter(item.characterModelId);
                break;
            case StoreItemType::Animation:
                model->PlayAnimation(item.animationClipId);
                break;
            case StoreItemType::Tshirt:
                model->SetCharacterTexture(item.tshirtTexture);
                break;
            default:
                throw std::out_of_range(fmt::format("store item kind {}", static_cast<int>(item.itemType)));
        }
    }
    if (TabView* view = ViewOf(item.itemType)) {
        for (const engine::Ref<StoreUiTile>& tile : view->tiles) {
            // Runs over all tiles of the kind, so the earlier selection loses its highlight in the
            // same pass.
            if (tile && tile->item) tile->ItemSelected(tile->item->itemId == item.itemId);
        }
    }
    // Has to be stored before UpdateBuyButton, which takes the price from the store's selected
    // item.
    if (StoreManager* store = StoreManager::Instance()) store->selectedItem = &item;
    UpdateBuyButton();
}

void StoreUi::UpdateBuyButton() {
    const StoreManager* store = StoreManager::Instance();
    const StoreItemScript* item = store ? store->selectedItem.get() : nullptr;
    if (!item) return;
    if (buyButtonPriceText) buyButtonPriceText->text = std::to_string(item->price);
    // Having exactly the price is enough: at a price of 500, 500 gold enables the button and 499
    // does not. Whether the button is visible is decided elsewhere, by OnItemClicked and
    // HideBuyButton.
    if (buyButton) buyButton->interactable = Gold() >= item->price;
}

void StoreUi::OnBuyClicked() {
    StoreManager* store = StoreManager::Instance();
    StoreItemScript* item = store ? store->selectedItem.get() : nullptr;
    // The button is not pressable below the price; a press that gets here anyway buys nothing.
    if (item && Gold() >= item->price) store->PurchaseItem(*item);
}

void StoreUi::HideBuyButton() {
    if (buyButton) buyButton->gameObject()->SetActive(false);
}

void StoreUi::RefreshSelectedTypeItems() {
    const StoreManager* store = StoreManager::Instance();
    const StoreItemScript* item = store ? store->selectedItem.get() : nullptr;
    if (!item) return;
    // Goes by the kind of the selected item, not by the open tab. Before anything has been
    // selected there is nothing to refresh.
    if (TabView* view = ViewOf(item->itemType)) {
        for (const engine::Ref<StoreUiTile>& tile : view->tiles) {
            if (tile) tile->UpdateUi();
        }
    }
    UpdateBuyButton();
}

void StoreUi::OnGoldCountChanged(int) {
    // The amount passed in is ignored; the tiles and the buy button each ask the race flow for the
    // gold count again.
    RefreshSelectedTypeItems();
}

void StoreUi::ShowCoinRewardButton() {
    if (coinRewardButton) coinRewardButton->gameObject()->SetActive(true);
}

void StoreUi::OnFreeGoldClicked() {
    AdPlacements::StoreFreeGold();
}

}  // namespace game
