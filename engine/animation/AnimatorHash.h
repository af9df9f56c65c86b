#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The hash that names parameters, states and transitions: 32-bit FNV-1a over the UTF-8 bytes
// (offset basis 2166136261, prime 16777619), read as a signed int. Stable across runs and builds,
// so hashes may be stored in data and compared with values computed elsewhere.
constexpr std::int32_t AnimatorHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// A parameter name with its hash worked out once (at compile time for a constexpr one), for names
// set and read every frame: the animator finds it by the hash and checks the name, and treats an
// unknown or mistyped one exactly as it treats the bare name.
struct AnimatorParameterName {
    constexpr explicit AnimatorParameterName(std::string_view text) : name(text), hash(AnimatorHash(text)) {}

    std::string_view name;  // the text must outlive the object (a literal, typically)
    std::int32_t hash;
};

}  // namespace engine
