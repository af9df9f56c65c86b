#pragma once

#include "engine/core/Result.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The game's view of input. The player loop calls BeginFrame once per frame before anything else
// runs; every query then answers for that whole frame (fixed steps included): a key's down flag is
// true from the frame it went down until the next BeginFrame, however often it is asked.
// Unknown key, axis and button names read as 0 / false with one warning per name.
class Input {
public:
    // Where input comes from; null restores a source that never presses anything.
    // Setting a source also attaches input to the live runtime's frame (see AttachToRuntime).
    static void SetSource(std::shared_ptr<InputSource> source);
    // Makes the live runtime call BeginFrame at the start of each of its frames (once per runtime).
    static void AttachToRuntime();
    // Samples the source, derives down/up edges and touch phases, and moves the smoothed axes.
    static void BeginFrame(double time, int frame, float deltaTime);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);

    // Virtual buttons from the input settings: the positive keys of every entry with the name.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // Virtual axes: smoothed for keys; raw gives -1, 0 or 1 for keys and the scaled value for
    // mouse and stick axes.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    // Fingers of this frame ordered by finger id, including those that ended this frame.
    static int touchCount();
    static Touch GetTouch(int index);  // out of range: an empty touch (finger -1) and one warning
    static const std::vector<Touch>& touches();

    static ScreenPoint mousePosition();
    static ScreenPoint mouseDelta();
    static float mouseScrollDelta();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool anyKey();      // any key or button held
    static bool anyKeyDown();  // any key or button went down this frame

    // Axes read 0 and keys read released for the rest of this frame; keys still held next frame
    // read as held without a new down.
    static void ResetInputAxes();

    // Replaces the input settings; on error the previous ones stay.
    static Status LoadAxes(const nlohmann::json& document, std::string_view sourceName = "input settings");
    // Loads config/input.json under the data root; an absent file means the built-in settings.
    static Status LoadAxesFile();
    static void SetAxes(std::vector<AxisConfig> axes);
    static const std::vector<AxisConfig>& axes();

    // Back to the start: no source, built-in settings, nothing held, warnings forgotten. For tests.
    static void Reset();
};

}  // namespace engine
