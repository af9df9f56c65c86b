#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// How a tween that repeats runs its later cycles: from the start again, back and forth, or on
// from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// The state of one tween or sequence, shared by its handles and the runner that advances it.
struct TweenCore {
    enum class Kind { Tweener, Sequence };
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double at = 0;  // seconds into the sequence
        bool done = false;
    };

    Kind kind = Kind::Tweener;
    float duration = 0.0f;  // one cycle; for a sequence, the end of its last item
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    std::vector<Handle> links;  // objects the tween is bound to: it dies silently with any of them

    double elapsed = 0;  // seconds since it began, delay included
    int createdFrame = 0;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;  // part of a sequence, which advances it

    // Tweener: captures the start value when the tween starts; applies an eased fraction.
    std::function<void()> startup;
    std::function<void(float)> apply;
    // Sequence.
    std::vector<Item> items;
    double appendEnd = 0;
    double lastAppendStart = 0;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool active() const { return !killed && !completed; }
    bool TargetGone() const {
        for (const Handle link : links) {
            if (Object::Resolve(link) == nullptr) return true;
        }
        return false;
    }
    // Delay plus every cycle; infinite loops count once.
    double FullDuration() const;
    // Moves the tween to `position` seconds from its beginning (delay included), applying values
    // and firing callbacks on the way. Going backwards is not supported.
    void GoTo(double position);
    // To the end at once: final values and the completion callbacks.
    void Finish();
};

}  // namespace detail
}  // namespace engine
