#pragma once

namespace engine {

// Easing curves: how a tween's fraction of time (0..1) becomes its fraction of the way (0 at
// the start, 1 at the end; the Back and Elastic kinds overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing of every tween that does not choose one: fast at first, slowing to a stop.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a time fraction t, clamped to 0..1 first. Every curve gives 0 at 0 and
// 1 at 1 exactly.
float EaseValue(Ease ease, float t);

}  // namespace engine
