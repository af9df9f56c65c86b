/*
 * Runs a small scripted scene on the engine's virtual clock and records what happened as stamped
 * lines. The scripts hold a plain pointer to the caller's report and append to it from routines,
 * delayed calls and destroy callbacks, so the lines come out in the order in which the engine ran
 * them. The random source is seeded first, which makes the drawn number depend on the seed alone.
 */
#include "apps/parkour/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/math/Random.h"

#include <fmt/format.h>

namespace parkour {

namespace {

using namespace engine;

std::string Stamp(std::string_view what) {
    return fmt::format("[{:6.3f}s frame {:4}] {}", Time::time(), Time::frameCount(), what);
}

// Counts the frames and fixed steps it sees.
class StepCounter : public Script {
    ENGINE_COMPONENT(StepCounter)
public:
    int frames = 0;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++frames; }
};

// Counts down 3, 2, 1 at one second each and says "GO" half a second later, like a race start.
class Countdown : public Script {
    ENGINE_COMPONENT(Countdown)
public:
    DemoReport* report = nullptr;
    Ref<GameObject> crate;

    void Start() override {
        report->lines.push_back(Stamp("countdown starts"));
        StartRoutine(Run(this));
        // Falls between "1" at about 2 s and "GO" at about 3.5 s.
        Invoke("DropCrate", 2.5f, [this] {
            report->lines.push_back(Stamp("delayed call: the crate is destroyed at the end of this frame"));
            Destroy(crate.get());
        });
    }

private:
    // Static, with the object passed as a pointer: the coroutine keeps that pointer across its
    // waits, so the Countdown must live as long as the routine runs. The first wait puts the "3"
    // at the end of the starting frame.
    static Routine Run(Countdown* self) {
        co_await WaitForEndOfFrame{};
        for (const char* label : {"3", "2", "1"}) {
            self->report->lines.push_back(Stamp(label));
            co_await WaitForSeconds(1.0f);
        }
        co_await WaitForSeconds(0.5f);
        self->report->lines.push_back(Stamp("GO"));
    }
};

class Crate : public Script {
    ENGINE_COMPONENT(Crate)
public:
    DemoReport* report = nullptr;
    void OnDestroy() override { report->lines.push_back(Stamp("crate: OnDestroy")); }
};

}  // namespace

DemoReport RunDemoScene(std::uint32_t seed, double seconds) {
    // Declared before the runtime and therefore destroyed after it, so the scripts' pointers to it
    // stay valid for the runtime's whole life.
    DemoReport report;
    Random::InitState(seed);
    Runtime runtime;

    StepCounter* counter = nullptr;
    {
        // Countdown's Start uses both its report and its crate, so they have to be set before the
        // scripts come alive.
        DeferredActivation defer;
        GameObject* crate = GameObject::Create("Crate");
        crate->AddComponent<Crate>()->report = &report;
        GameObject* starter = GameObject::Create("Starter");
        auto* countdown = starter->AddComponent<Countdown>();
        countdown->report = &report;
        countdown->crate = crate;
        counter = starter->AddComponent<StepCounter>();
    }
    const float lap = Random::Range(20.0f, 40.0f);
    report.lines.push_back(fmt::format("seeded draw: a lap of {:.3f} s", lap));
    Timers::After(1.75f, [&report] { report.lines.push_back(Stamp("shared timer: 1.75 s passed")); });

    runtime.RunFor(seconds);
    // The counters belong to a component of the scene, so they are copied out while the runtime
    // still exists.
    report.frames = counter->frames;
    report.fixedSteps = counter->fixedSteps;
    return report;
}

}  // namespace parkour
