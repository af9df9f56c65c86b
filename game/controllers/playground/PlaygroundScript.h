#pragma once

#include "engine/core/Result.h"
#include "engine/input/InputTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ScriptedInputSource;
}

namespace controllers {

// One input event of a playground run, at a time in game seconds.
struct PlaygroundEvent {
    enum class Kind { Hold, Release, Tap, Stick, Mouse, Scroll };
    double at = 0.0;  // s
    Kind kind = Kind::Hold;
    engine::KeyCode key = engine::KeyCode::None;  // hold, release, tap
    std::string axis;                             // stick: the joystick axis of the input settings
    float value = 0.0f;                           // stick: -1 .. 1; scroll: wheel motion
    float x = 0.0f, y = 0.0f;                     // mouse: the pointer's new place, pixels
};

// The input timeline of a playground run:
//   {"seconds": 6, "events": [{"at": 0.5, "hold": "d"}, {"at": 2, "release": "d"},
//                             {"at": 2.1, "tap": "space"}, {"at": 3, "stick": "X", "value": 0.5},
//                             {"at": 4, "mouse": [120, 80]}, {"at": 5, "scroll": 10}]}
// Keys are named as in the input settings ("d", "space", "left shift"); sticks by the joystick axis
// names of the input settings. A mouse event moves the pointer (its motion in the frame is the
// mouse delta that "Mouse X" and "Mouse Y" read); a scroll event adds wheel motion.
struct PlaygroundScript {
    static constexpr double kDefaultSeconds = 6.0;
    static constexpr double kMaxSeconds = 3600.0;

    double seconds = kDefaultSeconds;  // s of game time
    std::vector<PlaygroundEvent> events;

    // Reads a script. `sticks` are the joystick axis names a stick event may use. Errors name the
    // source and the JSON pointer of the event, e.g. "x.input.json: /events/2: field 'hold': ...".
    static engine::Result<PlaygroundScript> Parse(std::string_view text, std::string_view sourceName,
                                                  const std::vector<std::string>& sticks);

    // Queues the events on a source; times are offset by `start` (the clock when the run begins).
    void Apply(engine::ScriptedInputSource& source, double start = 0.0) const;
};

// The joystick axis names of the input settings in use.
std::vector<std::string> StickNames();

}  // namespace controllers
