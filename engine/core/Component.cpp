/*
 * Implements the component base on top of the owning game object and Lifecycle, which carries out
 * enable changes.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

#include <typeindex>

namespace engine {

// Only the enabled flag is taken over; the owner and the lifecycle flags start at their defaults.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

bool Component::HasOwnTypeInfo() const {
    // typeid gives the real class, which differs when a subclass inherits its base's info.
    if (ownTypeInfo_ < 0) ownTypeInfo_ = std::type_index(typeid(*this)) == GetTypeInfo().type ? 1 : 0;
    return ownTypeInfo_ == 1;
}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

void Component::SetEnabledFlag(bool enabled) {
    Lifecycle::SetEnabled(*this, enabled);
}

}  // namespace engine
