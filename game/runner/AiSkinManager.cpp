/*
 * Draws characters and shirt textures for the computer runners, with odds that depend on the
 * season. Start subscribes to StartSearchingEvent, and each time it fires AssignAISkins gives the
 * materials in aiMaterials new textures. Textures already handed out in that pass are remembered,
 * so no two materials get the same one.
 */
#include "game/runner/AiSkinManager.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Random.h"
#include "engine/render/MaterialLibrary.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/progress/SeasonManager.h"

#include <algorithm>

namespace game {

namespace {

// Tells whether a redraw from this list can end: at least one texture must be neither the player's
// nor already chosen.
bool HasEligible(const std::vector<std::string>& list, const std::string& playerShirt,
                 const std::vector<std::string>& chosen) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& texture) {
        return texture != playerShirt && !AiSkinManager::ContainsTexture(chosen, texture);
    });
}

}  // namespace

void AiSkinManager::Describe(engine::FieldVisitor& v) {
    v.Field("aiMaterials", aiMaterials);
    v.Field("skins", skins);
    v.Field("colors", colors);
}

void AiSkinManager::Awake() {
    instance_ = this;
}

void AiSkinManager::Start() {
    RaceEvents::StartSearchingEvent.Add(this, [this] { AssignAISkins(); });
}

void AiSkinManager::OnDestroy() {
    RaceEvents::StartSearchingEvent.RemoveAll(this);
    // Only the current holder clears the pointer, so a manager that woke later keeps its place.
    if (instance_ == this) instance_ = nullptr;
}

int AiSkinManager::CurrentSeason() {
    return SeasonManager::GetCurrentSeason();
}

int AiSkinManager::SeasonChance(int season) {
    if (season < 3) return 0;
    if (season == 3) return 10;
    if (season == 4) return 15;
    if (season == 5) return 20;
    return 25;
}

int AiSkinManager::GetCharacterId() const {
    const int draw = engine::Random::RangeInclusive(0, 100);
    // The draw has 101 values and the chance itself counts as a hit: in season 5, draws 0 to 20
    // give a special character. Even a chance of 0 leaves the draw 0, one case in 101.
    if (SeasonChance(CurrentSeason()) < draw) return 0;
    return engine::Random::RangeInclusive(1, 3);
}

std::string AiSkinManager::GetRandomSkin() const {
    if (skins.empty()) return {};
    return skins[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(skins.size())))];
}

std::string AiSkinManager::GetRandomColor() const {
    if (colors.empty()) return {};
    return colors[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(colors.size())))];
}

bool AiSkinManager::ContainsTexture(const std::vector<std::string>& list, const std::string& texture) {
    return std::find(list.begin(), list.end(), texture) != list.end();
}

void AiSkinManager::AssignAISkins() {
    // No computer runner wears the player's shirt; without a store no shirt is excluded.
    const StoreApi* store = StoreApi::Instance();
    AssignAISkins(store ? store->TshirtInUse() : std::string());
}

// Suppose the colours are A and B, the only skin is C and the player wears A. The first material
// may take B; the second finds no colour free and takes C; a third finds both lists used up, logs
// a warning and keeps the texture it has.
void AiSkinManager::AssignAISkins(const std::string& playerShirt) {
    const int chance = SeasonChance(CurrentSeason());
    std::vector<std::string> chosen;
    for (const std::string& materialName : aiMaterials) {
        const int draw = engine::Random::RangeInclusive(0, 100);
        bool fromColors = chance < draw;
        // Too few distinct textures would make the redraw endless: take the other list, or none.
        if (!HasEligible(fromColors ? colors : skins, playerShirt, chosen)) fromColors = !fromColors;
        if (!HasEligible(fromColors ? colors : skins, playerShirt, chosen)) {
            engine::Debug::LogWarningf("no free shirt texture left for {}", materialName);
            continue;
        }
        std::string texture;
        // Ends because the checks above found a free texture in the list being drawn from, which
        // also means that list is not empty.
        do {
            texture = fromColors ? GetRandomColor() : GetRandomSkin();
        } while (texture == playerShirt || ContainsTexture(chosen, texture));
        chosen.push_back(texture);
        engine::MaterialLibrary::Current().Get(materialName)->SetMainTexture(texture);
    }
}

}  // namespace game
