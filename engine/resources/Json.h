#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text without throwing. A syntax error names the source and the line and column
// where parsing stopped: "levels/a.json: line 3, column 5: syntax error ...".
Result<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName);

// Reads (through Resources::ReadFile, so relative to the data root) and parses a JSON file.
Result<nlohmann::json> LoadJson(const std::filesystem::path& path);

// nlohmann's message without its "[json.exception.x.y] " prefix.
std::string JsonExceptionMessage(const std::exception& exception);

// Logs an error for a to_json that threw; used by ToJson below.
void ReportToJsonFailure(const std::exception& exception);

// A plain record from JSON through its nlohmann from_json; a document of the wrong shape is an
// Error naming the source, never an exception.
template <class T>
Result<T> FromJson(const nlohmann::json& json, std::string_view sourceName) {
    try {
        return json.get<T>();
    } catch (const std::exception& exception) {
        return Error{std::string(sourceName) + ": " + JsonExceptionMessage(exception)};
    }
}

// Parse and convert in one go, for records kept as JSON text (stored values, small files).
template <class T>
Result<T> FromJsonText(std::string_view text, std::string_view sourceName) {
    auto json = ParseJson(text, sourceName);
    if (!json) return json.error();
    return FromJson<T>(*json, sourceName);
}

// Writes JSON text (compact, or pretty with indent >= 0). Strings that are not valid UTF-8 are
// written with U+FFFD in place of the bad bytes rather than failing.
std::string DumpJson(const nlohmann::json& json, int indent = -1);
std::string DumpJson(const nlohmann::ordered_json& json, int indent = -1);

// A plain record to JSON text through its nlohmann to_json. Conversion of plain records does not
// fail; should a hand-written to_json throw, the error is logged and the result is empty.
template <class T>
std::string ToJson(const T& value, int indent = -1) {
    try {
        return DumpJson(nlohmann::json(value), indent);
    } catch (const std::exception& exception) {
        ReportToJsonFailure(exception);
        return {};
    }
}

}  // namespace engine
