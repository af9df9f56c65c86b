#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerEvents.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class UiOutcome {
    Done,
    NotFound,         // no object at the path (or nothing under the point, no such GUI button)
    Inactive,         // the object is not active in the hierarchy
    Blocked,          // a canvas group refuses interaction or lets pointers through, or the canvas is off
    NotInteractable,  // the control taking the event is not interactable
    NoHandler,        // nothing on the object or above it handles the event
    WrongType,        // the object lacks the component the request needs
};

struct UiResult {
    UiOutcome outcome = UiOutcome::Done;
    std::string reason;

    bool ok() const { return outcome == UiOutcome::Done; }
    explicit operator bool() const { return ok(); }
};

// Drives the UI headless, as a player would: by object path ("Canvas/Panel/PlayButton", from a
// scene root, inactive objects included) or by screen point (pixels from the lower left).
// A click is refused, with the reason, unless the object is active in the hierarchy, no
// enabled canvas group on it or above refuses interaction or pointer hits (a group with
// ignoreParentGroups ends the walk), its canvas is enabled, something on it or above handles
// the click and that control is interactable. An accepted click sends pointer down, up and click
// to the first object on the way up that handles each; a button's onClick listeners then run
// in order, along with any other click handlers of that object.
class UiDriver {
public:
    GameObject* Find(std::string_view path) const;

    UiResult Click(std::string_view path);
    UiResult PointerDown(std::string_view path);
    UiResult PointerUp(std::string_view path);
    // Sets an input field's text (onValueChanged when it changes) and ends the edit (onEndEdit).
    UiResult EndEdit(std::string_view path, std::string_view text);

    // Graphics that take pointer hits under a screen point, topmost first: higher sortingOrder
    // canvases first, then later-drawn (later sibling, deeper) graphics first.
    std::vector<GameObject*> RaycastAllAt(const Vector2& screenPoint) const;
    GameObject* RaycastAt(const Vector2& screenPoint) const;
    // Clicks whatever is topmost under the point.
    UiResult ClickAt(const Vector2& screenPoint);

    // The text of the object's Text, else of its InputField, else of the first active Text below it.
    Result<std::string> ReadText(std::string_view path) const;
    Result<float> ReadFill(std::string_view path) const;
    Result<Color> ReadColor(std::string_view path) const;
    // Active in the hierarchy, on enabled canvases, graphic enabled, and its alpha (graphic alpha
    // times the canvas groups' alphas) above zero.
    bool IsVisible(std::string_view path) const;

    // Queues a click for the next GUI pass on the button with this label; refused when no
    // enabled button with that label was drawn in the last recorded frame.
    UiResult ClickGui(std::string_view label);
    // Queues a click at a GUI point (pixels from the upper left).
    UiResult ClickGuiAt(const Vector2& guiPoint);
    // Whether a button with this label took a click in the last recorded frame.
    bool GuiClicked(std::string_view label) const;
    const std::vector<GuiCall>& GuiCalls() const;
    // The first recorded call of the last frame with this text, or null.
    const GuiCall* FindGui(std::string_view text) const;

private:
    UiResult Send(GameObject& hit, PointerEventKind kind, const Vector2& screenPoint);
    UiResult Reachable(const GameObject& object) const;
};

}  // namespace engine
