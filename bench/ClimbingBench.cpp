// Climbing: one physics step of a climber held mid-wall, at a side edge and (the wall climber) in a
// turn back after walking off a top; and the whole player controller's physics step held mid-wall
// and at the side edge. Each step is timed alone; the counters give the median and the
// 99th percentile in microseconds, and the line casts per step seen by the query observer.
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/wallclimb/WallClimbController_Standalone.h"

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The player controller's climbing order with nothing else: the core as the player drives it.
class BenchClimber : public Script, public controllers::ClimbingHost {
    ENGINE_COMPONENT(BenchClimber)

public:
    // Public, like the fields below, so that a benchmark can put the climber on the wall by hand.
    controllers::ClimbingCore core;
    std::vector<controllers::Climbing> climbing{controllers::Climbing{}};
    controllers::ClimbInput input;
    // Only ever counts up here, since nothing in this class resets it on contact.
    float steps = 0.0f;

    Transform& ClimberTransform() override { return *transform(); }
    CharacterMover* ClimberMover() override { return GetComponent<CharacterMover>(); }
    // This host offers neither a rigid body nor an animator, so the core has only the mover to
    // work with.
    Rigidbody* ClimberRigidbody() override { return nullptr; }
    Collider* ClimberCollider() override { return GetComponent<Collider>(); }
    Animator* ClimberAnimator() override { return nullptr; }
    std::vector<controllers::Climbing>& ClimbingProfiles() override { return climbing; }
    // Every layer except 2 and 4: the two cleared bits are worth 4 and 16.
    int ClimbingLayers() const override { return ~(1 << 2) & ~(1 << 4); }
    controllers::ClimbInput ClimbingInput() const override { return input; }
    Vector3 MovementInput() const override { return {input.horizontal, 0.0f, input.vertical}; }
    // This and the other constant answers below do not vary from step to step, and the empty
    // callbacks drop whatever the core reports back.
    bool Grounded() const override { return false; }
    void SetGrounded(bool) override {}
    float StepsSinceContact() const override { return steps; }
    controllers::SideScrollLocks SideScrolling() const override { return {}; }
    bool HeldLastFrame() const override { return true; }
    bool JumpInProgress() const override { return false; }
    void CrossFadeToReleaseState(Animator&) override {}
    void SetFacing(float, float) override {}
    void ClearLocomotionMotion() override {}
    void OnLetGo() override {}
    void OnJumpOff() override {}
    bool CanStartJump() const override { return false; }
    void StartJump() override {}

    // The order matters, since each call works on the state that the previous ones left in the
    // core. The count goes up after the profile is loaded, so in the first step the load reads 0
    // and every later call reads 1. Height is held twice, before the movement and again at the
    // end.
    void FixedUpdate() override {
        core.LoadClimbingProfileFixed(*this);
        steps += 1.0f;
        core.HoldClimbingHeight(*this);
        core.FindClimbableSurfaceInFront(*this);
        core.ClimbMovement(*this);
        core.JumpOffClimbableSurface(*this);
        core.UpdateClimbing(*this);
        core.PullUpAtTop(*this);
        core.UpdateClimbingAnimation(*this);
        core.HoldClimbingHeightLate(*this);
    }
};

// The floor's top lies at y = 0. The wall spans x from -2 to 2, y from 0 to 3 and z from 0 to 0.5,
// so climbers hang at negative z, facing +z. The tag has to be one that the climber under test
// accepts.
void MakeWall(const char* tag) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    GameObject* wall = GameObject::Create("Wall");
    wall->SetTag(tag);
    wall->transform()->SetPosition({0.0f, 1.5f, 0.25f});
    wall->AddComponent<BoxCollider>()->SetSize({4.0f, 3.0f, 0.5f});
}

void AddMover(GameObject* object) {
    auto* mover = object->AddComponent<CharacterMover>();
    mover->SetHeight(1.8f);
    mover->SetRadius(0.3f);
    // Half the height, which puts the object's origin at the climber's feet.
    mover->SetCenter({0.0f, 0.9f, 0.0f});
    mover->SetSkinWidth(0.02f);
}

// Times `count` frames of one physics step each; `prepare` runs untimed before every step.
template <class Prepare>
void TimeSteps(benchmark::State& state, Runtime& runtime, Prepare prepare) {
    int casts = 0;
    bool counting = false;  // only the timed steps
    Physics::SetQueryObserver([&](const QueryRecord& record) {
        // Adds 1 for a line or ray cast and 0 for other queries, so shape sweeps are not counted.
        if (counting) casts += record.kind == QueryKind::Linecast || record.kind == QueryKind::Raycast;
    });
    std::vector<double> micros;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        counting = true;
        state.ResumeTiming();
        // A clock of its own is read around each step because the library reports only totals,
        // from which no median or percentile can be taken. It also leaves out the cost of pausing
        // and resuming.
        const auto start = std::chrono::steady_clock::now();
        runtime.RunFrameWithFixedSteps(1);
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        counting = false;
        // Stored while the timer is paused, so a growing vector does not show up in the library's
        // time.
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++steps;
        state.ResumeTiming();
    }
    // The observer refers to local variables of this function, so it must be removed before they
    // go away.
    Physics::SetQueryObserver(nullptr);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        // With 200 samples this is index 198, the second largest. With 100 or fewer it is the
        // largest, and the cap keeps the index within the vector.
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        state.counters["casts_per_step"] = static_cast<double>(casts) / steps;
    }
}

// The player's order, held still mid-wall or at the wall's right edge.
void BM_PlayerClimbStep(benchmark::State& state) {
    Debug::SetLogEnabled(false);
    Runtime runtime;
    runtime.clock().frameDelta = 0.02;
    MakeWall("Ladder");
    GameObject* object = GameObject::Create("Climber");
    // The wall ends at x = 2, so at 1.95 the climber's centre is just inside the edge and part of
    // the body hangs past it.
    const float x = state.range(0) == 0 ? 0.0f : 1.95f;
    // 0.32 from the wall's face at z = 0: the mover's radius of 0.3 plus its skin of 0.02.
    object->transform()->SetPosition({x, 1.0f, -0.32f});
    AddMover(object);
    auto* climber = object->AddComponent<BenchClimber>();
    climber->climbing[0].climbHorizontally = true;
    // One step runs first, then the climb is forced by flag instead of being reached through
    // input, and 20 untimed frames let the hold settle before measuring.
    runtime.RunFrameWithFixedSteps(1);
    climber->core.currentlyClimbingWall = true;
    runtime.RunFrames(20);
    TimeSteps(state, runtime, [] {});
    state.SetLabel(state.range(0) == 0 ? "mid-wall" : "side edge");
    Debug::SetLogEnabled(true);
}
BENCHMARK(BM_PlayerClimbStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The wall climber from its prefab: mid-wall, at the right edge, and during a turn back.
void BM_WallClimberStep(benchmark::State& state) {
    Debug::SetLogEnabled(false);
    Resources::SetDataRoot(PARKOUR_DATA_DIR);
    // The component types are registered before the prefab is loaded, as loading has to create its
    // components from their names.
    for (auto reg : {&TypeRegistry::Register<BoxCollider>, &TypeRegistry::Register<CapsuleCollider>,
                     &TypeRegistry::Register<CharacterMover>, &TypeRegistry::Register<Rigidbody>,
                     &TypeRegistry::Register<Animator>}) {
        reg();
    }
    controllers::RegisterWallClimbTypes();
    Input::Reset();
    (void)Input::LoadAxesFile();
    // Kept in a variable because the turn-back scenario presses a key on it later.
    auto input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(input);
    {
        // The inner block ends the runtime and its objects before the input and the data root are
        // reset below.
        Runtime runtime;
        runtime.clock().frameDelta = 0.02;
        MakeWall("Wall");
        GameObject* object = InstantiateFromDocument("prefabs/controllers/WallClimber").value();
        auto* climber = object->GetComponent<controllers::WallClimbController_Standalone>();
        const int scenario = static_cast<int>(state.range(0));
        // The middle of the wall's top face. Turned by 180 degrees, the climber looks along -z,
        // towards the face it is to climb back onto.
        const Vector3 onTop(0.0f, 3.0f, 0.25f);
        const Quaternion outward = Quaternion::Euler(0.0f, 180.0f, 0.0f);
        if (scenario < 2) {
            object->transform()->SetPosition({scenario == 0 ? 0.0f : 1.95f, 1.0f, -0.32f});
            runtime.RunFrames(2);
            climber->core().wallIsClimbable = true;
            climber->core().currentlyClimbingWall = true;
            runtime.RunFrames(20);
            TimeSteps(state, runtime, [] {});
        } else {
            // Held from time 0 and never released, so the climber keeps walking forward, over the
            // edge.
            input->PressKey(0.0, *KeyCodeFromName("w"));
            TimeSteps(state, runtime, [&] {
                // A turn back lasts several steps, and each is timed in its turn. Once it is over,
                // the climber is put back on top and walked, untimed, until the next one begins.
                // The limit of 10 steps keeps this from looping forever if none does.
                if (climber->turnBack()) return;
                climber->SetEnabled(false);
                climber->SetEnabled(true);
                // Cleared so that time left over from the previous round does not carry into this
                // one.
                climber->core().grabBackOnTimer = 0.0f;
                object->transform()->SetPositionAndRotation(onTop, outward);
                for (int i = 0; i < 10 && !climber->turnBack(); ++i) runtime.RunFrameWithFixedSteps(1);
            });
        }
        static const char* const labels[] = {"mid-wall", "side edge", "turn back"};
        // The labels are indexed by the benchmark's argument, so their order must follow scenarios
        // 0, 1 and 2.
        state.SetLabel(labels[scenario]);
    }
    Input::Reset();
    Resources::SetDataRoot({});
    Debug::SetLogEnabled(true);
}
BENCHMARK(BM_WallClimberStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The player controller from its prefab, its whole physics step (locomotion and climbing), held on
// a "Ladder" wall mid-wall or at the wall's right edge, with no input.
void BM_PlayerControllerClimbStep(benchmark::State& state) {
    Debug::SetLogEnabled(false);
    Resources::SetDataRoot(PARKOUR_DATA_DIR);
    RegisterEngineTypes();
    TypeRegistry::Register<controllers::PlayerController>();
    Input::Reset();
    (void)Input::LoadAxesFile();
    Input::SetSource(std::make_shared<ScriptedInputSource>());
    {
        Runtime runtime;
        runtime.clock().frameDelta = 0.02;
        MakeWall("Ladder");
        // The second argument picks the prefab, and with it whether the player moves by rigid body
        // or by mover.
        const bool rigid = state.range(1) != 0;
        GameObject* object = InstantiateFromDocument(rigid ? "prefabs/player_rigidbody" : "prefabs/player").value();
        auto* player = object->GetComponent<controllers::PlayerController>();
        // The player's capsule (radius 0.5) just off the wall's face.
        object->transform()->SetPosition({state.range(0) == 0 ? 0.0f : 1.95f, 1.0f, -0.51f});
        runtime.RunFrames(2);
        player->wallIsClimbable = true;
        player->currentlyClimbingWall = true;
        runtime.RunFrames(20);
        // The hold was forced by flag, so it is checked after settling. A player who has let go
        // would otherwise be timed while not climbing, and the result would look valid.
        if (!player->currentlyClimbingWall) {
            state.SkipWithError("the player let go of the wall");
        } else {
            TimeSteps(state, runtime, [] {});
        }
        state.SetLabel(std::string(state.range(0) == 0 ? "mid-wall" : "side edge") +
                       (rigid ? ", rigid body" : ", mover"));
    }
    Input::Reset();
    Resources::SetDataRoot({});
    Debug::SetLogEnabled(true);
}
// Each pair is position, then body: {1, 0} is the side edge with the mover.
BENCHMARK(BM_PlayerControllerClimbStep)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
