/*
 * Runs the start menu: listeners hand the player's choices to the game manager or the panel
 * manager, and the game manager's events bring gold and the end of loading back to the screen.
 * Start wires the controls and leaves the main panel open with the store closed. Show refreshes
 * what may have changed while the screen was away, including the bonus title and the one-time map
 * pop-up. The main panel and the store replace each other, and the main camera is switched
 * together with the main panel.
 */
#include "game/ui/MainMenuUi.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/TuningController.h"
#include "game/progress/ProgressPrefs.h"
#include "game/race/GameManager.h"
#include "game/ui/ProgressBarScript.h"
#include "game/ui/StoreUi.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/UiTexts.h"
#include "game/ui/WorldRecordUi.h"

#include <algorithm>

namespace game {

void MainMenuUi::Describe(engine::FieldVisitor& v) {
    v.Field("progressBarScript", progressBarScript);
    v.Field("nicknameInputField", nicknameInputField);
    v.Field("playButton", playButton);
    v.Field("mainPanel", mainPanel);
    v.Field("popupPanel", popupPanel);
    v.Field("newMapPopupImage", newMapPopupImage);
    v.Field("openStoreButton", openStoreButton);
    v.Field("closeStoreButton", closeStoreButton);
    v.Field("recordButton", recordButton);
    v.Field("storePanel", storePanel);
    v.Field("bonusLevelTitle", bonusLevelTitle);
    v.Field("bonusLevelTitleForeign", bonusLevelTitleForeign);
    v.Field("goldText", goldText);
}

void MainMenuUi::Awake() {
    // The first menu to wake keeps the shared slot. OnDestroy clears the slot only if this object
    // holds it, so destroying a second menu leaves the first one registered.
    if (MainMenuApi::Instance() == nullptr) MainMenuApi::SetInstance(this);
}

void MainMenuUi::OnDestroy() {
    if (MainMenuApi::Instance() == this) MainMenuApi::SetInstance(nullptr);
    // Subscribed for the life of the scene.
    GameManager::LoadingFinishedEvent.RemoveAll(this);
}

void MainMenuUi::OnEnable() {
    // Subscribed only while enabled, with this object as the key that OnDisable removes by. A
    // change missed in between is made up for in Show, which reads the gold count afresh.
    GameManager::GoldCountChanged.Add(this, [this](int gold) {
        if (goldText) goldText->text = std::to_string(gold);
    });
}

void MainMenuUi::OnDisable() {
    GameManager::GoldCountChanged.RemoveAll(this);
}

void MainMenuUi::Start() {
    mainCamera = engine::Camera::main();
    if (engine::InputField* field = nicknameInputField.get()) {
        // Set without notification, so that filling in the stored name does not look like an edit
        // by the player.
        if (const GameManager* manager = GameManager::Instance()) field->SetTextWithoutNotify(manager->GetPlayerName());
        field->onEndEdit.AddListener(this, [](const std::string& name) {
            if (GameManager* manager = GameManager::Instance()) manager->SavePlayerName(name);
        });
    }
    if (playButton) {
        playButton->onClick.AddListener(this, [] {
            if (GameManager* manager = GameManager::Instance()) manager->StartSearching();
        });
    }
    if (recordButton) {
        recordButton->onClick.AddListener(this, [] {
            if (UiManagerNew* panels = UiManagerNew::Instance()) panels->ShowPanel(PanelType::WorldRecord);
        });
    }
    if (openStoreButton) openStoreButton->onClick.AddListener(this, [this] { OpenStore(); });
    if (closeStoreButton) closeStoreButton->onClick.AddListener(this, [this] { CloseStore(); });
    if (storePanel) {
        // The store screen wakes once, as an open panel would, so that it serves the store from now on.
        storePanel->SetActive(true);
        if (StoreUi* store = storePanel->GetComponent<StoreUi>()) store->InitializeStore();
    }
    // Comes after the camera is found and the store is initialized, so the menu starts with the
    // store hidden and the main panel and camera on.
    CloseStore();
    // The record button follows a tuning flag that is read when loading finishes, not at this
    // point. The subscription is not tied to enabling, so the button is also updated while the
    // menu is disabled.
    GameManager::LoadingFinishedEvent.Add(this, [this] {
        if (recordButton) recordButton->gameObject()->SetActive(TuningController::RecordOn);
    });
}

std::string MainMenuUi::GetUserName() const {
    return nicknameInputField ? nicknameInputField->text() : std::string();
}

void MainMenuUi::Show(bool show) {
    UiPanelBase::Show(show);
    GameManager* manager = GameManager::Instance();
    if (goldText) goldText->text = std::to_string(manager ? manager->GoldCount() : 0);
    CheckForBonusLevel();
    if (manager && manager->showMapPopup) {
        // The picture comes from the world-record screen's map pictures, when the scene has them.
        const UiManagerNew* panels = UiManagerNew::Instance();
        const WorldRecordUi* records = panels ? panels->worldRecordUi.get() : nullptr;
        if (newMapPopupImage) {
            newMapPopupImage->sprite =
                records ? records->MapSprite(NewMapIndex()) : "map" + std::to_string(NewMapIndex() + 1);
        }
        if (popupPanel) popupPanel->SetActive(true);
        // Cleared once used, so the next Show does not open the pop-up again.
        manager->showMapPopup = false;
    }
}

int MainMenuUi::NewMapIndex() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return 0;
    // Entries of mapList count from 1 and completed IDs from 0, hence the entry - 1. With the list
    // 1, 2, 3 and ID 0 completed, entry 1 is skipped and entry 2 gives index 1. When every listed
    // map is completed, the last position in the list is used, here 2.
    const std::vector<int> completed = ProgressPrefs::GetCompletedMapIDs();
    for (int entry : manager->mapList) {
        if (std::find(completed.begin(), completed.end(), entry - 1) == completed.end()) return entry - 1;
    }
    return static_cast<int>(manager->mapList.size()) - 1;
}

// When a bonus level is due, one of the two titles takes the place of the season bar, chosen by
// the interface language. Otherwise both titles are hidden and the bar is back.
void MainMenuUi::CheckForBonusLevel() {
    const GameManager* manager = GameManager::Instance();
    const bool due = manager && manager->ShouldGoBonusMode();
    const bool english = UiIsEnglish();
    if (bonusLevelTitle) bonusLevelTitle->SetActive(due && english);
    if (bonusLevelTitleForeign) bonusLevelTitleForeign->SetActive(due && !english);
    if (progressBarScript) progressBarScript->gameObject()->SetActive(!due);
}

void MainMenuUi::OpenStore() {
    if (mainPanel) mainPanel->SetActive(false);
    if (storePanel) storePanel->SetActive(true);
    // The main camera stays off while the store is open; CloseStore must undo each of these three
    // switches.
    if (mainCamera) mainCamera->SetEnabled(false);
}

void MainMenuUi::CloseStore() {
    if (mainPanel) mainPanel->SetActive(true);
    if (storePanel) storePanel->SetActive(false);
    if (mainCamera) mainCamera->SetEnabled(true);
}

}  // namespace game
