/*
 * Initializes the ad mediation package before any video is requested from it, and hands the calls
 * of halo on to simpleAds.
 */
#include "game/services/AdComponents.h"

#include "engine/services/Services.h"
#include "game/services/AdManager.h"

namespace game {

void InitializeAds::Start() {
    engine::Services& services = engine::Services::Current();
    services.ads().Initialize(services.config().adMediation.appKey);
    // Without an AdManager the package is still initialized, but nothing is requested here.
    if (AdManager* ads = AdManager::instance) {
        ads->RequestInterstitial();
        ads->RequestRewarded();
    }
}

void halo::ShowInter() {
    engine::Services::Current().simpleAds().ShowInterstitial();
}

void halo::ShowBanner() {
    engine::Services::Current().simpleAds().ShowBanner();
}

void halo::RemoveBanner() {
    engine::Services::Current().simpleAds().RemoveBanner();
}

}  // namespace game
