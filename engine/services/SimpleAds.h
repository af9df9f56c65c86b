#pragma once

#include <string_view>

namespace engine {

// The second, simpler ad package, reached only from button hooks: an interstitial and a banner.
class SimpleAds {
public:
    virtual ~SimpleAds() = default;
    virtual void Initialize(std::string_view appKey) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void RemoveBanner() = 0;
    virtual bool isBannerVisible() const = 0;
};

}  // namespace engine
