#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/common/RaceServices.h"
#include "game/ui/FinalLapTextAnim.h"
#include "game/ui/UiPanelBase.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The race screen: the lap counter (the final-lap title on the last lap), the gold count, the
// record-mode timer and the elimination notice.
class GamePlayUi : public UiPanelBase, public RaceHudApi {
    ENGINE_COMPONENT(GamePlayUi)

public:
    engine::Ref<engine::GameObject> lapGo;
    engine::Ref<engine::Text> lapText;
    engine::Ref<engine::GameObject> eliminateGo;
    engine::Ref<engine::Text> eliminateText;
    engine::Ref<engine::GameObject> goldPanel;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::GameObject> timePanel;
    engine::Ref<engine::Text> timeText;
    engine::Ref<FinalLapTextAnim> finalLapTextAnim;
    // The backdrop behind the bottom banner; handed to the ad manager, which shows it.
    engine::Ref<engine::GameObject> bannerBackgroundGo;

    GamePlayUi() = default;
    GamePlayUi(const GamePlayUi&) = default;

    void Show(bool show) override;
    // Completed laps of the player's runner: "lap/total", the final-lap text on the last lap.
    void SetLapCount(int completedLaps, int totalLaps);
    // The elimination notice: "eliminateText" with the runner's name in its colour for "*".
    void SetEliminateInfo(int playerId, const std::string& playerName, const engine::Color& color);
    void HideEliminateMarker() override;

    void Describe(engine::FieldVisitor& v) override;
    // First frame: the bottom banner.
    void Start() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTimeChanged(float seconds);
    bool BonusWithOneLap() const;

    engine::EventToken timeToken_{};
};

}  // namespace game
