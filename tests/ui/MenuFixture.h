#pragma once

// The game scene booted headless with its real menus, up to the end of the loading screen; the
// UI driver presses what a player would.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiDriver.h"
#include "game/boot/GameBoot.h"
#include "game/boot/HeadlessFrontEnd.h"
#include "game/race/GameManager.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/UiPanelBase.h"

#include <gtest/gtest.h>

#include <functional>

namespace game::testing {

inline constexpr const char* kPlayButton = "Menus/MainMenu/MainPanel/PlayButton";
inline constexpr const char* kNickname = "Menus/MainMenu/MainPanel/Nickname";

class MenuTest : public ::testing::Test {
protected:
    MenuTest() : MenuTest([] {}) {}
    // `beforeScene` runs on the opened settings store, before the scene is loaded: a stored past.
    explicit MenuTest(const std::function<void()>& beforeScene) {
        BootOptions options;
        options.seed = 7;
        EXPECT_TRUE(boot.Start(options).ok());
        beforeScene();
        engine::GameObject::Create("HeadlessFrontEnd")->AddComponent<HeadlessFrontEnd>();
        const engine::Status scene = boot.LoadScene("scenes/game");
        EXPECT_TRUE(scene.ok()) << (scene.ok() ? "" : scene.error().message);
        EXPECT_TRUE(boot.LoadLevels("levels/index.json").ok());
        manager = boot.manager();
        panels = UiManagerNew::Instance();
        loaded_ = GameManager::LoadingFinishedEvent.Add([this] { loadingDone = true; });
        RunUntil([this] { return loadingDone; }, 10.0);
    }
    ~MenuTest() override { GameManager::LoadingFinishedEvent.Remove(loaded_); }

    // Runs frames until `done` holds; false when `seconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= end) return false;
            boot.runtime().RunFrame();
        }
        return true;
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    bool Shown(PanelType type) const {
        const auto all = panels->panels();
        const UiPanelBase* panel = all[static_cast<std::size_t>(type)];
        return panel && panel->shown();
    }
    std::string Read(std::string_view path) const {
        auto text = driver.ReadText(path);
        return text.ok() ? *text : std::string("<") + text.error().message + ">";
    }

    GameBoot boot;
    GameManager* manager = nullptr;
    UiManagerNew* panels = nullptr;
    engine::UiDriver driver;
    bool loadingDone = false;

private:
    engine::EventToken loaded_{};
};

}  // namespace game::testing
