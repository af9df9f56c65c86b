#pragma once

#include "engine/input/InputSource.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A timeline of input events keyed by game time in seconds. Sample(time) applies every event whose
// time is at or before `time` (within a nanosecond), in time order, events at the same time in the order they were
// added. A press and release (or touch down and up) that fall into the same sample are still reported as held for that
// one sample; the release takes effect at the next sample. So no tap is ever lost, however short. Events added for a
// time already sampled apply at the next sample.
class ScriptedInputSource final : public InputSource {
public:
    void PressKey(double time, KeyCode key);
    void ReleaseKey(double time, KeyCode key);
    // Press at `time`, release `duration` later; 0 means exactly one frame.
    void TapKey(double time, KeyCode key, double duration = 0.0);

    void TouchDown(double time, int finger, float x, float y);
    void TouchMove(double time, int finger, float x, float y);  // ignored for a finger that is not down
    void TouchUp(double time, int finger);
    void TouchCancel(double time, int finger);
    // Down and up of one finger at one point; a duration of 0 means exactly one frame.
    void Tap(double time, float x, float y, double duration = 0.0, int finger = 0);

    void MoveMouse(double time, float x, float y);             // the motion shows as the sample's mouse delta
    void Scroll(double time, float amount);                    // adds to the sample's wheel motion
    void SetAxis(double time, std::string name, float value);  // a joystick axis, kept until changed

    RawInputState Sample(double time, int frame) override;

    // Events not applied yet.
    std::size_t pendingEvents() const { return events_.size() - next_; }

private:
    enum class Kind { Press, Release, Down, Move, Up, Cancel, Mouse, Wheel, Axis };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Press;
        KeyCode key = KeyCode::None;
        int finger = 0;
        ScreenPoint point;
        float value = 0.0f;
        std::string name;
    };

    static Event MakeEvent(double time, Kind kind);
    void AddFingerEvent(double time, Kind kind, int finger, ScreenPoint point);
    void Add(Event event);
    void Apply(const Event& event);

    std::vector<Event> events_;  // sorted by time, stable for equal times
    std::size_t next_ = 0;       // first event not applied

    KeySet held_;
    KeySet pressedThisSample_;
    std::vector<KeyCode> deferredReleases_;
    std::map<int, RawFinger> fingers_;
    std::vector<int> downThisSample_;
    std::vector<int> deferredUps_;
    ScreenPoint mouse_;
    ScreenPoint mouseAtLastSample_;
    float scroll_ = 0.0f;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
