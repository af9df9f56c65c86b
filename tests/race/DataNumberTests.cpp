// Numbers that level, prefab and list files may not hold are refused as the levels load, with the
// file, the object, the component and the field named: a wrong sign would make a race that never
// ends or silently differs.

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "game/race/GameTypes.h"
#include "game/race/LevelLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the bytes outside the edit are written back unchanged. A file that
// cannot be opened gives an empty text, which LoadWith then reports as having nothing to edit.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty `after` matches at the start of the file, so the first `from` anywhere in it is
// replaced.
struct Edit {
    std::string file;   // below data/
    std::string after;  // the edit is made at the first `from` after this text
    std::string from, to;
};

// The levels loaded from a copy of data/ with one edit; the refusal, or "" when they load.
std::string LoadWith(const Edit& edit) {
    // The process id keeps test processes running side by side out of each other's copy. Calls
    // within one process share the folder, so it is cleared before each copy and no edit carries
    // over to the next case.
    const fs::path root = fs::temp_directory_path() / ("parkour_numbers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(PARKOUR_DATA_DIR, root, fs::copy_options::recursive);
    std::string text = Read(root / edit.file);
    const std::size_t start = text.find(edit.after);
    const std::size_t at = start == std::string::npos ? start : text.find(edit.from, start);
    // Without this stop, a case whose text has changed in the data would load unedited files and
    // look as if the bad number had been accepted.
    if (at == std::string::npos) throw std::runtime_error("nothing to edit in " + edit.file);
    text.replace(at, edit.from.size(), edit.to);
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before the levels load.
    std::ofstream(root / edit.file, std::ios::binary) << text;

    engine::Resources::SetDataRoot(root);
    std::string refusal;
    {
        // The inner block destroys the library and the runtime before the data root is changed and
        // the folder deleted; the refusal is declared outside so that it outlives them.
        engine::Runtime runtime;
        game::RegisterGameTypes();
        auto library = game::LevelLibrary::Load("levels/index.json");
        if (!library.ok()) refusal = library.error().message;
    }
    engine::Resources::SetDataRoot({});
    fs::remove_all(root);
    return refusal;
}

// Each expected part is looked for on its own, so their order in the message is not checked, and
// several stop short of the full wording.
TEST(DataNumbers, ABadNumberIsRefusedNamingFileObjectComponentAndField) {
    const struct {
        const char* what;
        Edit edit;
        std::vector<std::string> expected;
    } cases[] = {
        {"a trampoline that pulls down",
         {"prefabs/Trampoline.json", "", "\"jumpPower\": 12", "\"jumpPower\": -12"},
         {"prefabs/Trampoline.json: object 'Trampoline': component 'Trampoline': field 'jumpPower': -12 is below"}},
        {"a speed surface that runs backwards",
         {"prefabs/SpeedSurface.json", "", "\"speedMultiplier\": 2", "\"speedMultiplier\": -2"},
         {"component 'FlipPlatform': field 'speedMultiplier': -2 must be above 0"}},
        {"a force area with a negative jump",
         {"prefabs/ForceArea.json", "", "\"jumpMultiplier\": 1.4", "\"jumpMultiplier\": -1.4"},
         {"component 'ForceArea': field 'jumpMultiplier'"}},
        {"a floor of negative size",
         {"levels/level01.json", "\"name\": \"FloorA\"", "36,", "-36,"},
         {"levels/level01.json: object 'Level01/Course/FloorA': component 'BoxCollider': field 'size': -36 must be "
          "above 0"}},
        {"a floor of negative friction",
         {"levels/level01.json", "\"name\": \"FloorA\"", "\"friction\": 0", "\"friction\": -0.5"},
         {"object 'Level01/Course/FloorA': component 'BoxCollider': field 'friction': -0.5 is below"}},
        {"a number too large for any float",
         {"prefabs/Trampoline.json", "", "\"jumpPower\": 12", "\"jumpPower\": 1e999"},
         {"prefabs/Trampoline.json: line 5, column", "object 'Trampoline': component 'Trampoline': field 'jumpPower'",
          "number overflow"}},
        {"a level list entry without its file",
         {"levels/index.json", "", "levels/level03.json", "levels/level33.json"},
         {"levels/index.json: levels[2] (mapID 3): field 'file': no level file 'levels/level33.json'"}},
    };
    // Replacing "{" with itself changes nothing, so this shows that the untouched copy loads and
    // that a refusal below comes from its edit.
    ASSERT_EQ(LoadWith({"levels/index.json", "", "{", "{"}), "") << "the shipped data loads";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string refusal = LoadWith(c.edit);
        ASSERT_FALSE(refusal.empty()) << "taken";
        for (const std::string& part : c.expected) EXPECT_NE(refusal.find(part), std::string::npos) << refusal;
    }
}

}  // namespace
