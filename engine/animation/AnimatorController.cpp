/*
 * Turns a JSON document into a read-only animator controller, and looks up its states and
 * parameters by name or by hash. The entry points differ in where the JSON comes from; all end in
 * one reader, which fills a controller it owns and hands it out as const once everything has
 * passed. The order of reading matters: parameters come first and are indexed, then each layer
 * reads its states before its transitions, because later parts refer to earlier ones by name.
 * Those names are resolved to vector indices during reading. The first error ends the read and is
 * returned with its place in the document, so no half-built controller gets out.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

using Json = nlohmann::json;

// The position of a name here is cast to AnimatorParameterType, and ReadCondition indexes the
// array with the enum to print a type. The order must therefore match the order of the enum's
// values.
constexpr std::array<std::string_view, 4> kTypeNames{"float", "int", "bool", "trigger"};
// Likewise cast by position to AnimatorConditionMode, so a new mode must take the same place in
// both.
constexpr std::array<std::string_view, 6> kModeNames{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

// Refuses keys the format does not know, so that a misspelt field is never silently ignored.
Status CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, const JsonContext& context) {
    // Tested before the loop, so the callers can go on to treat the value as an object once this
    // check has passed.
    if (!object.is_object()) return context.MakeError(std::string("expected an object, got ") + object.type_name());
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            return context.MakeError(fmt::format("unknown field '{}'", item.key()));
        }
    }
    return {};
}

// "[x, y, z]".
Status ReadVector3(JsonFields& fields, std::string_view field, Vector3& out) {
    const Json* value = fields.Find(field);
    // An absent field is no error here: out keeps its value and the status of the earlier reads is
    // returned. A caller that needs the vector must test for the field itself, as ReadRootMotion
    // does for the axis.
    if (!value || !fields.ok()) return fields.status();
    if (!value->is_array() || value->size() != 3) {
        fields.Fail(field, "expected an array of three numbers [x, y, z]");
        return fields.status();
    }
    // Elements are gathered in a local, so out changes only when all three have converted. With
    // [1, "a", 3] the read fails at element 1 and out is untouched.
    Vector3 result;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string problem = ConvertJsonValue((*value)[i], result[static_cast<int>(i)]);
        if (!problem.empty()) {
            fields.Fail(field, fmt::format("element {}: {}", i, problem));
            return fields.status();
        }
    }
    out = result;
    return {};
}

// The context of an element that has a name, so errors show both where and which.
JsonContext Named(const JsonContext& context, std::string_view kind, std::string_view name) {
    // For a context with path P, kind "layer" and name "Base", the new path reads "P (layer
    // 'Base')". The source is carried over.
    return JsonContext(context.source(), fmt::format("{} ({} '{}')", context.path(), kind, name));
}

// Position of a name in a table, or -1. The match is exact, case included: "Float" is not found in
// kTypeNames, while "bool" gives 2.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Joins a table for an error message, for example "float, int, bool, trigger".
template <std::size_t N>
std::string Choices(const std::array<std::string_view, N>& names) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += (i ? ", " : "") + std::string(names[i]);
    return out;
}

}  // namespace

// Takes either the short name or the full path. The reader refuses '.' in layer and state names
// and joins the two with one, so a short name can never equal a full path. Returns the index in
// states, or -1.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName || states[i].fullPath == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Accepts the hash of the short name or of the full path, and returns the first state in document
// order that matches either, or -1.
int AnimatorControllerLayer::FindState(std::int32_t hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].fullPathHash == hash || states[i].shortNameHash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Names and hashes are unique among a controller's parameters (the reader refuses others), so the
// parameter of a name is the one of its hash, when the names agree.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    const int index = FindParameter(AnimatorHash(parameterName));
    // The hash only proposes a candidate. An unknown name may share its hash with a known
    // parameter, so the names are compared before the index is trusted.
    if (index < 0 || parameters_[static_cast<std::size_t>(index)].name != parameterName) return -1;
    return index;
}

// Looks up a parameter in the table built by IndexParameters: start at the slot given by the
// hash's low bits and step forward, wrapping at the end, until the hash or an empty slot turns up.
int AnimatorController::FindParameter(std::int32_t hash) const {
    // Before IndexParameters has run the table has no slots, and the mask below would wrap around
    // to a huge value.
    if (parameterSlots_.empty()) return -1;
    // The table size is a power of two, so size - 1 serves as a bit mask in place of a modulo.
    const std::size_t mask = parameterSlots_.size() - 1;
    for (std::size_t slot = static_cast<std::uint32_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const int index = parameterSlots_[slot];
        // An empty slot holds -1, which doubles as the "not found" result. The loop has no other
        // end, so it depends on the table keeping at least one empty slot.
        if (index < 0 || parameters_[static_cast<std::size_t>(index)].nameHash == hash) return index;
    }
}

// Builds an open-addressing table from name hash to parameter index. It must run again whenever
// parameters_ changes, since the slots store positions in that vector. Three parameters need at
// least 7 slots and get 8; none at all gives a single empty slot, so lookups still end.
void AnimatorController::IndexParameters() {
    // At most half full, so every probe ends at an empty slot.
    std::size_t size = 1;
    while (size < 2 * parameters_.size() + 1) size *= 2;
    parameterSlots_.assign(size, -1);
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        // With 8 slots, hashes 10 and 18 both start at slot 2. The one inserted second moves on to
        // slot 3, and FindParameter reaches it by the same steps.
        std::size_t slot = static_cast<std::uint32_t>(parameters_[i].nameHash) & (size - 1);
        while (parameterSlots_[slot] >= 0) slot = (slot + 1) & (size - 1);
        parameterSlots_[slot] = static_cast<int>(i);
    }
}

// Builds a controller from its document, checking every reference by name.
class AnimatorControllerReader {
public:
    // The default name is stored first, and Read then offers the same field to the document's
    // optional "name".
    AnimatorControllerReader(std::string source, std::string defaultName) : root_(std::move(source)) {
        controller_->name_ = std::move(defaultName);
    }

    // Can be called once per reader, because success moves controller_ out. On failure the partly
    // filled controller stays in the reader and goes away with it.
    Result<std::shared_ptr<const AnimatorController>> Read(const Json& document) {
        if (Status s = CheckKeys(document, {"name", "parameters", "layers"}, root_); !s) return s.error();
        JsonFields fields(document, root_);
        fields.Optional("name", controller_->name_);
        if (!fields.ok()) return fields.error();

        if (const Json* parameters = fields.Find("parameters")) {
            if (!parameters->is_array()) return root_.FieldError("parameters", "expected an array");
            for (std::size_t i = 0; i < parameters->size(); ++i) {
                if (Status s = ReadParameter((*parameters)[i], root_.Child("parameters").Child(i)); !s)
                    return s.error();
            }
        }
        // Must come after the last parameter and before the first layer: states and conditions
        // find their parameters through this index. It runs even when the document has no
        // parameters.
        controller_->IndexParameters();
        const Json* layers = fields.Find("layers");
        if (!layers) return root_.FieldError("layers", "required field is missing");
        if (!layers->is_array() || layers->empty()) return root_.FieldError("layers", "expected a non-empty array");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            if (Status s = ReadLayer((*layers)[i], root_.Child("layers").Child(i)); !s) return s.error();
        }
        // From here on callers hold the controller as const, so its indices and hashes stay
        // consistent with each other.
        return std::shared_ptr<const AnimatorController>(std::move(controller_));
    }

private:
    // Reads one parameter and appends it. Its position in parameters_ is the index that states and
    // conditions store.
    Status ReadParameter(const Json& json, const JsonContext& context) {
        if (Status s = CheckKeys(json, {"name", "type", "default"}, context); !s) return s;
        AnimatorControllerParameter parameter;
        std::string type;
        JsonFields fields(json, context);
        fields.Required("name", parameter.name).Required("type", type);
        if (!fields.ok()) return fields.status();
        // Errors from here on name the parameter as well as its place, which is why the name is
        // read before everything else.
        const JsonContext named = Named(context, "parameter", parameter.name);
        const int typeIndex = IndexOf(kTypeNames, type);
        if (typeIndex < 0)
            return named.FieldError("type", fmt::format("'{}' is not one of {}", type, Choices(kTypeNames)));
        parameter.type = static_cast<AnimatorParameterType>(typeIndex);
        parameter.nameHash = AnimatorHash(parameter.name);
        // Both checks are needed: equal names would make references ambiguous, and two names with
        // one hash could not be told apart by FindParameter(hash). Comparing names first gives the
        // plainer message for a true duplicate.
        for (const auto& other : controller_->parameters_) {
            if (other.name == parameter.name)
                return named.FieldError("name", "a parameter of that name already exists");
            if (other.nameHash == parameter.nameHash) {
                return named.FieldError("name", fmt::format("its hash equals that of parameter '{}'", other.name));
            }
        }
        // The same object is read again under the named context, so that an error in "default"
        // mentions the parameter.
        JsonFields values(json, named);
        // The declared type decides which member receives "default", and so which JSON type it
        // must have. A trigger shares the bool's member.
        switch (parameter.type) {
            case AnimatorParameterType::Float:
                values.Optional("default", parameter.defaultFloat);
                break;
            case AnimatorParameterType::Int:
                values.Optional("default", parameter.defaultInt);
                break;
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                values.Optional("default", parameter.defaultBool);
                break;
        }
        if (!values.ok()) return values.status();
        controller_->parameters_.push_back(std::move(parameter));
        return {};
    }

    // Reads one layer into a local and appends it only when complete. The duplicate check
    // therefore compares it with earlier layers alone.
    Status ReadLayer(const Json& json, const JsonContext& context) {
        if (Status s = CheckKeys(json, {"name", "weight", "defaultState", "states", "transitions"}, context); !s)
            return s;
        AnimatorControllerLayer layer;
        std::string defaultState;
        JsonFields fields(json, context);
        fields.Required("name", layer.name)
            .Optional("weight", layer.defaultWeight)
            .Optional("defaultState", defaultState);
        if (!fields.ok()) return fields.status();
        const JsonContext named = Named(context, "layer", layer.name);
        // The '.' separates layer from state in a full path such as "Base.Run". A dot inside
        // either part would make the path ambiguous.
        if (layer.name.empty() || layer.name.find('.') != std::string::npos) {
            return named.FieldError("name", "a layer name must be non-empty and hold no '.'");
        }
        for (const auto& other : controller_->layers_) {
            if (other.name == layer.name) return named.FieldError("name", "a layer of that name already exists");
        }
        const Json* states = fields.Find("states");
        if (!states || !states->is_array() || states->empty())
            return named.FieldError("states", "expected a non-empty array");
        for (std::size_t i = 0; i < states->size(); ++i) {
            if (Status s = ReadState((*states)[i], context.Child("states").Child(i), layer); !s) return s;
        }
        // Resolved only after all states are read, so the field may name any of them. It must be
        // the short name; a full path is not matched. When the field is absent or empty, the layer
        // keeps its initial default state.
        if (!defaultState.empty()) {
            layer.defaultState = -1;
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == defaultState) layer.defaultState = static_cast<int>(i);
            }
            if (layer.defaultState < 0)
                return named.FieldError("defaultState", fmt::format("no state '{}' in this layer", defaultState));
        }
        // ReadTransition indexes this by source state, so there must be one list per state, even
        // an empty one, before the first transition is read.
        layer.transitionsFrom.resize(layer.states.size());
        if (const Json* transitions = fields.Find("transitions")) {
            if (!transitions->is_array()) return named.FieldError("transitions", "expected an array");
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                if (Status s = ReadTransition((*transitions)[i], context.Child("transitions").Child(i), layer); !s)
                    return s;
            }
        }
        // The layer is moved in last, when its state and transition indices are final.
        controller_->layers_.push_back(std::move(layer));
        return {};
    }

    // Reads one state and appends it to the layer being built. The layer's name must already be
    // set, because it goes into the full path.
    Status ReadState(const Json& json, const JsonContext& context, AnimatorControllerLayer& layer) {
        if (Status s = CheckKeys(
                json, {"name", "clip", "length", "speed", "loop", "speedParameter", "rootMotion", "behaviours"},
                context);
            !s) {
            return s;
        }
        AnimatorState state;
        std::string speedParameter;
        JsonFields fields(json, context);
        fields.Required("name", state.name);
        if (!fields.ok()) return fields.status();
        const JsonContext named = Named(context, "state", state.name);
        JsonFields values(json, named);
        values.Optional("clip", state.clip)
            .Required("length", state.length)
            .Optional("speed", state.speed)
            .Optional("loop", state.loop)
            .Optional("speedParameter", speedParameter)
            .Optional("behaviours", state.behaviours);
        if (!values.ok()) return values.status();
        if (state.name.empty() || state.name.find('.') != std::string::npos) {
            return named.FieldError("name", "a state name must be non-empty and hold no '.'");
        }
        // Transitions use this name as "from" to mean any source, so a real state bearing it could
        // not be addressed.
        if (state.name == AnimatorController::kAnyStateName) return named.FieldError("name", "'Any State' is reserved");
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // lengths.
        if (!(state.length > 0.0f)) return named.FieldError("length", "the clip length must be greater than 0 seconds");
        // A state without a clip name plays the clip named like itself: state "Run" gets clip
        // "Run".
        if (state.clip.empty()) state.clip = state.name;
        state.fullPath = layer.name + "." + state.name;
        state.shortNameHash = AnimatorHash(state.name);
        state.fullPathHash = AnimatorHash(state.fullPath);
        // Uniqueness is required within the layer only; "Base.Idle" and "Upper.Idle" can coexist,
        // since their paths differ.
        for (const auto& other : layer.states) {
            if (other.name == state.name)
                return named.FieldError("name", "a state of that name already exists in this layer");
            if (other.shortNameHash == state.shortNameHash) {
                return named.FieldError("name", fmt::format("its hash equals that of state '{}'", other.name));
            }
        }
        if (!speedParameter.empty()) {
            // Stored as an index into parameters_, which no longer changes once layers are being
            // read.
            state.speedParameter = controller_->FindParameter(std::string_view(speedParameter));
            if (state.speedParameter < 0)
                return named.FieldError("speedParameter", fmt::format("no parameter '{}'", speedParameter));
            if (controller_->parameters_[static_cast<std::size_t>(state.speedParameter)].type !=
                AnimatorParameterType::Float) {
                return named.FieldError("speedParameter", fmt::format("parameter '{}' is not a float", speedParameter));
            }
        }
        if (const Json* root = values.Find("rootMotion")) {
            if (Status s = ReadRootMotion(*root, named.Child("rootMotion"), state); !s) return s;
        }
        layer.states.push_back(std::move(state));
        return {};
    }

    // Both parts are optional, but a rotation must have an angle as well as an axis. Values go
    // straight into the state; on an error the caller drops that state, so partial writes do no
    // harm.
    Status ReadRootMotion(const Json& json, const JsonContext& context, AnimatorState& state) {
        if (Status s = CheckKeys(json, {"position", "rotation"}, context); !s) return s;
        JsonFields fields(json, context);
        if (Status s = ReadVector3(fields, "position", state.rootPosition); !s) return s;
        if (const Json* rotation = fields.Find("rotation")) {
            const JsonContext at = context.Child("rotation");
            if (Status s = CheckKeys(*rotation, {"axis", "angle"}, at); !s) return s;
            JsonFields turn(*rotation, at);
            turn.Required("angle", state.rootRotationAngle);
            if (!turn.ok()) return turn.status();
            // ReadVector3 lets a missing field pass, so without this test the state would silently
            // keep its initial axis.
            if (!turn.Has("axis")) return at.FieldError("axis", "required field is missing");
            if (Status s = ReadVector3(turn, "axis", state.rootRotationAxis); !s) return s;
            // A zero vector has no direction and cannot be normalized.
            if (state.rootRotationAxis.sqrMagnitude() == 0.0f)
                return at.FieldError("axis", "the axis must not be zero");
            // Stored at unit length, so the document may give any scale: [0, 3, 4] becomes (0,
            // 0.6, 0.8).
            state.rootRotationAxis = state.rootRotationAxis.normalized();
        }
        return {};
    }

    // Reads one transition, resolves both ends to state indices, and files it under its source.
    // The layer's states must be complete, and transitionsFrom already sized to match them.
    Status ReadTransition(const Json& json, const JsonContext& context, AnimatorControllerLayer& layer) {
        if (Status s = CheckKeys(json,
                                 {"from", "to", "name", "conditions", "hasExitTime", "exitTime", "duration",
                                  "fixedDuration", "offset", "canTransitionToSelf"},
                                 context);
            !s) {
            return s;
        }
        AnimatorStateTransition transition;
        std::string from, to, userName;
        JsonFields fields(json, context);
        fields.Required("from", from).Required("to", to);
        if (!fields.ok()) return fields.status();
        const JsonContext named = Named(context, "transition", from + " -> " + to);
        JsonFields values(json, named);
        values.Optional("name", userName)
            .Optional("hasExitTime", transition.hasExitTime)
            .Optional("exitTime", transition.exitTime)
            .Optional("duration", transition.duration)
            .Optional("fixedDuration", transition.fixedDuration)
            .Optional("offset", transition.offset)
            .Optional("canTransitionToSelf", transition.canTransitionToSelf);
        if (!values.ok()) return values.status();

        // For the any-state name, transition.from is left at its initial value, which is compared
        // with kAnyState further down.
        if (from != AnimatorController::kAnyStateName) {
            transition.from = FindByName(layer, from);
            if (transition.from < 0)
                return named.FieldError("from", fmt::format("no state '{}' in layer '{}'", from, layer.name));
        }
        // The target has no such exception. As no state may carry the reserved name, using it as
        // "to" ends in the "no state" error.
        transition.to = FindByName(layer, to);
        if (transition.to < 0)
            return named.FieldError("to", fmt::format("no state '{}' in layer '{}'", to, layer.name));
        // There is no upper limit, so an exit time above 1 is accepted. As with the length, the
        // negated form of these tests also refuses NaN.
        if (!(transition.exitTime >= 0.0f)) return named.FieldError("exitTime", "must be 0 or more");
        if (!(transition.duration >= 0.0f)) return named.FieldError("duration", "must be 0 or more");
        if (!(transition.offset >= 0.0f && transition.offset <= 1.0f))
            return named.FieldError("offset", "must lie in 0 .. 1");

        if (const Json* conditions = values.Find("conditions")) {
            if (!conditions->is_array()) return named.FieldError("conditions", "expected an array");
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                AnimatorCondition condition;
                if (Status s = ReadCondition((*conditions)[i], named.Child("conditions").Child(i), condition); !s)
                    return s;
                // Conditions keep their document order. An absent or empty array leaves the list
                // empty, which the next check allows only with an exit time.
                transition.conditions.push_back(condition);
            }
        }
        if (!transition.hasExitTime && transition.conditions.empty()) {
            return named.MakeError("a transition needs conditions or an exit time (hasExitTime)");
        }
        const bool anyState = transition.from == AnimatorStateTransition::kAnyState;
        const std::string anyName(AnimatorController::kAnyStateName);
        // Two spellings are built. From "Idle" to "Run" in layer "Base", the name is "Idle -> Run"
        // and the full path "Base.Idle -> Base.Run". For any state the source part is the reserved
        // name in both, without a layer prefix.
        const std::string fromPath =
            anyState ? anyName : layer.states[static_cast<std::size_t>(transition.from)].fullPath;
        const std::string fromName = anyState ? anyName : layer.states[static_cast<std::size_t>(transition.from)].name;
        const AnimatorState& target = layer.states[static_cast<std::size_t>(transition.to)];
        transition.name = fromName + " -> " + target.name;
        transition.nameHash = AnimatorHash(transition.name);
        transition.fullPathHash = AnimatorHash(fromPath + " -> " + target.fullPath);
        // Zero stands for "no user name given", so the hash function is not called for an empty
        // one.
        transition.userNameHash = userName.empty() ? 0 : AnimatorHash(userName);

        // The index this transition will have after the push_back below. It has to be taken before
        // the push, and the source must be read before the transition is moved from.
        const int index = static_cast<int>(layer.transitions.size());
        // Every transition is listed exactly once, either with the any-state ones or under its
        // source state. Each list holds indices into layer.transitions in document order.
        if (transition.from == AnimatorStateTransition::kAnyState) {
            layer.anyStateTransitions.push_back(index);
        } else {
            layer.transitionsFrom[static_cast<std::size_t>(transition.from)].push_back(index);
        }
        layer.transitions.push_back(std::move(transition));
        return {};
    }

    // Resolves the parameter, then checks that the mode suits its type. The parameter must be
    // found first, since the type decides which modes are allowed.
    Status ReadCondition(const Json& json, const JsonContext& context, AnimatorCondition& condition) {
        if (Status s = CheckKeys(json, {"parameter", "mode", "threshold"}, context); !s) return s;
        std::string parameterName, mode;
        JsonFields fields(json, context);
        fields.Required("parameter", parameterName).Required("mode", mode).Optional("threshold", condition.threshold);
        if (!fields.ok()) return fields.status();
        condition.parameter = controller_->FindParameter(std::string_view(parameterName));
        if (condition.parameter < 0)
            return context.FieldError("parameter", fmt::format("no parameter '{}'", parameterName));
        const int modeIndex = IndexOf(kModeNames, mode);
        if (modeIndex < 0)
            return context.FieldError("mode", fmt::format("'{}' is not one of {}", mode, Choices(kModeNames)));
        condition.mode = static_cast<AnimatorConditionMode>(modeIndex);

        const AnimatorParameterType type = controller_->parameters_[static_cast<std::size_t>(condition.parameter)].type;
        // If and IfNot test a flag and take no threshold; the other four modes compare against a
        // number.
        const bool flagMode =
            condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
        const bool equalityMode =
            condition.mode == AnimatorConditionMode::Equals || condition.mode == AnimatorConditionMode::NotEqual;
        // A float takes Greater and Less, an int those and Equals and NotEqual, a bool If and
        // IfNot, and a trigger If alone. The value starts as false, so a type without a case here
        // is refused.
        bool fits = false;
        switch (type) {
            case AnimatorParameterType::Float:
                fits = !flagMode && !equalityMode;
                break;
            case AnimatorParameterType::Int:
                fits = !flagMode;
                break;
            case AnimatorParameterType::Bool:
                fits = flagMode;
                break;
            case AnimatorParameterType::Trigger:
                fits = condition.mode == AnimatorConditionMode::If;
                break;
        }
        if (!fits) {
            return context.FieldError("mode", fmt::format("'{}' does not apply to the {} parameter '{}'", mode,
                                                          kTypeNames[static_cast<std::size_t>(type)], parameterName));
        }
        // Asked for only now, because whether a threshold is needed depends on the mode. A
        // threshold given with If or IfNot is accepted, but must still be readable as a number.
        if (!flagMode && !fields.Has("threshold")) return context.FieldError("threshold", "required field is missing");
        return {};
    }

    // Matches the short name only, unlike the layer's own FindState, so "Base.Run" is not a valid
    // end of a transition. Short names are unique in a layer, so the first match is the only one.
    static int FindByName(const AnimatorControllerLayer& layer, std::string_view name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // Context of the whole document; the paths shown in errors are built from it with Child.
    JsonContext root_;
    // Mutable while it is being filled, and empty after a successful Read.
    std::shared_ptr<AnimatorController> controller_ = std::make_shared<AnimatorController>();
};

// The source name serves error messages only. The default name is empty, so a controller from
// memory is named by its document or not at all.
Result<std::shared_ptr<const AnimatorController>> AnimatorController::FromJson(const nlohmann::json& document,
                                                                               std::string_view sourceName) {
    return AnimatorControllerReader(std::string(sourceName), {}).Read(document);
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::FromText(std::string_view text,
                                                                               std::string_view sourceName) {
    auto document = ParseJson(text, sourceName);
    // Text that does not parse is reported as the parser's own error, before the reader is
    // involved.
    if (!document) return document.error();
    return FromJson(*document, sourceName);
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::LoadFile(std::string_view name) {
    // Names come from data: a bare file name only, so nothing outside data/animators is reached.
    const bool bare = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters: std::isalnum is undefined for negative values other than EOF, and a
        // plain char may be negative for non-ASCII bytes. The emptiness test above is needed too,
        // since all_of is true for an empty range.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
    });
    if (!bare)
        return Error{
            fmt::format("animator controller '{}': not a bare file name (letters, digits, '_', '-', ' ')", name)};
    // "Hero" becomes "animators/Hero.json". The extension is added here, and a name that already
    // has one is refused for its dot.
    const std::string path = fmt::format("animators/{}.json", name);
    auto document = LoadJson(path);
    if (!document) return document.error();
    // Goes to the reader directly rather than through FromJson, so that the file name can act as
    // the controller's default name. The path is used as the source in errors.
    return AnimatorControllerReader(path, std::string(name)).Read(*document);
}

}  // namespace engine
