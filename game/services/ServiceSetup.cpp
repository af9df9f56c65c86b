/*
 * Holds the program's service options, applies them to the current runtime and builds the object
 * that carries the ad and analytics components. The options are process-wide and are only stored
 * when set; they reach a runtime when AdManager::Awake calls ApplyServiceOptions. SetAdsAvailable
 * and SetNetworkAvailable act on the running services directly and leave the stored options alone.
 */
#include "game/services/ServiceSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/HeadlessAdMediation.h"
#include "engine/services/Services.h"
#include "game/services/AdComponents.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace game {

namespace {

// Built on first use, so options can be set before any runtime exists.
ServiceOptions& Options() {
    static ServiceOptions options;
    return options;
}

// What the trace shows: the ads, the events and the network, not haptics or web pages.
bool Traced(std::string_view service) {
    // AdManager::Record writes under "adManager", so its outcomes, such as "cooldown", are traced
    // beside the package's own lines.
    return service == "adMediation" || service == "adManager" || service == "simpleAds" || service == "analytics" ||
           service == "attribution" || service == "network";
}

}  // namespace

void SetServiceOptions(ServiceOptions options) {
    // Replaces the whole set, trace included: a trace set earlier by TraceServicesToStdout is lost
    // unless the new options carry it.
    Options() = std::move(options);
}

const ServiceOptions& GetServiceOptions() {
    return Options();
}

void ApplyServiceOptions() {
    engine::Services& services = engine::Services::Current();
    const ServiceOptions& options = Options();
    if (options.trace) {
        // The sink holds its own copy of the trace function, so changing the options later does
        // not affect a sink already installed.
        services.recorder().SetSink([trace = options.trace](std::string_view service, const std::string& line) {
            if (Traced(service)) trace(line);
        });
    }
    // Both settings work one way: the defaults change nothing and leave the runtime's own ad and
    // network state as it is.
    if (options.adsAvailable) services.headlessAds().SetLoaded(true, true);
    if (!options.network) services.SetReachability(engine::NetworkReachability::NotReachable);
}

void TraceServicesToStdout() {
    Options().trace = [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
    };
}

void SetAdsAvailable(bool available) {
    // One value covers both kinds of ad, interstitials and rewarded videos.
    engine::Services::Current().headlessAds().SetLoaded(available, available);
}

void SetNetworkAvailable(bool available) {
    engine::Services::Current().SetReachability(available ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                          : engine::NetworkReachability::NotReachable);
}

void RegisterServiceTypes() {
    engine::TypeRegistry::Register<AdManager>();
    engine::TypeRegistry::Register<InitializeAds>();
    engine::TypeRegistry::Register<halo>();
    engine::TypeRegistry::Register<NativeAdClickHandler>();
    engine::TypeRegistry::Register<AnalyticsManager>();
}

engine::GameObject* CreateGameServices() {
    RegisterServiceTypes();
    engine::GameObject* object = engine::GameObject::Create("GameServices");
    // Added ahead of InitializeAds, whose Start requests the first videos only if AdManager::Awake
    // has set the instance.
    object->AddComponent<AdManager>();
    object->AddComponent<InitializeAds>();
    object->AddComponent<AnalyticsManager>();
    return object;
}

}  // namespace game
