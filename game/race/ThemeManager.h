#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/common/RaceServices.h"
#include "game/race/LevelThemes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
}

namespace game {

// Recolours the materials all courses share from a list of themes, one theme further at every
// race, and chooses which of three background planes shows: a tiled texture, one colour or a
// vertical gradient. The tuning flag NewTheme picks the new-style themes (colours) over the
// classic ones (textures). Materials are named in the runtime's material library.
class ThemeManager : public engine::Script, public ThemeArrowsApi {
    ENGINE_COMPONENT(ThemeManager)

public:
    static inline ThemeManager* instance = nullptr;

    // The colour properties of the background materials.
    static constexpr std::string_view kOverTopColor = "_OverTopColor";
    static constexpr std::string_view kGradientTopColor = "_GradientTopColor";
    static constexpr std::string_view kGradientBottomColor = "_GradientBottomColor";
    static constexpr std::string_view kBelowBottomColor = "_BelowBottomColor";

    engine::Ref<engine::GameObject> bgPlaneTileTexture;
    engine::Ref<engine::GameObject> bgPlaneOneColor;
    engine::Ref<engine::GameObject> bgPlaneGradinet;
    std::vector<LevelTheme> themes;
    int themeIndex = 0;
    std::string sideMaterial;
    std::string groundMaterial;
    std::string bgMaterialTileTexture;
    std::string bgMaterialOneColor;
    std::string bgMaterialGradient;
    std::vector<LevelNewTheme> newThemes;
    std::string newGroundMaterial;
    std::string newSideLineMaterial;
    std::string newCapsuleMaterial;
    std::string newBgMaterialTileTexture;
    std::string newBgMaterialOneColor;
    std::string newBgMaterialGradient;
    int fakeIndex = 0;
    bool randomBG = false;
    std::vector<std::string> greenArrows;
    std::vector<std::string> blueArrows;
    std::vector<std::string> redArrows;
    // Where the theme lists come from when scene data gives none (under the data root).
    std::string themesFile = "config/themes.json";

    const std::vector<std::string>& ArrowSprites(int colour) const override {
        return colour == 0 ? greenArrows : colour == 1 ? blueArrows : redArrows;
    }

    ThemeManager() = default;
    ThemeManager(const ThemeManager&) = default;

    void Describe(engine::FieldVisitor& v) override;

    void Start() override;

    // Applies the next new-style / classic theme (cycling through the list).
    void ChangeNewTheme();
    void ChangeTheme();
    // 0 tiled texture, 1 one colour, 2 gradient, anything else one of them at random; nothing
    // changes while the developer panel keeps a custom background.
    void ChangeBackgroundType(int type);
    // Shows background plane 0, 1 or 2 alone.
    void ShowBackgroundPlane(int plane);

    static void ApplyNewTheme(const LevelNewTheme& theme, engine::Material* ground, engine::Material* sideLine,
                              engine::Material* capsule, engine::Material* tile, engine::Material* oneColor,
                              engine::Material* gradient);
    static void ApplyTheme(const LevelTheme& theme, engine::Material* side, engine::Material* ground,
                           engine::Material* tile, engine::Material* oneColor, engine::Material* gradient);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Material> MaterialNamed(const std::string& name) const;
};

}  // namespace game
