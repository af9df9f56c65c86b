#pragma once

#include "engine/core/Result.h"
#include "game/store/StorePrefs.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One item of the catalogue, as its tile carries it.
struct StoreItemData {
    int itemId = 0;
    int price = 0;  // gold; 0 is free
    bool defaultItem = false;
    bool active = true;         // an inactive tile belongs to no tab
    std::string itemTexture;    // the tile's picture
    std::string tshirtTexture;  // Tshirt items: the shirt texture
    int animationClipId = 0;    // Animation items: the dance number
    int characterModelId = 0;   // Character items: the runner model number (equal to the item id)
};

struct StoreTabData {
    StoreItemType type = StoreItemType::Tshirt;
    std::vector<StoreItemData> items;  // in catalogue order
};

// The store's catalogue, a data asset (config/store.json): one tab per kind with its items.
struct StoreCatalogue {
    std::vector<StoreTabData> typeDatas;

    static engine::Result<StoreCatalogue> FromJson(const nlohmann::json& document, std::string_view sourceName);
    static engine::Result<StoreCatalogue> LoadFromData(std::string_view relativePath = "config/store.json");
};

}  // namespace game
