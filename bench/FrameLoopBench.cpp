#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A script that overrides every per-frame callback with an empty body.
class EmptyScript : public Script {
    ENGINE_COMPONENT(EmptyScript)
public:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
    void OnGUI() override {}
};

// The loop's own cost: one frame with one fixed step over N scripts that do nothing.
void BM_FrameLoop(benchmark::State& state) {
    Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("empty")->AddComponent<EmptyScript>();
    runtime.RunFrame();
    for (auto _ : state) runtime.RunFrameWithFixedSteps(1);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameLoop)->Arg(1000);

}  // namespace
