/*
 * Lists the label's members for a visitor; the quoted strings are the names under which it
 * receives them.
 */
#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::Describe(FieldVisitor& visitor) {
    visitor.Field("text", text);
    visitor.Field("color", color);
    visitor.Field("fontSize", fontSize);
    visitor.Field("characterSize", characterSize);
    visitor.Field("font", font);
    visitor.Field("material", material);
    visitor.Field("anchor", anchor);
}

}  // namespace engine
