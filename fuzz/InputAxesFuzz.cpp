// Feeds bytes to the input settings reader. Settings that load are run for a few frames on a
// scripted source (keys, mouse and stick events taken from the input) while every axis and button
// is read. Input: the document, optionally followed by a NUL and the bytes that script the source.
#include "fuzz/FuzzSupport.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/resources/Json.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace engine;

void Script(ScriptedInputSource& source, const std::vector<AxisConfig>& axes, FuzzedDataProvider& in) {
    for (int i = in.ConsumeIntegralInRange(0, 16); i > 0; --i) {
        const double time = in.ConsumeIntegralInRange(0, 12) / 60.0;
        const auto key = static_cast<KeyCode>(in.ConsumeIntegralInRange(0, kKeyCodeCount - 1));
        const AxisConfig& axis = axes[in.ConsumeIntegralInRange<std::size_t>(0, axes.size() - 1)];
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0:
                source.PressKey(time, in.ConsumeBool() ? axis.positive : key);
                break;
            case 1:
                source.ReleaseKey(time, in.ConsumeBool() ? axis.negative : key);
                break;
            case 2:
                source.TapKey(time, in.ConsumeBool() ? axis.altPositive : key);
                break;
            case 3:
                source.MoveMouse(time, in.ConsumeFloatingPointInRange(-1e4f, 1e4f),
                                 in.ConsumeFloatingPointInRange(-1e4f, 1e4f));
                break;
            case 4:
                source.Scroll(time, in.ConsumeFloatingPointInRange(-10.0f, 10.0f));
                break;
            default:
                source.SetAxis(time, axis.joystickAxis, in.ConsumeFloatingPointInRange(-1.5f, 1.5f));
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Split input = fuzz::SplitInput(data, size);
    auto json = ParseJson(input.document, "fuzz-input.json");
    if (!json) return 0;
    Input::Reset();
    const Status loaded = Input::LoadAxes(*json, "fuzz-input.json");
    fuzz::Report("axes", loaded);
    if (!loaded || Input::axes().empty()) {
        Input::Reset();
        return 0;
    }

    auto source = std::make_shared<ScriptedInputSource>();
    FuzzedDataProvider in(input.drive, input.driveSize);
    Script(*source, Input::axes(), in);
    Input::SetSource(source);
    // Names read only by key entries: their smoothed value heads for -1, 0 or 1 and stays between.
    std::map<std::string, bool> keysOnly;
    for (const AxisConfig& axis : Input::axes()) {
        bool& keys = keysOnly.emplace(axis.name, true).first->second;
        keys = keys && axis.type == AxisType::Keys;
    }
    for (int frame = 0; frame < 10; ++frame) {
        Input::BeginFrame(frame / 60.0, frame, 1.0f / 60.0f);
        for (const auto& [name, keys] : keysOnly) {
            const float value = Input::GetAxis(name);
            Input::GetAxisRaw(name);
            Input::GetButtonDown(name);
            if (keys) fuzz::Check(value >= -1.0f && value <= 1.0f, "a keys axis stays within [-1, 1]");
        }
        if (frame == 6) Input::ResetInputAxes();
    }
    Input::Reset();
    return 0;
}
