#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

#include <optional>
#include <string>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

// Fill origins of the horizontal and vertical methods (fillOrigin holds one as an int).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };

// A UI picture: a sprite handle by name, tinted by the colour; a Filled image shows only the
// fillAmount part of it (0..1).
class Image : public Graphic {
    ENGINE_COMPONENT(Image)

public:
    Image() = default;
    Image(const Image&) = default;

    std::string sprite;  // "" = no sprite
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The sprite's registered pixel size (Sprites), or nothing.
    std::optional<Vector2> nativeSize() const;
    // Gives the rect the sprite's size (the anchors collapse to anchorMin). A sprite of unknown
    // size is logged and leaves the rect as it was.
    void SetNativeSize();

    void Describe(FieldVisitor& v) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
