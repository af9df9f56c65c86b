/*
 * Keeps one process-wide table of numeric ranges and tests values against it. Add fills the table;
 * Check finds the component type, then the field with its list indices removed, and returns a
 * message for the first bound broken. An empty message means that the value passed or that no rule
 * covers it.
 */
#include "engine/resources/FieldRules.h"

#include <fmt/format.h>

#include <map>

namespace engine {

namespace {

// Rules by type, then by field path: a document's numbers are looked up by type first, without
// building a key, as most types have no rules at all.
using TypeRules = std::map<std::string, FieldRule, std::less<>>;

std::map<std::string, TypeRules, std::less<>>& Table() {
    static std::map<std::string, TypeRules, std::less<>> table;
    return table;
}

// "jumps[2].height" → "jumps.height".
std::string WithoutIndices(std::string_view path) {
    // Several indices go in one pass: "grid[1][2].x" gives "grid.x".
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
    for (const FieldRule& rule : rules) Table()[rule.type].insert_or_assign(rule.field, rule);
}

std::string FieldRules::Check(std::string_view type, std::string_view fieldPath, float value) {
    const auto typeRules = Table().find(type);
    if (typeRules == Table().end()) return {};
    const TypeRules& fields = typeRules->second;
    // Only a path with an index pays for a stripped copy.
    const auto found =
        fieldPath.find('[') == std::string_view::npos ? fields.find(fieldPath) : fields.find(WithoutIndices(fieldPath));
    if (found == fields.end()) return {};
    const FieldRule& rule = found->second;
    // The comparisons are negated so that NaN, which compares false with everything, breaks the
    // rule instead of slipping through.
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
