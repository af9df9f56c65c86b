/*
 * Drives the UI from code: finds objects by path or screen point, sends them pointer events or
 * text, and reads back what they show. Path and point clicks meet in Send, which refuses with a
 * reason if the object cannot be reached, has no handler or belongs to a control that is switched
 * off, and otherwise hands over to PointerEvents. RaycastAllAt picks objects by testing graphics
 * from the topmost down. The Gui methods work on the calls held by GuiRecorder instead, and queue
 * clicks there rather than delivering them.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

UiResult Refuse(UiOutcome outcome, std::string reason) {
    return UiResult{outcome, std::move(reason)};
}

UiResult NotFoundAt(std::string_view path) {
    return Refuse(UiOutcome::NotFound, fmt::format("no object at '{}'", path));
}

// The first canvas on the object or above that is switched off, or null.
const Canvas* DisabledCanvas(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        for (const Canvas* canvas : t->gameObject()->GetComponents<Canvas>()) {
            if (!canvas->enabled()) return canvas;
        }
    }
    return nullptr;
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        // Overwritten on each level that has a canvas, so the outermost one remains at the end.
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

// The screen point of a UI object's rect centre (zero when it is not on a screen-space canvas).
Vector2 ScreenPointOf(const GameObject& object) {
    Canvas* root = RootCanvasOf(object);
    const RectTransform* rect = RectTransform::Of(&object);
    if (!root || !root->isScreenSpace() || !rect) return Vector2::zero();
    const Vector2 centre = rect->rect().center();
    const Vector3 world = object.transform()->TransformPoint(centre.ToVector3());
    const Vector3 local = root->transform()->InverseTransformPoint(world);
    const Vector2 half(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
    // Canvas units are scaled to pixels, then moved from an origin at the screen centre to one at
    // the lower left. On a 1920 x 1080 screen with scale 2, the local point (100, -50) becomes
    // (200, -100) + (960, 540) = (1160, 440).
    return Vector2(local.x, local.y) * root->effectiveScaleFactor() + half;
}

// Graphics of a canvas subtree in drawing order (parents before children, siblings in order),
// skipping inactive objects and switched-off nested canvases.
void CollectGraphics(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const Canvas* canvas : object.GetComponents<Canvas>()) {
        // Returning here drops the whole subtree, not just the graphics of this object.
        if (!canvas->enabled()) return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) out.push_back(graphic);
    Transform& t = *object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectGraphics(*t.GetChild(i)->gameObject(), out);
}

}  // namespace

// The first part of the path names a root object and the rest is searched below it:
// "/Menu/Panel/Ok" looks for "Panel/Ok" under "Menu". The leading slash is optional, and an empty
// path finds nothing.
GameObject* UiDriver::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // The active scene comes first, so its objects win over persistent ones with the same path.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::GetPersistentScene()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName || root->destroying()) continue;
            Transform* found = rest.empty() ? root->transform() : root->transform()->Find(rest);
            // Several roots may share a name, so when the rest of the path is not found under one
            // of them the search goes on with the next.
            if (found && !found->gameObject()->destroying()) return found->gameObject();
        }
    }
    return nullptr;
}

// The first failing test gives the reported reason, so an inactive object under a blocking group
// is reported as inactive. An empty result means success.
UiResult UiDriver::Reachable(const GameObject& object) const {
    if (!object.activeInHierarchy()) {
        return Refuse(UiOutcome::Inactive, fmt::format("'{}' is not active in the hierarchy", object.name()));
    }
    if (const CanvasGroup* group = CanvasGroup::RefusingRaycasts(object)) {
        return Refuse(UiOutcome::Blocked,
                      fmt::format("the canvas group on '{}' lets pointers through", group->gameObject()->name()));
    }
    if (const CanvasGroup* group = CanvasGroup::RefusingInteraction(object)) {
        return Refuse(UiOutcome::Blocked,
                      fmt::format("the canvas group on '{}' is not interactable", group->gameObject()->name()));
    }
    if (const Canvas* canvas = DisabledCanvas(object)) {
        return Refuse(UiOutcome::Blocked, fmt::format("the canvas on '{}' is disabled", canvas->gameObject()->name()));
    }
    return {};
}

UiResult UiDriver::Send(GameObject& hit, PointerEventKind kind, const Vector2& screenPoint) {
    if (UiResult reachable = Reachable(hit); !reachable) return reachable;
    GameObject* handler = PointerEvents::FindHandler(&hit, kind);
    if (!handler) {
        // Indexed by PointerEventKind, so the order must follow Down, Up, Click in that enum.
        static constexpr const char* kNames[] = {"pointer down", "pointer up", "click"};
        return Refuse(UiOutcome::NoHandler, fmt::format("nothing on '{}' or above it handles a {}", hit.name(),
                                                        kNames[static_cast<int>(kind)]));
    }
    for (const Selectable* control : handler->GetComponents<Selectable>()) {
        // Looks at the control's own switch only; canvas groups were already covered by Reachable.
        // The handler is tested rather than the hit object, as a click on a label may be taken by
        // the button above it.
        if (control->isActiveAndEnabled() && !control->interactable) {
            return Refuse(UiOutcome::NotInteractable, fmt::format("'{}' is not interactable", handler->name()));
        }
    }
    PointerEventData data;
    data.position = screenPoint;
    data.pressPosition = screenPoint;
    data.pointerEnter = &hit;
    // Handlers may destroy the hit object, so during a tap it is used through this Ref and not
    // through the reference.
    const Ref<GameObject> target(&hit);
    if (kind == PointerEventKind::Click) {
        // A tap: down and up first, each to whoever handles it, then the click.
        const Ref<GameObject> clickTarget(handler);
        // Copied before any handler runs, because the refusal below may need the name after the
        // object is gone.
        const std::string hitName = hit.name();
        // Whether anybody takes the down or the up is ignored: a tap only requires a handler for
        // the click.
        PointerEvents::Send(&hit, PointerEventKind::Down, data);
        if (target) PointerEvents::Send(target.get(), PointerEventKind::Up, data);
        // The press may have switched off or removed what was to take the click.
        if (!target || !clickTarget || PointerEvents::FindHandler(target.get(), kind) != clickTarget.get()) {
            // If the press switched off a button, FindHandler might now find a handler further up.
            // Comparing it with the handler found at the start keeps the click from going to that
            // other object.
            return Refuse(UiOutcome::NoHandler,
                          fmt::format("the click on '{}' lost its handler during the press", hitName));
        }
        PointerEvents::Send(target.get(), kind, data);
        return {};
    }
    PointerEvents::Send(&hit, kind, data);
    return {};
}

// The object is chosen by its path, so graphics drawn over it do not intercept the click; the rect
// centre only fills in the event positions.
UiResult UiDriver::Click(std::string_view path) {
    GameObject* object = Find(path);
    if (!object) return NotFoundAt(path);
    return Send(*object, PointerEventKind::Click, ScreenPointOf(*object));
}

UiResult UiDriver::PointerDown(std::string_view path) {
    GameObject* object = Find(path);
    if (!object) return NotFoundAt(path);
    return Send(*object, PointerEventKind::Down, ScreenPointOf(*object));
}

UiResult UiDriver::PointerUp(std::string_view path) {
    GameObject* object = Find(path);
    if (!object) return NotFoundAt(path);
    return Send(*object, PointerEventKind::Up, ScreenPointOf(*object));
}

UiResult UiDriver::EndEdit(std::string_view path, std::string_view text) {
    GameObject* object = Find(path);
    if (!object) return NotFoundAt(path);
    if (UiResult reachable = Reachable(*object); !reachable) return reachable;
    InputField* field = object->GetComponent<InputField>();
    if (!field) return Refuse(UiOutcome::WrongType, fmt::format("'{}' has no input field", object->name()));
    // IsInteractable covers the control's switch and the canvas groups, but not the enabled state
    // or readOnly, so those are tested beside it.
    if (!field->isActiveAndEnabled() || !field->IsInteractable() || field->readOnly) {
        return Refuse(UiOutcome::NotInteractable, fmt::format("the input field '{}' cannot be edited", object->name()));
    }
    const Ref<InputField> keep(field);
    field->SetText(text);
    // The field may no longer exist once SetText returns; editing is then not ended, and the call
    // still reports success.
    if (keep) keep->EndEdit();
    return {};
}

std::vector<GameObject*> UiDriver::RaycastAllAt(const Vector2& screenPoint) const {
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : UiSystem::Get().canvases()) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas() && canvas->isScreenSpace()) roots.push_back(canvas);
    }
    // Topmost first: higher sorting order, then the canvas enabled later.
    std::reverse(roots.begin(), roots.end());
    // A stable sort keeps the reversed order among equals. Canvases A, B and C, enabled in that
    // order with sorting orders 0, 1 and 0, come out as B, C, A.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    std::vector<GameObject*> hits;
    for (Canvas* root : roots) {
        std::vector<Graphic*> graphics;
        CollectGraphics(*root->gameObject(), graphics);
        const Vector3 world = root->ScreenToWorldPoint(screenPoint);
        // Graphics were collected in drawing order, so walking backwards meets the one drawn last,
        // which lies on top, first.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* graphic = *it;
            const RectTransform* rect = graphic->rectTransform();
            if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget || !rect) continue;
            // Skips only this graphic, so the ones behind it can still be hit.
            if (CanvasGroup::RefusingRaycasts(*graphic->gameObject())) continue;
            // The point is taken into the graphic's own space, where the pivot is the origin, as
            // ContainsLocalPoint expects.
            const Vector3 local = graphic->transform()->InverseTransformPoint(world);
            if (!rect->ContainsLocalPoint(Vector2(local.x, local.y))) continue;
            GameObject* object = graphic->gameObject();
            // An object with several graphics is listed once, at the place of its topmost hit.
            if (std::find(hits.begin(), hits.end(), object) == hits.end()) hits.push_back(object);
        }
    }
    return hits;
}

GameObject* UiDriver::RaycastAt(const Vector2& screenPoint) const {
    const std::vector<GameObject*> hits = RaycastAllAt(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

UiResult UiDriver::ClickAt(const Vector2& screenPoint) {
    GameObject* hit = RaycastAt(screenPoint);
    if (!hit) return Refuse(UiOutcome::NotFound, fmt::format("nothing takes pointers at {}", screenPoint));
    // Only the topmost hit is tried. If a canvas group refuses interaction there, the click is
    // refused and does not pass to the object behind.
    return Send(*hit, PointerEventKind::Click, screenPoint);
}

// Looks at the object's own text first, then its input field, then a text below it, such as the
// label of a button. A Text returns its raw string, with any markup still in it.
Result<std::string> UiDriver::ReadText(std::string_view path) const {
    GameObject* object = Find(path);
    if (!object) return Error{fmt::format("no object at '{}'", path)};
    if (const Text* text = object->GetComponent<Text>()) return text->text;
    if (const InputField* field = object->GetComponent<InputField>()) return field->text();
    if (const Text* text = object->GetComponentInChildren<Text>()) return text->text;
    return Error{fmt::format("'{}' shows no text", path)};
}

Result<float> UiDriver::ReadFill(std::string_view path) const {
    GameObject* object = Find(path);
    if (!object) return Error{fmt::format("no object at '{}'", path)};
    if (const Image* image = object->GetComponent<Image>()) return image->fillAmount();
    return Error{fmt::format("'{}' has no image", path)};
}

Result<Color> UiDriver::ReadColor(std::string_view path) const {
    GameObject* object = Find(path);
    if (!object) return Error{fmt::format("no object at '{}'", path)};
    if (const Graphic* graphic = object->GetComponent<Graphic>()) return graphic->color;
    return Error{fmt::format("'{}' has no graphic", path)};
}

// Checks active state, canvases, the object's graphic and the resulting alpha. It does not tell
// whether the object lies within the screen or is covered by another. An object without a graphic
// is judged by the alpha of its canvas groups.
bool UiDriver::IsVisible(std::string_view path) const {
    const GameObject* object = Find(path);
    if (!object || !object->activeInHierarchy() || DisabledCanvas(*object)) return false;
    const Graphic* graphic = object->GetComponent<Graphic>();
    if (graphic && !graphic->enabled()) return false;
    const float alpha = graphic ? graphic->EffectiveAlpha() : CanvasGroup::EffectiveAlpha(*object);
    return alpha > 0.0f;
}

UiResult UiDriver::ClickGui(std::string_view label) {
    GuiRecorder& recorder = GuiRecorder::Get();
    const auto& calls = recorder.calls();
    // The label must match the whole text, and disabled buttons do not count.
    const bool drawn = std::any_of(calls.begin(), calls.end(), [&](const GuiCall& call) {
        return call.control == GuiControl::Button && call.enabled && call.text == label;
    });
    if (!drawn) {
        return Refuse(UiOutcome::NotFound,
                      fmt::format("no enabled GUI button '{}' was drawn in the last frame", label));
    }
    // Success means that the click is queued, not that the button has reacted; GuiClicked can tell
    // that from the recorded calls.
    recorder.QueueClick(GuiClick{std::string(label), std::nullopt});
    return {};
}

// Nothing is checked at the point, so this succeeds even when no control is there.
UiResult UiDriver::ClickGuiAt(const Vector2& guiPoint) {
    GuiRecorder::Get().QueueClick(GuiClick{std::nullopt, guiPoint});
    return {};
}

bool UiDriver::GuiClicked(std::string_view label) const {
    const auto& calls = GuiRecorder::Get().calls();
    // Matches a clicked control of any kind, not just buttons.
    return std::any_of(calls.begin(), calls.end(),
                       [&](const GuiCall& call) { return call.clicked && call.text == label; });
}

// Refers to the recorder's own list, so the contents change with it; copy what must be kept.
const std::vector<GuiCall>& UiDriver::GuiCalls() const {
    return GuiRecorder::Get().calls();
}

// Returns the first match in recorded order. The pointer leads into the recorder's list and must
// not be held once that list changes.
const GuiCall* UiDriver::FindGui(std::string_view text) const {
    for (const GuiCall& call : GuiRecorder::Get().calls()) {
        if (call.text == text) return &call;
    }
    return nullptr;
}

}  // namespace engine
