// Feeds bytes to the level loader as a level file and races whatever it accepts: a level the
// checks take must be playable, so its race runs to an end in a bounded number of frames with
// every runner at a finite position (a runner that falls out of a broken course, or never laps,
// ends the race early: that is the game's own business). Seeds: the game's six levels.
#include "fuzz/FuzzSupport.h"

#include "engine/resources/Resources.h"
#include "game/boot/LevelRace.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path& DataCopy() {
    static fs::path root;
    return root;
}

void RemoveDataCopy() {
    if (!DataCopy().empty()) fs::remove_all(DataCopy());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    // The game's data with a level list of one level, the input.
    DataCopy() = fs::temp_directory_path() / ("parkour_level_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(DataCopy());
    fs::copy(PARKOUR_FUZZ_DATA_DIR, DataCopy(), fs::copy_options::recursive);
    std::ofstream(DataCopy() / "levels" / "index.json") << R"({"levels": [{"mapID": 1, "file": "levels/fuzz.json"}]})";
    std::atexit(RemoveDataCopy);
    fuzz::OnFailure() = RemoveDataCopy;
    engine::Resources::SetDataRoot(DataCopy());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream level(DataCopy() / "levels" / "fuzz.json", std::ios::binary | std::ios::trunc);
        level.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    level_race::LevelRace race(1, 60, 2);
    if (!race.error().empty() || !race.Start(0, {50, 100})) {
        if (fuzz::Verbose()) std::fprintf(stderr, "refused: %s\n", race.error().c_str());
        return 0;
    }
    race.SetNavigationChecks(false);
    // One lap, each runner given 40 s of game time: at most 2,400 frames a runner.
    const bool finished = race.Run(1, 40.0f);
    if (fuzz::Verbose()) std::fprintf(stderr, "raced: %s\n", finished ? "finished" : race.fault().c_str());
    fuzz::Check(race.fault().find("not finite") == std::string::npos, "an accepted level keeps runners finite");
    return 0;
}
