/*
 * Hands the sizing fields to the visitor as they stand, without clamping, so the negative "not
 * set" values pass through unchanged.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void LayoutElement::Describe(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
    v.Field("layoutPriority", layoutPriority);
}

}  // namespace engine
