#pragma once

#include "engine/core/Result.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    std::int32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bools and triggers
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into the controller's parameters
    float threshold = 0.0f;
};

// One state of a layer: a clip of a given length played at a speed. Root motion is the clip's
// whole displacement over one play of the clip, in the animated object's local frame.
struct AnimatorState {
    std::string name;      // as written, unique in its layer ("Jump Start")
    std::string fullPath;  // "Base Layer.Jump Start"
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    std::string clip;
    float length = 1.0f;  // seconds of the clip, > 0
    float speed = 1.0f;
    bool loop = false;
    int speedParameter = -1;  // float parameter multiplying the speed, -1 for none
    Vector3 rootPosition;
    Vector3 rootRotationAxis = Vector3::up();
    float rootRotationAngle = 0.0f;       // degrees over one play of the clip
    std::vector<std::string> behaviours;  // registered state behaviour names
};

struct AnimatorStateTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;  // seconds when fixedDuration, else a fraction of the source's length
    bool fixedDuration = false;
    float offset = 0.0f;               // normalised start time in the destination
    bool canTransitionToSelf = false;  // Any State transitions only
    std::string name;                  // "Idle -> Run", "Any State -> Jump"
    std::int32_t nameHash = 0;
    std::int32_t fullPathHash = 0;  // "Base Layer.Idle -> Base Layer.Run"
    std::int32_t userNameHash = 0;  // of the optional "name" field; 0 when absent
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;  // as authored
    std::vector<int> anyStateTransitions;              // indices into transitions, in order
    std::vector<std::vector<int>> transitionsFrom;     // per state, indices into transitions

    // By the state's name or full path; -1 when absent.
    int FindState(std::string_view name) const;
    // By full-path or short-name hash; -1 when absent.
    int FindState(std::int32_t hash) const;
};

// The immutable description of a state machine, shared by every animator that plays it.
// Written as JSON in data/animators/<name>.json (docs/data-formats.md, "Animator controllers").
class AnimatorController {
public:
    static constexpr std::string_view kAnyStateName = "Any State";

    // A document already parsed; errors read "<source>: <json path>: <message>".
    static Result<std::shared_ptr<const AnimatorController>> FromJson(const nlohmann::json& document,
                                                                      std::string_view sourceName);
    static Result<std::shared_ptr<const AnimatorController>> FromText(std::string_view text,
                                                                      std::string_view sourceName);
    // Reads animators/<name>.json under the data root. The name is a bare file name.
    static Result<std::shared_ptr<const AnimatorController>> LoadFile(std::string_view name);
    // LoadFile through the current runtime's cache: each name is read once per runtime
    // (a refusal is remembered too).
    static Result<std::shared_ptr<const AnimatorController>> Load(std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }

    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindParameter(std::int32_t hash) const;

private:
    friend class AnimatorControllerReader;

    void IndexParameters();

    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<int> parameterSlots_;  // open addressing by name hash: parameter index or -1
    std::vector<AnimatorControllerLayer> layers_;
};

}  // namespace engine
