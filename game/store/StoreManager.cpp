/*
 * Builds the store's object tree from the catalogue, puts each tab's tiles in display order, and
 * answers what is bought and what is in use. Create fills the tiles while activation is deferred;
 * Awake then claims the single instance and sorts the tabs once. Purchases and the items in use
 * live in the stored settings, not in the tiles, so a query reads an id from the settings and then
 * looks for the tile by kind and id. PurchaseItem writes those settings, takes the gold through
 * RaceFlowApi and asks the screen, if there is one, to refresh.
 */
#include "game/store/StoreManager.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceEvents.h"
#include "game/progress/StoredValues.h"
#include "game/store/StoreScreenApi.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

// ---- Tabs ---------------------------------------------------------------------------------------

void ItemTypeData::Describe(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("itemContainer", itemContainer);
    v.Field("Items", Items);
    v.Field("DefaultItemId", DefaultItemId);
}

// The order comes from three passes, each keeping what the one before achieved. Take a free F, an
// unbought B at 50, a bought A at 100 and the default D at 200: the sort gives F, B, A, D, the
// partition F, A, D, B, and the rotation D, F, A, B.
void ItemTypeData::InitTab(int index) {
    (void)index;  // the tab button's binding to SelectTab(index) belongs to the store screen
    std::vector<StoreItemScript*> found;
    if (engine::GameObject* container = itemContainer.get()) {
        // False leaves inactive tiles out, so an item switched off in the catalogue gets no entry
        // in Items and cannot be found by id.
        found = container->GetComponentsInChildren<StoreItemScript>(false);
    }
    // Stable, so tiles of equal price keep the order in which they were collected.
    std::stable_sort(found.begin(), found.end(),
                     [](const StoreItemScript* a, const StoreItemScript* b) { return a->price < b->price; });
    // Must follow the price sort and be stable itself: that is what leaves both the owned and the
    // unowned group sorted by price.
    std::stable_partition(found.begin(), found.end(),
                          [](const StoreItemScript* item) { return StoreManager::IsItemPurchased(*item); });
    const auto flagged =
        std::find_if(found.begin(), found.end(), [](const StoreItemScript* item) { return item->defaultItem; });
    // A rotation shifts the tiles in front of the default back by one; a plain swap would throw
    // one of them out of price order.
    if (flagged != found.end()) std::rotate(found.begin(), flagged, flagged + 1);

    Items.clear();
    DefaultItemId = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The sibling order follows the list, so the hierarchy and Items agree on each tile's
        // place.
        found[i]->transform()->SetSiblingIndex(static_cast<int>(i));
        if (found[i]->defaultItem) DefaultItemId = found[i]->itemId;
        Items.emplace_back(found[i]);
    }
}

// ---- Creation -----------------------------------------------------------------------------------

StoreManager* StoreManager::Create(const StoreCatalogue& catalogue) {
    // Awake sorts the tabs: every tile must be in place and filled first.
    engine::DeferredActivation wake;
    engine::GameObject* root = engine::GameObject::Create("Store");
    auto* store = root->AddComponent<StoreManager>();
    for (const StoreTabData& tab : catalogue.typeDatas) {
        const char* kind = StoreItemTypeName(tab.type);
        engine::GameObject* container = engine::GameObject::Create(kind, root->transform());
        for (const StoreItemData& data : tab.items) {
            // Tiles are named by kind and id, such as "Tshirt 3", because an id is unique only
            // within its kind.
            engine::GameObject* tile =
                engine::GameObject::Create(fmt::format("{} {}", kind, data.itemId), container->transform());
            auto* item = tile->AddComponent<StoreItemScript>();
            item->itemId = data.itemId;
            item->itemType = tab.type;
            item->price = data.price;
            item->itemTexture = data.itemTexture;
            item->defaultItem = data.defaultItem;
            item->tshirtTexture = data.tshirtTexture;
            item->animationClipId = data.animationClipId;
            item->characterModelId = data.characterModelId;
            if (!data.active) tile->SetActive(false);
        }
        // Only the kind and the container are set here; Items and DefaultItemId stay empty until
        // InitTab collects the tiles from the container.
        ItemTypeData typeData;
        typeData.type = tab.type;
        typeData.itemContainer = container;
        store->typeDatas.push_back(std::move(typeData));
    }
    // The deferral ends as this function returns, after the last tab has been added to typeDatas,
    // so InitializeTabs sees the full list.
    return store;
}

engine::Result<StoreManager*> StoreManager::CreateFromData(std::string_view relativePath) {
    auto catalogue = StoreCatalogue::LoadFromData(relativePath);
    // The catalogue is loaded before any object is created, so a failed load leaves no half-built
    // store in the scene.
    if (!catalogue.ok()) return catalogue.error();
    return Create(*catalogue);
}

void StoreManager::Describe(engine::FieldVisitor& v) {
    v.Field("typeDatas", typeDatas);
    v.Field("selectedItem", selectedItem);
}

void StoreManager::Awake() {
    // A second store removes itself and returns before it registers or sorts anything, so the
    // first one stays both the instance and the racers' StoreApi.
    if (instance_ && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    // The real store serves the racers in place of any stand-in.
    StoreApi::SetInstance(this);
    InitializeTabs();
}

void StoreManager::OnEnable() {
    // A store that Awake turned away is not the instance and must not listen for gold changes.
    if (instance_ != this) return;
    // Added once more at every opening, as the screen does; bound to the store, so a store that is
    // gone is never called.
    RaceEvents::GoldCountChanged.Add(this, [this](int goldCount) { OnGoldCountChanged(goldCount); });
}

void StoreManager::OnDestroy() {
    RaceEvents::GoldCountChanged.RemoveAll(this);
    // A rejected duplicate is destroyed too; without this check it would clear the registration of
    // the store that lives on.
    if (instance_ != this) return;
    instance_ = nullptr;
    // Checked separately from instance_, since another StoreApi may have been registered since
    // Awake and must then stay in place.
    if (StoreApi::Instance() == this) StoreApi::SetInstance(nullptr);
}

void StoreManager::InitializeTabs() {
    if (tabsInitialized_) return;
    tabsInitialized_ = true;
    for (std::size_t i = 0; i < typeDatas.size(); ++i) typeDatas[i].InitTab(static_cast<int>(i));
}

// ---- Ownership and use --------------------------------------------------------------------------

bool StoreManager::IsItemPurchased(const StoreItemScript& item) {
    // Free and default items are owned without a stored block, so the settings are not read for
    // them. For the others the list is read and parsed anew on each call, which makes a purchase
    // count at once.
    if (item.price == 0 || item.defaultItem) return true;
    return PurchasedItems::Read(item.itemType).Contains(item.itemId);
}

// Works without a store as well, but then nothing tells the default, so an unset key gives 0 and a
// warning. With a store whose tab has default 4, an unset key gives 4. The stored id is returned
// unchecked; ItemInUse is what matches it to a tile.
int StoreManager::ItemIdInUse(StoreItemType kind) {
    const StoreManager* store = Instance();
    const ItemTypeData* tab = store ? store->Tab(kind) : nullptr;
    if (!store)
        engine::Debug::LogWarningf("no store: the {} in use is read without its default", StoreItemTypeName(kind));
    return engine::Settings::GetInt(StorePrefsKeys::InUseKey(kind), tab ? tab->DefaultItemId : 0);
}

void StoreManager::SetItemInUse(const StoreItemScript& item) {
    // The kind is part of the key, so the bare id is enough and each kind has its own item in use.
    engine::Settings::SetInt(StorePrefsKeys::InUseKey(item.itemType), item.itemId);
}

// The result points into typeDatas: it is null for a kind without a tab and must not be kept
// across a change to that vector.
const ItemTypeData* StoreManager::Tab(StoreItemType kind) const {
    const auto tab = std::find_if(typeDatas.begin(), typeDatas.end(),
                                  [kind](const ItemTypeData& data) { return data.type == kind; });
    return tab == typeDatas.end() ? nullptr : &*tab;
}

StoreItemScript* StoreManager::GetItemWithData(StoreItemType kind, int id) const {
    const ItemTypeData* tab = Tab(kind);
    if (!tab) return nullptr;
    for (const engine::Ref<StoreItemScript>& item : tab->Items) {
        // References that no longer hold a tile are skipped.
        if (item && item->itemId == id) return item.get();
    }
    return nullptr;
}

StoreItemScript* StoreManager::DefaultItem(const ItemTypeData& tab) const {
    // DefaultItemId is 0 when no tile is flagged, which normally matches nothing and leads on to
    // the front tile.
    if (StoreItemScript* flagged = GetItemWithData(tab.type, tab.DefaultItemId)) return flagged;
    // Without a flagged item the front tile is the tab's first choice.
    for (const engine::Ref<StoreItemScript>& item : tab.Items) {
        if (item) return item.get();
    }
    return nullptr;
}

// Falls back from the stored id to the tab's default. If 9 is stored, no tile has id 9 and the
// default is 1, tile 1 is returned and the stored value reported; the setting itself is left as it
// is.
StoreItemScript* StoreManager::ItemInUse(StoreItemType kind) const {
    const int id = ItemIdInUse(kind);
    if (StoreItemScript* item = GetItemWithData(kind, id)) return item;
    const ItemTypeData* tab = Tab(kind);
    StoreItemScript* fallback = tab ? DefaultItem(*tab) : nullptr;
    const std::string key = StorePrefsKeys::InUseKey(kind);
    const char* name = StoreItemTypeName(kind);
    const std::string instead =
        fallback ? fmt::format("the default item {} is used", fallback->itemId) : std::string("none is used");
    // A present key means that the stored value is at fault. Without one the id was the tab's own
    // default, so it is the catalogue that offers no such item.
    if (engine::Settings::HasKey(key)) {
        StoredValues::Warn(key, std::to_string(id),
                           fmt::format("is {}, which names no {} item of the store; {}", id, name, instead));
    } else if (reportedFallbacks_.emplace(static_cast<int>(kind), id).second) {
        engine::Debug::LogWarningf("the store has no {} item {} to start with; {}", name, id, instead);
    }
    return fallback;
}

int StoreManager::CharacterInUse() const {
    const StoreItemScript* item = ItemInUse(StoreItemType::Character);
    return item ? item->characterModelId : 0;
}

std::string StoreManager::TshirtInUse() const {
    const StoreItemScript* item = ItemInUse(StoreItemType::Tshirt);
    return item ? item->tshirtTexture : std::string();
}

int StoreManager::AnimationInUse() const {
    const StoreItemScript* item = ItemInUse(StoreItemType::Animation);
    return item ? item->animationClipId : 0;
}

// ---- Buying -------------------------------------------------------------------------------------

void StoreManager::PurchaseItem(StoreItemScript& item) {
    RaceFlowApi* flow = RaceFlowApi::Instance();
    const char* name = StoreItemTypeName(item.itemType);
    // Checked before anything is written: without the gold's holder the price could not be taken,
    // so the item must not be stored as bought.
    if (!flow) {
        engine::Debug::LogWarningf("no game manager holds the gold: {} item {} is not bought", name, item.itemId);
        return;
    }
    // The purchase is stored before the gold is taken: a kill between the two writes leaves the
    // item bought and the gold kept, never the gold gone and nothing bought.
    const std::string key = StorePrefsKeys::PurchasedKey(item.itemType);
    PurchasedItems bought = PurchasedItems::Read(item.itemType);
    // Used only when the list has to be rebuilt; wellFormed still describes the stored text as it
    // was read.
    bought.ids.push_back(item.itemId);
    // A damaged list is written out again as its valid blocks, so the new block cannot fuse with
    // a stray part into a purchase nobody made.
    const std::string text = bought.wellFormed ? engine::Settings::GetString(key, "") + fmt::format("_{}_", item.itemId)
                                               : PurchasedItems::Format(bought.ids);
    // Adding item 12 to "_3_" gives "_3__12_". Adding it to the damaged "_3_x" gives the same,
    // because the rebuild keeps 3 and drops the stray x.
    engine::Settings::SetString(key, text);
    flow->SetGoldCount(flow->GoldCount() - item.price);

    StoreScreenApi* screen = StoreScreenApi::Instance();
    if (screen) screen->HideBuyButton();
    SetItemInUse(item);
    // Comes last, so the refreshed tiles already see the purchase, the reduced gold and the new
    // item in use.
    if (screen) screen->RefreshSelectedTypeItems();
}

void StoreManager::OnGoldCountChanged(int) {
    // The new count is not handed on; the screen is only told that its tiles and buy button may be
    // out of date.
    if (StoreScreenApi* screen = StoreScreenApi::Instance()) screen->RefreshSelectedTypeItems();
}

}  // namespace game
