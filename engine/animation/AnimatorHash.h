#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The hash that names parameters, states and transitions: 32-bit FNV-1a over the UTF-8 bytes
// (offset basis 2166136261, prime 16777619), read as a signed int. Stable across runs and builds,
// so hashes may be stored in data and compared with values computed elsewhere.
std::int32_t AnimatorHash(std::string_view text);

}  // namespace engine
