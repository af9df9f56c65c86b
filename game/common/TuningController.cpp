#include "game/common/TuningController.h"

#include "engine/core/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <variant>
#include <vector>

namespace game {

namespace {

using T = TuningController;
using FieldRef = std::variant<bool*, int*, float*, std::string*>;
using Value = std::variant<bool, int, float, std::string>;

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

std::vector<Value> Capture() {
    std::vector<Value> values;
    values.reserve(kFields.size());
    for (const auto& entry : kFields) std::visit([&](auto* field) { values.emplace_back(*field); }, entry.field);
    return values;
}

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

void TuningController::ResetToDefaults() {
    Restore(kDefaults);
}

engine::Status TuningController::Apply(const nlohmann::json& document, std::string_view sourceName) {
    const engine::JsonContext context{std::string(sourceName)};
    if (!document.is_object()) return context.MakeError("expected an object of tuning values");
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
    if (!engine::Resources::Exists("config/tuning.json")) {
        engine::Debug::Log("tuning: no config/tuning.json; the built-in values stay");
        return {};
    }
    auto document = engine::LoadJson("config/tuning.json");
    if (!document.ok()) return document.error();
    return Apply(*document, "config/tuning.json");
}

}  // namespace game
