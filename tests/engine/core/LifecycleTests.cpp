/*
 * Pins down the order and number of the callbacks a script receives from waking to being
 * destroyed. Most tests attach a Recorder to an object, run a chosen number of frames or fixed
 * steps, and compare the shared journal with an exact list. Activation, enabling and destroy
 * requests are made between frames, so the lists show which effects come at once and which wait
 * for a frame. Others look at references and at the queue of pending destroys.
 */
#include "Recorder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using engine::test::Recorder;

namespace {

// Takes the journal by value and strips Update and LateUpdate, but keeps FixedUpdate, so the
// number of fixed steps can still be compared.
std::vector<std::string> WithoutFrameCallbacks(std::vector<std::string> journal) {
    std::erase_if(journal, [](const std::string& entry) { return entry == "r.Update" || entry == "r.LateUpdate"; });
    return journal;
}

struct EndOfFrameMarker : Script {
    ENGINE_COMPONENT(EndOfFrameMarker)
public:
    std::vector<std::string>* journal = nullptr;
    void Start() override {
        // The journal is passed as a parameter and not captured: parameters are copied into the
        // coroutine, while captures stay in the lambda object, which is gone once this statement
        // ends and before the routine resumes.
        StartRoutine([](std::vector<std::string>* j) -> Routine {
            co_await WaitForEndOfFrame{};
            j->push_back("endOfFrame");
        }(journal));
    }
};

// Overrides Start and LateUpdate only: the loop learns that it has no other per-frame call.
struct LateOnly : Script {
    ENGINE_COMPONENT(LateOnly)
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void Start() override { journal->push_back(label + ".Start"); }
    void LateUpdate() override { journal->push_back(label + ".LateUpdate"); }
};

}  // namespace

// Scripts passed by for the calls they do not override still get their Start, keep their order
// in the calls they do, and keep what was learnt about them when the list closes up after a destroy.
TEST(Lifecycle, CallsAScriptDoesNotOverrideArePassedByAndTheOthersKeepTheirOrder) {
    std::vector<std::string> journal;
    Runtime runtime;
    auto* early = GameObject::Create("a")->AddComponent<LateOnly>();
    early->journal = &journal;
    early->label = "a";
    GameObject::Create("r")->AddComponent<Recorder>()->journal = &journal;
    GameObject* later = GameObject::Create("c");
    later->SetActive(false);
    auto* late = later->AddComponent<LateOnly>();
    late->journal = &journal;
    late->label = "c";
    // Two full frames with c inactive: a and r get their Start here, and c has yet to start.
    runtime.RunFrameWithFixedSteps(1);
    runtime.RunFrameWithFixedSteps(1);

    journal.clear();
    // The destroy waits for the end of the next frame, so a still gets one LateUpdate there.
    Destroy(early->gameObject());
    later->SetActive(true);
    runtime.RunFrameWithFixedSteps(1);
    runtime.RunFrameWithFixedSteps(1);
    // The first six entries are one frame and the last four the next. c starts ahead of the fixed
    // step, and its LateUpdate follows r's in both frames. In the second frame a is gone and the
    // other two keep their places.
    const std::vector<std::string> expected = {
        "c.Start",      "r.FixedUpdate", "r.Update", "a.LateUpdate", "r.LateUpdate",
        "c.LateUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate", "c.LateUpdate",
    };
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, OrderFromInstantiateToDestroy) {
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;
    Prefab prefab("Runner");
    prefab.root()->AddComponent<Recorder>()->journal = &journal;

    // The copy wakes inside Instantiate, so Awake and OnEnable are recorded before it returns;
    // Start waits for the next frame.
    GameObject* copy = Instantiate(*prefab.root());
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();

    // Setting journal after AddComponent is early enough here, because the marker reads it in
    // Start, which runs in the next frame.
    copy->AddComponent<EndOfFrameMarker>()->journal = &journal;
    // Queued before the copy has had a single frame. It still gets Start, a fixed step, both
    // updates and its end-of-frame wait; only then do OnDisable and OnDestroy follow.
    Destroy(copy);
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate", "endOfFrame",
                                                 "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, TemplatesNeverWake) {
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;
    Prefab prefab;
    prefab.root()->AddComponent<Recorder>()->journal = &journal;
    // Three frames are enough for Start, Update and FixedUpdate to show as well, so an empty
    // journal rules out more than Awake.
    runtime.RunFrames(3);
    EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, SetActiveStopsCallbacksAndWakesOnce) {
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    // The parent is switched off before the recorder is added, so the recorder has its journal by
    // the time it first wakes.
    parent->SetActive(false);
    auto* recorder = child->AddComponent<Recorder>();
    recorder->journal = &journal;
    runtime.RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "no Awake while an ancestor is inactive";

    parent->SetActive(true);
    // No fixed step, which keeps FixedUpdate out of the expected list.
    runtime.RunFrameWithFixedSteps(0);
    parent->SetActive(false);
    // Switching off and on again reports OnDisable and OnEnable at once, without a frame in
    // between, and does not repeat Awake.
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                                 "r.OnDisable", "r.OnEnable"}));
}

TEST(Lifecycle, DisabledScriptGetsAwakeButNoUpdates) {
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;
    GameObject* object = GameObject::Create();
    {
        // Holds Awake back until the scope ends. By then the journal is set, without which Awake
        // would go unrecorded, and the script is disabled, so no OnEnable follows.
        DeferredActivation defer;
        auto* recorder = object->AddComponent<Recorder>();
        recorder->journal = &journal;
        recorder->SetEnabled(false);
    }
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_EQ(journal, std::vector<std::string>{"r.Awake"});
}

TEST(Lifecycle, FixedStepsPerFrameFollowTheAccumulator) {
    struct Case {
        int frameRate;
        float timeScale;
        std::vector<int> stepsPerFrame;
    };
    // The counts fit a fixed step of 0.02 s. At 60 fps the first frame adds 0.0167 s, too little
    // for a step; the second brings 0.0333 s, which gives one step and leaves 0.0133 s. The
    // remainder shrinks by 0.0033 s a frame until it is used up, so the seventh frame has no step
    // again. At 50 fps a frame is exactly one step, and a time scale of 0 adds nothing.
    const std::vector<Case> cases = {
        {60, 1.0f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1}},
        {30, 1.0f, {1, 2, 2, 1, 2, 2, 1, 2, 2, 1}},
        {60, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {50, 1.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        // A new runtime for each case, so no time left over from the previous case shifts the
        // pattern.
        Runtime runtime;
        Application::SetTargetFrameRate(c.frameRate);
        Time::SetTimeScale(c.timeScale);
        GameObject::Create()->AddComponent<Recorder>()->journal = &journal;
        std::vector<int> steps;
        for (std::size_t frame = 0; frame < c.stepsPerFrame.size(); ++frame) {
            // Cleared before each frame so that the count below covers that frame alone.
            journal.clear();
            runtime.RunFrame();
            steps.push_back(static_cast<int>(std::count(journal.begin(), journal.end(), "r.FixedUpdate")));
        }
        EXPECT_EQ(steps, c.stepsPerFrame) << c.frameRate << " fps, time scale " << c.timeScale;
        // The frame rate is set through a static call, so it is put back to 60 before the next
        // case or test.
        Application::SetTargetFrameRate(60);
    }
}

TEST(Lifecycle, DestroyIsDeferredAndRefsReadNullAfterwards) {
    Runtime runtime;
    GameObject* object = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", object->transform());
    auto* recorder = child->AddComponent<Recorder>();
    Ref<GameObject> objectRef(object);
    Ref<Recorder> componentRef(recorder);

    Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    // Destroying the parent takes the child and its recorder along, so the component reference
    // goes null although only the parent was named.
    runtime.RunFrame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.get(), nullptr);

    // A new object never takes over the old handle.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(objectRef);
    EXPECT_NE(Ref<GameObject>(fresh).handle(), objectRef.handle());
}

// A queued destroy shows on the object and its subtree until it is carried out.
TEST(Lifecycle, DestroyQueuedCoversTheSubtreeUntilDone) {
    Runtime runtime;
    GameObject* object = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", object->transform());
    GameObject* later = GameObject::Create("later");
    GameObject* bystander = GameObject::Create("bystander");
    EXPECT_FALSE(DestroyQueued(object));
    Destroy(object);
    Destroy(later, 10.0f);
    EXPECT_TRUE(DestroyQueued(object));
    EXPECT_TRUE(DestroyQueued(child)) << "goes with its parent";
    EXPECT_TRUE(DestroyQueued(later)) << "a delayed destroy counts too";
    EXPECT_FALSE(DestroyQueued(bystander));
    EXPECT_FALSE(DestroyQueued(nullptr));
    // One frame is far short of the 10 s delay, so later stays queued. object and child are gone
    // after it, and their raw pointers must not be used below.
    runtime.RunFrame();
    EXPECT_TRUE(DestroyQueued(later));
    EXPECT_FALSE(DestroyQueued(bystander));
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;
    GameObject* object = GameObject::Create();
    Recorder* recorder = nullptr;
    {
        // Awake and OnEnable are in the expected list, so the journal has to be set before the
        // recorder wakes.
        DeferredActivation defer;
        recorder = object->AddComponent<Recorder>();
        recorder->journal = &journal;
    }
    Destroy(recorder, 0.05f);
    runtime.RunFrames(2);
    EXPECT_NE(object->GetComponent<Recorder>(), nullptr) << "the delay has not passed";
    // The third and fourth frames. At 60 fps the four frames hold 0, 1, 1 and 1 fixed steps, which
    // is why FixedUpdate appears three times below.
    runtime.RunFrames(2);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(WithoutFrameCallbacks(journal),
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.FixedUpdate",
                                        "r.FixedUpdate", "r.OnDisable", "r.OnDestroy"}))
        << "a delay of 0.05f is a hair above three frames, so the component sees a fourth frame";
}

TEST(Lifecycle, ApplicationPauseReachesActiveScriptsOncePerChange) {
    std::vector<std::string> journal;
    Runtime runtime;
    auto make = [&](const char* label) {
        auto* recorder = GameObject::Create(label)->AddComponent<Recorder>();
        recorder->journal = &journal;
        recorder->label = label;
        return recorder;
    };
    make("a");
    // Disabled itself, while the next one is enabled on an inactive object; both ways of being off
    // must keep the pause call away.
    make("off")->SetEnabled(false);
    make("hidden")->gameObject()->SetActive(false);
    runtime.RunFrameWithFixedSteps(0);
    // Drops the start-up calls, so that only pause and resume are left to compare.
    journal.clear();

    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(true);  // no change: nobody is told again
    EXPECT_TRUE(runtime.applicationPaused());
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}
