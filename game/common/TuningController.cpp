/*
 * Replaces tuning values by name from a JSON document and turns comma-separated ones into integer
 * lists. One table pairs each name with a pointer to its static field, and capturing, restoring
 * and lookup all work by index into it. The defaults are a capture taken during static
 * initialisation, and a reset writes them back. Loading passes the parsed file to `Apply`, which
 * edits a captured copy and writes it to the fields once the whole document has converted. List
 * texts are stored unparsed there; `ReadList` checks their entries when a caller asks for the
 * numbers.
 */
#include "game/common/TuningController.h"

#include "engine/core/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

namespace {

// One entry of a comma-separated tuning list: a decimal integer, optionally signed, with
// surrounding blanks allowed. Anything else reads as none.
std::optional<int> ParseListEntry(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // `std::from_chars` accepts a leading minus but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: a number too large for an int sets `error`, while "12x" converts 12
    // without an error and is caught only because `end` stops at the x.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The valid entries in order; each bad one is handed to `onBad`.
std::vector<int> ParseList(std::string_view text, bool (*valid)(int),
                           const std::function<void(std::string_view)>& onBad) {
    std::vector<int> values;
    std::size_t start = 0;
    // Runs once more than there are commas, so "1,,2" hands an empty part to `onBad`, as does a
    // trailing comma or an empty text.
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::optional<int> value = ParseListEntry(part);
        if (value && valid(*value)) {
            values.push_back(*value);
        } else {
            onBad(part);
        }
        // Tested after the part is handled, because the last entry has no comma behind it.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

}  // namespace

std::vector<int> TuningController::ReadList(const char* name, const std::string& text, std::string_view defaultText,
                                            bool (*valid)(int), const char* rule) {
    std::vector<int> values = ParseList(text, valid, [&](std::string_view bad) {
        engine::Debug::LogErrorf("tuning: {}: entry '{}' is not {}; it is left out", name, bad, rule);
    });
    if (!values.empty()) return values;
    engine::Debug::LogErrorf("tuning: {}: no valid entry in \"{}\"; the default list \"{}\" is used", name, text,
                             defaultText);
    // The default passes through the same `valid`, silently. It must hold at least one entry that
    // passes, or the caller gets an empty list.
    return ParseList(defaultText, valid, [](std::string_view) {});
}

namespace {

using T = TuningController;
using FieldRef = std::variant<bool*, int*, float*, std::string*>;
using Value = std::variant<bool, int, float, std::string>;

// The pointer's type fixes the type a value is captured as and the type its JSON must convert to.
struct TuningField {
    std::string_view name;
    FieldRef field;
};

// The table of tuning values, in declaration order.
const std::array<TuningField, 26> kFields = {{
    {"ClassicModeOn", &T::ClassicModeOn},
    {"levelInfoJson", &T::levelInfoJson},
    {"levelWinPoints", &T::levelWinPoints},
    {"CameraDistance", &T::CameraDistance},
    {"CameraTween", &T::CameraTween},
    {"ShadowOnStatus", &T::ShadowOnStatus},
    {"NewTheme", &T::NewTheme},
    {"BackgroundType", &T::BackgroundType},
    {"BattleRoyalePlayerCount", &T::BattleRoyalePlayerCount},
    {"IndicatorOn", &T::IndicatorOn},
    {"AIStartValue", &T::AIStartValue},
    {"AIIncreaseValue", &T::AIIncreaseValue},
    {"AIDecreaseValue", &T::AIDecreaseValue},
    {"ShowEliminatePlayer", &T::ShowEliminatePlayer},
    {"RandomMap", &T::RandomMap},
    {"MapIDList", &T::MapIDList},
    {"SeasonRewardedStatus", &T::SeasonRewardedStatus},
    {"InGameGold", &T::InGameGold},
    {"BonusModeFrequency", &T::BonusModeFrequency},
    {"ShowLapOnBR", &T::ShowLapOnBR},
    {"LapCountOnBonus", &T::LapCountOnBonus},
    {"AISessionDecreaseValue", &T::AISessionDecreaseValue},
    {"AIMaxValue", &T::AIMaxValue},
    {"ShowRecordOnFinishUi", &T::ShowRecordOnFinishUi},
    {"RecordOn", &T::RecordOn},
    {"ValueTaken", &T::ValueTaken},
}};

// Value i belongs to `kFields[i]` and holds the same type as that field; `Restore` relies on both.
std::vector<Value> Capture() {
    std::vector<Value> values;
    values.reserve(kFields.size());
    for (const auto& entry : kFields) std::visit([&](auto* field) { values.emplace_back(*field); }, entry.field);
    return values;
}

// Takes only lists built by `Capture`: `std::get` throws if a value's type differs from its
// field's.
void Restore(const std::vector<Value>& values) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        std::visit([&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(values[i]); },
                   kFields[i].field);
    }
}

// The initialisers in the header are the defaults: they are captured here, before any code runs
// (the header's inline variables are initialised before this translation unit's own variables).
const std::vector<Value> kDefaults = Capture();

}  // namespace

// Needs `kDefaults`, so call it only after static initialisation has finished.
void TuningController::ResetToDefaults() {
    Restore(kDefaults);
}

engine::Status TuningController::Apply(const nlohmann::json& document, std::string_view sourceName) {
    const engine::JsonContext context{std::string(sourceName)};
    if (!document.is_object()) return context.MakeError("expected an object of tuning values");
    // Starts from the current values, not the defaults, so a field the document doesn't name keeps
    // what an earlier `Apply` gave it.
    std::vector<Value> next = Capture();
    for (const auto& item : document.items()) {
        // Named copies rather than structured bindings: lambdas below capture them.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        if (key == "comment") continue;
        std::size_t index = 0;
        while (index < kFields.size() && kFields[index].name != key) ++index;
        if (index == kFields.size()) return context.FieldError(key, "is not a tuning value");
        std::string problem;
        std::visit(
            [&](auto& slot) {
                // The copy gives `ConvertJsonValue` the type to convert to and keeps a failed
                // conversion out of `slot`.
                auto converted = slot;
                problem = engine::ConvertJsonValue(value, converted);
                if (problem.empty()) slot = std::move(converted);
            },
            next[index]);
        if (!problem.empty()) return context.FieldError(key, problem);
    }
    Restore(next);
    return {};
}

engine::Status TuningController::LoadFromData() {
    // A missing file counts as success, but one that exists and fails to load returns its error.
    // The fields stay as they are in both cases.
    if (!engine::Resources::Exists("config/tuning.json")) {
        engine::Debug::Log("tuning: no config/tuning.json; the built-in values stay");
        return {};
    }
    auto document = engine::LoadJson("config/tuning.json");
    if (!document.ok()) return document.error();
    return Apply(*document, "config/tuning.json");
}

}  // namespace game
