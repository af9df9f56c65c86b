#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace obstacle_test {

// A bare object standing at `position` (a marker of a ladder, zipline or slide).
inline engine::Transform* Marker(std::string_view name, const engine::Vector3& position,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    return object->transform();
}

// An object with a component of type T whose fields `configure` sets before Awake runs, as the
// level loader does.
template <class T, class Configure>
T* MakeWith(std::string_view name, const engine::Vector3& position, Configure configure,
            engine::Transform* parent = nullptr) {
    engine::DeferredActivation defer;
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    T* component = object->AddComponent<T>();
    configure(*component, *object);
    return component;
}

}  // namespace obstacle_test
