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
class WorldRecordUi;
class BonusLoadingUi;
class BonusFinishUi;
class Level;

// The game's one screen switcher: shows exactly one of the five panels (or none) and turns the
// race flow's events into screen changes; forwards lap and elimination updates to the race screen.
// It also serves the race flow's bonus screens, which are objects of their own, not panels.
class UiManagerNew : public engine::Script, public PanelManagerApi, public BonusScreensApi {
    ENGINE_COMPONENT(UiManagerNew)

public:
    static UiManagerNew* Instance() { return instance_; }

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<MainMenuUi> mainMenuUi;
    engine::Ref<FinishUi> finishUi;
    engine::Ref<SearchUi> searchUi;
    engine::Ref<GamePlayUi> gamePlayUi;
    engine::Ref<WorldRecordUi> worldRecordUi;
    engine::Ref<engine::GameObject> rateusPanel;
    engine::Ref<BonusLoadingUi> bonusLoadingUi;
    engine::Ref<BonusFinishUi> bonusFinishUi;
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

    // The bonus screens, for the race flow. Without a loading screen in the scene the race still
    // starts after the loading's two seconds.
    void StartLoading(std::function<void()> onFinished) override;
    void HideLoading() override;
    void SetupFinish(int gold) override;
    void HideFinish() override;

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
