/*
 * Holds the current back-end of each service, the configuration, the recorder and the queue of
 * delayed reports. Each service pointer refers either to a live back-end or to the headless one
 * built in the constructor, so callers always have something to call. Reports queued with Post are
 * run by Deliver, which a hook calls at the start of each frame.
 */
#include "engine/services/Services.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/services/HeadlessAdMediation.h"
#include "engine/services/HeadlessServices.h"
#include "engine/services/WebPages.h"

#include <algorithm>

namespace engine {

namespace {

const char* ReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

template <class Interface, class Live>
Interface* Choose(std::unique_ptr<Live>& live, std::unique_ptr<Live> backend, Interface* headless) {
    // The assignment destroys any earlier live back-end, so pointers to it must not be kept across
    // a change. A null `backend` empties `live` and selects the headless one again.
    live = std::move(backend);
    return live ? live.get() : headless;
}

}  // namespace

Services::Services()
    : headlessAds_(std::make_unique<HeadlessAdMediation>(*this)),
      headlessSimpleAds_(std::make_unique<HeadlessSimpleAds>(*this)),
      headlessAnalytics_(std::make_unique<HeadlessAnalytics>(*this)),
      headlessAttribution_(std::make_unique<HeadlessAttribution>(*this)),
      headlessHaptics_(std::make_unique<HeadlessHaptics>(*this)) {
    ads_ = headlessAds_.get();
    simpleAds_ = headlessSimpleAds_.get();
    analytics_ = headlessAnalytics_.get();
    attribution_ = headlessAttribution_.get();
    haptics_ = headlessHaptics_.get();

    auto loaded = ServiceConfig::Load();
    if (loaded) {
        config_ = std::move(*loaded);
        configured_ = true;
    } else {
        // A failed load is logged and construction goes on with config_ untouched; Configure can
        // supply one later.
        Debug::LogError(loaded.error().message);
    }

    // The handler and the hook below both capture `this`, so the destructor has to undo both.
    previousUrlHandler_ = Application::SetUrlHandler([this](std::string_view url) {
        openedPages_.emplace_back(url);
        recorder_.Request("webPages", "Open", {{"url", std::string(url)}});
    });
    hook_ = Runtime::Current().AddHook(LoopPoint::FrameStart, [this](float) { Deliver(); });
}

Services::~Services() {
    Application::SetUrlHandler(std::move(previousUrlHandler_));
    // The Runtime may already be gone here, and then there is no hook left to remove.
    if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

Services& Services::Current() {
    return Runtime::Current().Module<Services>();
}

void Services::Configure(ServiceConfig config) {
    config_ = std::move(config);
    configured_ = true;
}

void Services::SetAds(std::unique_ptr<AdMediation> backend) {
    ads_ = Choose<AdMediation>(liveAds_, std::move(backend), headlessAds_.get());
}
void Services::SetSimpleAds(std::unique_ptr<SimpleAds> backend) {
    simpleAds_ = Choose<SimpleAds>(liveSimpleAds_, std::move(backend), headlessSimpleAds_.get());
}
void Services::SetAnalytics(std::unique_ptr<Analytics> backend) {
    analytics_ = Choose<Analytics>(liveAnalytics_, std::move(backend), headlessAnalytics_.get());
}
void Services::SetAttribution(std::unique_ptr<Attribution> backend) {
    attribution_ = Choose<Attribution>(liveAttribution_, std::move(backend), headlessAttribution_.get());
}
void Services::SetHaptics(std::unique_ptr<Haptics> backend) {
    haptics_ = Choose<Haptics>(liveHaptics_, std::move(backend), headlessHaptics_.get());
}

void Services::SetReachability(NetworkReachability reachability) {
    // Stored before it is reported, so a sink that reads the state sees the new value.
    reachability_ = reachability;
    recorder_.Report("network", "ReachabilityChanged", {{"reachability", ReachabilityName(reachability)}});
}

void Services::Post(float delay, std::function<void()> report) {
    // A negative delay counts as zero. The frame number makes even a zero delay wait for a later
    // frame, and the order number settles ties.
    pending_.push_back(
        Pending{Time::realtimeAsDouble() + std::max(0.0f, delay), Time::frameCount(), nextOrder_++, std::move(report)});
}

void Services::Deliver() {
    const double now = Time::realtimeAsDouble();
    const int frame = Time::frameCount();
    // Reports posted while delivering wait for a later frame.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        // A report posted in frame 10 with no delay is held back in frame 10 and runs in frame 11.
        // The small tolerance keeps rounding in the clock from costing an extra frame.
        if (p.frame >= frame || p.due > now + 1e-9) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Earliest due time first: one due at 0.5 runs before one due at 1.0 even if it was posted
    // later. Equal times run in posting order.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The callbacks run from the local list because they may call Post, which could reallocate
    // pending_ during a loop over it.
    for (Pending& p : due) {
        if (p.report) p.report();
    }
}

void WebPages::Open(std::string_view url) {
    // Nothing is recorded here; the "webPages" entry is written by the URL handler set in the
    // Services constructor.
    Application::OpenURL(url);
}

}  // namespace engine
