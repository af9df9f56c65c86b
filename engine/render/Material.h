#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A texture property of a material: the texture (by name; the headless engine keeps no pixels)
// and where it sits on the surface.
struct MaterialTexture {
    std::string texture;  // empty: none
    Vector2 offset = Vector2::zero();
    Vector2 scale = Vector2::one();
};

// Surface data shared by the renderers that use it: named colours, floats and textures. Held by
// std::shared_ptr: a change to a shared material shows on every renderer that shares it
// (Renderer::material() gives a renderer its own copy).
//
// A fresh material has "_Color" white and an empty "_MainTex". Reading a property the material
// does not have gives the type's default (clear colour, 0, an empty texture) and changes nothing;
// writing one adds it.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string_view name = "Material");

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    std::string shader;  // informational: what would draw it

    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& color) { SetColor(kColor, color); }
    const std::string& mainTexture() const;
    void SetMainTexture(std::string_view texture) { SetTexture(kMainTexture, texture); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(kMainTexture, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale(kMainTexture, scale); }

    // True when the material has a colour, float or texture property of that name.
    bool HasProperty(std::string_view name) const;
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    const std::string& GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string_view texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);

    // Names of the properties of each kind, sorted.
    std::vector<std::string> ColorPropertyNames() const;
    std::vector<std::string> FloatPropertyNames() const;
    std::vector<std::string> TexturePropertyNames() const;

    // Takes every property (not the name) of another material.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    MaterialTexture& TextureSlot(std::string_view name);
    const MaterialTexture* FindTexture(std::string_view name) const;

    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, MaterialTexture, std::less<>> textures_;
};

}  // namespace engine
