#pragma once

#include "engine/core/Script.h"

#include <string>
#include <vector>

namespace game {

// Picks the computer runners' characters and shirt textures, with more variety as the player
// advances through the seasons. One per scene.
class AiSkinManager : public engine::Script {
    ENGINE_COMPONENT(AiSkinManager)

public:
    static AiSkinManager* Instance() { return instance_; }

    // Names of the computer runners' materials; each gets a shirt texture per race.
    std::vector<std::string> aiMaterials;
    // Patterned and plain colour shirt textures.
    std::vector<std::string> skins;
    std::vector<std::string> colors;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Percent chance of a patterned shirt or a special character in a season.
    static int SeasonChance(int season);
    // A character index for a computer runner: 0, or 1..3 with the season's chance.
    int GetCharacterId() const;
    // Gives every computer material a different shirt, none of them the player's.
    void AssignAISkins();
    void AssignAISkins(const std::string& playerShirt);
    std::string GetRandomSkin() const;
    std::string GetRandomColor() const;
    static bool ContainsTexture(const std::vector<std::string>& list, const std::string& texture);

private:
    static int CurrentSeason();

    static inline AiSkinManager* instance_ = nullptr;
};

}  // namespace game
