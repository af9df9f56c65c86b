// Feeds bytes to the playground's input timeline reader. A timeline that loads is checked and then
// played on a scripted source for a few samples spread over its length, and at the longest run.
#include "fuzz/FuzzSupport.h"

#include "engine/input/ScriptedInputSource.h"
#include "game/controllers/playground/PlaygroundScript.h"

#include <cmath>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::vector<std::string> sticks{"X", "Y"};
    auto script = controllers::PlaygroundScript::Parse(text, "fuzz.input.json", sticks);
    fuzz::Report("script", script);
    if (!script) {
        fuzz::Check(script.error().message.rfind("fuzz.input.json", 0) == 0, "an error names the file first");
        return 0;
    }
    fuzz::Check(script->seconds > 0.0 && script->seconds <= controllers::PlaygroundScript::kMaxSeconds,
                "the run time is within its range");
    for (const controllers::PlaygroundEvent& event : script->events) {
        fuzz::Check(event.at >= 0.0 && event.at <= controllers::PlaygroundScript::kMaxSeconds, "events lie in the run");
        if (event.kind == controllers::PlaygroundEvent::Kind::Stick) {
            fuzz::Check(std::fabs(event.value) <= 1.0f, "a stick value is within -1 .. 1");
        } else {
            fuzz::Check(event.key != engine::KeyCode::None, "a key event names a key");
        }
    }
    engine::ScriptedInputSource source;
    script->Apply(source);
    for (int i = 0; i <= 8; ++i) source.Sample(script->seconds * i / 8.0, i);
    // Events may lie beyond the run (a longer --seconds reaches them); all are due by the longest.
    source.Sample(controllers::PlaygroundScript::kMaxSeconds, 9);
    fuzz::Check(source.pendingEvents() == 0, "every event is applied by the longest run");
    return 0;
}
