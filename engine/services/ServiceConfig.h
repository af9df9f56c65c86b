#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class JsonContext;

// Identifiers, tokens and addresses of the outside services, from data/config/services.json
// (format in docs/data-formats.md, "Service configuration"). None of them lives in code.
struct AdMediationConfig {
    std::string appKey;
    // Ad-unit identifiers: 32 lowercase hexadecimal digits each.
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
    // Placement names by the moment of the flow that shows them ("raceEnd" -> "RaceEnd").
    std::map<std::string, std::string> placements;

    // The placement configured for a moment, or the moment's own name when none is.
    std::string Placement(std::string_view moment) const;
};

struct SecondAdsConfig {
    std::string appKey;
};

struct AnalyticsConfig {
    std::string apiKey;
};

struct AttributionConfig {
    std::string appToken;
    std::string environment = "sandbox";  // "sandbox" or "production"
    // Event tokens (6 lowercase letters and digits) by event name ("CompletedLevel1" -> "k3v9xq").
    std::map<std::string, std::string> eventTokens;

    // The token of an event, or empty when none is configured.
    std::string TokenFor(std::string_view eventName) const;
    // The event a token belongs to, or empty.
    std::string EventFor(std::string_view token) const;
};

// Web pages opened from the menus: http or https addresses.
struct LinksConfig {
    std::string privacyPolicy;
    std::string androidStore;
    std::string iosStore;
};

struct ServiceConfig {
    static constexpr std::string_view kDefaultFile = "config/services.json";

    AdMediationConfig adMediation;
    SecondAdsConfig secondAds;
    AnalyticsConfig analytics;
    AttributionConfig attribution;
    LinksConfig links;

    // Reads a configuration document. Every section and field listed in the format is required
    // except "placements" and "environment"; an unknown field, a mistyped value or a value of the
    // wrong shape (an ad unit that is not 32 hex digits, a token that is not 6 letters and digits,
    // an address that is not http or https) is refused with the source, the section and the field.
    static Result<ServiceConfig> FromJson(const nlohmann::json& document, const JsonContext& context);
    // The same from a file (relative paths under the data root).
    static Result<ServiceConfig> Load(const std::filesystem::path& path = std::string(kDefaultFile));
};

}  // namespace engine
