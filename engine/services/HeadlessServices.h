#pragma once

#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/Haptics.h"
#include "engine/services/SimpleAds.h"

#include <string>
#include <vector>

namespace engine {

class Services;

// The recording back-ends of the smaller services. Each writes its requests to the service
// record under its own service name and keeps what it was sent for tests to read.

class HeadlessSimpleAds : public SimpleAds {
public:
    explicit HeadlessSimpleAds(Services& services) : services_(services) {}
    void Initialize(std::string_view appKey) override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void RemoveBanner() override;
    bool isBannerVisible() const override { return bannerVisible_; }

private:
    Services& services_;
    bool bannerVisible_ = false;
};

class HeadlessAnalytics : public Analytics {
public:
    explicit HeadlessAnalytics(Services& services) : services_(services) {}
    void Initialize(std::string_view apiKey) override;
    void LogEvent(std::string_view name, const AnalyticsParams& params = {}) override;
    // Event names in the order they were sent.
    const std::vector<std::string>& events() const { return events_; }

private:
    Services& services_;
    std::vector<std::string> events_;
};

class HeadlessAttribution : public Attribution {
public:
    explicit HeadlessAttribution(Services& services) : services_(services) {}
    void Initialize(std::string_view appToken, std::string_view environment) override;
    // Recorded with the token masked and the name of the configured event it belongs to.
    void TrackEvent(std::string_view token) override;
    // The tokens sent, in order (in memory only: never logged or written in the clear).
    const std::vector<std::string>& tokens() const { return tokens_; }

private:
    Services& services_;
    std::vector<std::string> tokens_;
};

class HeadlessHaptics : public Haptics {
public:
    explicit HeadlessHaptics(Services& services) : services_(services) {}
    void Play(HapticKind kind) override;
    const std::vector<HapticKind>& played() const { return played_; }

private:
    Services& services_;
    std::vector<HapticKind> played_;
};

}  // namespace engine
