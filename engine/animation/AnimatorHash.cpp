/*
 * Folds the text into 32 bits byte by byte, xor before multiply, with unsigned wrap-around on
 * overflow.
 */
#include "engine/animation/AnimatorHash.h"

namespace engine {

std::int32_t AnimatorHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace engine
