#pragma once

namespace game {

// A racer's state: free states decided by the state detection, riding states set by the obstacles.
enum class PlayerState {
    OnGround = 0,
    OnAir = 1,
    ClimbingUp = 2,
    ClimbingDown = 3,
    OnZipline = 4,
    OnPole = 5,
    OnLadder = 6,
    OnRope = 7,
    OnSwing = 8
};

enum class GameMode { battleRoyale = 0, fixedLap = 1 };

// The player's choice after a race.
enum class FinishAction { Nothing = 0, TryAgain = 1, Exit = 2, NextLevel = 3, CompleteSeason = 4 };

enum class SeasonResult { Failed = 0, LevelCompleted = 1, SeasonCompleted = 2 };

// Which gold path a level shows.
enum class GoldType { None = 0, Normal = 1, Bonus = 2 };

// The display name of a mode, as the race flow's log lines write it.
constexpr const char* GameModeName(GameMode mode) {
    return mode == GameMode::fixedLap ? "fixedLap" : "battleRoyale";
}

// A state's name as traces and messages write it.
constexpr const char* PlayerStateName(PlayerState state) {
    switch (state) {
        case PlayerState::OnGround:
            return "OnGround";
        case PlayerState::OnAir:
            return "OnAir";
        case PlayerState::ClimbingUp:
            return "ClimbingUp";
        case PlayerState::ClimbingDown:
            return "ClimbingDown";
        case PlayerState::OnZipline:
            return "OnZipline";
        case PlayerState::OnPole:
            return "OnPole";
        case PlayerState::OnLadder:
            return "OnLadder";
        case PlayerState::OnRope:
            return "OnRope";
        case PlayerState::OnSwing:
            return "OnSwing";
    }
    return "?";
}

}  // namespace game
