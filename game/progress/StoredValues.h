#pragma once

#include <string_view>

namespace game {

// Stored values come from outside the game (a store edited by hand or damaged): each reader checks
// the range the game needs. A value outside it is dropped or clamped in memory, never rewritten in
// the store (the next real change overwrites it), and reported once per key and value.
class StoredValues {
public:
    // Logs "stored "<key>" <what>", once for each key and stored value. It goes out as an error,
    // so that it is seen while the game keeps its log quiet (bad data always is).
    static void Warn(std::string_view key, std::string_view value, std::string_view what);
    // `value` when it is at least `minimum`; else `minimum`, with one warning naming the key.
    static int AtLeast(std::string_view key, int value, int minimum);
    // Forgets which values were reported (a new session reports them again).
    static void ResetWarnings();
};

}  // namespace game
