#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes a layout group should give this object. A negative value is "not set": the graphic's
// own preferred size (or 0) applies. With several sources, the higher layoutPriority wins and
// equal priorities take the larger value.
class LayoutElement : public Behaviour {
    ENGINE_COMPONENT(LayoutElement)

public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool ignoreLayout = false;  // the groups above skip this object
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    void Describe(FieldVisitor& v) override;
};

}  // namespace engine
