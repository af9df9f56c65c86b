/*
 * Gives the animator tests a runtime with an exact frame time, one object with an Animator, and
 * short helpers that step frames and read the current state. The constructor points the global
 * data root at the fixtures and the destructor puts it back. The controller is given by name and
 * resolved when first needed, so a test may still replace the name before it runs a frame.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// The fixtures are found beside the data folder. parent_path drops only what follows the last
// slash, so with a trailing slash in the macro the result would stay inside the data folder.
inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(PARKOUR_DATA_DIR).parent_path() / "tests" / "fixtures";
}

// A state behaviour that writes down every callback it gets.
class Probe : public StateMachineBehaviour {
public:
    struct Call {
        std::string what;  // "Enter", "Update" or "Exit"
        // Kept by value, so a record still shows the state as it was at the callback after the
        // animator has moved on.
        AnimatorStateInfo info;
        int layer = 0;
    };
    std::vector<Call> calls;

    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
        calls.push_back({"Enter", info, layer});
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int layer) override {
        calls.push_back({"Update", info, layer});
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override {
        calls.push_back({"Exit", info, layer});
    }

    int Count(const std::string& what) const {
        int n = 0;
        for (const Call& call : calls) n += call.what == what;
        return n;
    }
    // The callbacks other than updates, in order.
    std::vector<std::string> Transitions() const {
        std::vector<std::string> out;
        for (const Call& call : calls) {
            if (call.what != "Update") out.push_back(call.what);
        }
        return out;
    }
};

// A runtime whose frames last 0.125 s (exact in binary, so times compare exactly) and one object
// playing tests/fixtures/animators/racer.json.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        Resources::SetDataRoot(FixtureRoot());
        StateMachineBehaviourRegistry::Register<Probe>("Probe");
        runtime.clock().frameDelta = 0.125;
        object = GameObject::Create("Runner");
        animator = object->AddComponent<Animator>();
        animator->runtimeController = "racer";
    }
    // The body runs before the members are destroyed, so the root is already reset when the
    // runtime goes.
    ~AnimatorTest() override { Resources::SetDataRoot({}); }

    void Frames(int count) { runtime.RunFrames(count); }
    bool InState(std::string_view name, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(name);
    }
    float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    Runtime runtime;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

}  // namespace engine::test
