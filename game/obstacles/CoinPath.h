#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/obstacles/CoinType.h"

namespace engine {
class Spline;
}

namespace game {

// A curve of a level's gold path along which coins of one look are laid at even spacing.
class CoinPath : public engine::Script {
    ENGINE_COMPONENT(CoinPath)

public:
    CoinType coinType = CoinType::type1;
    engine::Ref<engine::Spline> spline;
    float coinDisance = 1.0f;  // world units between coins along the curve

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    engine::Spline* GetComputer() const;
    float GetCoinDistance() const { return coinDisance; }
    CoinType GetPathType() const { return coinType; }
};

}  // namespace game
