#pragma once

#include <string>
#include <vector>

namespace game {

// Stored map progress: static accessors over the settings store, no instance.
class ProgressPrefs {
public:
    // The lowest screen height in pixels at which a tap makes the human's runner jump; 0 until a
    // bottom banner is placed.
    static inline float tapMinScreenY = 0.0f;

    // "CompletedMapIDs": each completed map index preceded by "_" ("_0_1_2").
    static std::string GetCompletedMapIDsText();
    static void SetCompletedMapIDsText(const std::string& text);
    // The indices in stored order. Parts that are not whole numbers are skipped (the empty part
    // before the first "_" always is); any other unreadable part is reported once per text.
    static std::vector<int> GetCompletedMapIDs();

    // "OldUserCompletedMapIDsOperationFinished" = 1 once the old-player migration ran.
    static bool IsOldUserMigrationDone();
    static void SetOldUserMigrationDone(int done);

    // "GameCount": results of normal races.
    static int GetGameCount();
    static void SetGameCount(int count);

    // Records a map as completed: "LastCompletedMapID" takes the index, and the index is appended
    // to "CompletedMapIDs" unless the list already holds it.
    static void AddCompletedMapIDsToPrefs(int mapIndex);
    // "LastCompletedMapID": the map index last recorded as completed (default 0).
    static int GetLastCompletedMapID();
    static void SetLastCompletedMapID(int mapIndex);
    // "LastBonusLevelID": the map of the last normal race chosen by progression or at random; the
    // bonus race plays it (default 0).
    static int GetLastBonusLevelID();
    static void SetLastBonusLevelID(int mapIndex);
    // "LastPlayedBonusLevelID": season - 1 at the last bonus race (default 0).
    static int GetLastPlayedBonusLevelID();
    static void SetLastPlayedBonusLevelID(int value);

    // "PlayerGoldCount" (default 350), "nickname" (default "Player1") and "RateUsShown" (1 once the
    // rate-us panel was shown), for the game manager's gold, name and rate-us prompt.
    static int GetGoldCount();
    static void SetGoldCount(int gold);
    static std::string GetNickname();
    static void SetNickname(const std::string& name);
    static bool IsRateUsShown();
    static void SetRateUsShown(int shown);

    static constexpr int kDefaultGold = 350;
    static constexpr const char* kDefaultNickname = "Player1";
};

}  // namespace game
