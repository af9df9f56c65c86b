#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Script.h"
#include "game/common/RaceServices.h"
#include "game/store/StoreCatalogue.h"
#include "game/store/StoreItemScript.h"
#include "game/store/StorePrefs.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One store tab: the kind it sells and its tiles in display order.
struct ItemTypeData {
    StoreItemType type = StoreItemType::Tshirt;
    engine::Ref<engine::GameObject> itemContainer;    // parent of the tab's tiles
    std::vector<engine::Ref<StoreItemScript>> Items;  // filled by InitTab
    int DefaultItemId = 0;                            // itemId of the tab's default item; 0 when none is flagged

    void Describe(engine::FieldVisitor& v);
    // Collects the tab's active tiles and puts them in display order: the default item first,
    // then the bought ones, each group by price.
    void InitTab(int index);
};

// The store's model: the catalogue as tabs of tiles, what is bought and what is in use (both in
// the stored settings), and the racers' queries for the player's runner. One per scene.
class StoreManager : public engine::Script, public StoreApi {
    ENGINE_COMPONENT(StoreManager)

public:
    static StoreManager* Instance() { return instance_; }

    std::vector<ItemTypeData> typeDatas;
    engine::Ref<StoreItemScript> selectedItem;  // the item the screen shows and prices

    // A store object with a container per tab and a tile per item; the tiles of inactive items
    // stay inactive. It wakes once every tile is in place and becomes the instance unless one lives.
    static StoreManager* Create(const StoreCatalogue& catalogue);
    // The same from the catalogue file; an unusable file is an error naming file, object and field.
    static engine::Result<StoreManager*> CreateFromData(std::string_view relativePath = "config/store.json");

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // InitTab of every tab, in list order; only the first call per store does anything, so the
    // display order is fixed for the run.
    void InitializeTabs();

    static bool IsItemPurchased(const StoreItemScript& item);
    // The stored id in use of a kind, else its tab's default item id.
    static int ItemIdInUse(StoreItemType kind);
    // Equips the item (stored at once).
    static void SetItemInUse(const StoreItemScript& item);
    StoreItemScript* GetItemWithData(StoreItemType kind, int id) const;

    // The racers' queries. A stored id that names no item gives the tab's default item, with one
    // log line; without any item of the kind: 0 or no texture.
    int CharacterInUse() const override;
    std::string TshirtInUse() const override;
    int AnimationInUse() const override;

    // Buys the item: takes its price from the gold (the caller has checked it suffices), adds it
    // to the kind's purchases and equips it.
    void PurchaseItem(StoreItemScript& item);
    void OnGoldCountChanged(int goldCount);

private:
    const ItemTypeData* Tab(StoreItemType kind) const;
    StoreItemScript* DefaultItem(const ItemTypeData& tab) const;
    StoreItemScript* ItemInUse(StoreItemType kind) const;

    static inline StoreManager* instance_ = nullptr;
    bool tabsInitialized_ = false;
    mutable std::set<std::pair<int, int>> reportedFallbacks_;  // (kind, id) already logged
};

}  // namespace game
