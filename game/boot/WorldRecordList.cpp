/*
 * Boots the game without racing, runs frames until loading has finished, then copies the rows of
 * the world-record screen into a plain list. Texts are taken from the screen's own labels, while
 * the times in seconds come from RecordTextsOf for the same map. Each failing step returns at once
 * with exit code 1 and a message.
 */
#include "game/boot/WorldRecordList.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/boot/GameBoot.h"
#include "game/race/GameManager.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/WorldRecordUi.h"

#include <fmt/format.h>

namespace game {

namespace {

std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text->text : std::string();
}

// Takes the list over and returns it, so what was gathered before the failure, such as the
// persistent flag, is kept.
RecordList Fail(RecordList list, std::string message) {
    list.exitCode = 1;
    list.error = std::move(message);
    return list;
}

}  // namespace

RecordList ListWorldRecords(const RecordListOptions& options) {
    RecordList list;
    engine::LogCapture log;  // the game's log stays off the program's output
    GameBoot boot;
    BootOptions bootOptions;
    bootOptions.settingsPath = options.settingsPath;
    bootOptions.fresh = options.fresh;
    bootOptions.systemLanguage = options.language;
    const engine::Status started = boot.Start(bootOptions);
    // Read before the start's result is checked, so that a failed start reports it too.
    list.persistent = boot.persistent();
    auto problems = [&] { TakeGameProblems(log, list.gameProblems); };
    if (!started.ok()) return Fail(std::move(list), started.error().message);
    if (engine::Status scene = boot.LoadScene(options.scene); !scene.ok())
        return Fail(std::move(list), scene.error().message);
    if (engine::Status levels = boot.LoadLevels(options.levelList); !levels.ok())
        return Fail(std::move(list), levels.error().message);

    bool loaded = false;
    // Subscribed before the first frame runs, so the event cannot be missed.
    const engine::EventToken token = GameManager::LoadingFinishedEvent.Add([&loaded] { loaded = true; });
    // The limit is in game time, which the frames themselves advance.
    const double end = engine::Time::timeAsDouble() + kStartUpLimit;
    while (!loaded && engine::Time::timeAsDouble() < end) boot.runtime().RunFrame();
    // Removed whether or not loading finished, because the handler refers to a local variable.
    GameManager::LoadingFinishedEvent.Remove(token);
    if (!loaded) {
        problems();
        return Fail(std::move(list),
                    fmt::format("start-up: the loading screen did not hand over within {:g} s", kStartUpLimit));
    }
    // The frame in which the list is laid out.
    boot.runtime().RunFrame();

    const UiManagerNew* panels = UiManagerNew::Instance();
    const WorldRecordUi* screen = panels ? panels->worldRecordUi.get() : nullptr;
    if (!screen) {
        problems();
        return Fail(std::move(list), fmt::format("{}: the scene has no world-record screen", options.scene));
    }
    for (const engine::Ref<RecordMapItem>& item : screen->recordItems) {
        if (!item) continue;
        const MapRecordTexts texts = RecordTextsOf(item->mapId);
        RecordListRow row;
        // The screen counts maps from 0 and the row from 1: map 0 becomes 1.
        row.mapId = item->mapId + 1;
        row.title = TextOf(item->mapTitle);
        row.bestText = TextOf(item->personalRecordSecond);
        row.worldRecordText = TextOf(item->worldRecordSecond);
        row.percentageText = TextOf(item->percentage);
        // A best time of 0 means none, and the optional then stays empty.
        if (texts.bestSeconds > 0.0f) row.bestSeconds = texts.bestSeconds;
        row.worldRecordSeconds = texts.worldSeconds;
        list.rows.push_back(std::move(row));
    }
    problems();
    return list;
}

}  // namespace game
