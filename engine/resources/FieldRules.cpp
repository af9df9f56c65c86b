#include "engine/resources/FieldRules.h"

#include <fmt/format.h>

#include <map>
#include <utility>

namespace engine {

namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, FieldRule, std::less<>>& Table() {
    static std::map<Key, FieldRule, std::less<>> table;
    return table;
}

// "jumps[2].height" → "jumps.height".
std::string WithoutIndices(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    bool inIndex = false;
    for (const char c : path) {
        if (c == '[') inIndex = true;
        if (!inIndex) out += c;
        if (c == ']') inIndex = false;
    }
    return out;
}

}  // namespace

void FieldRules::Add(std::initializer_list<FieldRule> rules) {
    for (const FieldRule& rule : rules) Table().insert_or_assign(Key{rule.type, rule.field}, rule);
}

std::string FieldRules::Check(std::string_view type, std::string_view fieldPath, float value) {
    if (Table().empty()) return {};
    const auto found = Table().find(Key{std::string(type), WithoutIndices(fieldPath)});
    if (found == Table().end()) return {};
    const FieldRule& rule = found->second;
    if (rule.minimumIncluded ? !(value >= rule.minimum) : !(value > rule.minimum)) {
        return rule.minimumIncluded ? fmt::format("{} is below its minimum of {}", value, rule.minimum)
                                    : fmt::format("{} must be above {}", value, rule.minimum);
    }
    if (rule.maximum && !(value <= *rule.maximum)) {
        return fmt::format("{} is above its maximum of {}", value, *rule.maximum);
    }
    return {};
}

void FieldRules::ClearForTests() {
    Table().clear();
}

}  // namespace engine
