#pragma once

#include "engine/core/Event.h"
#include "game/progress/LevelRecordData.h"

namespace game {

// The race stopwatch and the player's personal best times. The stopwatch runs from GO to the
// human's result; a finish that beats the stored best time of its map is written at once to the
// stored "MyRecords". One instance, made on first use.
class MapRecordManager {
public:
    static MapRecordManager& Instance();

    LevelRecordData records;  // loaded on first use (GetRecords)
    bool isRunning = false;
    float elapsedTime = 0.0f;
    // Told the new time on every tick of a running stopwatch.
    engine::Event<float> onTimeChanged;

    void StartRecordTimer();
    // Advances a running stopwatch by the frame's duration.
    void Tick();
    float GetElapsedTime() const { return elapsedTime; }
    // Stops the stopwatch; a finished race outside bonus mode offers its time as the map's best.
    void SubmitFinish(int mapIndex, bool finished);

    // The personal records, read from "MyRecords" on the first call. A text that cannot be read
    // gives an empty set (with one error line); the stored text stays until a new best is saved.
    LevelRecordData& GetRecords();
    // Keeps the records and writes them to "MyRecords".
    void SaveRecords(const LevelRecordData& newRecords);

    // Back to a fresh start of the program: stopwatch stopped, records read again on next use,
    // no time listeners.
    void Reset();

private:
    MapRecordManager() = default;

    bool loaded_ = false;
};

}  // namespace game
