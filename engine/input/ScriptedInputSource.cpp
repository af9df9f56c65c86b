#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
bool Contains(const std::vector<T>& items, const T& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

void ScriptedInputSource::Add(Event event) {
    // After every event of the same time (insertion order), and never before the applied ones.
    auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), event.time,
                               [](double time, const Event& other) { return time < other.time; });
    events_.insert(at, std::move(event));
}

ScriptedInputSource::Event ScriptedInputSource::MakeEvent(double time, Kind kind) {
    Event event;
    event.time = time;
    event.kind = kind;
    return event;
}

void ScriptedInputSource::PressKey(double time, KeyCode key) {
    Event event = MakeEvent(time, Kind::Press);
    event.key = key;
    Add(std::move(event));
}

void ScriptedInputSource::ReleaseKey(double time, KeyCode key) {
    Event event = MakeEvent(time, Kind::Release);
    event.key = key;
    Add(std::move(event));
}

void ScriptedInputSource::TapKey(double time, KeyCode key, double duration) {
    PressKey(time, key);
    ReleaseKey(time + std::max(duration, 0.0), key);
}

void ScriptedInputSource::AddFingerEvent(double time, Kind kind, int finger, ScreenPoint point) {
    Event event = MakeEvent(time, kind);
    event.finger = finger;
    event.point = point;
    Add(std::move(event));
}

void ScriptedInputSource::TouchDown(double time, int finger, float x, float y) {
    AddFingerEvent(time, Kind::Down, finger, {x, y});
}

void ScriptedInputSource::TouchMove(double time, int finger, float x, float y) {
    AddFingerEvent(time, Kind::Move, finger, {x, y});
}

void ScriptedInputSource::TouchUp(double time, int finger) {
    AddFingerEvent(time, Kind::Up, finger, {});
}

void ScriptedInputSource::TouchCancel(double time, int finger) {
    AddFingerEvent(time, Kind::Cancel, finger, {});
}

void ScriptedInputSource::Tap(double time, float x, float y, double duration, int finger) {
    TouchDown(time, finger, x, y);
    TouchUp(time + std::max(duration, 0.0), finger);
}

void ScriptedInputSource::MoveMouse(double time, float x, float y) {
    Event event = MakeEvent(time, Kind::Mouse);
    event.point = {x, y};
    Add(std::move(event));
}

void ScriptedInputSource::Scroll(double time, float amount) {
    Event event = MakeEvent(time, Kind::Wheel);
    event.value = amount;
    Add(std::move(event));
}

void ScriptedInputSource::SetAxis(double time, std::string name, float value) {
    Event event = MakeEvent(time, Kind::Axis);
    event.name = std::move(name);
    event.value = value;
    Add(std::move(event));
}

void ScriptedInputSource::Apply(const Event& event) {
    switch (event.kind) {
        case Kind::Press:
            // Pressed again after a release that is held back for this sample: it stays held.
            std::erase(deferredReleases_, event.key);
            if (event.key == KeyCode::None || held_.Has(event.key)) break;
            held_.Set(event.key);
            pressedThisSample_.Set(event.key);
            break;
        case Kind::Release:
            if (pressedThisSample_.Has(event.key)) {
                if (!Contains(deferredReleases_, event.key)) deferredReleases_.push_back(event.key);
            } else {
                held_.Set(event.key, false);
            }
            break;
        case Kind::Down: {
            std::erase(deferredUps_, event.finger);
            auto [it, added] = fingers_.try_emplace(event.finger, RawFinger{event.finger, event.point, false});
            it->second.position = event.point;
            if (added) downThisSample_.push_back(event.finger);
            break;
        }
        case Kind::Move:
            if (auto it = fingers_.find(event.finger); it != fingers_.end()) it->second.position = event.point;
            break;
        case Kind::Up:
            if (Contains(downThisSample_, event.finger)) {
                if (!Contains(deferredUps_, event.finger)) deferredUps_.push_back(event.finger);
            } else {
                fingers_.erase(event.finger);
            }
            break;
        case Kind::Cancel:
            if (auto it = fingers_.find(event.finger); it != fingers_.end()) it->second.canceled = true;
            break;
        case Kind::Mouse:
            mouse_ = event.point;
            break;
        case Kind::Wheel:
            scroll_ += event.value;
            break;
        case Kind::Axis:
            axes_[event.name] = event.value;
            break;
    }
}

RawInputState ScriptedInputSource::Sample(double time, int /*frame*/) {
    // What was held back from the previous sample lands first; fingers reported as canceled are gone.
    for (const KeyCode key : deferredReleases_) held_.Set(key, false);
    for (const int finger : deferredUps_) fingers_.erase(finger);
    std::erase_if(fingers_, [](const auto& entry) { return entry.second.canceled; });
    deferredReleases_.clear();
    deferredUps_.clear();
    pressedThisSample_.Clear();
    downThisSample_.clear();
    scroll_ = 0.0f;

    // A clock that adds up frame deltas lands a hair off the exact frame times; an event within a
    // nanosecond of the sample time is due, so "at 1.0 s" means the frame sampled at 1.0 s.
    constexpr double kTolerance = 1e-9;
    while (next_ < events_.size() && events_[next_].time <= time + kTolerance) Apply(events_[next_++]);
    // Applied events are never read again; a timeline fed for hours must not keep them all.
    // Dropped once they are the larger part, so each is moved at most once on average.
    if (next_ >= 64 && next_ * 2 >= events_.size()) {
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
    }

    RawInputState state;
    state.heldKeys = held_;
    state.mousePosition = mouse_;
    state.mouseDelta = {mouse_.x - mouseAtLastSample_.x, mouse_.y - mouseAtLastSample_.y};
    mouseAtLastSample_ = mouse_;
    state.scrollDelta = scroll_;
    for (const auto& [id, finger] : fingers_) state.fingers.push_back(finger);  // map order: by id
    for (const auto& [name, value] : axes_) state.joystickAxes.emplace_back(name, value);
    return state;
}

}  // namespace engine
