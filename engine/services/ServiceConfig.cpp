/*
 * Turns the service configuration document into a ServiceConfig, or into an error that says which
 * field was refused. FromJson checks the top-level names, then hands each section to its own
 * reader, and each reader refuses unknown fields before it reads known ones. Reading stops at the
 * first problem, and the partly filled config is dropped with it. JsonContext grows by one Child
 * per nesting level, so it must follow the object being read for errors to name the right place.
 * The lookups on the finished structs work on the maps filled here.
 */
#include "engine/services/ServiceConfig.h"

#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace engine {

namespace {

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsLowerAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

bool IsAdUnit(std::string_view text) {
    // The length is compared first, so the digits are only scanned for text of the right size.
    // Upper-case A to F fails.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), IsLowerHex);
}

bool IsEventToken(std::string_view text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), IsLowerAlnum);
}

// An http or https address with a host and no blanks or control characters.
bool IsWebAddress(std::string_view text) {
    std::string_view rest;
    if (text.starts_with("https://")) {
        rest = text.substr(8);
    } else if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast, refusing UTF-8 text.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// Refuses fields other than `known` in an object.
Status OnlyKnownFields(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       const JsonContext& context) {
    // Readers call this before anything else, so the code after it can rely on having an object.
    if (!object.is_object()) return context.MakeError(std::string("expected an object, got ") + object.type_name());
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) return context.FieldError(key, "unknown field");
    }
    return {};
}

// A required object section of `parent`.
Result<const nlohmann::json*> Section(const nlohmann::json& parent, std::string_view name, const JsonContext& context) {
    const auto found = parent.find(name);
    if (found == parent.end()) return context.FieldError(name, "required section is missing");
    if (!found->is_object())
        return context.FieldError(name, std::string("expected an object, got ") + found->type_name());
    // The pointer refers into `parent`, so it is valid only while that document lives and is not
    // changed.
    return &*found;
}

// A map of names to strings, each value checked by `valid` (described by `shape` in the error).
Status ReadStringMap(const nlohmann::json& object, std::string_view field, std::map<std::string, std::string>& out,
                     const JsonContext& context, Presence presence, bool (*valid)(std::string_view),
                     std::string_view shape) {
    const auto found = object.find(field);
    if (found == object.end()) {
        if (presence == Presence::Required) return context.FieldError(field, "required field is missing");
        // A missing optional map leaves `out` as the caller had it.
        return {};
    }
    if (!found->is_object())
        return context.FieldError(field, std::string("expected an object, got ") + found->type_name());
    const JsonContext inner = context.Child(field);
    // Entries are gathered here and moved to `out` only after the last one passes, so a bad entry
    // never leaves `out` half filled.
    std::map<std::string, std::string> read;
    for (const auto& [name, value] : found->items()) {
        std::string text;
        std::string problem = ConvertJsonValue(value, text);
        if (!problem.empty()) return inner.FieldError(name, problem);
        // A null `valid` accepts every string, and `shape` is then not used.
        if (valid && !valid(text)) return inner.FieldError(name, std::string("expected ") + std::string(shape));
        read.emplace(name, std::move(text));
    }
    out = std::move(read);
    return {};
}

// Reads required string fields and checks their shape.
Status ReadChecked(JsonFields& fields, std::string_view field, std::string& out, bool (*valid)(std::string_view),
                   std::string_view shape) {
    // The three checks go from general to specific: present and a string, then not empty, then the
    // right shape. An empty value thus gets its own message instead of the shape one.
    fields.Required(field, out);
    if (!fields.ok()) return fields.status();
    if (out.empty()) return fields.Fail(field, "must not be empty").status();
    if (valid && !valid(out)) return fields.Fail(field, std::string("expected ") + std::string(shape)).status();
    return {};
}

constexpr std::string_view kAdUnitShape = "32 lowercase hexadecimal digits";
constexpr std::string_view kTokenShape = "6 lowercase letters and digits";
constexpr std::string_view kAddressShape = "an http or https address";

Status ReadAdMediation(const nlohmann::json& section, const JsonContext& context, AdMediationConfig& out) {
    // A misspelt name, such as "placement" for "placements", is an error here; otherwise the
    // optional map would silently count as absent.
    if (Status s = OnlyKnownFields(section, {"appKey", "adUnits", "placements"}, context); !s.ok()) return s;
    JsonFields fields(section, context);
    // The app key has no shape to check, so any text that is not empty will do.
    if (Status s = ReadChecked(fields, "appKey", out.appKey, nullptr, {}); !s.ok()) return s;
    auto units = Section(section, "adUnits", context);
    if (!units) return units.error();
    // The ad units sit one level deeper and need their own context, or their errors would name the
    // outer section.
    const JsonContext unitsContext = context.Child("adUnits");
    if (Status s = OnlyKnownFields(**units, {"banner", "interstitial", "rewarded"}, unitsContext); !s.ok()) return s;
    JsonFields unitFields(**units, unitsContext);
    if (Status s = ReadChecked(unitFields, "banner", out.bannerAdUnit, IsAdUnit, kAdUnitShape); !s.ok()) return s;
    if (Status s = ReadChecked(unitFields, "interstitial", out.interstitialAdUnit, IsAdUnit, kAdUnitShape); !s.ok())
        return s;
    if (Status s = ReadChecked(unitFields, "rewarded", out.rewardedAdUnit, IsAdUnit, kAdUnitShape); !s.ok()) return s;
    // Without this map every moment falls back to its own name in Placement(). An entry that is
    // present must not be empty, as it would replace that fallback with nothing.
    return ReadStringMap(
        section, "placements", out.placements, context, Presence::Optional,
        [](std::string_view text) { return !text.empty(); }, "a placement name");
}

Status ReadAttribution(const nlohmann::json& section, const JsonContext& context, AttributionConfig& out) {
    if (Status s = OnlyKnownFields(section, {"appToken", "environment", "eventTokens"}, context); !s.ok()) return s;
    JsonFields fields(section, context);
    if (Status s = ReadChecked(fields, "appToken", out.appToken, nullptr, {}); !s.ok()) return s;
    // When the field is absent, `out` keeps its default "sandbox", which then passes the check
    // below like a written value.
    fields.Optional("environment", out.environment);
    if (!fields.ok()) return fields.status();
    if (out.environment != "sandbox" && out.environment != "production") {
        return fields.Fail("environment", "expected \"sandbox\" or \"production\"").status();
    }
    // The map itself is required, but an empty object is accepted: the shape check applies to each
    // entry, and there are none.
    return ReadStringMap(section, "eventTokens", out.eventTokens, context, Presence::Required, IsEventToken,
                         kTokenShape);
}

Status ReadKey(const nlohmann::json& section, const JsonContext& context, std::string_view field, std::string& out) {
    // The section may hold this one field and no other. Both "secondAds" and "analytics" are read
    // this way, under different field names.
    if (Status s = OnlyKnownFields(section, {field}, context); !s.ok()) return s;
    JsonFields fields(section, context);
    return ReadChecked(fields, field, out, nullptr, {});
}

Status ReadLinks(const nlohmann::json& section, const JsonContext& context, LinksConfig& out) {
    if (Status s = OnlyKnownFields(section, {"privacyPolicy", "androidStore", "iosStore"}, context); !s.ok()) return s;
    JsonFields fields(section, context);
    if (Status s = ReadChecked(fields, "privacyPolicy", out.privacyPolicy, IsWebAddress, kAddressShape); !s.ok())
        return s;
    if (Status s = ReadChecked(fields, "androidStore", out.androidStore, IsWebAddress, kAddressShape); !s.ok())
        return s;
    return ReadChecked(fields, "iosStore", out.iosStore, IsWebAddress, kAddressShape);
}

}  // namespace

std::string AdMediationConfig::Placement(std::string_view moment) const {
    const auto found = placements.find(std::string(moment));
    // The result is never empty for a named moment in a config from FromJson: "raceEnd" gives its
    // configured name, or "raceEnd" when there is none.
    return found != placements.end() ? found->second : std::string(moment);
}

std::string AttributionConfig::TokenFor(std::string_view eventName) const {
    const auto found = eventTokens.find(std::string(eventName));
    return found != eventTokens.end() ? found->second : std::string();
}

std::string AttributionConfig::EventFor(std::string_view token) const {
    // A linear search, because the map is keyed by event name. It returns the first match in name
    // order; FromJson refuses shared tokens, so in a config it built there is at most one.
    for (const auto& [name, value] : eventTokens) {
        if (value == token) return name;
    }
    return {};
}

Result<ServiceConfig> ServiceConfig::FromJson(const nlohmann::json& document, const JsonContext& context) {
    // This also proves the document is an object before Section looks names up in it.
    if (Status s =
            OnlyKnownFields(document, {"adMediation", "secondAds", "analytics", "attribution", "links"}, context);
        !s.ok())
        return s.error();
    ServiceConfig config;
    struct Reader {
        std::string_view name;
        std::function<Status(const nlohmann::json&, const JsonContext&)> read;
    };
    // The lambdas write into the local `config` by reference, so they must run before it is
    // returned. The table order decides which section's error is reported when several are wrong.
    const Reader readers[] = {
        {"adMediation", [&](const auto& s, const auto& c) { return ReadAdMediation(s, c, config.adMediation); }},
        {"secondAds", [&](const auto& s, const auto& c) { return ReadKey(s, c, "appKey", config.secondAds.appKey); }},
        {"analytics", [&](const auto& s, const auto& c) { return ReadKey(s, c, "apiKey", config.analytics.apiKey); }},
        {"attribution", [&](const auto& s, const auto& c) { return ReadAttribution(s, c, config.attribution); }},
        {"links", [&](const auto& s, const auto& c) { return ReadLinks(s, c, config.links); }},
    };
    // Every section in the table is required, since Section fails on a missing one.
    for (const Reader& reader : readers) {
        auto section = Section(document, reader.name, context);
        if (!section) return section.error();
        if (Status s = reader.read(**section, context.Child(reader.name)); !s.ok()) return s.error();
    }
    // Two events sharing a token could not be told apart in the attribution reports.
    std::map<std::string, std::string> seen;
    // Names come in sorted order. If "A" and "B" both hold "k3v9xq", "A" enters `seen` first and
    // the error falls on "B", saying it shares its token with 'A'.
    for (const auto& [name, token] : config.attribution.eventTokens) {
        const auto [at, fresh] = seen.emplace(token, name);
        if (!fresh) {
            return context.Child("attribution")
                .Child("eventTokens")
                .FieldError(name, "shares its token with '" + at->second + "'");
        }
    }
    return config;
}

Result<ServiceConfig> ServiceConfig::Load(const std::filesystem::path& path) {
    auto document = LoadJson(path);
    if (!document) return document.error();
    // The path becomes the root of the context, so errors name the file they came from.
    return FromJson(*document, JsonContext(path.string()));
}

}  // namespace engine
