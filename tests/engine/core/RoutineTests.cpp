/*
 * Checks at which point of a frame routines, named calls and timers resume. A test starts a
 * routine or timer, advances the runtime by frames, fixed steps or seconds, and reads what was
 * recorded in the meantime. A routine runs at once up to its first wait, so some checks are made
 * before any frame has run. The last checks in several tests show that stopping, cancelling,
 * deactivating or destroying keeps the remaining work from running.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Owns the routines under test and records its own Update and LateUpdate, so a resumed routine can
// be placed between them.
class Host : public Script {
    ENGINE_COMPONENT(Host)
public:
    std::vector<std::string> journal;
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
};

Host* MakeHost() {
    return GameObject::Create("host")->AddComponent<Host>();
}

// Shaped like the race countdown: the end of the first frame, then 3, 2, 1 and "GO".
Routine Countdown(std::vector<std::string>* steps, double* finishedAt) {
    // The clock of the countdown starts at the end of the first frame. Three waits of 1 s and one
    // of 0.5 s then add up to 3.5 s.
    co_await WaitForEndOfFrame{};
    steps->push_back("end-of-frame");
    for (const char* label : {"3", "2", "1"}) {
        steps->push_back(label);
        co_await WaitForSeconds{1.0f};
    }
    co_await WaitForSeconds{0.5f};
    steps->push_back("GO");
    *finishedAt = Time::timeAsDouble();
}

}  // namespace

TEST(Routines, CountdownEndsThreeAndAHalfSecondsAfterTheFirstFrame) {
    Runtime runtime;
    Host* host = MakeHost();
    std::vector<std::string> steps;
    double finishedAt = -1;
    host->StartRoutine(Countdown(&steps, &finishedAt));
    EXPECT_TRUE(steps.empty()) << "runs synchronously only up to its first wait";
    runtime.RunFrame();
    const double endOfFirstFrame = Time::timeAsDouble();
    // Half a second more than the countdown needs, so a slightly late finish still falls inside
    // the run.
    runtime.RunFor(4.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"end-of-frame", "3", "2", "1", "GO"}));
    // Waits are over only when a frame runs, so the finish may be off by up to one frame at 60
    // fps.
    EXPECT_NEAR(finishedAt - endOfFirstFrame, 3.5, 1.0 / 60.0 + 1e-9);
}

TEST(Routines, NextFrameResumesAfterUpdateOfTheNextFrame) {
    Runtime runtime;
    Host* host = MakeHost();
    runtime.RunFrame();
    // Removes the entries of the first frame, so the list below holds one frame only.
    host->journal.clear();
    // The host is handed over as a parameter because the coroutine keeps its parameters, while a
    // capture would be gone with the temporary lambda when the routine resumes.
    host->StartRoutine([](Host* h) -> Routine {
        h->journal.push_back("started");
        co_await NextFrame{};
        h->journal.push_back("resumed");
    }(host));
    runtime.RunFrame();
    EXPECT_EQ(host->journal, (std::vector<std::string>{"started", "Update", "resumed", "LateUpdate"}));
}

TEST(Routines, ConditionWaitsAreFirstTestedOnTheNextFrame) {
    Runtime runtime;
    Host* host = MakeHost();
    int tests = 0;
    bool done = false;
    host->StartRoutine([](int* t, bool* d) -> Routine {
        // Counts its own calls and holds at the third, so the routine finishes in the third frame
        // after it was started.
        co_await WaitUntil{[t] { return ++*t >= 3; }};
        *d = true;
    }(&tests, &done));
    EXPECT_EQ(tests, 0) << "not tested when the wait begins";
    runtime.RunFrame();
    EXPECT_EQ(tests, 1);
    runtime.RunFrames(2);
    EXPECT_EQ(tests, 3);
    EXPECT_TRUE(done);
    runtime.RunFrame();
    EXPECT_EQ(tests, 3) << "tested once per frame and no more after it holds";

    bool whileDone = false;
    host->StartRoutine([](bool* d) -> Routine {
        // The condition is false from the start, so the wait has nothing to wait for and still
        // takes a frame.
        co_await WaitWhile{[] { return false; }};
        *d = true;
    }(&whileDone));
    EXPECT_FALSE(whileDone) << "even a condition that is already over waits for the next frame";
    runtime.RunFrame();
    EXPECT_TRUE(whileDone);
}

TEST(Routines, StopAllFromInsideRunsOnToTheNextWait) {
    Runtime runtime;
    Host* host = MakeHost();
    std::vector<std::string> steps;
    host->StartRoutine([](Host* h, std::vector<std::string>* s) -> Routine {
        co_await NextFrame{};
        // Marks both routines as stopped but does not cut this one short: it runs on and is
        // dropped at its next wait.
        h->StopAllRoutines();
        s->push_back("after stop");
        co_await NextFrame{};
        s->push_back("never");
    }(host, &steps));
    host->StartRoutine([](std::vector<std::string>* s) -> Routine {
        for (;;) {
            co_await NextFrame{};
            s->push_back("other");
        }
    }(&steps));
    runtime.RunFrames(4);
    // No "other" appears, because the second routine is resumed after the first and is already
    // stopped by then, in the very first frame.
    EXPECT_EQ(steps, std::vector<std::string>{"after stop"});
    // Stopped routines must also leave the scheduler, not merely stay silent.
    EXPECT_EQ(runtime.scheduler().routineCount(), 0u);
}

TEST(Routines, NestedRoutineIsAwaitedAndDeactivationStopsRoutines) {
    Runtime runtime;
    Host* host = MakeHost();
    std::vector<std::string> steps;
    auto child = [](std::vector<std::string>* s) -> Routine {
        s->push_back("child begins");
        co_await NextFrame{};
        s->push_back("child ends");
    };
    host->StartRoutine([](std::vector<std::string>* s, decltype(child) makeChild) -> Routine {
        // The child runs up to its own wait, and the parent continues in the same frame in which
        // the child ends, so one frame yields all three entries below.
        co_await makeChild(s);
        s->push_back("parent goes on");
        co_await NextFrame{};
        s->push_back("parent ends");
    }(&steps, child));
    runtime.RunFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"child begins", "child ends", "parent goes on"}));

    // The parent is waiting for the next frame at this point, so "parent ends" would be the fourth
    // entry if it were resumed.
    host->gameObject()->SetActive(false);
    runtime.RunFrames(2);
    EXPECT_EQ(steps.size(), 3u) << "an inactive object's routines are stopped";
}

TEST(Routines, FixedUpdateWaitResumesAfterTheStep) {
    Runtime runtime;
    Host* host = MakeHost();
    int resumed = 0;
    host->StartRoutine([](int* r) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++*r;
        }
    }(&resumed));
    runtime.RunFrameWithFixedSteps(0);
    EXPECT_EQ(resumed, 0);
    // Two fixed steps in one frame resume the routine twice: the wait follows steps, not frames.
    runtime.RunFrameWithFixedSteps(2);
    EXPECT_EQ(resumed, 2);
}

TEST(Routines, InvokeRunsAfterItsDelayAndCanBeCancelled) {
    Runtime runtime;
    Host* host = MakeHost();
    std::vector<std::string> calls;
    host->Invoke("Hide", 0.1f, [&] { calls.push_back("Hide"); });
    host->Invoke("Show", 0.1f, [&] { calls.push_back("Show"); });
    host->InvokeRepeating("Tick", 0.0f, 0.05f, [&] { calls.push_back("Tick"); });
    EXPECT_TRUE(host->IsInvoking("Hide"));
    host->CancelInvoke("Show");
    // Long enough for the 0.1 s delay and the tick at 0.10, but short of the next tick at 0.15.
    runtime.RunFor(0.11);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hide"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Show"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Tick"), 3);  // at 0, 0.05 and 0.10
    // Without a name it cancels whatever is left, here the repeating Tick, since Hide has already
    // run.
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());

    // A call on a destroyed object never runs.
    host->Invoke("Late", 0.05f, [&] { calls.push_back("Late"); });
    Destroy(host->gameObject());
    runtime.RunFor(0.2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Late"), 0);
}

TEST(Timers, TheFourOperations) {
    Runtime runtime;
    std::vector<std::string> calls;
    Timers::After(0.5f, [&] { calls.push_back("after"); });
    Timers::AtEndOfFrame([&] { calls.push_back("end-of-frame"); });
    bool holding = true;
    int conditionTests = 0;
    Timers::WaitWhile(
        [&] {
            ++conditionTests;
            return holding;
        },
        [&] { calls.push_back("released"); });
    std::vector<float> elapsed;
    Timers::RunFor(
        0.05f, [&](float e) { elapsed.push_back(e); }, [&] { calls.push_back("completed"); });
    // Like a routine's condition wait, the timer does not test its condition when it is set up.
    EXPECT_EQ(conditionTests, 0);

    runtime.RunFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"end-of-frame"});
    // Released only after one frame has tested the condition and found it still true, so
    // "released" cannot come in the first frame.
    holding = false;
    runtime.RunFor(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"end-of-frame", "released", "completed", "after"}));
    ASSERT_FALSE(elapsed.empty());
    EXPECT_FLOAT_EQ(elapsed.back(), 0.05f) << "elapsed is clamped to the duration";
    // At 60 fps the calls come at about 0.017, 0.033 and 0.05 s, and the third one completes the
    // timer.
    EXPECT_EQ(elapsed.size(), 3u);
}

TEST(Timers, BoundTimerEndsSilentlyWithItsObject) {
    Runtime runtime;
    GameObject* owner = GameObject::Create("owner");
    bool called = false;
    // The last argument ties the timer to owner.
    Timers::After(
        0.1f, [&] { called = true; }, owner);
    Destroy(owner);
    // Runs well past the 0.1 s delay, so the silence comes from the destroyed owner and not from a
    // timer that is still waiting.
    runtime.RunFor(0.5);
    EXPECT_FALSE(called);
}
