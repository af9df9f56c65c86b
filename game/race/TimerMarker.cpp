/*
 * Holds the running flag and time of the marker behind instance; EndTimer clears only the flag, so
 * the time stays until the next StartTimer zeroes it.
 */
#include "game/race/TimerMarker.h"

#include "engine/ui/Text.h"

namespace game {

void TimerMarker::Describe(engine::FieldVisitor& v) {
    v.Field("isRunning", isRunning);
    v.Field("elapsedTime", elapsedTime);
    v.Field("timerTxt", timerTxt);
}

void TimerMarker::Start() {
    instance = this;
}

void TimerMarker::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TimerMarker::StartTimer() {
    elapsedTime = 0.0f;
    isRunning = true;
}

void TimerMarker::EndTimer() {
    isRunning = false;
}

}  // namespace game
