/*
 * Builds tweens as a shared TweenCore plus two closures: startup records the start value and apply
 * writes the value for a given fraction. Make creates the core, registers it with the TweenRunner
 * and returns a handle; the factories then fill in the closures, and the chained setters adjust
 * the same core. Nothing moves here: the runner's later GoTo or Finish calls run the closures. An
 * empty handle passes through factories and setters unchanged.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// The links are tested here as well because the killed flag is set only when GoTo or Finish next
// notices a dead target.
bool TweenHandle::IsActive() const {
    return core_ && core_->active() && !core_->TargetGone();
}

bool TweenHandle::IsPlaying() const {
    return IsActive() && core_->playing;
}

bool TweenHandle::IsComplete() const {
    return core_ && core_->completed;
}

float TweenHandle::Elapsed() const {
    return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

// The runner's Update reads this flag, while GoTo and Finish ignore it, so Complete() also works
// on a paused tween.
void TweenHandle::Play() {
    if (core_) core_->playing = true;
}

void TweenHandle::Pause() {
    if (core_) core_->playing = false;
}

void TweenHandle::Kill(bool complete) {
    if (!core_) return;
    // Finish must come before the killed flag, since it returns at once on a tween that is no
    // longer active.
    if (complete) core_->Finish();
    core_->killed = true;
}

void TweenHandle::Complete() {
    if (core_) core_->Finish();
}

Tween Tween::Make(float duration, const Object* owner) {
    // Without a runtime there is no clock or runner, so the caller gets an empty handle and later
    // setters do nothing.
    if (!Runtime::Exists()) return Tween();
    auto core = std::make_shared<detail::TweenCore>();
    core->duration = Mathf::Max(0.0f, duration);
    // The runner skips the tween until the frame count has passed this value.
    core->createdFrame = Runtime::Current().clock().frameCount;
    if (owner) core->links.push_back(owner->handle());
    TweenRunner::Current().Add(core);
    return Tween(core);
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate, const Object* owner) {
    Tween tween = Make(duration, owner);
    if (tween.core_) {
        tween.core_->apply = [from, to, onUpdate = std::move(onUpdate)](float fraction) {
            // Unclamped because incremental loops pass fractions above 1: from 0 to 10 over three
            // cycles ends at fraction 3, giving 30.
            if (onUpdate) onUpdate(Mathf::LerpUnclamped(from, to, fraction));
        };
    }
    return tween;
}

Tween Tween::To(FloatAccess value, float to, float duration) {
    Tween tween = Make(duration, value.owner);
    if (tween.core_) {
        // Shared by both closures: startup writes the start value and apply reads it on later
        // frames. Capturing it by value would leave apply with the initial 0.
        auto from = std::make_shared<float>(0.0f);
        tween.core_->startup = [from, get = value.get] { *from = get ? get() : 0.0f; };
        tween.core_->apply = [from, to, set = std::move(value.set)](float fraction) {
            if (set) set(Mathf::LerpUnclamped(*from, to, fraction));
        };
    }
    return tween;
}

Tween Tween::MovePosition(Transform& target, const Vector3& to, float duration, bool local) {
    // Passing the target as owner links the tween to it, and GoTo and Finish test that link on
    // entry, before they run startup or apply.
    Tween tween = Make(duration, &target);
    if (tween.core_) {
        auto from = std::make_shared<Vector3>();
        Transform* t = &target;  // used only while the tween's binding to it holds
        tween.core_->startup = [from, t, local] { *from = local ? t->localPosition() : t->position(); };
        tween.core_->apply = [from, to, t, local](float fraction) {
            const Vector3 position = Vector3::LerpUnclamped(*from, to, fraction);
            if (local) {
                t->SetLocalPosition(position);
            } else {
                t->SetPosition(position);
            }
        };
    }
    return tween;
}

Tween Tween::Move(Transform& target, const Vector3& to, float duration) {
    return MovePosition(target, to, duration, false);
}

Tween Tween::LocalMove(Transform& target, const Vector3& to, float duration) {
    return MovePosition(target, to, duration, true);
}

namespace {

// One axis of the world position; the other axes are read at each step so that other movers
// (a follow camera, physics) keep control of them.
Tween MoveAxis(Transform& target, int axis, float to, float duration) {
    Transform* t = &target;  // used only while the tween's binding to it holds
    FloatAccess access{[t, axis] { return t->position()[axis]; },
                       [t, axis](float value) {
                           // Reads the whole position afresh and replaces one component. If
                           // something else moved y since the last step, a tween on x writes that
                           // new y back instead of an old one.
                           Vector3 position = t->position();
                           position[axis] = value;
                           t->SetPosition(position);
                       },
                       &target};
    return Tween::To(std::move(access), to, duration);
}

}  // namespace

Tween Tween::MoveX(Transform& target, float to, float duration) {
    return MoveAxis(target, 0, to, duration);
}
Tween Tween::MoveY(Transform& target, float to, float duration) {
    return MoveAxis(target, 1, to, duration);
}
Tween Tween::MoveZ(Transform& target, float to, float duration) {
    return MoveAxis(target, 2, to, duration);
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = Mathf::Max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Negative counts become -1 (endless) and 0 becomes 1, so SetLoops(-3) repeats forever and
        // SetLoops(0) runs once.
        core_->loops = loops < 0 ? -1 : Mathf::Max(1, loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    // Adds to the list instead of replacing it, so the tween ends when any one of its linked
    // objects is gone.
    if (core_) core_->links.push_back(owner.handle());
    return *this;
}

Tween& Tween::OnStart(std::function<void()> action) {
    if (core_) core_->onStart = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (core_) core_->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (core_) core_->onComplete = std::move(action);
    return *this;
}

}  // namespace engine
