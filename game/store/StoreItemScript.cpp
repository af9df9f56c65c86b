/*
 * Lists a store tile's fields for a field visitor, each under its member's own name, the same
 * names the catalogue's item entries use in code.
 */
#include "game/store/StoreItemScript.h"

#include "engine/core/FieldVisitor.h"

namespace game {

void StoreItemScript::Describe(engine::FieldVisitor& v) {
    v.Field("itemId", itemId);
    v.Field("itemType", itemType);
    v.Field("price", price);
    v.Field("itemTexture", itemTexture);
    v.Field("defaultItem", defaultItem);
    v.Field("tshirtTexture", tshirtTexture);
    v.Field("animationClipId", animationClipId);
    v.Field("characterModelId", characterModelId);
}

}  // namespace game
