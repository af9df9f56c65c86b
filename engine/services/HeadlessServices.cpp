/*
 * Answers the simple ads, analytics, attribution and haptics interfaces by writing each call to
 * the recorder reached through Services. Keys and tokens pass through ServiceRecorder::Mask on
 * their way into the record, while the classes' own members keep the plain values that callers
 * read back. The record is written first and the member updated after it.
 */
#include "engine/services/HeadlessServices.h"

#include "engine/services/Services.h"

namespace engine {

namespace {

const char* HapticName(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return "LightImpact";
}

}  // namespace

void HeadlessSimpleAds::Initialize(std::string_view appKey) {
    services_.recorder().Request("simpleAds", "Initialize", {{"appKey", ServiceRecorder::Mask(appKey)}});
}

void HeadlessSimpleAds::ShowInterstitial() {
    services_.recorder().Request("simpleAds", "ShowInterstitial");
}

void HeadlessSimpleAds::ShowBanner() {
    services_.recorder().Request("simpleAds", "ShowBanner");
    bannerVisible_ = true;
}

void HeadlessSimpleAds::RemoveBanner() {
    services_.recorder().Request("simpleAds", "RemoveBanner");
    bannerVisible_ = false;
}

void HeadlessAnalytics::Initialize(std::string_view apiKey) {
    services_.recorder().Request("analytics", "Initialize", {{"apiKey", ServiceRecorder::Mask(apiKey)}});
}

void HeadlessAnalytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
    nlohmann::json args{{"event", std::string(name)}};
    // An event without parameters is recorded with no "params" key at all, not with an empty
    // object.
    if (!params.empty()) {
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& [key, value] : params) fields[key] = value;
        args["params"] = std::move(fields);
    }
    services_.recorder().Request("analytics", "LogEvent", std::move(args));
    events_.emplace_back(name);
}

void HeadlessAttribution::Initialize(std::string_view appToken, std::string_view environment) {
    services_.recorder().Request(
        "attribution", "Initialize",
        {{"appToken", ServiceRecorder::Mask(appToken)}, {"environment", std::string(environment)}});
}

void HeadlessAttribution::TrackEvent(std::string_view token) {
    // The lookup compares whole tokens, so it takes the plain one; an unconfigured token gives an
    // empty name, recorded as null. With "CompletedLevel1" mapped to "k3v9xq", the record shows
    // "k…" beside that event name.
    const std::string event = services_.config().attribution.EventFor(token);
    services_.recorder().Request("attribution", "TrackEvent",
                                 {{"token", ServiceRecorder::Mask(token)},
                                  {"event", event.empty() ? nlohmann::json(nullptr) : nlohmann::json(event)}});
    tokens_.emplace_back(token);
}

void HeadlessHaptics::Play(HapticKind kind) {
    // The kind becomes the request name, so Names() gives entries such as "haptics.Success".
    services_.recorder().Request("haptics", HapticName(kind));
    played_.push_back(kind);
}

}  // namespace engine
