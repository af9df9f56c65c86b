#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// Tweens, pauses and callbacks one after another on one time line, advanced like a tween
// (always linearly: easing belongs to the tweens inside). Each part starts when the time line
// reaches it, so a tween's start value is read then. Parts are added before the sequence first
// advances (the frame after it is made); later additions are refused with a warning. A tween added
// to a sequence is advanced only by it. The sequence completes when its last part has ended:
// the parts' completion callbacks run first, in time-line order, then the sequence's own.
//
//     Sequence::Create().AppendInterval(1.0f).Append(Tween::MoveZ(t, z + 30.0f, 0.7f)).OnComplete(resume);
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // Together with the part added last by Append (or at the start).
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float seconds, std::function<void()> action);

    Sequence& SetDelay(float seconds);
    Sequence& SetUnscaledTime(bool unscaled = true);
    Sequence& SetLink(const Object& owner);
    Sequence& OnStart(std::function<void()> action);
    Sequence& OnUpdate(std::function<void()> action);
    Sequence& OnComplete(std::function<void()> action);

    // Seconds from the start to the end of the last part (delay not included).
    float Duration() const;
    // As a tween, to put the sequence inside another.
    Tween AsTween() const { return Tween(core_); }

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    bool CanAdd(const Tween* tween) const;
    void AddItem(double at, const Tween* tween, std::function<void()> callback);
};

}  // namespace engine
