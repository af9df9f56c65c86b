/*
 * Stores sprite sizes by name in a module of the current runtime; registering a name again
 * replaces its size.
 */
#include "engine/ui/Sprites.h"

#include "engine/core/Runtime.h"

#include <map>

namespace engine {

namespace {

struct SpriteTable final : RuntimeModule {
    // The transparent comparator lets Size look up a string_view without building a string.
    std::map<std::string, Vector2, std::less<>> sizes;
};

SpriteTable& Table() {
    return Runtime::Current().Module<SpriteTable>();
}

}  // namespace

void Sprites::Register(std::string_view name, const Vector2& size) {
    Table().sizes[std::string(name)] = size;
}

std::optional<Vector2> Sprites::Size(std::string_view name) {
    const auto& sizes = Table().sizes;
    const auto it = sizes.find(name);
    if (it == sizes.end()) return std::nullopt;
    return it->second;
}

void Sprites::Clear() {
    Table().sizes.clear();
}

}  // namespace engine
