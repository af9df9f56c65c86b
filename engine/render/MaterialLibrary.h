#pragma once

#include "engine/core/Result.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonContext;

// The shared materials of one runtime, by name. Renderers name their materials in scene data and
// find them here. On first use the library reads config/materials.json under the data root when
// that file exists (see LoadJson for the format); a bad file is reported with its path and field
// and leaves the library empty.
class MaterialLibrary : public RuntimeModule {
public:
    static constexpr std::string_view kDefaultFile = "config/materials.json";

    MaterialLibrary();
    static MaterialLibrary& Current();

    // The material of that name, or null.
    std::shared_ptr<Material> Find(std::string_view name) const;
    // The material of that name; a missing one is made (white, no texture) with one log line, so
    // every renderer that names it shares it.
    std::shared_ptr<Material> Get(std::string_view name);
    // Adds the material under its name, replacing one of the same name; returns the shared copy.
    std::shared_ptr<Material> Add(const Material& material);
    std::vector<std::string> Names() const;
    void Clear() { materials_.clear(); }

    // Adds the materials of a document:
    //   {"materials": [{"name": "Ground", "shader": "Unlit", "color": "#80C0FF",
    //                   "mainTexture": "ground", "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1],
    //                   "colors": {"_GradientTopColor": [1, 1, 1, 1]}, "floats": {"_Glossiness": 0.5},
    //                   "textures": {"_DetailTex": "noise"}}]}
    // Colours are "RRGGBB" / "RRGGBBAA" text (with or without '#') or arrays of 3 or 4 numbers.
    // Only "name" is required. An unknown field, a mistyped value or a name given twice is refused
    // with the source, the entry and the field; nothing of a refused document is added.
    Status LoadJson(const nlohmann::json& document, const JsonContext& context);
    // The same from a file (relative paths under the data root).
    Status LoadFile(const std::filesystem::path& path);

private:
    std::vector<std::shared_ptr<Material>> materials_;  // in order of addition
};

}  // namespace engine
