#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// What a pointer event carries. Positions are screen pixels from the lower left.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    int clickCount = 1;
    Ref<GameObject> pointerEnter;  // the object the pointer hit
    Ref<GameObject> pointerPress;  // the object that took the press
};

// Interfaces a component (a game script too) implements to receive pointer events.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

enum class PointerEventKind { Down, Up, Click };

// Pointer events go to the first object, from the hit object up through its parents, that has
// an active and enabled component handling them; every such component of that object receives
// the event, in component order.
class PointerEvents {
public:
    // The object that would take the event, or null.
    static GameObject* FindHandler(GameObject* hit, PointerEventKind kind);
    // Sends the event; returns the object that took it (null: nobody handles it).
    static GameObject* Send(GameObject* hit, PointerEventKind kind, PointerEventData& data);
};

}  // namespace engine
