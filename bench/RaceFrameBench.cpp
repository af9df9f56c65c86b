// One frame of a five-runner race of computer runners on the fixture course: every racer callback
// (controller, state detection, contact dispatch, jump dispatcher, computer driver) and one physics
// step. Each frame is timed on its own, so the median and the 99th percentile of a frame are
// reported beside the mean: in wall time, and in the thread's CPU time, which a busy machine
// does not inflate.

#include "tests/support/AiCourse.h"

#include "engine/core/Debug.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using ai_course::AiCourse;

constexpr int kSkills[] = {0, 25, 50, 75, 100};
// Longer than any race of the fixture course takes.
constexpr float kRaceSeconds = 30.0f;

// A race of five runners started on one point, after its first frame.
std::unique_ptr<AiCourse> StartRace(std::uint32_t seed) {
    // 50 frames per second: one physics step in every frame.
    auto course = std::make_unique<AiCourse>(seed, 50);
    engine::Debug::SetLogEnabled(false);
    course->BuildCourse();
    for (const int skill : kSkills) {
        if (!course->Runner(skill)) return nullptr;
    }
    course->StartRace();
    return course;
}

bool RaceOver(const AiCourse& course) {
    if (engine::Time::time() > kRaceSeconds) return true;
    return std::all_of(course.runners().begin(), course.runners().end(), [](const game::Controller* runner) {
        return ai_course::Finished(runner) || ai_course::Fallen(runner);
    });
}

double ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double Percentile(std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void BM_RaceFrame(benchmark::State& state) {
    std::uint32_t seed = 1;
    std::unique_ptr<AiCourse> course = StartRace(seed);
    if (!course) {
        state.SkipWithError("the computer-runner template could not be made");
        return;
    }
    std::vector<double> frameNs;
    std::vector<double> frameCpuNs;
    int races = 1;
    for (auto _ : state) {
        if (RaceOver(*course)) {
            // A new race with the next seed; setting it up is not part of a frame.
            state.PauseTiming();
            course.reset();
            course = StartRace(++seed);
            ++races;
            state.ResumeTiming();
            if (!course) {
                state.SkipWithError("the computer-runner template could not be made");
                return;
            }
        }
        const double cpuBegin = ThreadCpuNs();
        const auto begin = std::chrono::steady_clock::now();
        course->runtime().RunFrame();
        const auto end = std::chrono::steady_clock::now();
        frameCpuNs.push_back(ThreadCpuNs() - cpuBegin);
        frameNs.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
    }
    if (frameNs.empty()) return;
    std::sort(frameNs.begin(), frameNs.end());
    std::sort(frameCpuNs.begin(), frameCpuNs.end());
    state.counters["median_us"] = Percentile(frameNs, 0.5) / 1000.0;
    state.counters["p99_us"] = Percentile(frameNs, 0.99) / 1000.0;
    state.counters["cpu_median_us"] = Percentile(frameCpuNs, 0.5) / 1000.0;
    state.counters["cpu_p99_us"] = Percentile(frameCpuNs, 0.99) / 1000.0;
    state.counters["races"] = races;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
