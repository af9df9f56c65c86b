#pragma once

#include "engine/core/Script.h"

namespace game {

// The common base of the screen panels. A panel is never deactivated: hidden, it is transparent,
// not interactive and lets touches through. Each panel refreshes its content in its override.
class UiPanelBase : public engine::Script {
public:
    UiPanelBase() = default;
    UiPanelBase(const UiPanelBase&) = default;

    // Fades the panel's own canvas group in (alpha 1, interactive, blocking) or out.
    virtual void Show(bool show);
    // Whether the panel's canvas group shows it.
    bool shown() const;
};

}  // namespace game
