#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameManager;
class Level;

// One entry of the level list: the map identifier (1-based; its position in the list is the
// map index) and the level template's document.
struct LevelListEntry {
    int mapID = 0;
    std::string file;
};

// Reads the level list (data/levels/index.json):
//     {"levels": [{"mapID": 1, "file": "levels/level01.json"}, ...]}
// Identifiers must run 1, 2, 3 … in list order. Errors name the file, the entry and the field.
engine::Result<std::vector<LevelListEntry>> ReadLevelList(std::string_view indexFile);

// Checks a level template whole before a race can use it: the Level component on the root with
// its start, finish, start direction and rank computation; its navigation data (it loads, builds,
// has the start and finish on the mesh and a path between them); a finish line; the computer-runner
// triggers on the AITrigger layer; direction markers; gold paths; and every obstacle's data.
// The first problem is returned as "<file>: object '<path>': component '<Type>': field '<field>': <reason>".
engine::Status CheckLevelTemplate(const engine::GameObject& root, std::string_view file);

// The game's level templates in list order, loaded and checked once. The templates live outside
// the scene; the game manager copies one per race.
class LevelLibrary {
public:
    // Loads every level of the list; the first bad list entry or level refuses the whole library.
    static engine::Result<LevelLibrary> Load(std::string_view indexFile = "levels/index.json");
    // Loads and checks one template document.
    static engine::Result<std::unique_ptr<engine::Prefab>> LoadTemplate(std::string_view file);

    LevelLibrary() = default;
    LevelLibrary(LevelLibrary&&) noexcept = default;
    LevelLibrary& operator=(LevelLibrary&&) noexcept = default;

    int size() const { return static_cast<int>(templates_.size()); }
    const std::vector<LevelListEntry>& entries() const { return entries_; }
    // The template of a map index (0-based), or null outside the list.
    Level* At(int mapIndex) const;
    // The templates in list order, as the game manager's `levels` holds them.
    std::vector<engine::Ref<Level>> Levels() const;
    // Gives the game manager this library's templates as its level list.
    void AssignTo(GameManager& manager) const;

private:
    std::vector<LevelListEntry> entries_;
    std::vector<std::unique_ptr<engine::Prefab>> templates_;
};

}  // namespace game
