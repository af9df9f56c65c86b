#pragma once

#include "engine/core/Script.h"
#include "game/store/StorePrefs.h"

#include <string>

namespace game {

// One item tile of the store: the catalogue entry and its tile at once.
class StoreItemScript : public engine::Script {
    ENGINE_COMPONENT(StoreItemScript)

public:
    int itemId = 0;  // within its kind
    StoreItemType itemType = StoreItemType::Tshirt;
    int price = 0;              // gold; 0 is free
    std::string itemTexture;    // the tile's picture
    bool defaultItem = false;   // the kind's starting item, owned from the start
    std::string tshirtTexture;  // Tshirt items: the shirt texture
    int animationClipId = 0;    // Animation items: the dance number
    int characterModelId = 0;   // Character items: the runner model number

    void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
