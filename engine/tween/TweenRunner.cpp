/*
 * Drives tweens over time. Once per frame Update adds the frame's time to each eligible core and
 * calls GoTo, which handles delay, start, value and completion. A sequence's GoTo passes local
 * time down to its parts, and plain tweens end through Finish. State flags are set before the
 * matching callbacks run, and activity is checked again after many of them, because a callback may
 * kill or complete the tween it came from.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Absorbs the rounding of float durations against times kept in double.
constexpr double kSlack = 1e-6;

}  // namespace

namespace detail {

// With a delay of 0.5, a duration of 2 and 3 loops this gives 6.5.
double TweenCore::FullDuration() const {
    const int cycles = loops < 0 ? 1 : std::max(loops, 1);
    return static_cast<double>(delay) + static_cast<double>(duration) * cycles;
}

void TweenCore::GoTo(double position) {
    if (!active()) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    if (position + kSlack < delay) return;
    // The slack above can let a position just short of the delay through, so the difference is
    // clamped to keep time from going negative.
    const double t = std::max(0.0, position - delay);
    if (!started) {
        // Set before the callbacks so that a nested GoTo or Finish from onStart doesn't start the
        // tween twice.
        started = true;
        if (startup) startup();
        if (onStart) onStart();
        if (!active()) return;
    }

    if (kind == Kind::Sequence) {
        // Items are never added once the sequence has started, so indices stay valid.
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            // Skips instead of ending the loop, so this pass doesn't rely on items being sorted by
            // time.
            if (t + kSlack < item.at) continue;
            if (item.tween) {
                // The part gets time counted from its own slot and subtracts its own delay. Parts
                // that have already ended return at once.
                item.tween->GoTo(t - item.at);
            } else if (!item.done) {
                // Marked first, so a callback that advances the sequence again can't run itself
                // twice.
                item.done = true;
                if (item.callback) item.callback();
            }
            if (!active()) return;
        }
        // Checked after the items, so the last part's completion callback runs before the
        // sequence's own.
        if (t + kSlack >= duration) {
            completed = true;
            if (onUpdate) onUpdate();
            if (onComplete) onComplete();
            return;
        }
        if (onUpdate) onUpdate();
        return;
    }

    const double cycle = duration;
    if (loops >= 0 && t + kSlack >= cycle * std::max(loops, 1)) {
        Finish();
        return;
    }
    // Stays 1 for an endless tween of zero duration, which avoids dividing by the cycle length.
    float fraction = 1.0f;
    if (cycle > 0.0) {
        // With a cycle of 2 and t = 2.5, index is 1 and within is 0.25. Under linear easing
        // Restart gives 0.25, Yoyo gives 0.75 because odd cycles run backwards, and Incremental
        // gives 1.25.
        const double index = std::floor(t / cycle);
        const float within = static_cast<float>((t - index * cycle) / cycle);
        switch (loopType) {
            case LoopType::Restart:
                fraction = EaseValue(ease, within);
                break;
            case LoopType::Yoyo:
                fraction = std::fmod(index, 2.0) == 0.0 ? EaseValue(ease, within) : EaseValue(ease, 1.0f - within);
                break;
            case LoopType::Incremental:
                fraction = static_cast<float>(index) + EaseValue(ease, within);
                break;
        }
    }
    if (apply) apply(fraction);
    if (onUpdate && active()) onUpdate();
}

void TweenCore::Finish() {
    if (!active()) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    if (kind == Kind::Sequence) {
        // Going through GoTo brings the parts up to the end time too, with their callbacks, before
        // the sequence completes.
        GoTo(static_cast<double>(delay) + static_cast<double>(duration));
        return;
    }
    if (!started) {
        started = true;
        if (startup) startup();
        if (onStart) onStart();
        if (!active()) return;
    }
    const int cycles = loops < 0 ? 1 : std::max(loops, 1);
    float fraction = 1.0f;
    // An even number of yoyo cycles ends back at the start value, so 2 loops finish at fraction 0
    // and 3 loops at 1.
    if (loopType == LoopType::Yoyo) fraction = cycles % 2 == 0 ? 0.0f : 1.0f;
    if (loopType == LoopType::Incremental) fraction = static_cast<float>(cycles);
    if (apply) apply(fraction);
    completed = true;
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
}

}  // namespace detail

TweenRunner::TweenRunner() {
    hook_ = Runtime::Current().AddHook(
        LoopPoint::BeforeLateUpdate, [this](float) { Update(); }, kHookOrder);
}

TweenRunner::~TweenRunner() {
    if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

TweenRunner& TweenRunner::Current() {
    return Runtime::Current().Module<TweenRunner>();
}

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

int TweenRunner::activeCount() const {
    // Filters because killed or nested tweens stay in the list until the next Update removes them.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& tween) { return tween->active() && !tween->nested; }));
}

void TweenRunner::KillAll() {
    for (const auto& tween : tweens_) tween->killed = true;
    tweens_.clear();
}

void TweenRunner::Update() {
    const Clock& clock = Runtime::Current().clock();
    // Tweens made by callbacks during this pass join the next one.
    const std::size_t count = tweens_.size();
    // The size is tested again on each step because a callback may call KillAll, which empties the
    // list.
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // A copy of the pointer keeps the core alive if a callback clears or reallocates the list.
        const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
        if (!tween->active() || tween->nested || !tween->playing) continue;
        if (tween->createdFrame >= clock.frameCount) continue;
        tween->elapsed += tween->unscaled ? clock.frameDelta : clock.frameDelta * clock.timeScale;
        tween->GoTo(tween->elapsed);
    }
    // Removal waits until the pass is over so indices hold during it. Paused tweens stay; nested
    // ones leave because their sequence advances them.
    std::erase_if(tweens_, [](const auto& tween) { return !tween->active() || tween->nested; });
}

}  // namespace engine
