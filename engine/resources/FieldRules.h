#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The range a number of a component's serialised field must keep: a size above zero, a friction
// not below it. A document whose value breaks a rule is refused as it loads, with file, object,
// component and field named. Vector fields keep the rule in every component.
struct FieldRule {
    std::string type;   // the component's registered type name
    std::string field;  // its field path, list indices left out ("jumps.height")
    float minimum = 0.0f;
    bool minimumIncluded = true;  // false: the value must lie above `minimum`
    std::optional<float> maximum;

    static FieldRule AtLeast(std::string type, std::string field, float minimum) {
        return {std::move(type), std::move(field), minimum, true, std::nullopt};
    }
    static FieldRule Above(std::string type, std::string field, float minimum) {
        return {std::move(type), std::move(field), minimum, false, std::nullopt};
    }
    static FieldRule Between(std::string type, std::string field, float minimum, float maximum) {
        return {std::move(type), std::move(field), minimum, true, maximum};
    }
};

// The table of rules, filled once by each layer at type registration (engine/EngineFieldRules.h,
// the game's own table). A rule given again for the same field replaces the first.
class FieldRules {
public:
    static void Add(std::initializer_list<FieldRule> rules);
    // Why `value` breaks the rule of that field, or "" when it keeps it (or no rule is set).
    static std::string Check(std::string_view type, std::string_view fieldPath, float value);
    static void ClearForTests();
};

}  // namespace engine
