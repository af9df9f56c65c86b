/*
 * Turns JSON values into C++ values and words the errors with their place in the document. The
 * converters return an empty string on success and otherwise a reason, which ReadField in the
 * header wraps through a JsonContext into source, path and field. JsonFields strings such reads
 * together on one object and keeps the first failure in its status, so a loader can check once at
 * the end.
 */
#include "engine/resources/JsonFields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

std::string Expected(const char* wanted, const nlohmann::json& value) {
    return fmt::format("expected {}, got {}", wanted, value.type_name());
}

// JSON pointer escaping of one reference token.
std::string EscapePointerToken(std::string_view key) {
    // One pass over the input keeps the '~' of a freshly written "~1" from being escaped again:
    // "a/b~c" becomes "a~1b~0c".
    std::string token;
    token.reserve(key.size());
    for (const char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

template <class Int>
std::string ConvertInteger(const nlohmann::json& value, Int& out) {
    using Limits = std::numeric_limits<Int>;
    // Unsigned comes first because nlohmann's is_number_integer is true for unsigned values too,
    // and reading one above 2^63 - 1 as int64 would turn it negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max()))
            return fmt::format("{} is out of range for an integer", number);
        out = static_cast<Int>(number);
        return {};
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < static_cast<std::int64_t>(Limits::min()) || number > static_cast<std::int64_t>(Limits::max())) {
            return fmt::format("{} is out of range for an integer", number);
        }
        out = static_cast<Int>(number);
        return {};
    }
    if (value.is_number_float()) {
        // Whole numbers written with a point ("3.0") are accepted; anything else would be truncated.
        const double number = value.get<double>();
        if (!std::isfinite(number) || number != std::trunc(number))
            return fmt::format("expected an integer, got {}", number);
        // Compare as double against limits that are exact in double (2^63 for int64).
        if (number < static_cast<double>(Limits::min()) || number >= -static_cast<double>(Limits::min())) {
            return fmt::format("{} is out of range for an integer", number);
        }
        // In range by now, so the cast is defined. For a 32-bit int the upper bound is 2147483648,
        // exclusive: 2147483647.0 passes and 2147483648.0 is refused.
        out = static_cast<Int>(number);
        return {};
    }
    return Expected("an integer", value);
}

}  // namespace

// Leaves this context as it is, so siblings can be made from one parent. Under "/objects" the key
// "a/b" gives "/objects/a~1b".
JsonContext JsonContext::Child(std::string_view key) const {
    return JsonContext(source_, path_ + "/" + EscapePointerToken(key));
}

JsonContext JsonContext::Child(std::size_t index) const {
    return JsonContext(source_, path_ + "/" + std::to_string(index));
}

Error JsonContext::MakeError(std::string_view message) const {
    if (path_.empty()) return Error{fmt::format("{}: {}", source_, message)};
    return Error{fmt::format("{}: {}: {}", source_, path_, message)};
}

Error JsonContext::FieldError(std::string_view field, std::string_view message) const {
    return MakeError(fmt::format("field '{}': {}", field, message));
}

std::string ConvertJsonValue(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return Expected("a boolean", value);
    out = value.get<bool>();
    return {};
}

std::string ConvertJsonValue(const nlohmann::json& value, int& out) {
    return ConvertInteger(value, out);
}

std::string ConvertJsonValue(const nlohmann::json& value, std::int64_t& out) {
    return ConvertInteger(value, out);
}

std::string ConvertJsonValue(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return Expected("a number", value);
    const double number = value.get<double>();
    if (!std::isfinite(number)) return "the number is out of range";
    out = number;
    return {};
}

std::string ConvertJsonValue(const nlohmann::json& value, float& out) {
    double number = 0.0;
    // Going through double reuses its type and finiteness checks. The range test must come before
    // the cast, as 1e39 fits a double but not a float.
    std::string problem = ConvertJsonValue(value, number);
    if (!problem.empty()) return problem;
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return fmt::format("{} is out of range for a float", number);
    }
    out = static_cast<float>(number);
    return {};
}

std::string ConvertJsonValue(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return Expected("a string", value);
    out = value.get<std::string>();
    return {};
}

// Holds the object by reference, so the JSON must outlive the reader. A non-object sets the status
// here, and later Required and Optional reads are then skipped.
JsonFields::JsonFields(const nlohmann::json& object, JsonContext context)
    : object_(object), context_(std::move(context)) {
    if (!object_.is_object())
        status_ = context_.MakeError(std::string("expected an object, got ") + object_.type_name());
}

// A field whose value is JSON null still counts as present.
bool JsonFields::Has(std::string_view field) const {
    return Find(field) != nullptr;
}

const nlohmann::json* JsonFields::Find(std::string_view field) const {
    if (!object_.is_object()) return nullptr;
    const auto found = object_.find(field);
    return found == object_.end() ? nullptr : &*found;
}

// An earlier error wins, since a complaint made after it may rest on a value that was never read.
JsonFields& JsonFields::Fail(std::string_view field, std::string_view message) {
    if (status_.ok()) status_ = context_.FieldError(field, message);
    return *this;
}

}  // namespace engine
