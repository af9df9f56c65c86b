#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// How the program wants the headless services to behave. Set before the game starts; applied to
// each runtime's services when its ad manager comes up.
struct ServiceOptions {
    // The headless ad package has interstitials and rewarded videos loaded (--ads-available).
    bool adsAvailable = false;
    // false: the device reports no network connection (--no-network).
    bool network = true;
    // Given every ad request and report and every analytics and attribution event, one JSON
    // line each (--trace-services); empty: no trace.
    std::function<void(const std::string& line)> trace;
};

void SetServiceOptions(ServiceOptions options);
const ServiceOptions& GetServiceOptions();
// Applies the options to the current runtime's services (the ad manager does, at creation).
void ApplyServiceOptions();
// Prints the trace to standard output, one line each: what `--trace-services` sets.
void TraceServicesToStdout();

// While the runtime runs: the ad package has (or has not) interstitials and rewarded videos
// loaded; the network is up or down.
void SetAdsAvailable(bool available);
void SetNetworkAvailable(bool available);

// Registers the component types of the ads and analytics for scene data.
void RegisterServiceTypes();
// The services object of a game scene: the ad package's initialiser, the ad manager and the
// analytics manager. Registers itself as the race flow's ad port.
engine::GameObject* CreateGameServices();

}  // namespace game
