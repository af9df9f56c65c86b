/*
 * Builds the store catalogue from JSON and checks it on the way, so that a catalogue is returned
 * only if each tab and item passed. LoadFromData reads the document and FromJson walks its tabs,
 * handing each item to ReadItem together with the tab's type. The first problem ends the load with
 * an error that carries its place in the document, and what was built so far is dropped.
 */
#include "game/store/StoreCatalogue.h"

#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

namespace {

engine::Status ReadItem(const nlohmann::json& json, const engine::JsonContext& context, StoreItemType type,
                        StoreItemData& item) {
    engine::JsonFields fields(json, context);
    fields.Required("itemId", item.itemId)
        .Required("price", item.price)
        .Optional("defaultItem", item.defaultItem)
        .Optional("active", item.active)
        .Optional("itemTexture", item.itemTexture);
    // The tab's type decides which extra field an item must have. Fields of the other types are
    // not read, so an Animation item with a tshirtTexture passes and the texture is ignored.
    switch (type) {
        case StoreItemType::Tshirt:
            fields.Required("tshirtTexture", item.tshirtTexture);
            break;
        case StoreItemType::Animation:
            fields.Required("animationClipId", item.animationClipId);
            break;
        case StoreItemType::Character:
            fields.Required("characterModelId", item.characterModelId);
            break;
    }
    // Must come before the range checks, which make sense only once the required fields have been
    // read.
    if (!fields.ok()) return fields.error();
    // Zero is valid for ids, prices and dance numbers; only negative values are refused.
    if (item.itemId < 0) return context.FieldError("itemId", "item ids count from 0");
    if (item.price < 0) return context.FieldError("price", "expected a price of 0 or more gold");
    if (type == StoreItemType::Tshirt && item.tshirtTexture.empty()) {
        return context.FieldError("tshirtTexture", "expected a texture name");
    }
    if (type == StoreItemType::Animation && item.animationClipId < 0) {
        return context.FieldError("animationClipId", "dance numbers count from 0");
    }
    // The store screen previews a character by its model number and selects it by its id.
    if (type == StoreItemType::Character && item.characterModelId != item.itemId) {
        return context.FieldError("characterModelId", "must equal the item's itemId");
    }
    return {};
}

}  // namespace

engine::Result<StoreCatalogue> StoreCatalogue::FromJson(const nlohmann::json& document, std::string_view sourceName) {
    const engine::JsonContext context{std::string(sourceName)};
    const auto list = document.is_object() ? document.find("typeDatas") : document.end();
    // The order matters: list is dereferenced only after the document is known to be an object
    // that has the key. An empty array passes and gives a catalogue without tabs.
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        return context.MakeError("expected an object with a \"typeDatas\" array");
    }
    StoreCatalogue catalogue;
    for (std::size_t t = 0; t < list->size(); ++t) {
        // The context grows with each level, so an error in the first item of the second tab is
        // placed at typeDatas, 1, items, 0.
        const engine::JsonContext tabContext = context.Child("typeDatas").Child(t);
        const nlohmann::json& tabJson = (*list)[t];
        engine::JsonFields fields(tabJson, tabContext);
        std::string typeName;
        fields.Required("type", typeName);
        if (!fields.ok()) return fields.error();
        StoreTabData tab;
        // The type is settled before the items are read, because ReadItem needs it to choose the
        // required fields.
        if (!ParseStoreItemType(typeName, tab.type)) {
            return tabContext.FieldError("type", "expected Tshirt, Animation or Character, got \"" + typeName + "\"");
        }
        const bool repeated = std::any_of(catalogue.typeDatas.begin(), catalogue.typeDatas.end(),
                                          [&](const StoreTabData& other) { return other.type == tab.type; });
        if (repeated) return tabContext.FieldError("type", "a second tab of " + typeName + " would never be shown");
        const nlohmann::json* items = fields.Find("items");
        // A missing key, a value that is not an array and an empty array all get the same error,
        // so a tab in the catalogue has at least one item.
        if (!items || !items->is_array() || items->empty()) {
            return tabContext.FieldError("items", "expected a non-empty array of items");
        }
        for (std::size_t i = 0; i < items->size(); ++i) {
            const engine::JsonContext itemContext = tabContext.Child("items").Child(i);
            StoreItemData item;
            if (engine::Status read = ReadItem((*items)[i], itemContext, tab.type, item); !read.ok()) {
                return read.error();
            }
            // Ids must be unique within a tab only: a Tshirt and an Animation may both have id 3,
            // but two Tshirts may not.
            const bool taken = std::any_of(tab.items.begin(), tab.items.end(),
                                           [&](const StoreItemData& other) { return other.itemId == item.itemId; });
            if (taken) return itemContext.FieldError("itemId", "another item of this tab has the same id");
            // The move empties the item, so the duplicate check has to come first.
            tab.items.push_back(std::move(item));
        }
        catalogue.typeDatas.push_back(std::move(tab));
    }
    return catalogue;
}

engine::Result<StoreCatalogue> StoreCatalogue::LoadFromData(std::string_view relativePath) {
    auto document = engine::LoadJson(std::string(relativePath));
    if (!document.ok()) return document.error();
    // The path doubles as the source name, so content errors name the file they came from.
    return FromJson(*document, relativePath);
}

}  // namespace game
