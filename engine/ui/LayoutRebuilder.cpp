/*
 * Collects the minimum, preferred and flexible sizes that the components of one object ask for
 * along an axis, and lays out a subtree on demand. GetSizes turns each usable component into a
 * Source, and Pick then settles each of the three sizes separately. ForceRebuildLayoutImmediate
 * applies the groups of an object before it descends to the children.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <climits>
#include <vector>

namespace engine {

namespace {

struct Source {
    int priority;
    LayoutSizes sizes;  // negative: not given by this source
};

// The highest priority wins and equal priorities take the larger value: 50 at priority 0, 30 at
// priority 1 and 40 at priority 1 give 40. Negative candidates are skipped whatever their
// priority, and the result is 0 when nothing gives the field.
float Pick(const std::vector<Source>& sources, float LayoutSizes::*field) {
    float value = 0.0f;
    int best = INT_MIN;
    for (const Source& source : sources) {
        const float candidate = source.sizes.*field;
        if (candidate < 0.0f) continue;
        if (source.priority > best) {
            best = source.priority;
            value = candidate;
        } else if (source.priority == best && candidate > value) {
            value = candidate;
        }
    }
    return value;
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    std::vector<Source> sources;
    for (const auto& component : rect.gameObject()->components()) {
        const Component* c = component.get();
        if (c->destroying() || (c->IsEnableable() && !c->enabled())) continue;
        if (const auto* element = dynamic_cast<const LayoutElement*>(c)) {
            sources.push_back({element->layoutPriority,
                               {axis == 0 ? element->minWidth : element->minHeight,
                                axis == 0 ? element->preferredWidth : element->preferredHeight,
                                axis == 0 ? element->flexibleWidth : element->flexibleHeight}});
        } else if (const auto* group = dynamic_cast<const LayoutGroup*>(c)) {
            sources.push_back({0, group->CalculateSizes(axis)});
        } else if (const auto* text = dynamic_cast<const Text*>(c)) {
            sources.push_back({0, {0.0f, axis == 0 ? text->preferredWidth() : text->preferredHeight(), -1.0f}});
        } else if (const auto* image = dynamic_cast<const Image*>(c)) {
            const auto native = image->nativeSize();
            // An image without a native size still counts as a source with preferred size 0, while
            // -1 leaves the flexible size to other components.
            sources.push_back({0, {0.0f, native ? (*native)[axis] : 0.0f, -1.0f}});
        }
    }
    LayoutSizes sizes;
    sizes.min = Pick(sources, &LayoutSizes::min);
    // The fields may come from different components, so a minimum of 35 can meet a preferred size
    // of 20; the preferred size is then raised to 35.
    sizes.preferred = Mathf::Max(sizes.min, Pick(sources, &LayoutSizes::preferred));
    sizes.flexible = Pick(sources, &LayoutSizes::flexible);
    return sizes;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    GameObject& object = *rect->gameObject();
    if (!object.activeInHierarchy()) return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->enabled()) group->ApplyLayout();
    }
    const Transform& t = *object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // A child without a RectTransform yields null here, which ends the descent, so rects
        // deeper below it are not laid out.
        ForceRebuildLayoutImmediate(RectTransform::Of(t.GetChild(i)->gameObject()));
    }
}

}  // namespace engine
