#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/UiPanelBase.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

class WorldRecordUi;

// What a map's record shows, as the list rows and both detail views write it.
struct MapRecordTexts {
    std::string worldRecord;   // "00.00"
    std::string personalBest;  // "00.00", "-" without a time of the player's
    std::string percentage;    // "%" and "##.##", "-" without a time of the player's
    float worldSeconds = 0.0f;
    float bestSeconds = 0.0f;
};
// The record, the player's best and how far behind the record it is, for a map index.
MapRecordTexts RecordTextsOf(int mapIndex);

// One row of the world-record list: a map's picture, its record, the player's best and the
// percentage behind the record. A click on an unlocked row opens the map's detail view.
class RecordMapItem : public engine::Script, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(RecordMapItem)

public:
    engine::Ref<engine::Text> mapTitle, worldRecordSecond, personalRecordSecond, percentage;
    engine::Ref<engine::Image> mapImage, lockImage;
    engine::Ref<engine::Text> worldRecordTitle, personalRecordTitle, percentileTitle;
    bool isUnlocked = false;
    int mapId = 0;                      // the map index
    engine::Ref<WorldRecordUi> screen;  // the panel whose detail view a click opens

    RecordMapItem() = default;
    RecordMapItem(const RecordMapItem&) = default;

    void SetItem(int position, int mapIndex, const std::string& mapPicture, bool unlocked,
                 const std::string& background);
    void UpdateValues();
    void SetUnlocked(const std::string& background, const std::string& mapPicture);
    void OnPointerClick(engine::PointerEventData& data) override;
    // The row's texts, for the language's font.
    std::vector<engine::Text*> Texts() const;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
};

// The world-record screen: a list of the unlocked maps, a detail view of one map with the button
// that starts a record attempt on it, and the end view after a record attempt.
class WorldRecordUi : public UiPanelBase {
    ENGINE_COMPONENT(WorldRecordUi)

public:
    // Height of the list container: a row and its gap, and what the rest of the list takes.
    static constexpr float kRowHeight = 440.0f;        // px per row
    static constexpr float kListExtraHeight = 580.0f;  // px: the fixed last row, the margins

    engine::Ref<RecordMapItem> recordItemTemplate;
    std::vector<std::string> mapSprites;  // map pictures by map index
    engine::Ref<engine::RectTransform> gridParent;
    std::vector<engine::Ref<RecordMapItem>> recordItems;
    std::string activeMapSprite, deactiveMapSprite;  // row backgrounds
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::GameObject> scrollPanel, searchPanel, endPanel;
    engine::Ref<engine::Image> searchMapImage;
    engine::Ref<engine::Text> searchWorldRecord, searchPersonalRecord, searchPercentile;
    engine::Ref<engine::Button> breakRecordButton, searchBackButton;
    engine::Ref<engine::GameObject> newBestBanner;
    engine::Ref<engine::Text> newBestText, finishTime, endWorldRecord, endPersonalRecord, endPercentile;
    engine::Ref<engine::Button> playAgainButton, endBackButton;
    engine::Ref<engine::GameObject> passSeasonItem;
    int selectedMapId = 0;  // the map index of the detail view and of the record attempt

    WorldRecordUi() = default;
    WorldRecordUi(const WorldRecordUi&) = default;

    void Show(bool show) override;
    void SetSearchPanel(int mapIndex);
    void SetEndPanel();
    // The picture of a map index ("" past the end of the list).
    std::string MapSprite(int mapIndex) const;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    void OnDestroy() override;

private:
    void BuildList();
    void AddNewMap();
    void AddRow(int position, int mapIndex);
    void FitContainer();
    void ShowOnly(engine::GameObject* view);
    void BackToList();
    void StartRecordAttempt();
};

}  // namespace game
