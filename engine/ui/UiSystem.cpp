/*
 * Tracks canvases and layout groups by handle and brings them up to date at three points of the
 * frame. The constructor hooks Update into the runtime loop; each run refreshes the active
 * canvases first, then applies the active layout groups from the shallowest down. Handles are
 * resolved again on each run, so an object that is gone drops out of the lists even without a
 * Remove.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

// Resolves the handles to pointers in list order and erases from the caller's list those that no
// longer lead to a T.
template <class T>
std::vector<T*> Live(std::vector<Handle>& handles) {
    std::vector<T*> out;
    std::erase_if(handles, [&](Handle handle) {
        auto* object = dynamic_cast<T*>(Object::Resolve(handle));
        if (!object) return true;
        out.push_back(object);
        return false;
    });
    return out;
}

// A handle already listed keeps its place, so adding it again neither duplicates nor reorders it.
void AddOnce(std::vector<Handle>& handles, Handle handle) {
    if (std::find(handles.begin(), handles.end(), handle) == handles.end()) handles.push_back(handle);
}

// Counts ancestors: a root gives 0, its grandchild 2.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

UiSystem::UiSystem() {
    Runtime& runtime = Runtime::Current();
    // After input sampling, after Update and its routines (animation at order 0), and at the end.
    hooks_.push_back(runtime.AddHook(
        LoopPoint::FrameStart, [this](float) { Update(); }, 100));
    hooks_.push_back(runtime.AddHook(
        LoopPoint::BeforeLateUpdate, [this](float) { Update(); }, 100));
    hooks_.push_back(runtime.AddHook(
        LoopPoint::FrameEnd, [this](float) { Update(); }, -100));
}

UiSystem::~UiSystem() {
    // The hooks capture this, so they must be removed before the object goes; with no runtime left
    // there is nothing to remove them from.
    if (!Runtime::Exists()) return;
    for (Runtime::HookId id : hooks_) Runtime::Current().RemoveHook(id);
}

void UiSystem::RegisterTypes() {
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Outline>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<InputField>();
    TypeRegistry::Register<LayoutElement>();
    TypeRegistry::Register<HorizontalLayoutGroup>();
    TypeRegistry::Register<VerticalLayoutGroup>();
}

UiSystem& UiSystem::Get() {
    return Runtime::Current().Module<UiSystem>();
}

UiSystem* UiSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().FindModule<UiSystem>() : nullptr;
}

void UiSystem::Add(Canvas* canvas) {
    AddOnce(canvases_, canvas->handle());
}

void UiSystem::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas->handle());
}

void UiSystem::Add(LayoutGroup* group) {
    AddOnce(groups_, group->handle());
}

void UiSystem::Remove(LayoutGroup* group) {
    std::erase(groups_, group->handle());
}

std::vector<Canvas*> UiSystem::canvases() const {
    // Live prunes the list it is given, so this const method hands it a copy.
    std::vector<Handle> copy = canvases_;
    return Live<Canvas>(copy);
}

void UiSystem::Update() {
    // The loop walks a separate vector, so a canvas added during Refresh waits for the next
    // Update.
    for (Canvas* canvas : Live<Canvas>(canvases_)) {
        if (canvas->isActiveAndEnabled()) canvas->Refresh();
    }
    std::vector<LayoutGroup*> groups = Live<LayoutGroup>(groups_);
    std::vector<std::pair<int, LayoutGroup*>> ordered;
    ordered.reserve(groups.size());
    for (LayoutGroup* group : groups) ordered.emplace_back(Depth(group->transform()), group);
    // Depths 2, 0, 1 run as 0, 1, 2, so an outer group is applied before those nested in it; the
    // stable sort keeps list order among equal depths.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A group laid out by an earlier one may have been switched off meanwhile: check each time.
    for (const auto& [depth, group] : ordered) {
        if (Object::Resolve(group->handle()) == group && group->isActiveAndEnabled()) group->ApplyLayout();
    }
}

}  // namespace engine
