/*
 * Routes a pointer event from the object that was hit to the nearest object, going up the parents,
 * that can handle it. FindHandler makes that choice by asking Handles at each level, and Send then
 * calls the matching interface on the components of the chosen object. The same PointerEventData
 * is passed by reference to each receiver, so a change made by one is seen by the next.
 */
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

namespace {

template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> out;
    for (const auto& component : object.components()) {
        // Switched-off components do not count, so an object whose handlers are all disabled is
        // passed over and its parent is tried.
        if (!component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) out.push_back(handler);
    }
    return out;
}

bool Handles(const GameObject& object, PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down:
            return !HandlersOn<IPointerDownHandler>(object).empty();
        case PointerEventKind::Up:
            return !HandlersOn<IPointerUpHandler>(object).empty();
        case PointerEventKind::Click:
            return !HandlersOn<IPointerClickHandler>(object).empty();
    }
    return false;
}

}  // namespace

GameObject* PointerEvents::FindHandler(GameObject* hit, PointerEventKind kind) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        if (Handles(*t->gameObject(), kind)) return t->gameObject();
    }
    return nullptr;
}

GameObject* PointerEvents::Send(GameObject* hit, PointerEventKind kind, PointerEventData& data) {
    GameObject* target = FindHandler(hit, kind);
    if (!target) return nullptr;
    const Ref<GameObject> keep(target);
    // Only a press records its taker; an Up or Click sent later with the same data still carries
    // that object.
    if (kind == PointerEventKind::Down) data.pointerPress = target;
    // The receivers are listed first and each is looked up again before its call, as a handler
    // may add, switch off or destroy components while it runs.
    std::vector<Handle> receivers;
    for (const auto& component : target->components()) receivers.push_back(component->handle());
    for (Handle handle : receivers) {
        auto* component = dynamic_cast<Component*>(Object::Resolve(handle));
        if (!component || !component->isActiveAndEnabled()) continue;
        switch (kind) {
            case PointerEventKind::Down:
                if (auto* h = dynamic_cast<IPointerDownHandler*>(component)) h->OnPointerDown(data);
                break;
            case PointerEventKind::Up:
                if (auto* h = dynamic_cast<IPointerUpHandler*>(component)) h->OnPointerUp(data);
                break;
            case PointerEventKind::Click:
                if (auto* h = dynamic_cast<IPointerClickHandler*>(component)) h->OnPointerClick(data);
                break;
        }
    }
    // Read back through the Ref rather than from the raw pointer, since a handler may have
    // destroyed the target.
    return keep.get();
}

}  // namespace engine
