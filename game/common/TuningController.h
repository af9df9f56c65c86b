#pragma once

#include "engine/core/Result.h"
#include "engine/core/Script.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's tuning values: static fields with their built-in defaults, read by name by the race
// flow, the menus and the runners. They may be replaced from data (config/tuning.json) before the
// loading screen finishes, which is when the game manager reads most of them.
class TuningController : public engine::Script {
    ENGINE_COMPONENT(TuningController)

public:
    // Status of the remote-configuration dependency; nothing here provides one.
    enum class DependencyStatus { Available, UnavailableOther };
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    void Start() override {}
    void DisplayData() {}
    void DisplayAllKeys() {}

    static inline bool ClassicModeOn = true;
    static inline std::string levelInfoJson;
    static inline std::string levelWinPoints = "1,2,10000";
    static inline float CameraDistance = 30.0f;
    static inline bool CameraTween = false;
    static inline bool ShadowOnStatus = false;
    static inline bool NewTheme = true;
    static inline int BackgroundType = 0;
    static inline int BattleRoyalePlayerCount = 4;
    static inline bool IndicatorOn = true;
    static inline int AIStartValue = 30;
    static inline int AIIncreaseValue = 5;
    static inline int AIDecreaseValue = 5;
    static inline bool ShowEliminatePlayer = false;
    static inline bool RandomMap = false;
    static inline std::string MapIDList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
    static inline bool SeasonRewardedStatus = true;
    static inline bool InGameGold = false;
    static inline int BonusModeFrequency = 2;
    static inline bool ShowLapOnBR = true;
    static inline int LapCountOnBonus = 2;
    static inline int AISessionDecreaseValue = 10;
    static inline int AIMaxValue = 90;
    static inline bool ShowRecordOnFinishUi = true;
    static inline bool RecordOn = true;
    static inline bool ValueTaken = false;

    static constexpr std::string_view kDefaultLevelWinPoints = "1,2,10000";
    static constexpr std::string_view kDefaultMapIDList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";

    // Puts every value back to its built-in default.
    static void ResetToDefaults();
    // Replaces the values named in the document (an object of name → value). Unknown names and
    // mistyped values are refused with the source and field named; on error nothing changes.
    static engine::Status Apply(const nlohmann::json& document, std::string_view sourceName);
    // Applies config/tuning.json under the data root when it exists; an absent file keeps the defaults.
    static engine::Status LoadFromData();

    // A comma-separated list of integers, such as `MapIDList`. An entry that is not an integer or
    // fails `valid` is left out with one error line naming it and `rule`; when no entry is left,
    // the default list is used (also with an error line).
    static std::vector<int> ReadList(const char* name, const std::string& text, std::string_view defaultText,
                                     bool (*valid)(int), const char* rule);
};

}  // namespace game
