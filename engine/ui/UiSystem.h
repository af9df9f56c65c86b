#pragma once

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class Canvas;
class LayoutGroup;

// Per-runtime bookkeeping of the live canvases and layout groups. Once per frame, at the frame
// start, after Update (before LateUpdate) and at the frame end, it lays root canvases over the
// screen and lays out every enabled layout group, parents before children.
class UiSystem final : public RuntimeModule {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Registers every UI component type by name, for loaders that build canvases from data.
    static void RegisterTypes();

    static UiSystem& Get();
    // The module if this runtime has made one, else null.
    static UiSystem* Find();

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(LayoutGroup* group);
    void Remove(LayoutGroup* group);

    // Enabled canvases, in the order they were enabled.
    std::vector<Canvas*> canvases() const;
    void Update();

private:
    std::vector<Handle> canvases_;
    std::vector<Handle> groups_;
    std::vector<Runtime::HookId> hooks_;
};

}  // namespace engine
