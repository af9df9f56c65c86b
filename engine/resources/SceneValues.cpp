/*
 * Converts JSON values into vectors, rotations, colours and curves. The array forms go through
 * ReadFloats, which checks the length and converts the elements one by one; rotations and colours
 * also accept a second form, chosen by the JSON type. Results are gathered in locals and assigned
 * to `out` after the last check, which is how a refusal leaves it untouched.
 */
#include "engine/resources/SceneValues.h"

#include "engine/resources/JsonFields.h"

#include <fmt/format.h>

#include <array>
#include <vector>

namespace engine {

namespace {

// Reads an array of `min` to N numbers into the first elements of out; the rest keep their values.
template <std::size_t N>
std::string ReadFloats(const nlohmann::json& value, std::array<float, N>& out, std::size_t min, const char* shape) {
    // N comes from the size of `out`. With min 3 and N 4, arrays of 3 or 4 pass, while 2 and 5 are
    // refused with their length in the message.
    if (!value.is_array() || value.size() < min || value.size() > N) {
        if (value.is_array()) return fmt::format("expected {}, got an array of {}", shape, value.size());
        return fmt::format("expected {}, got {}", shape, value.type_name());
    }
    // Works on a copy, so a bad element 2 does not leave elements 0 and 1 overwritten. The copy
    // starts from `out` so that defaults for omitted elements survive.
    std::array<float, N> read = out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string problem = ConvertJsonValue(value[i], read[i]);
        if (!problem.empty()) return fmt::format("element {}: {}", i, problem);
    }
    out = read;
    return {};
}

}  // namespace

std::string ConvertSceneValue(const nlohmann::json& value, Vector2& out) {
    std::array<float, 2> v{};
    std::string problem = ReadFloats(value, v, 2, "[x, y]");
    if (problem.empty()) out = Vector2(v[0], v[1]);
    return problem;
}

std::string ConvertSceneValue(const nlohmann::json& value, Vector3& out) {
    std::array<float, 3> v{};
    std::string problem = ReadFloats(value, v, 3, "[x, y, z]");
    if (problem.empty()) out = Vector3(v[0], v[1], v[2]);
    return problem;
}

std::string ConvertSceneValue(const nlohmann::json& value, Quaternion& out) {
    if (value.is_object()) {
        std::array<float, 4> q{};
        static constexpr std::array<const char*, 4> kKeys = {"x", "y", "z", "w"};
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            const auto found = value.find(kKeys[i]);
            if (found == value.end()) return fmt::format("a quaternion needs x, y, z and w; '{}' is missing", kKeys[i]);
            std::string problem = ConvertJsonValue(*found, q[i]);
            if (!problem.empty()) return fmt::format("'{}': {}", kKeys[i], problem);
        }
        // All four keys were found above and object keys are unique, so another size means an
        // extra key. The loop only finds its name for the message: x, y, z, w and v make 5, and
        // 'v' is reported.
        if (value.size() != kKeys.size()) {
            for (const auto& [key, item] : value.items()) {
                if (key != "x" && key != "y" && key != "z" && key != "w") {
                    return fmt::format("unknown key '{}' in a quaternion (x, y, z, w)", key);
                }
            }
        }
        out = Quaternion(q[0], q[1], q[2], q[3]);
        return {};
    }
    std::array<float, 3> euler{};
    std::string problem =
        ReadFloats(value, euler, 3, "Euler angles [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}");
    if (problem.empty()) out = Quaternion::Euler(euler[0], euler[1], euler[2]);
    return problem;
}

std::string ConvertSceneValue(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const auto parsed = Color::ParseHex(value.get_ref<const std::string&>());
        if (!parsed)
            return fmt::format("'{}' is not a colour (\"RRGGBB\" or \"RRGGBBAA\")",
                               value.get_ref<const std::string&>());
        out = *parsed;
        return {};
    }
    // The fourth element is the default alpha: [0.2, 0.4, 0.6] gives alpha 1, and a fourth number
    // replaces it.
    std::array<float, 4> c{0.0f, 0.0f, 0.0f, 1.0f};
    std::string problem = ReadFloats(value, c, 3, "a colour \"RRGGBB\", \"RRGGBBAA\" or [r, g, b, a]");
    if (problem.empty()) out = Color(c[0], c[1], c[2], c[3]);
    return problem;
}

std::string ConvertSceneValue(const nlohmann::json& value, AnimationCurve& out) {
    if (!value.is_array())
        return fmt::format("expected a list of keys [time, value, inTangent, outTangent], got {}", value.type_name());
    std::vector<Keyframe> keys;
    keys.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& key = value[i];
        // Refused before ReadFloats, whose range of 2 to 4 numbers would accept three and silently
        // leave the out tangent at zero.
        if (key.is_array() && key.size() == 3) {
            return fmt::format(
                "key {}: expected [time, value] or [time, value, inTangent, outTangent], got an array of 3", i);
        }
        // Zeroed anew for each key, so [0.5, 2] becomes (0.5, 2, 0, 0). Declared outside the loop,
        // it would carry tangents over from the key before.
        std::array<float, 4> k{};
        std::string problem = ReadFloats(key, k, 2, "[time, value] or [time, value, inTangent, outTangent]");
        if (!problem.empty()) return fmt::format("key {}: {}", i, problem);
        keys.emplace_back(k[0], k[1], k[2], k[3]);
    }
    // An empty list is accepted and gives a curve made from no keys.
    out = AnimationCurve(std::move(keys));
    return {};
}

}  // namespace engine
