#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A classic course theme: textures swapped onto the shared course materials, and the colours of
// the one-colour and gradient backgrounds. Textures are handles by name.
struct LevelTheme {
    std::string sideTexture;
    std::string groundTexture;
    std::string bgTexture;
    engine::Color onlyOneColor = engine::Color::white();
    engine::Color gradientTopColor = engine::Color::white();
    engine::Color gradientBottomColor = engine::Color::white();

    void Describe(engine::FieldVisitor& v);
};

// A new-style course theme: colours of the shared course materials and of the backgrounds.
struct LevelNewTheme {
    engine::Color groundColor = engine::Color::white();
    engine::Color sideLineColor = engine::Color::white();
    engine::Color capsuleColor = engine::Color::white();
    std::string bgTexture;
    engine::Color onlyOneColor = engine::Color::white();
    engine::Color gradientTopColor = engine::Color::white();
    engine::Color gradientBottomColor = engine::Color::white();

    void Describe(engine::FieldVisitor& v);
};

// Both theme lists, as a themes file holds them:
//   {"themes": [{"sideTexture": "side_a", "groundTexture": "ground_a", "bgTexture": "bg_a",
//                "onlyOneColor": "7FC8F8", "gradientTopColor": "...", "gradientBottomColor": "..."}],
//    "newThemes": [{"groundColor": "...", "sideLineColor": "...", "capsuleColor": "...", "bgTexture": "...",
//                   "onlyOneColor": "...", "gradientTopColor": "...", "gradientBottomColor": "..."}]}
// Colours are "RRGGBB" / "RRGGBBAA" text or arrays of 3 or 4 channels in 0..1.
struct ThemeSet {
    std::vector<LevelTheme> themes;
    std::vector<LevelNewTheme> newThemes;

    // An unknown or mistyped field is refused with the source, the entry and the field.
    static engine::Result<ThemeSet> FromJson(const nlohmann::json& document, std::string_view sourceName);
    // The same from a file under the data root.
    static engine::Result<ThemeSet> Load(const std::filesystem::path& path);
};

}  // namespace game
