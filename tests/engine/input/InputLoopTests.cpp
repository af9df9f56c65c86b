#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts how often a jump press is seen, in fixed steps and in frames.
class JumpWatcher : public Script {
    ENGINE_COMPONENT(JumpWatcher)
public:
    int seenInFixedStep = 0;
    int seenInUpdate = 0;
    void FixedUpdate() override { seenInFixedStep += Input::GetKeyDown(KeyCode::Space) ? 1 : 0; }
    void Update() override { seenInUpdate += Input::GetKeyDown(KeyCode::Space) ? 1 : 0; }
};

}  // namespace

TEST(InputLoop, TheRuntimeSamplesOncePerFrameAndDownLastsTheWholeFrame) {
    Input::Reset();
    Runtime runtime;
    auto source = std::make_shared<ScriptedInputSource>();
    source->TapKey(0.03, KeyCode::Space);
    Input::SetSource(source);
    auto* watcher = GameObject::Create()->AddComponent<JumpWatcher>();

    runtime.RunFrame();  // t = 1/60: not yet
    EXPECT_EQ(watcher->seenInUpdate, 0);
    runtime.RunFrameWithFixedSteps(2);  // t = 2/60: the tap, seen by both fixed steps and Update
    EXPECT_EQ(watcher->seenInFixedStep, 2);
    EXPECT_EQ(watcher->seenInUpdate, 1);
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_EQ(watcher->seenInFixedStep, 2);
    EXPECT_EQ(watcher->seenInUpdate, 1);
    Input::Reset();
}
