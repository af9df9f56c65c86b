#pragma once

namespace game {

// The computer runners' skill level, kept in stored settings. Wins of the human make the computer
// runners stronger, losses weaker. One instance, made on first use.
class AILevels {
public:
    static AILevels& Instance();

    // The stored level read within 10 … AIMaxValue (a stored level may reach 100).
    int CurrentAILevel() const;
    // Stores the level within 10 … 100.
    void SetCurrentAILevel(int level);

    int GetIncreaseAmount() const;
    void SetIncreaseAmount(int amount);
    int GetDecreaseAmount() const;
    void SetDecreaseAmount(int amount);
    bool IsStartValueTaken() const;
    void SetStartValueTaken(int taken);

    // After a normal race of the human: a win steps up (not past AIMaxValue), any other rank down.
    void UpdateAILevel(int rank);

    static constexpr int kMinimumLevel = 10;
    static constexpr int kStoredMaximum = 100;

private:
    AILevels() = default;
};

}  // namespace game
