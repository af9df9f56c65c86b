// Feeds bytes to the services configuration reader. A configuration that loads is installed in a
// runtime's services, which are then asked for what the game asks of them (each request records
// its masked keys and tokens), and the lookups by event and by token are checked both ways.
#include "fuzz/FuzzSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/Services.h"

namespace {

using namespace engine;

constexpr std::string_view kSource = "config/services.json";

void Use(const ServiceConfig& config) {
    Runtime runtime;
    Services& services = Services::Current();
    services.Configure(config);
    services.ads().Initialize(config.adMediation.appKey);
    services.simpleAds().Initialize(config.secondAds.appKey);
    services.analytics().Initialize(config.analytics.apiKey);
    services.attribution().Initialize(config.attribution.appToken, config.attribution.environment);
    for (const auto& [event, token] : config.attribution.eventTokens) services.attribution().TrackEvent(token);
    services.attribution().TrackEvent("unknown");
    services.ads().ShowRewarded(config.adMediation.Placement("storeCoinReward"), [](bool) {});
    services.ads().ShowInterstitial(config.adMediation.Placement("raceEnd"));
    Application::OpenURL(config.links.privacyPolicy);
    runtime.RunFrames(3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    Resources::SetDataRoot(PARKOUR_FUZZ_DATA_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto json = ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), kSource);
    if (!json) return 0;
    auto config = ServiceConfig::FromJson(*json, JsonContext(std::string(kSource)));
    fuzz::Report("services", config);
    if (!config) return 0;
    const AttributionConfig& attribution = config->attribution;
    for (const auto& [event, token] : attribution.eventTokens) {
        fuzz::Check(attribution.TokenFor(event) == token, "an event's token is the one configured");
        fuzz::Check(attribution.EventFor(token) == event, "no two events share a token");
    }
    Use(*config);
    return 0;
}
