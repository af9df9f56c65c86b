/*
 * Fills two registries in one call: the component types, and the methods that buttons and other
 * controls in scene data call by name. Scene data can refer to both only by what is registered, so
 * the call has to come before such data is loaded.
 */
#include "game/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiMethods.h"
#include "game/ui/AnimationScript.h"
#include "game/ui/BonusUi.h"
#include "game/ui/FinalLapTextAnim.h"
#include "game/ui/FinishUi.h"
#include "game/ui/GamePlayUi.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/MainMenuUi.h"
#include "game/ui/ProgressBarScript.h"
#include "game/ui/SearchUi.h"
#include "game/ui/SearchingPlayer.h"
#include "game/ui/StorePreview.h"
#include "game/ui/StoreUi.h"
#include "game/ui/StoreUiTile.h"
#include "game/ui/TouchManager.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/WorldRecordUi.h"

namespace game {

void RegisterUiTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ToolScripts::AnimationScript>();
    TypeRegistry::Register<UiManagerNew>();
    TypeRegistry::Register<MainMenuUi>();
    TypeRegistry::Register<SearchUi>();
    TypeRegistry::Register<SearchingPlayer>();
    TypeRegistry::Register<GamePlayUi>();
    TypeRegistry::Register<FinalLapTextAnim>();
    TypeRegistry::Register<FinishUi>();
    TypeRegistry::Register<LeaderboardItem>();
    TypeRegistry::Register<ProgressBarScript>();
    TypeRegistry::Register<StoreUi>();
    TypeRegistry::Register<StoreUiTile>();
    TypeRegistry::Register<StoreUiTab>();
    TypeRegistry::Register<StoreModelScript>();
    TypeRegistry::Register<WorldRecordUi>();
    TypeRegistry::Register<RecordMapItem>();
    TypeRegistry::Register<BonusLoadingUi>();
    TypeRegistry::Register<BonusFinishUi>();
    TypeRegistry::Register<TouchManager>();
    // The controls that scene data binds by name.
    engine::UiMethods::Register<SearchUi>("backtomenu", &SearchUi::backtomenu);
    // The string is the key that scene data uses. It is separate from the C++ name, so renaming
    // the method leaves the data working, while changing the string breaks the controls bound to
    // it.
    engine::UiMethods::Register<FinishUi>("tryagain", &FinishUi::tryagain);
    engine::UiMethods::Register<StoreModelScript>("Rewardcoinbtn", &StoreModelScript::Rewardcoinbtn);
    // The screen manager is the one owner here that is not a screen itself; its entry lets a
    // control reach the store page without a handler of its own.
    engine::UiMethods::Register<UiManagerNew>("GoToStorePage", &UiManagerNew::GoToStorePage);
    engine::UiMethods::Register<BonusFinishUi>("ExitButtonClicked", &BonusFinishUi::ExitButtonClicked);
    engine::UiMethods::Register<BonusFinishUi>("RaceAgainButtonClicked", &BonusFinishUi::RaceAgainButtonClicked);
}

}  // namespace game
