/*
 * Builds the world-record list when loading finishes, adds a row when the season reaches a map not
 * yet listed, and switches between the list, the detail view and the end view. A click on a row
 * hands its map index to the screen, which keeps it in selectedMapId; the record attempt and the
 * end view both read it from there. The rows and both views take their figures from RecordTextsOf,
 * so they show a time in the same form. The list's layout group is switched on after rows are
 * added and off again at the end of the frame.
 */
#include "game/ui/WorldRecordUi.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localisation/MultiLanguageControl.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/services/AdPlacements.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/UiTexts.h"

#include <algorithm>

namespace game {

namespace {

// What the best and percentage fields show on a map without a time of the player's.
constexpr const char* kNoTime = "-";
// A locked row's map picture.
const engine::Color kLockedGrey(0.5f, 0.5f, 0.5f, 1.0f);

// A label that the scene leaves unbound is skipped, so callers need no checks of their own.
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Does nothing while no screen manager lives.
void ShowPanel(PanelType type) {
    if (UiManagerNew* panels = UiManagerNew::Instance()) panels->ShowPanel(type);
}

}  // namespace

// Without a game manager the world record reads as 0 and shows as "00.00". The raw seconds are
// returned beside the texts because SetEndPanel compares them.
MapRecordTexts RecordTextsOf(int mapIndex) {
    MapRecordTexts texts;
    const GameManager* manager = GameManager::Instance();
    texts.worldSeconds = manager ? manager->worldRecord.GetWorldRecord(mapIndex) : 0.0f;
    texts.bestSeconds = MapRecordManager::Instance().GetRecords().GetBestTime(mapIndex);
    texts.worldRecord = FormatSeconds(texts.worldSeconds);
    // A best time of zero or less means that the player has none, so the percentage is not
    // computed from it.
    if (texts.bestSeconds <= 0.0f) {
        texts.personalBest = kNoTime;
        texts.percentage = kNoTime;
        return texts;
    }
    const float behind = manager ? manager->worldRecord.GetPercentBehindRecord(mapIndex, texts.bestSeconds) : 0.0f;
    texts.personalBest = FormatSeconds(texts.bestSeconds);
    // 12.5 behind gives "%12.5"; a best level with the record gives 0, which formats to nothing
    // and leaves a bare "%".
    texts.percentage = "%" + FormatOptionalDigits(behind);
    return texts;
}

// ---- Row ----------------------------------------------------------------------------------------

void RecordMapItem::Describe(engine::FieldVisitor& v) {
    v.Field("mapTitle", mapTitle);
    v.Field("worldRecordSecond", worldRecordSecond);
    v.Field("personalRecordSecond", personalRecordSecond);
    v.Field("percentage", percentage);
    v.Field("mapImage", mapImage);
    v.Field("lockImage", lockImage);
    v.Field("worldRecordTitle", worldRecordTitle);
    v.Field("personalRecordTitle", personalRecordTitle);
    v.Field("percentileTitle", percentileTitle);
    v.Field("isUnlocked", isUnlocked);
    v.Field("mapId", mapId);
    v.Field("screen", screen);
}

// The titles are looked up once, when the row starts; the figures come from UpdateValues instead.
void RecordMapItem::Start() {
    SetText(worldRecordTitle.get(), UiText("worldRecord"));
    SetText(personalRecordTitle.get(), UiText("personalRecord"));
    SetText(percentileTitle.get(), UiText("percentile"));
}

// `position` is the zero-based place in the list and only makes the title, while `mapIndex` picks
// the records: position 0 with map index 4 is titled "Map 1" and shows the times of map 4.
void RecordMapItem::SetItem(int position, int mapIndex, const std::string& mapPicture, bool unlocked,
                            const std::string& background) {
    if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = background;
    isUnlocked = unlocked;
    mapId = mapIndex;
    if (lockImage) lockImage->gameObject()->SetActive(!unlocked);
    if (mapImage) {
        // A locked row drops its picture altogether and leaves a plain grey image.
        mapImage->sprite = unlocked ? mapPicture : std::string();
        mapImage->color = unlocked ? engine::Color::white() : kLockedGrey;
    }
    SetText(mapTitle.get(), "Map " + std::to_string(position + 1));
    // Reads mapId, so it has to come after the assignment above.
    UpdateValues();
}

void RecordMapItem::UpdateValues() {
    const MapRecordTexts texts = RecordTextsOf(mapId);
    SetText(worldRecordSecond.get(), texts.worldRecord);
    SetText(personalRecordSecond.get(), texts.personalBest);
    SetText(percentage.get(), texts.percentage);
}

// Gives a row the unlocked look that SetItem would, but keeps its title, map index and figures.
void RecordMapItem::SetUnlocked(const std::string& background, const std::string& mapPicture) {
    if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = background;
    if (lockImage) lockImage->gameObject()->SetActive(false);
    if (mapImage) {
        mapImage->sprite = mapPicture;
        mapImage->color = engine::Color::white();
    }
    isUnlocked = true;
}

void RecordMapItem::OnPointerClick(engine::PointerEventData&) {
    if (!isUnlocked) return;
    engine::Debug::Logf("mapid: {}", mapId);
    // The row changes nothing itself; `screen` is set by AddRow when the row is made.
    if (screen) screen->SetSearchPanel(mapId);
}

std::vector<engine::Text*> RecordMapItem::Texts() const {
    return gameObject()->GetComponentsInChildren<engine::Text>(true);
}

// ---- Screen -------------------------------------------------------------------------------------

void WorldRecordUi::Describe(engine::FieldVisitor& v) {
    v.Field("recordItemTemplate", recordItemTemplate);
    v.Field("mapSprites", mapSprites);
    v.Field("gridParent", gridParent);
    v.Field("activeMapSprite", activeMapSprite);
    v.Field("deactiveMapSprite", deactiveMapSprite);
    v.Field("backButton", backButton);
    v.Field("scrollPanel", scrollPanel);
    v.Field("searchPanel", searchPanel);
    v.Field("endPanel", endPanel);
    v.Field("searchMapImage", searchMapImage);
    v.Field("searchWorldRecord", searchWorldRecord);
    v.Field("searchPersonalRecord", searchPersonalRecord);
    v.Field("searchPercentile", searchPercentile);
    v.Field("breakRecordButton", breakRecordButton);
    v.Field("searchBackButton", searchBackButton);
    v.Field("newBestBanner", newBestBanner);
    v.Field("newBestText", newBestText);
    v.Field("finishTime", finishTime);
    v.Field("endWorldRecord", endWorldRecord);
    v.Field("endPersonalRecord", endPersonalRecord);
    v.Field("endPercentile", endPercentile);
    v.Field("playAgainButton", playAgainButton);
    v.Field("endBackButton", endBackButton);
    v.Field("passSeasonItem", passSeasonItem);
    v.Field("selectedMapId", selectedMapId);
}

void WorldRecordUi::Start() {
    // Subscribed for the life of the scene.
    GameManager::LoadingFinishedEvent.Add(this, [this] { BuildList(); });
    // The event's number is ignored: AddNewMap asks the game manager for the current map.
    SeasonManager::Instance().SeasonChanged.Add(this, [this](int) { AddNewMap(); });

    if (backButton) {
        backButton->onClick.AddListener(this, [this] {
            ShowPanel(PanelType::MainMenu);
            // Puts the list back in front, so the next visit does not open on the detail or end
            // view left behind.
            BackToList();
        });
    }
    if (searchBackButton) searchBackButton->onClick.AddListener(this, [this] { BackToList(); });
    if (breakRecordButton) {
        // The map is the one that SetSearchPanel stored when its row was clicked.
        breakRecordButton->onClick.AddListener(this, [this] {
            AdPlacements::WorldRecordButton();
            engine::Debug::Logf("map id: {}", selectedMapId);
            StartRecordAttempt();
        });
    }
    if (playAgainButton) {
        // The end view leaves selectedMapId alone, so this repeats the attempt on the same map.
        playAgainButton->onClick.AddListener(this, [this] {
            AdPlacements::WorldRecordButton();
            StartRecordAttempt();
        });
    }
    if (endBackButton) {
        endBackButton->onClick.AddListener(this, [this] {
            AdPlacements::WorldRecordButton();
            ShowPanel(PanelType::MainMenu);
            BackToList();
        });
    }
}

// Both handlers capture this panel, so they must be gone before it is.
void WorldRecordUi::OnDestroy() {
    GameManager::LoadingFinishedEvent.RemoveAll(this);
    SeasonManager::Instance().SeasonChanged.RemoveAll(this);
}

// The rows are refreshed on hiding as well as on showing; before BuildList has run there are none
// to refresh.
void WorldRecordUi::Show(bool show) {
    UiPanelBase::Show(show);
    for (const engine::Ref<RecordMapItem>& item : recordItems) {
        if (item) item->UpdateValues();
    }
}

std::string WorldRecordUi::MapSprite(int mapIndex) const {
    if (mapIndex < 0 || mapIndex >= static_cast<int>(mapSprites.size())) return {};
    return mapSprites[static_cast<std::size_t>(mapIndex)];
}

// Lists the completed maps in their stored order, then the current map while some map is still
// uncompleted: with 5 maps and 3 completed that makes 4 rows, with all 5 completed 5 rows. It
// appends to recordItems and clears nothing, so it expects an empty list.
void WorldRecordUi::BuildList() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !recordItemTemplate || !gridParent) return;
    engine::VerticalLayoutGroup* layout = gridParent->GetComponent<engine::VerticalLayoutGroup>();
    // Off while rows are added, so that they are placed together once it is switched on again.
    if (layout) layout->SetEnabled(false);
    std::vector<int> maps = ProgressPrefs::GetCompletedMapIDs();
    if (maps.size() < manager->mapList.size()) maps.push_back(manager->GetCurrentMapID());
    for (std::size_t k = 0; k < maps.size(); ++k) AddRow(static_cast<int>(k), maps[k]);
    // Keeps this item behind the rows just added, at the end of the list.
    if (passSeasonItem) passSeasonItem->transform()->SetAsLastSibling();
    if (layout) layout->SetEnabled(true);
    FitContainer();
}

void WorldRecordUi::AddNewMap() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !recordItemTemplate || !gridParent) return;
    const int map = manager->GetCurrentMapID();
    // Past the last map the season replays a listed one: a second row of it would only repeat.
    const bool listed =
        std::any_of(recordItems.begin(), recordItems.end(),
                    [map](const engine::Ref<RecordMapItem>& item) { return item && item->mapId == map; });
    if (listed) return;
    engine::VerticalLayoutGroup* layout = gridParent->GetComponent<engine::VerticalLayoutGroup>();
    if (layout) layout->SetEnabled(false);
    // Continues the numbering: with 4 rows listed, the new one gets position 4 and the title "Map
    // 5".
    AddRow(static_cast<int>(recordItems.size()), map);
    if (passSeasonItem) passSeasonItem->transform()->SetAsLastSibling();
    // FitContainer switched the layout off after the previous placement; without this the new row
    // would not be given its place.
    if (layout) layout->SetEnabled(true);
    FitContainer();
}

void WorldRecordUi::AddRow(int position, int mapIndex) {
    RecordMapItem* row = engine::Instantiate(*recordItemTemplate, gridParent->transform());
    // Named by position, so that a row can be found (and pressed) by its path.
    row->gameObject()->SetName("Row" + std::to_string(position + 1));
    // Switched on explicitly, so that an inactive template still yields a visible row.
    row->gameObject()->SetActive(true);
    row->screen = this;
    // A map gets a row here only once it is completed or current, hence always unlocked.
    row->SetItem(position, mapIndex, MapSprite(mapIndex), true, activeMapSprite);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    row->transform()->SetLocalScale(engine::Vector3::one());
    recordItems.emplace_back(row);
    if (MultiLanguageControl* texts = MultiLanguageControl::Instance())
        texts->ChangeFontsForSelectedTextsInScene(row->Texts());
}

void WorldRecordUi::FitContainer() {
    // The layout has placed the rows this frame; the list keeps that placement from then on.
    engine::Timers::AtEndOfFrame(
        [this] {
            // This runs later than the call, so the container is checked again.
            if (!gridParent) return;
            if (auto* layout = gridParent->GetComponent<engine::VerticalLayoutGroup>()) layout->SetEnabled(false);
            const float rows = static_cast<float>(recordItems.size());
            // The width stays as it is. Four rows give 440 * 4 + 580 = 2340 px.
            gridParent->SetSizeDelta({gridParent->sizeDelta().x, kRowHeight * rows + kListExtraHeight});
        },
        this);
}

// Views that are not bound are skipped; a null `view` matches none of the others and so hides them
// all.
void WorldRecordUi::ShowOnly(engine::GameObject* view) {
    for (engine::GameObject* each : {scrollPanel.get(), searchPanel.get(), endPanel.get()}) {
        if (each) each->SetActive(each == view);
    }
}

void WorldRecordUi::BackToList() {
    ShowOnly(scrollPanel.get());
}

void WorldRecordUi::SetSearchPanel(int mapIndex) {
    // Kept beyond this view: StartRecordAttempt starts this map and SetEndPanel reads its records.
    selectedMapId = mapIndex;
    const MapRecordTexts texts = RecordTextsOf(mapIndex);
    SetText(searchPersonalRecord.get(), texts.personalBest);
    SetText(searchPercentile.get(), texts.percentage);
    SetText(searchWorldRecord.get(), texts.worldRecord);
    if (searchMapImage) searchMapImage->sprite = MapSprite(mapIndex);
    ShowOnly(searchPanel.get());
}

// Expects the run's time to be stored already and selectedMapId to be still the map that was
// raced.
void WorldRecordUi::SetEndPanel() {
    const float t = MapRecordManager::Instance().GetElapsedTime();
    const MapRecordTexts texts = RecordTextsOf(selectedMapId);
    SetText(finishTime.get(), FormatSeconds(t));
    SetText(endWorldRecord.get(), texts.worldRecord);
    SetText(endPersonalRecord.get(), texts.personalBest);
    SetText(endPercentile.get(), texts.percentage);
    // The stored best already holds this run, so a new best equals it.
    const bool newBest = t <= texts.bestSeconds;
    if (newBest) {
        // Only a time strictly under the world record counts as one: against a record of 30.00, a
        // new best of 29.50 shows the world-record text, while 30.00 or 31.20 shows the personal
        // one.
        SetText(newBestText.get(), t < texts.worldSeconds ? UiText("newWorldRecord") : UiText("newPersonelRecord"));
    }
    // Set both ways, because the banner may still be on from an earlier attempt.
    if (newBestBanner) newBestBanner->SetActive(newBest);
    ShowOnly(endPanel.get());
}

// Shared by the detail view's button and the end view's; without a game manager the press starts
// nothing.
void WorldRecordUi::StartRecordAttempt() {
    if (GameManager* manager = GameManager::Instance()) manager->StartGameToWorldRecord(selectedMapId);
}

}  // namespace game
