#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "game/common/RaceServices.h"
#include "game/common/RaceTypes.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class FinishUi;
class GamePlayUi;
class MainMenuUi;
class SearchUi;
class UiPanelBase;
class Level;

// The game's one screen switcher: shows exactly one of the five panels (or none) and turns the
// race flow's events into screen changes; forwards lap and elimination updates to the race screen.
class UiManagerNew : public engine::Script, public PanelManagerApi {
    ENGINE_COMPONENT(UiManagerNew)

public:
    static UiManagerNew* Instance() { return instance_; }

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<MainMenuUi> mainMenuUi;
    engine::Ref<FinishUi> finishUi;
    engine::Ref<SearchUi> searchUi;
    engine::Ref<GamePlayUi> gamePlayUi;
    engine::Ref<UiPanelBase> worldRecordUi;  // the world-record screen, when the scene has one
    engine::Ref<engine::GameObject> rateusPanel;
    engine::Ref<engine::GameObject> bonusLoadingUi, bonusFinishUi;
    engine::Ref<engine::GameObject> searchPlatform;  // the search screen's 3-D stage
    // The store pages the rate-us panel opens, by platform.
    std::string androidStoreUrl, iosStoreUrl;

    UiManagerNew() = default;
    UiManagerNew(const UiManagerNew&) = default;

    // Shows the panel at `type` and hides the others; the stage is active exactly for Search.
    void ShowPanel(PanelType type) override;
    void ShowRateUsPanel() override;
    void SetLapCount(int lap, int lapTotal) override;
    void SetEliminatePlayer(int playerId, const std::string& playerName, const engine::Color& color);
    void GoToStorePage();
    // The search screen's completion: the race starts and the race screen shows.
    void OnSearchCompleted();

    // For whoever follows the screens: raised at the start of every ShowPanel with the panel
    // shown until now and the one to show, and after it with the panel shown (Empty: none).
    engine::Event<PanelType, PanelType> panelChanging;
    engine::Event<PanelType> panelShown;
    // The panel shown last (Empty for none).
    PanelType CurrentPanel() const { return current_; }
    std::vector<UiPanelBase*> panels() const;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSearchStarted();
    void OnGameStarted(Level* level);
    void OnGameFinished(GameMode mode, int rank);

    static inline UiManagerNew* instance_ = nullptr;
    PanelType current_ = PanelType::Empty;
    bool duplicate_ = false;
};

}  // namespace game
