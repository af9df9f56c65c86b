/*
 * Applies themes to named materials and shows one of three background planes. Awake fills the
 * theme lists, reading the themes file only when scene data supplied no themes; Start then applies
 * a theme in the style TuningController selects and chooses the background. Both styles share
 * themeIndex: each wraps it over its own list and advances it after applying, so repeated calls
 * walk through the themes. Materials are looked up by name at each change, and a null one is
 * skipped.
 */
#include "game/race/ThemeManager.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "game/common/TuningController.h"
#include "game/race/SettingsManager.h"

namespace game {

void ThemeManager::Describe(engine::FieldVisitor& v) {
    v.Field("bgPlaneTileTexture", bgPlaneTileTexture);
    v.Field("bgPlaneOneColor", bgPlaneOneColor);
    v.Field("bgPlaneGradinet", bgPlaneGradinet);
    v.Field("themes", themes);
    v.Field("themeIndex", themeIndex);
    v.Field("sideMaterial", sideMaterial);
    v.Field("groundMaterial", groundMaterial);
    v.Field("bgMaterialTileTexture", bgMaterialTileTexture);
    v.Field("bgMaterialOneColor", bgMaterialOneColor);
    v.Field("bgMaterialGradient", bgMaterialGradient);
    v.Field("newThemes", newThemes);
    v.Field("newGroundMaterial", newGroundMaterial);
    v.Field("newSideLineMaterial", newSideLineMaterial);
    v.Field("newCapsuleMaterial", newCapsuleMaterial);
    v.Field("newBgMaterialTileTexture", newBgMaterialTileTexture);
    v.Field("newBgMaterialOneColor", newBgMaterialOneColor);
    v.Field("newBgMaterialGradient", newBgMaterialGradient);
    v.Field("fakeIndex", fakeIndex);
    v.Field("randomBG", randomBG);
    v.Field("greenArrows", greenArrows);
    v.Field("blueArrows", blueArrows);
    v.Field("redArrows", redArrows);
    v.Field("themesFile", themesFile);
}

void ThemeManager::Awake() {
    instance = this;
    ThemeArrowsApi::SetInstance(this);
    // Scene data can carry this flag, so it is cleared here; ChangeBackgroundType sets it when it
    // draws a plane at random.
    randomBG = false;
    // One entry in either list is enough to skip the file for both. If both stay empty, as after a
    // failed load, ChangeNewTheme and ChangeTheme only log a warning.
    if (!themes.empty() || !newThemes.empty() || themesFile.empty()) return;
    auto loaded = ThemeSet::Load(themesFile);
    if (!loaded.ok()) {
        engine::Debug::LogError(loaded.error().message);
        return;
    }
    themes = std::move(loaded->themes);
    newThemes = std::move(loaded->newThemes);
}

// Withdraws only what still points here, so a theme manager that has since replaced this one stays
// reachable.
void ThemeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (ThemeArrowsApi::Instance() == this) ThemeArrowsApi::SetInstance(nullptr);
}

void ThemeManager::Start() {
    if (TuningController::NewTheme) {
        ChangeNewTheme();
    } else {
        ChangeTheme();
    }
    ChangeBackgroundType(TuningController::BackgroundType);
}

// An empty name means that no material is assigned, and gives null without asking the library.
std::shared_ptr<engine::Material> ThemeManager::MaterialNamed(const std::string& name) const {
    if (name.empty()) return nullptr;
    return engine::MaterialLibrary::Current().Get(name);
}

void ThemeManager::ChangeNewTheme() {
    if (newThemes.empty()) {
        engine::Debug::LogWarning("ThemeManager: no new-style themes to apply");
        return;
    }
    // With 4 themes and a themeIndex of 5, entry 1 is applied and the index becomes 6. The index
    // is wrapped only when read, so after a change of style the other list carries on from the
    // same count.
    const LevelNewTheme& theme = newThemes[engine::Mathf::PositiveMod(themeIndex, static_cast<int>(newThemes.size()))];
    // The shared pointers from MaterialNamed are temporaries that live until this call returns.
    // The raw pointers are valid inside ApplyNewTheme, which must not keep them.
    ApplyNewTheme(theme, MaterialNamed(newGroundMaterial).get(), MaterialNamed(newSideLineMaterial).get(),
                  MaterialNamed(newCapsuleMaterial).get(), MaterialNamed(newBgMaterialTileTexture).get(),
                  MaterialNamed(newBgMaterialOneColor).get(), MaterialNamed(newBgMaterialGradient).get());
    ++themeIndex;
}

void ThemeManager::ChangeTheme() {
    if (themes.empty()) {
        engine::Debug::LogWarning("ThemeManager: no classic themes to apply");
        return;
    }
    const LevelTheme& theme = themes[engine::Mathf::PositiveMod(themeIndex, static_cast<int>(themes.size()))];
    ApplyTheme(theme, MaterialNamed(sideMaterial).get(), MaterialNamed(groundMaterial).get(),
               MaterialNamed(bgMaterialTileTexture).get(), MaterialNamed(bgMaterialOneColor).get(),
               MaterialNamed(bgMaterialGradient).get());
    ++themeIndex;
}

namespace {

// Gives all four colour slots the same value, so a gradient material shows one flat colour.
void SetOneColor(engine::Material* material, const engine::Color& color) {
    if (!material) return;
    material->SetColor(ThemeManager::kOverTopColor, color);
    material->SetColor(ThemeManager::kGradientTopColor, color);
    material->SetColor(ThemeManager::kGradientBottomColor, color);
    material->SetColor(ThemeManager::kBelowBottomColor, color);
}

// The outer slots repeat the colour of the end they adjoin, so the colour does not jump where the
// gradient stops.
void SetGradient(engine::Material* material, const engine::Color& top, const engine::Color& bottom) {
    if (!material) return;
    material->SetColor(ThemeManager::kOverTopColor, top);
    material->SetColor(ThemeManager::kGradientTopColor, top);
    material->SetColor(ThemeManager::kGradientBottomColor, bottom);
    material->SetColor(ThemeManager::kBelowBottomColor, bottom);
}

}  // namespace

// Updates all three background materials, not just that of the visible plane, so
// ShowBackgroundPlane can switch planes later without applying the theme again.
void ThemeManager::ApplyNewTheme(const LevelNewTheme& theme, engine::Material* ground, engine::Material* sideLine,
                                 engine::Material* capsule, engine::Material* tile, engine::Material* oneColor,
                                 engine::Material* gradient) {
    if (ground) ground->SetColor(theme.groundColor);
    if (sideLine) sideLine->SetColor(theme.sideLineColor);
    if (capsule) capsule->SetColor(theme.capsuleColor);
    if (tile) tile->SetMainTexture(theme.bgTexture);
    SetOneColor(oneColor, theme.onlyOneColor);
    SetGradient(gradient, theme.gradientTopColor, theme.gradientBottomColor);
}

// Differs from ApplyNewTheme in giving the side and ground textures instead of colours; the
// backgrounds are handled alike.
void ThemeManager::ApplyTheme(const LevelTheme& theme, engine::Material* side, engine::Material* ground,
                              engine::Material* tile, engine::Material* oneColor, engine::Material* gradient) {
    if (side) side->SetMainTexture(theme.sideTexture);
    if (ground) ground->SetMainTexture(theme.groundTexture);
    if (tile) tile->SetMainTexture(theme.bgTexture);
    SetOneColor(oneColor, theme.onlyOneColor);
    SetGradient(gradient, theme.gradientTopColor, theme.gradientBottomColor);
}

// While the panel's custom background switch is on, the planes are left as they are. Otherwise 0
// to 2 select a plane directly, and any other value, such as -1 or 3, asks for a random one.
void ThemeManager::ChangeBackgroundType(int type) {
    if (SettingsManager::instance && SettingsManager::instance->useCustomBG) return;
    if (type >= 0 && type <= 2) {
        ShowBackgroundPlane(type);
        return;
    }
    randomBG = true;
    // The upper bound is excluded, so the draw gives 0, 1 or 2.
    ShowBackgroundPlane(engine::Random::RangeExclusive(0, 3));
}

void ThemeManager::ShowBackgroundPlane(int plane) {
    // This order defines the plane numbers that the tuning value and the panel's ChangeBG use, so
    // it must not change alone. A number outside 0 to 2 would hide every plane.
    engine::GameObject* planes[] = {bgPlaneTileTexture.get(), bgPlaneOneColor.get(), bgPlaneGradinet.get()};
    for (int i = 0; i < 3; ++i) {
        if (planes[i]) planes[i]->SetActive(i == plane);
    }
}

}  // namespace game
