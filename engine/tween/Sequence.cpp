/*
 * Builds a timeline of tweens and callbacks in one shared TweenCore, which is handed to the
 * TweenRunner at creation. Parts are accepted until the sequence begins; CanAdd guards that and
 * AddItem records the part. Two cursors in the core place the parts: appendEnd, where the next
 * appended one starts, and lastAppendStart, where a joined one starts. A Sequence without a core
 * ignores the building calls.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

Sequence Sequence::Create() {
    if (!Runtime::Exists()) return Sequence();
    auto core = std::make_shared<detail::TweenCore>();
    core->kind = detail::TweenCore::Kind::Sequence;
    core->ease = Ease::Linear;
    core->createdFrame = Runtime::Current().clock().frameCount;
    TweenRunner::Current().Add(core);
    return Sequence(core);
}

bool Sequence::CanAdd(const Tween* tween) const {
    if (!core_) return false;
    // Begun, advanced or ended sequences refuse parts, because the items and the duration must not
    // change under a running timeline.
    if (core_->started || core_->elapsed > 0.0 || !core_->active()) {
        Debug::LogWarning("a sequence that has begun takes no more parts");
        return false;
    }
    if (tween) {
        const auto& part = tween->core();
        if (!part) return false;
        // The first test stops a sequence from containing itself; nested stops a tween from being
        // placed twice.
        if (part == core_ || part->nested || part->started || !part->active()) {
            Debug::LogWarning("a tween that has begun, ended or sits in a sequence cannot be added to one");
            return false;
        }
    }
    return true;
}

void Sequence::AddItem(double at, const Tween* tween, std::function<void()> callback) {
    detail::TweenCore::Item item;
    item.at = std::max(0.0, at);
    if (tween) {
        item.tween = tween->core();
        item.tween->nested = true;
        // A part that repeats forever would never let the sequence end: it runs one cycle.
        if (item.tween->loops < 0) item.tween->loops = 1;
    }
    item.callback = std::move(callback);
    // Measured after the loop count was fixed above, so an endless part counts as one cycle. The
    // duration is the latest end of any item, and a callback has no length but still counts: one
    // at 5 seconds stretches a 2-second sequence to 5.
    const double end = item.at + (tween ? item.tween->FullDuration() : 0.0);
    core_->duration = static_cast<float>(std::max(static_cast<double>(core_->duration), end));
    core_->items.push_back(std::move(item));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (!CanAdd(&tween)) return *this;
    const double at = core_->appendEnd;
    AddItem(at, &tween, {});
    core_->lastAppendStart = at;
    // FullDuration is read after AddItem, which may have changed the loop count. Example: append 2
    // s, join 3 s, append 1 s. The first two start at 0, Join raises appendEnd from 2 to 3, the
    // last starts at 3, and the duration is 4.
    core_->appendEnd = at + tween.core()->FullDuration();
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!CanAdd(&tween)) return *this;
    AddItem(core_->lastAppendStart, &tween, {});
    core_->appendEnd = std::max(core_->appendEnd, core_->lastAppendStart + tween.core()->FullDuration());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (!CanAdd(&tween)) return *this;
    // Neither cursor moves, so a later Append may overlap this part.
    AddItem(seconds, &tween, {});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanAdd(nullptr)) return *this;
    // A pause is no item, so the duration is raised here directly and a trailing pause still
    // counts. lastAppendStart stays, so a Join after the pause goes beside the last appended
    // tween.
    core_->appendEnd += std::max(0.0f, seconds);
    core_->duration = static_cast<float>(std::max(static_cast<double>(core_->duration), core_->appendEnd));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (!CanAdd(nullptr)) return *this;
    // appendEnd is left alone: the next appended tween starts at the moment of the callback.
    AddItem(core_->appendEnd, nullptr, std::move(action));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> action) {
    if (!CanAdd(nullptr)) return *this;
    AddItem(seconds, nullptr, std::move(action));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::SetUnscaledTime(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Sequence& Sequence::SetLink(const Object& owner) {
    // Owners accumulate with each call, whereas the callback setters below replace the earlier
    // action.
    if (core_) core_->links.push_back(owner.handle());
    return *this;
}

Sequence& Sequence::OnStart(std::function<void()> action) {
    if (core_) core_->onStart = std::move(action);
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> action) {
    if (core_) core_->onUpdate = std::move(action);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> action) {
    if (core_) core_->onComplete = std::move(action);
    return *this;
}

float Sequence::Duration() const {
    return core_ ? core_->duration : 0.0f;
}

}  // namespace engine
