/*
 * Follows one race and builds its result record. Begin resets the tally and notes the mode, the
 * runners and the gold and best time before the race. BeforeLap and AfterLap then bracket the lap
 * rules for each lap event, so that comparing the two moments shows who finished, was knocked out
 * or won. SetPlayerResult stores the player's own result, and Build joins all this with the
 * manager's finishing list into ranked rows. The per-runner vectors share one index, the position
 * in runners_.
 */
#include "game/race/RaceResults.h"

#include "game/progress/MapRecordManager.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/runner/Controller.h"

#include <algorithm>

namespace game {

// Assigning a fresh tally first clears what an earlier race left, so the same object can be used
// again.
void RaceTally::Begin(const GameManager& manager, int number) {
    *this = RaceTally{};
    number_ = number;
    mode_ = manager.GetCurrentGameMode();
    bonus_ = manager.IsInBonusMode();
    // A bonus race is on the stored bonus map, not on the season's current one.
    mapIndex_ = bonus_ ? manager.GetCreatedLevelIndex() : manager.GetCurrentLevelID();
    record_ = manager.IsInRecordMode();
    lapCount_ = manager.GetLapTotal();
    for (Controller* runner : manager.GetActivePlayers()) runners_.emplace_back(runner);
    const std::size_t n = runners_.size();
    // A battle royale knocks one runner out per lap: n runners race n - 1 laps (one when alone).
    if (mode_ == GameMode::battleRoyale) lapCount_ = std::max(1, static_cast<int>(n) - 1);
    laps_.assign(n, 0);
    // A negative time means not finished; AfterLap and Build both test for it.
    finishTimes_.assign(n, -1.0f);
    eliminatedInLap_.assign(n, 0);
    won_.assign(n, false);
    aliveBefore_.assign(n, false);
    goldBefore_ = manager.GoldCount();
    // Kept so that Build can tell whether the stored best time changed during the race.
    bestBefore_ = MapRecordManager::Instance().GetRecords().GetBestTime(mapIndex_);
}

int RaceTally::Index(const Controller* runner) const {
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        if (runners_[i].get() == runner) return static_cast<int>(i);
    }
    return -1;
}

// Must run before the lap rules, and AfterLap after them, for the same runner: AfterLap uses the
// lap number and alive flags saved here.
void RaceTally::BeforeLap(const Controller* runner) {
    // The lap rules may knock the runner itself out, and that resets its lap count.
    lapOfEvent_ = runner->GetLapCount();
    for (std::size_t i = 0; i < runners_.size(); ++i) aliveBefore_[i] = runners_[i]->IsPlayerAlive();
}

std::vector<RaceTally::Mark> RaceTally::AfterLap(const Controller* runner, const GameManager& manager) {
    std::vector<Mark> marks;
    const int index = Index(runner);
    // A runner outside the tally yields no marks and changes nothing.
    if (index < 0) return marks;
    const auto i = static_cast<std::size_t>(index);
    const int lap = lapOfEvent_;
    laps_[i] = lap;
    const auto finished = [&](const Controller* r) {
        for (const engine::Ref<Controller>& entry : manager.GetFinishedPlayers()) {
            if (entry.get() == r) return true;
        }
        return false;
    };

    if (mode_ == GameMode::fixedLap) {
        // The time test lets a runner finish only once: with lapCount_ 3, the first event at lap 3
        // stores the clock and a repeat adds no mark.
        if (lap == lapCount_ && finishTimes_[i] < 0.0f) {
            finishTimes_[i] = clock_;
            marks.push_back({Mark::Kind::Finish, index, lap});
        }
        return marks;
    }
    // Battle royale: whoever the lap rules knocked out, and a last one standing.
    for (std::size_t j = 0; j < runners_.size(); ++j) {
        const Controller* other = runners_[j].get();
        // Only a change from alive to out during this lap event counts, and the zero test keeps a
        // runner from being marked twice. The lap stored is that of the runner who triggered the
        // event, not the victim's own.
        if (aliveBefore_[j] && !other->IsPlayerAlive() && eliminatedInLap_[j] == 0) {
            eliminatedInLap_[j] = lap;
            marks.push_back({Mark::Kind::Elimination, static_cast<int>(j), lap});
        }
    }
    // The finishing list holds knocked-out runners too, so being listed is not enough; the winner
    // must also be alive.
    if (!won_[i] && runner->IsPlayerAlive() && finished(runner)) {
        won_[i] = true;
        finishTimes_[i] = clock_;
        marks.push_back({Mark::Kind::Win, index, lap});
    }
    return marks;
}

void RaceTally::SetPlayerResult(int rank, float playerTime, double resultTime) {
    // The first result stands; later calls are ignored.
    if (resultIn_) return;
    resultIn_ = true;
    rank_ = rank;
    playerTime_ = playerTime;
    resultTime_ = resultTime;
}

RaceResult RaceTally::Build(const GameManager& manager, const std::string& mapName, double searchTime) const {
    RaceResult result;
    result.number = number_;
    // Map indices start at 0 and map identifiers at 1, so index 4 becomes map 5.
    result.mapId = mapIndex_ + 1;
    result.mapName = mapName;
    result.mode = mode_;
    result.bonus = bonus_;
    result.lapCount = lapCount_;
    result.rank = rank_;
    result.seconds = resultTime_ - searchTime;

    // Ranks as the finish leaderboard orders them: the finishing order in fixed laps; in battle
    // royale the last one standing first and the knocked-out runners behind, last out first.
    const std::size_t n = runners_.size();
    const auto& finishedList = manager.GetFinishedPlayers();
    std::vector<int> position(n, -1);
    for (std::size_t k = 0; k < finishedList.size(); ++k) {
        const int index = Index(finishedList[k].get());
        // A runner listed twice keeps its first place, and a listed runner unknown to the tally is
        // skipped.
        if (index >= 0 && position[static_cast<std::size_t>(index)] < 0) {
            position[static_cast<std::size_t>(index)] = static_cast<int>(k);
        }
    }
    std::vector<std::size_t> racing;
    for (std::size_t i = 0; i < n; ++i) {
        if (position[i] < 0) racing.push_back(i);
    }
    // More laps come first, then the better live rank. Laps 2, 1, 2 with live ranks 3, 1, 2 give
    // the order third, first, second runner.
    std::stable_sort(racing.begin(), racing.end(), [&](std::size_t a, std::size_t b) {
        if (laps_[a] != laps_[b]) return laps_[a] > laps_[b];
        return runners_[a]->GetPlayerRank() < runners_[b]->GetPlayerRank();
    });
    const int done = static_cast<int>(n - racing.size());
    std::vector<int> rank(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (position[i] < 0) continue;
        // With 4 runners in battle royale, list position 0 gets rank 4 and position 3 gets rank 1;
        // in fixed laps position 0 gets rank 1.
        rank[i] = mode_ == GameMode::battleRoyale ? static_cast<int>(n) - position[i] : position[i] + 1;
    }
    for (std::size_t k = 0; k < racing.size(); ++k) {
        // With 4 runners and 2 of them listed, the other two take ranks 3 and 4 in fixed laps but
        // 1 and 2 in battle royale, where the listed ones already hold 4 and 3.
        rank[racing[k]] = static_cast<int>(k) + 1 + (mode_ == GameMode::battleRoyale ? 0 : done);
    }

    for (std::size_t i = 0; i < n; ++i) {
        const Controller* runner = runners_[i].get();
        RunnerResult row;
        row.id = runner->playerID;
        row.name = runner->GetPlayerName();
        row.human = !runner->isAIPlayer;
        row.rank = rank[i];
        row.laps = laps_[i];
        // Elimination is tested first and leaves the row's time unset. A battle royale winner also
        // has a finish time, so the won test must come before the finished one.
        if (eliminatedInLap_[i] > 0) {
            row.outcome = RunnerOutcome::Eliminated;
            row.eliminatedInLap = eliminatedInLap_[i];
        } else if (won_[i]) {
            row.outcome = RunnerOutcome::Won;
            row.time = finishTimes_[i];
        } else if (finishTimes_[i] >= 0.0f) {
            row.outcome = RunnerOutcome::Finished;
            row.time = finishTimes_[i];
        }
        result.runners.push_back(row);
    }
    std::stable_sort(result.runners.begin(), result.runners.end(),
                     [](const RunnerResult& a, const RunnerResult& b) { return a.rank < b.rank; });

    const auto player =
        std::find_if(result.runners.begin(), result.runners.end(), [](const RunnerResult& r) { return r.human; });
    const bool playerWon = player != result.runners.end() && player->outcome == RunnerOutcome::Won;
    // Battle royale goes by the outcome of the first human row, fixed laps by the rank given to
    // SetPlayerResult.
    result.won = mode_ == GameMode::battleRoyale ? playerWon : rank_ == 1;
    // A lost battle royale is not timed, nor is a bonus race, though the bonus race still shows
    // the player's time.
    result.timed = !bonus_ && (mode_ == GameMode::fixedLap || result.won);
    if (result.timed || bonus_) result.time = playerTime_;

    result.gold = manager.GoldCount();
    result.goldCollected = result.gold - goldBefore_;
    result.progressCounted = !bonus_ && !record_;
    result.personalBest = MapRecordManager::Instance().GetRecords().GetBestTime(mapIndex_);
    // The best time must be above 0 and differ from the one saved in Begin, so this turns true
    // only if the record store took a new time before Build runs.
    result.newPersonalBest = result.personalBest > 0.0f && result.personalBest != bestBefore_;
    // The world records are three-lap fixed-lap times; a battle royale's time is not measured by them.
    result.worldRecord = mode_ == GameMode::fixedLap ? manager.worldRecord.GetWorldRecord(mapIndex_) : 0.0f;
    // Uses result.time, so it must stay below the line that sets it; a world record of 0 skips the
    // comparison.
    if (result.timed && result.worldRecord > 0.0f) {
        result.percentBehind = manager.worldRecord.GetPercentBehindRecord(mapIndex_, result.time);
    }
    result.season = SeasonManager::GetCurrentSeason();
    result.stage = SeasonManager::GetCurrentStage();
    result.stageCount = SeasonManager::Instance().GetStageCount();
    result.seasonResult = SeasonManager::Instance().lastResult;
    // The season manager's last result may stem from an earlier race, so it counts only when this
    // race counted towards progress.
    result.seasonCompleted = result.progressCounted && result.seasonResult == SeasonResult::SeasonCompleted;
    return result;
}

}  // namespace game
