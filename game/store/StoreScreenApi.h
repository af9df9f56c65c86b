#pragma once

#include "game/common/RaceServices.h"

namespace game {

// What the store asks of its screen (buy button and tiles) after a purchase or a gold change. The
// screen registers itself while it lives; without one the store has nothing to show.
class StoreScreenApi : public SingleInstance<StoreScreenApi> {
public:
    virtual void HideBuyButton() = 0;
    // Brings the tiles of the selected item's kind and the buy button up to date.
    virtual void RefreshSelectedTypeItems() = 0;

protected:
    ~StoreScreenApi() = default;
};

}  // namespace game
