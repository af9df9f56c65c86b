/*
 * Stores a material's properties by name in three separate maps, for colours, floats and textures.
 * Getters return a fallback for an unknown name and leave the maps alone, while setters add the
 * name if needed. Texture reads go through FindTexture and texture writes through TextureSlot, so
 * the texture, offset and scale of one name share a slot.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {

// A static string, so GetTexture can return a reference that stays valid when there is no slot.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    // The keys are copied, so the list stays usable after the material changes.
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace

// Both entries exist from the start, so HasProperty is true for them before anything is set.
Material::Material(std::string_view name) : name_(name) {
    colors_.emplace(kColor, Color::white());
    textures_.emplace(kMainTexture, MaterialTexture{});
}

const std::string& Material::mainTexture() const {
    return GetTexture(kMainTexture);
}

bool Material::HasProperty(std::string_view name) const {
    // The maps are independent: a name may be in more than one, and the answer does not tell
    // which.
    return colors_.find(name) != colors_.end() || floats_.find(name) != floats_.end() ||
           textures_.find(name) != textures_.end();
}

Color Material::GetColor(std::string_view name) const {
    const auto found = colors_.find(name);
    // A missing colour looks the same as a stored clear one.
    return found != colors_.end() ? found->second : Color::clear();
}

void Material::SetColor(std::string_view name, const Color& color) {
    const auto found = colors_.find(name);
    if (found != colors_.end()) {
        found->second = color;
    } else {
        // The string key is built only when the name is new.
        colors_.emplace(std::string(name), color);
    }
}

float Material::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? found->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    const auto found = floats_.find(name);
    if (found != floats_.end()) {
        found->second = value;
    } else {
        floats_.emplace(std::string(name), value);
    }
}

// The pointer refers into the map, so don't hold it across CopyPropertiesFromMaterial, which
// replaces the entries.
const MaterialTexture* Material::FindTexture(std::string_view name) const {
    const auto found = textures_.find(name);
    return found != textures_.end() ? &found->second : nullptr;
}

MaterialTexture& Material::TextureSlot(std::string_view name) {
    const auto found = textures_.find(name);
    if (found != textures_.end()) return found->second;
    // Setting only an offset or a scale also creates the slot, after which HasProperty reports the
    // name.
    return textures_.emplace(std::string(name), MaterialTexture{}).first->second;
}

const std::string& Material::GetTexture(std::string_view name) const {
    const MaterialTexture* slot = FindTexture(name);
    return slot ? slot->texture : EmptyText();
}

void Material::SetTexture(std::string_view name, std::string_view texture) {
    TextureSlot(name).texture = texture;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const MaterialTexture* slot = FindTexture(name);
    return slot ? slot->offset : Vector2::zero();
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    TextureSlot(name).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const MaterialTexture* slot = FindTexture(name);
    // Without a slot the scale is one, not zero, so the texture coordinates are left as they are.
    return slot ? slot->scale : Vector2::one();
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    TextureSlot(name).scale = scale;
}

std::vector<std::string> Material::ColorPropertyNames() const {
    return KeysOf(colors_);
}
std::vector<std::string> Material::FloatPropertyNames() const {
    return KeysOf(floats_);
}
std::vector<std::string> Material::TexturePropertyNames() const {
    return KeysOf(textures_);
}

// Replaces the maps instead of merging them: properties that `other` lacks are lost here. The
// material keeps its own name.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    shader = other.shader;
    colors_ = other.colors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
}

}  // namespace engine
