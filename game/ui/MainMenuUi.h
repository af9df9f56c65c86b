#pragma once

#include "engine/core/Ref.h"
#include "game/common/RaceServices.h"
#include "game/ui/UiPanelBase.h"

#include <string>

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

class ProgressBarScript;

// The screen at start and after every exit: nickname, play, store, world records, gold and the
// season bar (or the bonus-level title when a bonus level is due); after a completed season a
// pop-up shows the newly unlocked map.
class MainMenuUi : public UiPanelBase, public MainMenuApi {
    ENGINE_COMPONENT(MainMenuUi)

public:
    engine::Ref<ProgressBarScript> progressBarScript;
    engine::Ref<engine::InputField> nicknameInputField;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::GameObject> mainPanel, popupPanel;
    engine::Ref<engine::Image> newMapPopupImage;
    engine::Ref<engine::Button> openStoreButton, closeStoreButton, recordButton;
    engine::Ref<engine::GameObject> storePanel;
    engine::Ref<engine::GameObject> bonusLevelTitle, bonusLevelTitleForeign;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Camera> mainCamera;

    MainMenuUi() = default;
    MainMenuUi(const MainMenuUi&) = default;

    void Show(bool show) override;
    void CheckForBonusLevel() override;
    // The nickname field as it reads now.
    std::string GetUserName() const;
    void OpenStore();
    void CloseStore();
    // The map index the new-map pop-up shows: the first listed map not yet completed.
    static int NewMapIndex();

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
