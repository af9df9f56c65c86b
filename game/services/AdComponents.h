#pragma once

#include "engine/core/Script.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// Starts the ad-mediation package on its first frame, then asks for the first videos.
class InitializeAds : public engine::Script {
    ENGINE_COMPONENT(InitializeAds)

public:
    void Start() override;
};

// Button hooks of scene data, forwarded to the second ad package.
class halo : public engine::Script {
    ENGINE_COMPONENT(halo)

public:
    void ShowInter();
    void ShowBanner();
    void RemoveBanner();
};

// Marks the click area of a native ad; a press does nothing.
class NativeAdClickHandler : public engine::Script, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(NativeAdClickHandler)

public:
    void OnPointerDown(engine::PointerEventData&) override {}
};

}  // namespace game
