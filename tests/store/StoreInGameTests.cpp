// The real store in the game: the player's runner wears what the player equipped.
#include "engine/render/MaterialLibrary.h"
#include "engine/storage/Settings.h"
#include "game/boot/GameBoot.h"
#include "game/boot/RaceSession.h"
#include "game/race/GameManager.h"
#include "game/runner/AiSkinManager.h"
#include "game/runner/Controller.h"
#include "game/store/StoreManager.h"
#include "tests/engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(StoreInGame, ThePlayersRunnerWearsTheEquippedCharacterAndNoComputerRunnerTheShirt) {
    game::GameBoot boot;
    ASSERT_TRUE(boot.Start({}).ok());
    // Both ids are stored before the store is created and before the first frame, so they are in
    // place when the runner dresses.
    engine::Settings::SetInt("StoreItemInUse_Character", 2);
    engine::Settings::SetInt("StoreItemInUse_Tshirt", 1);
    ASSERT_TRUE(boot.LoadScene("scenes/game").ok());
    ASSERT_TRUE(boot.LoadLevels("levels/index.json").ok());
    auto store = game::StoreManager::CreateFromData();
    ASSERT_TRUE(store.ok()) << store.error().message;
    const std::string shirt = (*store)->TshirtInUse();
    EXPECT_EQ(shirt, "shirt_red");
    // The runner takes its character while frames run, so the check on the active id has to wait
    // for them.
    boot.runtime().RunFrames(3);
    const game::Controller* human = boot.manager()->players.front().get();
    EXPECT_EQ(human->GetActiveCharacterId(), 2);

    game::AiSkinManager* skins = game::AiSkinManager::Instance();
    ASSERT_NE(skins, nullptr);
    // One assignment could miss the player's shirt by luck, so twenty are made and every computer
    // runner's material is compared after each.
    for (int round = 0; round < 20; ++round) {
        skins->AssignAISkins();
        for (const std::string& material : skins->aiMaterials) {
            EXPECT_NE(engine::MaterialLibrary::Current().Get(material)->mainTexture(), shirt) << material;
        }
    }
}

TEST(StoreInGame, TheRaceProgramAsksTheRealStore) {
    engine::testing::TempDir dir;
    const auto path = dir / "settings.db";
    engine::Settings::OpenFile(path);
    // The test relies on 99 naming no character in the shipped catalogue: a store that reads the
    // key has to complain about it, and that complaint is the proof that it was read.
    engine::Settings::SetInt("StoreItemInUse_Character", 99);
    // Lets go of the file before the session opens it through settingsPath, so the id can reach
    // the session only by way of the disk.
    engine::Settings::UseMemory();
    game::RaceOptions options;
    options.settingsPath = path;
    options.runners = 2;
    const game::SessionReport report = game::RunRaceSession(options);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    // Looks for the key's name alone, so the rest of the message can be reworded without breaking
    // the test.
    const bool told = std::any_of(report.gameProblems.begin(), report.gameProblems.end(), [](const std::string& line) {
        return line.find("StoreItemInUse_Character") != std::string::npos;
    });
    EXPECT_TRUE(told) << "the stand-in's constant answers would not have read the stored id";
}
