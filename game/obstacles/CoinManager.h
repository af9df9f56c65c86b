#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/CoinType.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace game {

class Coin;
class CoinPath;

// Lays the level's gold paths with coins at the start of each race, keeps the coins of earlier
// races for reuse, spins every placed coin in step and pays out a collected coin: one gold, an
// effect and a light haptic tap.
class CoinManager : public engine::Script {
    ENGINE_COMPONENT(CoinManager)

public:
    static inline CoinManager* instance = nullptr;
    static CoinManager* Instance() { return instance; }

    // Degrees per second every placed coin turns about its up axis.
    static constexpr float kSpinSpeed = 120.0f;

    std::vector<engine::Ref<Coin>> coinTemplates;  // one per coin type
    std::vector<engine::Ref<Coin>> coinPool;       // hidden, ready for reuse
    std::vector<engine::Ref<Coin>> activeCoins;    // placed in the current level
    std::vector<engine::Ref<engine::ParticleSystem>> coinCollectedParticles;
    int particleIndex = 0;
    int collectedCoinCountInOneLevel = 0;
    float spinAngle = 0.0f;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Hides the coins of the last race and fills every shown coin path.
    void CreateLevelCoins();
    // A shown coin of the type: a pooled one when there is one, else a new copy of its template.
    // Null, with an error logged, when no template has the type.
    Coin* GetCoin(CoinType type);
    // Places coins from the path's start at its spacing until the end. Refused, with nothing
    // placed and the path and field named, for a missing or zero-length spline, a spacing that is
    // not above 0, or a coin type without a template.
    engine::Status PlaceCoinsOnPath(CoinPath* path);
    void PoolAllCoins();
    // Collects a placed coin and returns it to the pool; false (nothing paid) for a coin that is
    // not placed, such as one already collected in the same physics step.
    bool PoolCoin(Coin* coin);
    void CollectCoinAt(const engine::Vector3& position);

private:
    const Coin* Template(CoinType type) const;

    bool warnedNoEffects_ = false;
};

}  // namespace game
