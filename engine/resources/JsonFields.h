#pragma once

#include "engine/core/Result.h"
#include "engine/resources/Json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a loader is inside a document: the source (usually the file) and a JSON pointer to the
// current object. Every error made through it reads "<source>: <path>: <message>".
class JsonContext {
public:
    explicit JsonContext(std::string source, std::string path = {})
        : source_(std::move(source)), path_(std::move(path)) {}

    JsonContext Child(std::string_view key) const;
    JsonContext Child(std::size_t index) const;

    const std::string& source() const { return source_; }
    const std::string& path() const { return path_; }  // "" is the document itself

    Error MakeError(std::string_view message) const;
    Error FieldError(std::string_view field, std::string_view message) const;

private:
    std::string source_;
    std::string path_;
};

enum class Presence { Optional, Required };

// Converts one JSON value. On failure returns the reason ("expected a number, got string") and
// leaves `out` untouched. Integers must be whole and in range; floats must fit a float.
std::string ConvertJsonValue(const nlohmann::json& value, bool& out);
std::string ConvertJsonValue(const nlohmann::json& value, int& out);
std::string ConvertJsonValue(const nlohmann::json& value, std::int64_t& out);
std::string ConvertJsonValue(const nlohmann::json& value, float& out);
std::string ConvertJsonValue(const nlohmann::json& value, double& out);
std::string ConvertJsonValue(const nlohmann::json& value, std::string& out);

template <class T>
std::string ConvertJsonValue(const nlohmann::json& value, std::vector<T>& out);
// Any other type that has an nlohmann from_json (records, engine value types).
template <class T>
std::string ConvertJsonValue(const nlohmann::json& value, T& out);

template <class T>
std::string ConvertJsonValue(const nlohmann::json& value, std::vector<T>& out) {
    if (!value.is_array()) return std::string("expected an array, got ") + value.type_name();
    std::vector<T> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        std::string problem = ConvertJsonValue(value[i], item);
        if (!problem.empty()) return "element " + std::to_string(i) + ": " + problem;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return {};
}

template <class T>
std::string ConvertJsonValue(const nlohmann::json& value, T& out) {
    try {
        T converted = value.get<T>();
        out = std::move(converted);
        return {};
    } catch (const std::exception& exception) {
        return JsonExceptionMessage(exception);
    }
}

// Reads `object[field]` into `out`. A missing optional field leaves `out` as it was (its default);
// a missing required field, a mistyped value or a non-object `object` is an error naming the
// source, the object path and the field.
template <class T>
Status ReadField(const nlohmann::json& object, std::string_view field, T& out, const JsonContext& context,
                 Presence presence = Presence::Optional) {
    if (!object.is_object()) return context.MakeError(std::string("expected an object, got ") + object.type_name());
    const auto found = object.find(field);
    if (found == object.end()) {
        if (presence == Presence::Required) return context.FieldError(field, "required field is missing");
        return {};
    }
    std::string problem = ConvertJsonValue(*found, out);
    if (!problem.empty()) return context.FieldError(field, problem);
    return {};
}

// Reads the fields of one object and keeps the first error, so a loader can list its fields and
// check once:
//     JsonFields fields(json, context);
//     fields.Required("name", config.name).Optional("speed", config.speed);
//     if (!fields.ok()) return fields.error();
// After an error the remaining reads do nothing.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, JsonContext context);

    template <class T>
    JsonFields& Required(std::string_view field, T& out) {
        return Read(field, out, Presence::Required);
    }
    template <class T>
    JsonFields& Optional(std::string_view field, T& out) {
        return Read(field, out, Presence::Optional);
    }

    bool Has(std::string_view field) const;
    // The raw value of a field, or null when absent.
    const nlohmann::json* Find(std::string_view field) const;
    // The context of a nested value, for reading objects inside this one.
    JsonContext ContextOf(std::string_view field) const { return context_.Child(field); }

    // Records a loader's own complaint about a field (a value out of range, an unknown name) unless
    // an error is already kept.
    JsonFields& Fail(std::string_view field, std::string_view message);

    bool ok() const { return status_.ok(); }
    const Status& status() const { return status_; }
    const Error& error() const { return status_.error(); }
    const JsonContext& context() const { return context_; }

private:
    template <class T>
    JsonFields& Read(std::string_view field, T& out, Presence presence) {
        if (status_.ok()) status_ = ReadField(object_, field, out, context_, presence);
        return *this;
    }

    const nlohmann::json& object_;
    JsonContext context_;
    Status status_;
};

}  // namespace engine
