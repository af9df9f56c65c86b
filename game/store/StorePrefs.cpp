/*
 * Builds the store's settings keys and reads the purchase lists kept under them. Parse cuts a list
 * at its underscores, keeps the parts that ParseId accepts and sets the others aside, then formats
 * the ids again to see whether the text was exact. Read does this for a kind's stored text and
 * warns about a bad one, yet still returns the ids it could recover.
 */
#include "game/store/StorePrefs.h"

#include "engine/storage/Settings.h"
#include "game/progress/StoredValues.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>

namespace game {

namespace {

// A decimal id as the store writes it: digits only, no sign, no leading zero, within int.
bool ParseId(std::string_view part, int& out) {
    // Each id has one accepted spelling: "0" and "7" pass, "07" does not.
    if (part.empty() || (part.size() > 1 && part.front() == '0')) return false;
    if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, out);
    // A number too large for int consists of digits only but makes from_chars report an error, so
    // it is refused here.
    return error == std::errc() && stop == end;
}

}  // namespace

const char* StoreItemTypeName(StoreItemType type) {
    const int index = static_cast<int>(type);
    // The range check keeps a value cast from an unknown number from indexing past the names.
    return index >= 0 && index < kStoreItemTypeCount ? engine::EnumNames<StoreItemType>::names[index] : "?";
}

bool ParseStoreItemType(std::string_view name, StoreItemType& out) {
    for (int i = 0; i < kStoreItemTypeCount; ++i) {
        if (name == engine::EnumNames<StoreItemType>::names[i]) {
            out = static_cast<StoreItemType>(i);
            return true;
        }
    }
    return false;
}

std::string StorePrefsKeys::PurchasedKey(StoreItemType type) {
    return fmt::format("PurchasedStoreItems_{}", StoreItemTypeName(type));
}

std::string StorePrefsKeys::InUseKey(StoreItemType type) {
    return fmt::format("StoreItemInUse_{}", StoreItemTypeName(type));
}

// "_3__12_" splits into empty, 3, empty, 12, empty and gives both ids. "_3_12_" gives the same
// ids, since each has an underscore on both sides, but it is not well formed because Format would
// write two underscores between them.
PurchasedItems PurchasedItems::Parse(std::string_view text) {
    PurchasedItems items;
    // The parts between underscores; the first and the last part have an underscore on one side
    // only, so they never name an item (a stored "_1" does not buy item 1).
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t cut = text.find('_', start);
        parts.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        // Empty parts are normal: they lie at both ends and between neighbouring blocks, so they
        // are not reported as skipped.
        if (part.empty()) continue;
        int id = 0;
        if (i > 0 && i + 1 < parts.size() && ParseId(part, id)) {
            items.ids.push_back(id);
        } else {
            items.skipped.emplace_back(part);
        }
    }
    // An empty text has no ids and formats to an empty text, so a kind without purchases is well
    // formed.
    items.wellFormed = Format(items.ids) == text;
    return items;
}

PurchasedItems PurchasedItems::Read(StoreItemType type) {
    const std::string key = StorePrefsKeys::PurchasedKey(type);
    const std::string text = engine::Settings::GetString(key, "");
    PurchasedItems items = Parse(text);
    if (!items.wellFormed) {
        StoredValues::Warn(key, text,
                           fmt::format("is not a list of _id_ blocks: \"{}\"; the parts \"{}\" are skipped, "
                                       "the items {} count as bought",
                                       text, fmt::join(items.skipped, "\", \""), items.ids));
    }
    return items;
}

std::string PurchasedItems::Format(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += fmt::format("_{}_", id);
    return text;
}

bool PurchasedItems::Contains(int id) const {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace game
