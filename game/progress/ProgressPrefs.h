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
    // The indices in stored order. Parts that are not whole numbers or not maps of the level list
    // are skipped (the empty part before the first "_" always is), reported once per stored text.
    static std::vector<int> GetCompletedMapIDs();
    // Stores a completed map: "LastCompletedMapID", and the index once in "CompletedMapIDs".
    static void AddCompletedMapIDsToPrefs(int mapIndex);

    // "OldUserCompletedMapIDsOperationFinished" = 1 once the old-player migration ran.
    static bool IsOldUserMigrationDone();
    static void SetOldUserMigrationDone(int done);

    // "GameCount": results of normal races.
    static int GetGameCount();
    static void SetGameCount(int count);
};

}  // namespace game
