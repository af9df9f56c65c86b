/*
 * Carries out the developer panel's controls, which UI events reach by the names given in
 * RegisterControls. Some controls only store a switch for other code to read, while the rest act
 * at once on the game manager, the theme manager, the tuning values or the camera. Awake publishes
 * the panel both as `instance` and through DeveloperPanelApi, and OnDestroy withdraws both. A
 * control whose manager does not exist skips that part of its work.
 */
#include "game/race/SettingsManager.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/common/TuningController.h"
#include "game/progress/AILevels.h"
#include "game/race/GameManager.h"
#include "game/race/GameManagerLinks.h"
#include "game/race/ThemeManager.h"

#include <fmt/format.h>

namespace game {

void SettingsManager::Describe(engine::FieldVisitor& v) {
    v.Field("useCustomMap", useCustomMap);
    v.Field("distanceText", distanceText);
    v.Field("useCustomTheme", useCustomTheme);
    v.Field("useProps", useProps);
    v.Field("useCustomBG", useCustomBG);
    v.Field("showEliminatePlayer", showEliminatePlayer);
    v.Field("showShadow", showShadow);
    v.Field("showIndicator", showIndicator);
    v.Field("aiLevelText", aiLevelText);
    v.Field("bgIndex", bgIndex);
    v.Field("isOnePlayer", isOnePlayer);
}

void SettingsManager::Awake() {
    instance = this;
    DeveloperPanelApi::SetInstance(this);
}

// Each pointer is cleared only if it still refers to this panel, so a newer panel that has taken
// over stays published.
void SettingsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (DeveloperPanelApi::Instance() == this) DeveloperPanelApi::SetInstance(nullptr);
}

// The level is read each time the panel is enabled; this class does not refresh the text while the
// panel stays open.
void SettingsManager::OnEnable() {
    if (aiLevelText) aiLevelText->text = fmt::format("AI Level: {}", AILevels::Instance().CurrentAILevel());
}

// Sets the default mode along with the current one so that the two agree. The runner count is not
// touched here; OnePlayerToggle derives it from the mode.
void SettingsManager::ChangeGameMode(bool on) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->gameMode = on ? GameMode::battleRoyale : GameMode::fixedLap;
    manager->defaultGameMode = manager->gameMode;
}

void SettingsManager::ChangeCameraDistance(float distance) {
    if (distanceText) distanceText->text = fmt::format("Camera distance: {}", distance);
    flowlinks::ChangeCameraDistance(distance);
}

// The toggle asks for the old style, hence the inversion. It only selects the style; materials
// change at the next ChangeTheme.
void SettingsManager::ChangeOldTheme(bool on) {
    TuningController::NewTheme = !on;
}

void SettingsManager::ChangeIndicatorStatus(bool on) {
    showIndicator = on;
}

void SettingsManager::ChangeShadowStatus(bool on) {
    showShadow = on;
    GameManager* manager = GameManager::Instance();
    if (manager && manager->lightSource) {
        manager->lightSource->shadows = on ? engine::LightShadows::Soft : engine::LightShadows::None;
    }
}

void SettingsManager::ChangeUsePropsStatus(bool on) {
    useProps = on;
}

// Successive calls show planes 0, 1, 2 and then 0 again: a bgIndex of 4 shows plane 1 and becomes
// 5. PositiveMod keeps the plane in range even for a negative index from scene data.
void SettingsManager::ChangeBG() {
    if (ThemeManager::instance) ThemeManager::instance->ShowBackgroundPlane(engine::Mathf::PositiveMod(bgIndex, 3));
    ++bgIndex;
}

void SettingsManager::ChangeTheme() {
    ThemeManager* themes = ThemeManager::instance;
    if (!themes) return;
    if (TuningController::NewTheme) {
        themes->ChangeNewTheme();
    } else {
        themes->ChangeTheme();
    }
}

void SettingsManager::ChangeCustomBGStatus(bool on) {
    useCustomBG = on;
}

void SettingsManager::ChangeCustomMapStatus(bool on) {
    useCustomMap = on;
}

void SettingsManager::ChangeEliminatePlayerStatus(bool on) {
    showEliminatePlayer = on;
}

void SettingsManager::ChangeCustomThemeStatus(bool on) {
    useCustomTheme = on;
}

// Switching off does not bring back an earlier count: it sets 5 for fixed laps and the tuning
// count for any other mode.
void SettingsManager::OnePlayerToggle(bool on) {
    isOnePlayer = on;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (on) {
        manager->activePlayerCount = 1;
    } else {
        manager->activePlayerCount =
            manager->gameMode == GameMode::fixedLap ? 5 : TuningController::BattleRoyalePlayerCount;
    }
}

// The strings are the names that scene data uses, so renaming a method must leave its string
// unchanged or the events no longer find it.
void SettingsManager::RegisterControls() {
    using S = SettingsManager;
    engine::UiMethods::Register<S>("ChangeGameMode", &S::ChangeGameMode);
    engine::UiMethods::Register<S>("ChangeCameraDistance", &S::ChangeCameraDistance);
    engine::UiMethods::Register<S>("ChangeOldTheme", &S::ChangeOldTheme);
    engine::UiMethods::Register<S>("ChangeIndicatorStatus", &S::ChangeIndicatorStatus);
    engine::UiMethods::Register<S>("ChangeShadowStatus", &S::ChangeShadowStatus);
    engine::UiMethods::Register<S>("ChangeUsePropsStatus", &S::ChangeUsePropsStatus);
    engine::UiMethods::Register<S>("ChangeBG", &S::ChangeBG);
    engine::UiMethods::Register<S>("ChangeTheme", &S::ChangeTheme);
    engine::UiMethods::Register<S>("ChangeCustomBGStatus", &S::ChangeCustomBGStatus);
    engine::UiMethods::Register<S>("ChangeCustomMapStatus", &S::ChangeCustomMapStatus);
    engine::UiMethods::Register<S>("ChangeEliminatePlayerStatus", &S::ChangeEliminatePlayerStatus);
    engine::UiMethods::Register<S>("ChangeCustomThemeStatus", &S::ChangeCustomThemeStatus);
    engine::UiMethods::Register<S>("OnePlayerToggle", &S::OnePlayerToggle);
}

}  // namespace game
