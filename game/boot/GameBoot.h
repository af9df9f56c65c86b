#pragma once

#include "engine/core/Result.h"
#include "engine/core/SystemLanguage.h"
#include "game/race/LevelLibrary.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class LogCapture;
class Runtime;
}  // namespace engine

namespace game {

class GameManager;

// Game seconds allowed for the start-up, up to the loading screen's hand-over.
inline constexpr double kStartUpLimit = 60.0;

// Moves the captured errors and warnings into `problems` ("warning: " before a warning) and empties
// the capture, so a long run holds only the lines not yet taken.
void TakeGameProblems(engine::LogCapture& log, std::vector<std::string>& problems);

// How the game is started.
struct BootOptions {
    std::uint32_t seed = 1;
    // The settings store file; empty: an in-memory store that lasts for the run.
    std::filesystem::path settingsPath;
    bool fresh = false;      // the store is emptied first (a new player)
    bool loadTuning = true;  // the tuning values of data/config/tuning.json
    // The device language the game finds; it picks its texts from it on the first frame.
    engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
};

// The one start-up sequence of the game, headless on the virtual clock: statics reset, the random
// source seeded, the settings store opened, every component type registered, the tuning values
// read, the device language set, the runtime made; then the scene and the level templates. The program, the tests and
// the benchmarks all start the game through it. Destroying it tears the game down again, so the next boot in the same
// process starts as a new process would.
class GameBoot {
public:
    GameBoot() = default;
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Status Start(const BootOptions& options);
    // Loads the scene (by its data path) into the active scene; it must hold a GameManager.
    engine::Status LoadScene(const std::string& scene);
    // Reads and checks the level templates and hands them to the game manager (when there is one).
    engine::Status LoadLevels(const std::string& levelList);

    engine::Runtime& runtime() { return *runtime_; }
    GameManager* manager() const { return manager_; }
    const LevelLibrary& library() const { return library_; }
    // Whether the settings store keeps what is stored (false: it could not be opened).
    bool persistent() const { return persistent_; }
    void SetManager(GameManager* manager) { manager_ = manager; }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    LevelLibrary library_;
    GameManager* manager_ = nullptr;
    bool persistent_ = true;
    bool started_ = false;
};

}  // namespace game
