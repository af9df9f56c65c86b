/*
 * Turns a JSON document of input settings into a list of AxisConfig entries, or into an error that
 * says which entry and field is wrong. ParseAxes takes the "axes" array and passes each element to
 * ReadAxis, which checks the field names, then the type, then the values whose meaning depends on
 * that type. The first bad entry ends the parse, so a caller gets the whole list or none of it.
 * DefaultAxes sends the built-in text through the same path once and keeps the result, so both
 * kinds of settings obey the same rules.
 */
#include "engine/input/InputAxes.h"

#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <fmt/format.h>

#include <array>

namespace engine {

namespace {

// The names ReadAxis accepts. A new setting must be added here as well as read there, or every
// document that uses it is refused. "comment" is accepted but not read, which leaves room for
// notes in a format that has no comments.
constexpr std::array<std::string_view, 13> kFields = {
    "name",        "type",     "negative", "positive", "altNegative", "altPositive", "gravity",
    "sensitivity", "deadZone", "snap",     "invert",   "axis",        "comment",
};

// Leaves `out` as it was when the field is absent or an earlier field has failed, so an unset key
// keeps the None it has in AxisConfig.
void ReadKey(JsonFields& fields, std::string_view field, KeyCode& out) {
    std::string name;
    fields.Optional(field, name);
    if (!fields.ok() || !fields.Has(field)) return;
    const auto key = KeyCodeFromName(name);
    // Tests the optional, not the key: "none" and "" give KeyCode::None, which is a valid way to
    // unbind a key, and only an unrecognised name fails.
    if (!key) {
        fields.Fail(field, fmt::format("unknown key name '{}'", name));
        return;
    }
    out = *key;
}

Status ReadAxis(const nlohmann::json& object, const JsonContext& context, AxisConfig& axis) {
    JsonFields fields(object, context);
    if (!fields.ok()) return fields.status();
    // Runs before any value is read, so an entry that misspells "name" as "nmae" is told about the
    // unknown field and not about a missing name.
    for (const auto& item : object.items()) {
        bool known = false;
        for (const std::string_view candidate : kFields) known = known || candidate == item.key();
        if (!known) return context.FieldError(item.key(), "unknown field");
    }
    // An entry without a "type" is a key axis, the same default as in AxisConfig.
    std::string type = "keys";
    fields.Required("name", axis.name).Optional("type", type);
    if (fields.ok() && axis.name.empty()) fields.Fail("name", "must not be empty");
    // The type must be settled before the checks below, because the sensitivity rule and the use
    // of "axis" both depend on it.
    if (fields.ok()) {
        if (type == "keys") {
            axis.type = AxisType::Keys;
        } else if (type == "mouse") {
            axis.type = AxisType::Mouse;
        } else if (type == "joystick") {
            axis.type = AxisType::Joystick;
        } else {
            fields.Fail("type", fmt::format("unknown axis type '{}' (keys, mouse or joystick)", type));
        }
    }
    ReadKey(fields, "negative", axis.negative);
    ReadKey(fields, "positive", axis.positive);
    ReadKey(fields, "altNegative", axis.altNegative);
    ReadKey(fields, "altPositive", axis.altPositive);
    fields.Optional("gravity", axis.gravity)
        .Optional("sensitivity", axis.sensitivity)
        .Optional("deadZone", axis.deadZone)
        .Optional("snap", axis.snap)
        .Optional("invert", axis.invert);
    if (fields.ok() && axis.gravity < 0.0f) fields.Fail("gravity", "must not be negative");
    // For keys the sensitivity is a speed toward the target, and a negative speed would lead away
    // from it. For mouse and stick axes it is a scale, where a negative number just flips the
    // direction, so those may have one.
    if (fields.ok() && axis.type == AxisType::Keys && axis.sensitivity < 0.0f) {
        fields.Fail("sensitivity", "must not be negative");
    }
    if (fields.ok() && axis.deadZone < 0.0f) fields.Fail("deadZone", "must not be negative");

    std::string source;
    fields.Optional("axis", source);
    // A missing "axis" and an empty one are treated alike here, since both leave `source` empty. A
    // key axis is stricter: it fails if the field is present at all, whatever its text.
    if (fields.ok() && axis.type == AxisType::Mouse) {
        if (source == "X") {
            axis.mouseAxis = MouseAxis::X;
        } else if (source == "Y") {
            axis.mouseAxis = MouseAxis::Y;
        } else if (source == "ScrollWheel") {
            axis.mouseAxis = MouseAxis::ScrollWheel;
        } else if (source.empty()) {
            fields.Fail("axis", "a mouse axis needs the motion it reads: X, Y or ScrollWheel");
        } else {
            fields.Fail("axis", fmt::format("unknown mouse axis '{}' (X, Y or ScrollWheel)", source));
        }
    } else if (fields.ok() && axis.type == AxisType::Joystick) {
        if (source.empty()) fields.Fail("axis", "a joystick axis needs the name of its stick axis");
        // The stick name is kept as written and not checked against a list, because the names
        // belong to the input source. RawInputState::JoystickAxis reads 0 for a name the source
        // does not report.
        axis.joystickAxis = source;
    } else if (fields.ok() && fields.Has("axis")) {
        fields.Fail("axis", "only mouse and joystick axes read an axis");
    }
    return fields.status();
}

// The same axes as data/config/input.json.
constexpr const char* kDefaultAxes = R"({
  "axes": [
    {"name": "Horizontal", "negative": "left", "positive": "right", "altNegative": "a", "altPositive": "d",
     "gravity": 3, "sensitivity": 3, "deadZone": 0.001, "snap": true},
    {"name": "Vertical", "negative": "down", "positive": "up", "altNegative": "s", "altPositive": "w",
     "gravity": 3, "sensitivity": 3, "deadZone": 0.001, "snap": true},
    {"name": "Fire1", "positive": "left ctrl", "altPositive": "mouse 0", "gravity": 1000, "sensitivity": 1000},
    {"name": "Fire2", "positive": "left alt", "altPositive": "mouse 1", "gravity": 1000, "sensitivity": 1000},
    {"name": "Fire3", "positive": "left shift", "altPositive": "mouse 2", "gravity": 1000, "sensitivity": 1000},
    {"name": "Jump", "positive": "space", "gravity": 1000, "sensitivity": 1000},
    {"name": "Mouse X", "type": "mouse", "axis": "X", "sensitivity": 0.1},
    {"name": "Mouse Y", "type": "mouse", "axis": "Y", "sensitivity": 0.1},
    {"name": "Mouse ScrollWheel", "type": "mouse", "axis": "ScrollWheel", "sensitivity": 0.1},
    {"name": "Horizontal", "type": "joystick", "axis": "X", "sensitivity": 1, "deadZone": 0.19},
    {"name": "Vertical", "type": "joystick", "axis": "Y", "sensitivity": 1, "deadZone": 0.19},
    {"name": "Fire1", "positive": "joystick button 0", "gravity": 1000, "sensitivity": 1000},
    {"name": "Fire2", "positive": "joystick button 1", "gravity": 1000, "sensitivity": 1000},
    {"name": "Fire3", "positive": "joystick button 2", "gravity": 1000, "sensitivity": 1000},
    {"name": "Jump", "positive": "joystick button 3", "gravity": 1000, "sensitivity": 1000},
    {"name": "Submit", "positive": "return", "altPositive": "joystick button 0", "gravity": 1000, "sensitivity": 1000},
    {"name": "Cancel", "positive": "escape", "altPositive": "joystick button 1", "gravity": 1000, "sensitivity": 1000}
  ]
})";

}  // namespace

// An empty "axes" array is valid and gives an empty list. Entries keep the order of the document,
// and repeated names are kept as separate entries, since a name may be driven by several of them.
Result<std::vector<AxisConfig>> ParseAxes(const nlohmann::json& document, std::string_view sourceName) {
    const JsonContext root{std::string(sourceName)};
    JsonFields top(document, root);
    std::vector<nlohmann::json> entries;
    top.Required("axes", entries);
    if (!top.ok()) return top.error();
    const JsonContext axesContext = root.Child("axes");
    // Created at full size so that every entry starts with the AxisConfig defaults and ReadAxis
    // only overwrites the fields the document gives.
    std::vector<AxisConfig> axes(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The index goes into the context, so an error in the fourth entry is reported under
        // "/axes/3".
        const Status status = ReadAxis(entries[i], axesContext.Child(i), axes[i]);
        if (!status.ok()) return status.error();
    }
    return axes;
}

// The list is built on the first call and lives until the program ends, so the reference can be
// held. If the built-in text does not parse, the result is an empty list and no error reaches the
// caller.
const std::vector<AxisConfig>& DefaultAxes() {
    static const std::vector<AxisConfig> axes = [] {
        auto document = ParseJson(kDefaultAxes, "built-in input settings");
        if (!document) return std::vector<AxisConfig>{};
        auto parsed = ParseAxes(*document, "built-in input settings");
        return parsed.ok() ? std::move(parsed).value() : std::vector<AxisConfig>{};
    }();
    return axes;
}

}  // namespace engine
