#pragma once

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/Haptics.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceRecorder.h"
#include "engine/services/SimpleAds.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HeadlessAdMediation;
class HeadlessAnalytics;
class HeadlessAttribution;
class HeadlessHaptics;
class HeadlessSimpleAds;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The outside services of one runtime: the ad-mediation package, the second ad package,
// analytics, attribution, haptics, web pages and network reachability, with headless back-ends
// that record every request (ServiceRecorder) until live ones are installed.
//
// Made on first use, it reads config/services.json under the data root; a missing or bad file is
// logged (naming the file and field) and leaves an empty configuration, the services still
// recording. It installs the Application URL handler for the runtime's life (the previous one
// is put back after) and delivers the services' reports at LoopPoint::FrameStart.
class Services : public RuntimeModule {
public:
    Services();
    ~Services() override;
    static Services& Current();

    const ServiceConfig& config() const { return config_; }
    bool configured() const { return configured_; }
    // Replaces the configuration (tests; a program with its own file).
    void Configure(ServiceConfig config);

    ServiceRecorder& recorder() { return recorder_; }

    AdMediation& ads() { return *ads_; }
    SimpleAds& simpleAds() { return *simpleAds_; }
    Analytics& analytics() { return *analytics_; }
    Attribution& attribution() { return *attribution_; }
    Haptics& haptics() { return *haptics_; }
    // Installs another back-end; null puts the headless one back.
    void SetAds(std::unique_ptr<AdMediation> backend);
    void SetSimpleAds(std::unique_ptr<SimpleAds> backend);
    void SetAnalytics(std::unique_ptr<Analytics> backend);
    void SetAttribution(std::unique_ptr<Attribution> backend);
    void SetHaptics(std::unique_ptr<Haptics> backend);

    // The headless back-ends (kept while others are installed), for tests to script and read.
    HeadlessAdMediation& headlessAds() { return *headlessAds_; }
    HeadlessAnalytics& headlessAnalytics() { return *headlessAnalytics_; }
    HeadlessAttribution& headlessAttribution() { return *headlessAttribution_; }
    HeadlessHaptics& headlessHaptics() { return *headlessHaptics_; }
    HeadlessSimpleAds& headlessSimpleAds() { return *headlessSimpleAds_; }

    // Addresses opened through Application::OpenURL while this runtime lives, in order.
    const std::vector<std::string>& openedPages() const { return openedPages_; }

    NetworkReachability reachability() const { return reachability_; }
    bool isReachable() const { return reachability_ != NetworkReachability::NotReachable; }
    // Recorded as a report of the service "network".
    void SetReachability(NetworkReachability reachability);

    // Runs `report` at the start of the first frame at which `delay` seconds of real time have
    // passed (never within the current frame); reports due together run in the order posted.
    void Post(float delay, std::function<void()> report);

private:
    struct Pending {
        double due;
        int frame;  // frame count when posted
        std::uint64_t order;
        std::function<void()> report;
    };
    void Deliver();

    ServiceConfig config_;
    bool configured_ = false;
    ServiceRecorder recorder_;
    std::unique_ptr<HeadlessAdMediation> headlessAds_;
    std::unique_ptr<HeadlessSimpleAds> headlessSimpleAds_;
    std::unique_ptr<HeadlessAnalytics> headlessAnalytics_;
    std::unique_ptr<HeadlessAttribution> headlessAttribution_;
    std::unique_ptr<HeadlessHaptics> headlessHaptics_;
    std::unique_ptr<AdMediation> liveAds_;
    std::unique_ptr<SimpleAds> liveSimpleAds_;
    std::unique_ptr<Analytics> liveAnalytics_;
    std::unique_ptr<Attribution> liveAttribution_;
    std::unique_ptr<Haptics> liveHaptics_;
    AdMediation* ads_ = nullptr;
    SimpleAds* simpleAds_ = nullptr;
    Analytics* analytics_ = nullptr;
    Attribution* attribution_ = nullptr;
    Haptics* haptics_ = nullptr;
    std::vector<std::string> openedPages_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 1;
    Application::UrlHandler previousUrlHandler_;
    Runtime::HookId hook_ = 0;
};

}  // namespace engine
