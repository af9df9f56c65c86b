#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/store/StorePrefs.h"
#include "game/store/StoreScreenApi.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class StoreItemScript;
class StoreModelScript;
class StoreUiTile;

// The store screen, a sub-panel of the main menu: one tab per item kind with its grid of tiles,
// the buy button priced for the selected item, the preview figure and the free-gold button. It
// lays its tabs out from the store's catalogue when the menu starts it, and serves the store as
// its screen.
class StoreUi : public engine::Script, public StoreScreenApi {
    ENGINE_COMPONENT(StoreUi)

public:
    engine::Color selectedTabColor = engine::Color::white();
    engine::Color unselectedTabColor{0.7f, 0.7f, 0.7f, 1.0f};
    engine::Vector2 selectedTabSize{300.0f, 110.0f};    // canvas units
    engine::Vector2 unselectedTabSize{280.0f, 100.0f};  // canvas units
    engine::Ref<StoreModelScript> storeModel;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> buyButtonPriceText;
    engine::Ref<engine::Button> coinRewardButton;  // free gold (75) for a rewarded video
    // Layout: tab buttons are copies of the tab template under the tab bar, each tab's tiles
    // copies of the tile template under a container of its own in the item area.
    engine::Ref<engine::GameObject> tabBar, tabTemplate;
    engine::Ref<engine::GameObject> itemArea, tileTemplate;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One-time set-up from the live store (the main menu's first frame); without a store the
    // screen stays empty.
    void InitializeStore();
    void SelectTab(int index);
    void OnItemClicked(StoreItemScript& item);

    // The store's screen port.
    void HideBuyButton() override;
    void RefreshSelectedTypeItems() override;

    int selectedTab() const { return selectedTab_; }
    // The tiles of a tab in display order (empty before set-up).
    std::vector<StoreUiTile*> Tiles(int tab) const;

private:
    struct TabView {
        StoreItemType type = StoreItemType::Tshirt;
        engine::Ref<engine::GameObject> tab, container, content;
        std::vector<engine::Ref<StoreUiTile>> tiles;
    };

    void SelectItem(StoreItemScript& item);
    void UpdateBuyButton();
    void OnBuyClicked();
    void OnGoldCountChanged(int goldCount);
    void ShowCoinRewardButton();
    void OnFreeGoldClicked();
    TabView* ViewOf(StoreItemType kind);
    void ScrollToTop(TabView& view);

    std::vector<TabView> views_;
    int selectedTab_ = -1;
    bool initialized_ = false;
};

}  // namespace game
