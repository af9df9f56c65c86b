#pragma once

#include "engine/input/InputTypes.h"

#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A set of keys, for what is held, went down or went up.
class KeySet {
public:
    void Set(KeyCode key, bool on = true) {
        if (key != KeyCode::None) bits_.set(static_cast<std::size_t>(key), on);
    }
    bool Has(KeyCode key) const { return key != KeyCode::None && bits_.test(static_cast<std::size_t>(key)); }
    bool Any() const { return bits_.any(); }
    void Clear() { bits_.reset(); }

    // Keys in this set and not in `other`.
    KeySet Minus(const KeySet& other) const {
        KeySet result;
        result.bits_ = bits_ & ~other.bits_;
        return result;
    }
    bool operator==(const KeySet&) const = default;

private:
    std::bitset<kKeyCodeCount> bits_;
};

// A finger as a source reports it: which one and where. A finger reported with `canceled` was
// taken away by the system (not lifted) and is gone from the next sample on.
struct RawFinger {
    int fingerId = 0;
    ScreenPoint position;
    bool canceled = false;
};

// What an input source reports for one frame. Edges and touch phases are not reported: Input
// derives them from one frame to the next.
struct RawInputState {
    KeySet heldKeys;  // keyboard keys, mouse buttons and gamepad buttons held now
    ScreenPoint mousePosition;
    ScreenPoint mouseDelta;                                   // raw motion since the previous sample
    float scrollDelta = 0.0f;                                 // wheel motion since the previous sample
    std::vector<RawFinger> fingers;                           // in any order; ids are unique
    std::vector<std::pair<std::string, float>> joystickAxes;  // by name, sorted by name

    // The value of a joystick axis, 0 when the source does not report it.
    float JoystickAxis(std::string_view name) const {
        for (const auto& [axisName, value] : joystickAxes) {
            if (axisName == name) return value;
        }
        return 0.0f;
    }
};

}  // namespace engine
