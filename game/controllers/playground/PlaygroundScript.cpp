/*
 * Turns the JSON text of an input timeline into checked events and replays them into a scripted
 * input source. Parse checks the document and its duration, then hands each entry to ParseEvent,
 * and the first problem ends the parse with an error that carries its place in the document. Apply
 * assumes events that passed these checks and only shifts their times. StickNames supplies the
 * axis names that stick events are checked against, so the input axes must be loaded before it is
 * called.
 */
#include "game/controllers/playground/PlaygroundScript.h"

#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace controllers {

namespace {

using engine::Error;
using engine::JsonContext;
using engine::JsonFields;

// The position of a word here is cast to PlaygroundEvent::Kind, so both lists must keep the same
// order. The word is also the name of the JSON field.
constexpr std::array<const char*, 6> kKinds{"hold", "release", "tap", "stick", "mouse", "scroll"};
constexpr float kMaxScroll = 100.0f;  // wheel motion of one event

// Fields of the object that are not in `known`: the first one, or null.
const std::string* UnknownField(const nlohmann::json& object, std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The returned pointer refers to the key inside the object and is good only as long as the
        // object lives unchanged.
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) return &it.key();
    }
    return nullptr;
}

engine::Result<PlaygroundEvent> ParseEvent(const nlohmann::json& object, const JsonContext& context,
                                           const std::vector<std::string>& sticks) {
    if (!object.is_object()) return context.MakeError(fmt::format("expected an object, got {}", object.type_name()));
    // A misspelt field is reported by name instead of being passed over silently.
    if (const std::string* unknown =
            UnknownField(object, {"at", "hold", "release", "tap", "stick", "value", "mouse", "scroll"})) {
        return context.FieldError(*unknown,
                                  "unknown field (known: at, hold, release, tap, stick, value, mouse, scroll)");
    }
    PlaygroundEvent event;
    JsonFields fields(object, context);
    fields.Required("at", event.at);
    if (!fields.ok()) return fields.error();
    // Written as a negated range so that a NaN, which fails every comparison, would be refused as
    // well. The limit is the longest script allowed, not this script's own duration, so an event
    // may lie after the end.
    if (!(event.at >= 0.0 && event.at <= PlaygroundScript::kMaxSeconds)) {
        return context.FieldError(
            "at", fmt::format("{} is not a time from 0 to {} s", event.at, PlaygroundScript::kMaxSeconds));
    }

    // Counts the kind fields present: an entry with both "hold" and "tap" gives 2, one with only
    // "at" gives 0, and both are refused. The kind stored by the loop therefore counts only when
    // exactly one was found.
    int kinds = 0;
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (!fields.Has(kKinds[i])) continue;
        ++kinds;
        event.kind = static_cast<PlaygroundEvent::Kind>(i);
    }
    if (kinds != 1) {
        return context.MakeError(
            "an event needs exactly one of 'hold', 'release', 'tap', 'stick', 'mouse' and 'scroll'");
    }
    const char* kind = kKinds[static_cast<std::size_t>(event.kind)];

    if (event.kind == PlaygroundEvent::Kind::Stick) {
        fields.Required("stick", event.axis).Required("value", event.value);
        if (!fields.ok()) return fields.error();
        // An unknown axis is refused here, so a typing error does not turn into a stick that moves
        // nothing.
        if (std::find(sticks.begin(), sticks.end(), event.axis) == sticks.end()) {
            return context.FieldError("stick",
                                      fmt::format("'{}' is no joystick axis of the input settings", event.axis));
        }
        if (!(std::fabs(event.value) <= 1.0f)) {
            return context.FieldError("value", fmt::format("{} is outside -1 .. 1", event.value));
        }
        return event;
    }
    // Placed after the stick branch has returned, so this one test covers all the other kinds.
    if (fields.Has("value"))
        return context.FieldError("value", fmt::format("only a stick event has a value, not '{}'", kind));
    if (event.kind == PlaygroundEvent::Kind::Mouse) {
        const nlohmann::json& point = object.at("mouse");
        // Checked by hand because the field holds a pair. Whole numbers and fractions are both
        // accepted, and the place is not held to a screen size.
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            return context.FieldError("mouse", "expected the pointer's place as [x, y] in pixels");
        }
        event.x = point[0].get<float>();
        event.y = point[1].get<float>();
        return event;
    }
    if (event.kind == PlaygroundEvent::Kind::Scroll) {
        // The amount stands in the "scroll" field itself, with its sign, and shares the event's
        // `value` member with the stick.
        fields.Required("scroll", event.value);
        if (!fields.ok()) return fields.error();
        if (!(std::fabs(event.value) <= kMaxScroll)) {
            return context.FieldError("scroll",
                                      fmt::format("{} is outside -{} .. {}", event.value, kMaxScroll, kMaxScroll));
        }
        return event;
    }
    // Only hold, release and tap get this far. Their field holds a key name, so `kind` serves as
    // the field to read and as the place of the error.
    std::string name;
    fields.Required(kind, name);
    if (!fields.ok()) return fields.error();
    const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name);
    // A name that maps to KeyCode::None is refused like an unknown one, since there would be no
    // key to press.
    if (!key || *key == engine::KeyCode::None) {
        return context.FieldError(kind, fmt::format("'{}' is no key name of the input settings", name));
    }
    event.key = *key;
    return event;
}

}  // namespace

engine::Result<PlaygroundScript> PlaygroundScript::Parse(std::string_view text, std::string_view sourceName,
                                                         const std::vector<std::string>& sticks) {
    auto document = engine::ParseJson(text, sourceName);
    if (!document) return document.error();
    const JsonContext root{std::string(sourceName)};
    if (!document->is_object()) return root.MakeError(fmt::format("expected an object, got {}", document->type_name()));
    if (const std::string* unknown = UnknownField(*document, {"seconds", "events"})) {
        return root.FieldError(*unknown, "unknown field (known: seconds, events)");
    }
    PlaygroundScript script;
    JsonFields fields(*document, root);
    fields.Optional("seconds", script.seconds);
    if (!fields.ok()) return fields.error();
    // Runs whether or not the field was given, so the default duration has to keep to this range
    // too.
    if (!(script.seconds > 0.0 && script.seconds <= kMaxSeconds)) {
        return root.FieldError("seconds",
                               fmt::format("{} is not a duration above 0 and up to {} s", script.seconds, kMaxSeconds));
    }
    const nlohmann::json* events = fields.Find("events");
    // A script without events is valid: it sets the duration and sends no input.
    if (!events) return script;
    if (!events->is_array())
        return root.FieldError("events", fmt::format("expected an array, got {}", events->type_name()));
    const JsonContext list = root.Child("events");
    for (std::size_t i = 0; i < events->size(); ++i) {
        // The child context carries the index, so an error points at the entry it came from.
        auto event = ParseEvent((*events)[i], list.Child(i), sticks);
        if (!event) return event.error();
        script.events.push_back(std::move(*event));
    }
    return script;
}

// With a start of 10 s, an event at 1.5 s is queued for 11.5 s. Events are passed on in the order
// of the script, not sorted by time, and a hold is not checked for a matching release.
void PlaygroundScript::Apply(engine::ScriptedInputSource& source, double start) const {
    for (const PlaygroundEvent& event : events) {
        const double at = start + event.at;
        switch (event.kind) {
            case PlaygroundEvent::Kind::Hold:
                source.PressKey(at, event.key);
                break;
            case PlaygroundEvent::Kind::Release:
                source.ReleaseKey(at, event.key);
                break;
            case PlaygroundEvent::Kind::Tap:
                source.TapKey(at, event.key);
                break;
            case PlaygroundEvent::Kind::Stick:
                source.SetAxis(at, event.axis, event.value);
                break;
            case PlaygroundEvent::Kind::Mouse:
                source.MoveMouse(at, event.x, event.y);
                break;
            case PlaygroundEvent::Kind::Scroll:
                source.Scroll(at, event.value);
                break;
        }
    }
}

std::vector<std::string> StickNames() {
    std::vector<std::string> names;
    for (const engine::AxisConfig& axis : engine::Input::axes()) {
        if (axis.type != engine::AxisType::Joystick || axis.joystickAxis.empty()) continue;
        // Several configured axes may read the same joystick axis; each name is listed once, in
        // the order first met.
        if (std::find(names.begin(), names.end(), axis.joystickAxis) == names.end()) names.push_back(axis.joystickAxis);
    }
    return names;
}

}  // namespace controllers
