#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/common/RaceServices.h"

namespace engine {
class Text;
}

namespace game {

// The developer and tester panel: switches, a slider and buttons that change the race flow while
// the game runs (mode, runner count, map, theme, background, props, shadows, rank markers, camera
// distance). Other parts of the game read its switches only while it exists (`instance` set);
// without it they use the tuning values.
class SettingsManager : public engine::Script, public DeveloperPanelApi {
    ENGINE_COMPONENT(SettingsManager)

public:
    static inline SettingsManager* instance = nullptr;

    bool useCustomMap = false;
    engine::Ref<engine::Text> distanceText;
    bool useCustomTheme = false;
    bool useProps = false;
    bool useCustomBG = false;
    bool showEliminatePlayer = false;
    bool showShadow = false;
    bool showIndicator = false;
    engine::Ref<engine::Text> aiLevelText;
    int bgIndex = 0;
    bool isOnePlayer = false;

    bool ShowIndicator() const override { return showIndicator; }

    SettingsManager() = default;
    SettingsManager(const SettingsManager&) = default;

    void Describe(engine::FieldVisitor& v) override;

    // The panel's controls.
    void ChangeGameMode(bool on);
    void ChangeCameraDistance(float distance);
    void ChangeOldTheme(bool on);
    void ChangeIndicatorStatus(bool on);
    void ChangeShadowStatus(bool on);
    void ChangeUsePropsStatus(bool on);
    void ChangeBG();
    void ChangeTheme();
    void ChangeCustomBGStatus(bool on);
    void ChangeCustomMapStatus(bool on);
    void ChangeEliminatePlayerStatus(bool on);
    void ChangeCustomThemeStatus(bool on);
    void OnePlayerToggle(bool on);

    // Makes the controls callable from UI events in scene data.
    static void RegisterControls();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace game
