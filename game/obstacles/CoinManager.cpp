/*
 * Places coins along the level's paths, spins them and handles their collection. Each coin it
 * hands out is listed in activeCoins and moves to coinPool when it is collected or the level is
 * rebuilt; GetCoin takes from the pool before it copies a template. CreateLevelCoins starts a
 * level by pooling the old coins and then filling each CoinPath, while Coin::PoolCoin comes back
 * here when a coin is touched.
 */
#include "game/obstacles/CoinManager.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Services.h"
#include "engine/spline/Spline.h"
#include "game/common/RaceServices.h"
#include "game/obstacles/Coin.h"
#include "game/obstacles/CoinPath.h"

#include <fmt/format.h>
#include <algorithm>
#include <string>

namespace game {

namespace {

const char* CoinTypeName(CoinType type) {
    const int index = static_cast<int>(type);
    using Names = engine::EnumNames<CoinType>;
    // The value may lie outside the enum's names, so it is checked before it is used as an index.
    return index >= 0 && index < Names::count ? Names::names[index] : "?";
}

// "Level/GoldPath/Path1": the object's names from its root down, for messages.
std::string ObjectPath(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* parent = object.transform()->parent(); parent != nullptr; parent = parent->parent())
        path = parent->gameObject()->name() + "/" + path;
    return path;
}

// Gives the path errors one form, such as "CoinPath 'Level/GoldPath/Path1': field 'spline': the
// path has no length".
engine::Error PathError(const CoinPath& path, const char* field, const std::string& problem) {
    return engine::Error{fmt::format("CoinPath '{}': field '{}': {}", ObjectPath(*path.gameObject()), field, problem)};
}

}  // namespace

void CoinManager::Describe(engine::FieldVisitor& v) {
    v.Field("coinTemplates", coinTemplates);
    v.Field("coinCollectedParticles", coinCollectedParticles);
}

void CoinManager::Awake() {
    instance = this;
}

void CoinManager::OnDestroy() {
    // If another manager has already taken over in its Awake, its pointer is left alone.
    if (instance == this) instance = nullptr;
}

void CoinManager::Update() {
    // Kept within a turn so that the angle does not lose precision over a long session.
    spinAngle = engine::Mathf::Repeat(spinAngle + engine::Time::deltaTime() * kSpinSpeed, 360.0f);
    // One angle for all coins: 350 degrees plus a step of 20 wraps to 10, and a coin placed later
    // joins at the current angle. It replaces the part's own local rotation.
    const engine::Quaternion spin = engine::Quaternion::Euler(0.0f, spinAngle, 0.0f);
    for (const engine::Ref<Coin>& ref : activeCoins) {
        const Coin* coin = ref.get();
        if (coin == nullptr) continue;
        if (engine::Transform* gold = coin->goldTransform.get()) gold->SetLocalRotation(spin);
    }
}

void CoinManager::CreateLevelCoins() {
    collectedCoinCountInOneLevel = 0;
    // Must come before placing, so that the previous level's coins are hidden and can be reused.
    PoolAllCoins();
    for (CoinPath* path : engine::FindObjectsOfType<CoinPath>()) {
        const engine::Status placed = PlaceCoinsOnPath(path);
        // A path that fails is logged and the remaining paths are still filled.
        if (!placed) engine::Debug::LogError(placed.error().message);
    }
}

void CoinManager::PoolAllCoins() {
    for (const engine::Ref<Coin>& ref : activeCoins) {
        Coin* coin = ref.get();
        // A reference to a coin that no longer exists is dropped, not pooled.
        if (coin == nullptr) continue;
        coin->gameObject()->SetActive(false);
        coinPool.push_back(ref);
    }
    activeCoins.clear();
}

const Coin* CoinManager::Template(CoinType type) const {
    for (const engine::Ref<Coin>& ref : coinTemplates) {
        if (const Coin* coin = ref.get(); coin != nullptr && coin->type == type) return coin;
    }
    return nullptr;
}

Coin* CoinManager::GetCoin(CoinType type) {
    for (auto it = coinPool.begin(); it != coinPool.end(); ++it) {
        Coin* coin = it->get();
        if (coin == nullptr || coin->type != type) continue;
        coin->gameObject()->SetActive(true);
        // The reference is copied before the erase, which invalidates the iterator; the loop is
        // left right afterwards for the same reason.
        activeCoins.push_back(*it);
        coinPool.erase(it);
        return coin;
    }
    const Coin* original = Template(type);
    if (original == nullptr) {
        engine::Debug::LogErrorf("CoinManager: field 'coinTemplates': no coin template of type {}", CoinTypeName(type));
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*original->gameObject());
    // The template may be inactive in the scene, so the copy is switched on explicitly.
    copy->SetActive(true);
    Coin* coin = copy->GetComponent<Coin>();
    activeCoins.emplace_back(coin);
    return coin;
}

engine::Status CoinManager::PlaceCoinsOnPath(CoinPath* path) {
    if (path == nullptr) return engine::Error{"CoinManager: no coin path given"};
    const engine::Spline* spline = path->GetComputer();
    if (spline == nullptr) return PathError(*path, "spline", "the path object has no spline");
    const float spacing = path->GetCoinDistance();
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // spacing.
    if (!(spacing > 0.0f))
        return PathError(*path, "coinDisance", fmt::format("spacing must be above 0 (got {})", spacing));
    const engine::SplineCurve& curve = spline->Curve();
    if (!(curve.length() > 0.0f)) return PathError(*path, "spline", "the path has no length");
    const CoinType type = path->GetPathType();
    // Checked before the first coin, so the error names the path. The path is refused even if the
    // pool still holds coins of this type.
    if (Template(type) == nullptr) {
        return PathError(*path, "coinType",
                         fmt::format("no coin template of type {} in the coin manager", CoinTypeName(type)));
    }

    float percent = 0.0f;
    // The first coin sits at 0 and none at 1. If Travel yields 0.4, 0.8 and then 1.0, coins stand
    // at 0, 0.4 and 0.8.
    while (percent < 1.0f) {
        Coin* coin = GetCoin(type);
        if (coin == nullptr) break;
        coin->transform()->SetPosition(curve.Evaluate(percent));
        const float next = curve.Travel(percent, spacing);
        // A closed path wraps round to its start: that is its end here.
        if (next < percent) break;
        // The step was lost in float precision. Without this exit the loop would add coins at the
        // same spot forever; those already placed stay.
        if (next == percent) {
            return PathError(
                *path, "coinDisance",
                fmt::format("spacing {} is too small to move along a path {} long", spacing, curve.length()));
        }
        percent = next;
    }
    return {};
}

bool CoinManager::PoolCoin(Coin* coin) {
    if (coin == nullptr) return false;
    const auto placed = std::find(activeCoins.begin(), activeCoins.end(), engine::Ref<Coin>(coin));
    // Only a coin in activeCoins can be collected, so one already pooled returns before anything
    // is counted.
    if (placed == activeCoins.end()) return false;
    const engine::Transform* gold = coin->goldTransform.get();
    CollectCoinAt(gold != nullptr ? gold->position() : coin->transform()->position());
    coin->gameObject()->SetActive(false);
    activeCoins.erase(std::find(activeCoins.begin(), activeCoins.end(), engine::Ref<Coin>(coin)));
    coinPool.emplace_back(coin);
    return true;
}

void CoinManager::CollectCoinAt(const engine::Vector3& position) {
    // The level's own count rises even when no race flow is present to take the gold.
    ++collectedCoinCountInOneLevel;
    if (RaceFlowApi* game = RaceFlowApi::Instance()) game->SetGoldCount(game->GoldCount() + 1);
    if (!coinCollectedParticles.empty()) {
        // The effects take turns: with three of them, collections play slots 0, 1, 2 and then 0
        // again, so an effect can finish while the next one starts. An unset slot plays nothing
        // but still uses up its turn.
        const std::size_t slot = static_cast<std::size_t>(particleIndex) % coinCollectedParticles.size();
        if (engine::ParticleSystem* effect = coinCollectedParticles[slot].get()) {
            effect->gameObject()->SetActive(true);
            effect->transform()->SetPosition(position);
            effect->Play();
        }
        ++particleIndex;
    } else if (!warnedNoEffects_) {
        // Logged once per manager, not for every coin.
        warnedNoEffects_ = true;
        engine::Debug::LogWarning("CoinManager: field 'coinCollectedParticles': no collection effect to play");
    }
    engine::Services::Current().haptics().LightImpact();
}

}  // namespace game
