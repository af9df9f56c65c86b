#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace engine {

class Object;
class Transform;

// What the handles of tweens and sequences share. A handle is cheap to copy; every copy controls
// the same tween, and a default (or failed) handle does nothing.
class TweenHandle {
public:
    bool valid() const { return static_cast<bool>(core_); }
    // Neither completed nor killed (a tween whose target died counts as killed).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds since it began, its delay included.
    float Elapsed() const;

    void Play();
    void Pause();
    // Stops it where it is, without its completion callback; with `complete`, jumps to the end
    // first (final values and completion callbacks).
    void Kill(bool complete = false);
    // Jumps to the end: final values, then the completion callbacks.
    void Complete();

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    std::shared_ptr<detail::TweenCore> core_;
};

// A float read and written through two functions, for fading anything with an alpha. `owner`,
// when given, binds the tween to that object: it stops silently once the object is destroyed.
struct FloatAccess {
    std::function<float()> get;
    std::function<void(float)> set;
    const Object* owner = nullptr;
};

// One value moving from a start to an end over a duration, eased (kDefaultEase unless set),
// advanced by the TweenRunner once per frame on game time. Start values are read when the tween
// starts (after its delay); end values are fixed when it is made. Tweens on a transform are bound
// to it: destroying the object stops the tween without a call to its callbacks.
//
//     Tween::FadeAlpha({getA, setA, image}, 0.0f, 0.3f).OnComplete([&] { Destroy(panel); });
//     Tween::MoveZ(*camera->transform(), z + 30.0f, 0.7f).SetEase(Ease::Linear);
class Tween : public TweenHandle {
public:
    Tween() = default;

    // From `from` to `to`, handing each value to onUpdate.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                       const Object* owner = nullptr);
    // From the current value (read when the tween starts) to `to`.
    static Tween To(FloatAccess value, float to, float duration);
    static Tween FadeAlpha(FloatAccess alpha, float to, float duration) { return To(std::move(alpha), to, duration); }
    // World position, all axes or one (the others are left as they are at each step).
    static Tween Move(Transform& target, const Vector3& to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween MoveZ(Transform& target, float to, float duration);
    static Tween LocalMove(Transform& target, const Vector3& to, float duration);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Runs `loops` cycles (-1: until killed).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advances on real time: unaffected by the time scale.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Binds the tween to an object's life (in addition to its own target).
    Tween& SetLink(const Object& owner);
    Tween& OnStart(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    Tween& OnComplete(std::function<void()> action);

private:
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    static Tween Make(float duration, const Object* owner);
    static Tween MovePosition(Transform& target, const Vector3& to, float duration, bool local);
};

}  // namespace engine
