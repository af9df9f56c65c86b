/*
 * Passes a light's settings to a field visitor by name; the visitor decides what happens to them.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::Describe(FieldVisitor& visitor) {
    visitor.Field("type", type);
    visitor.Field("color", color);
    visitor.Field("intensity", intensity);
    visitor.Field("range", range);
    visitor.Field("spotAngle", spotAngle);
    visitor.Field("shadows", shadows);
    visitor.Field("shadowStrength", shadowStrength);
    visitor.Field("cullingMask", cullingMask);
}

}  // namespace engine
