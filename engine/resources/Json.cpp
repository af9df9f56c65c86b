#include "engine/resources/Json.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextPosition.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The part of a parse error after nlohmann's own position ("... at line 1, column 8: "), which
// counts from the start of its input in bytes; the position is recomputed from the byte offset.
std::string ParseErrorDetail(const std::string& message) {
    std::string_view rest = message;
    if (const auto at = rest.find("parse error"); at != std::string_view::npos) rest.remove_prefix(at);
    if (const auto colon = rest.find(": "); colon != std::string_view::npos) return std::string(rest.substr(colon + 2));
    return std::string(rest);
}

}  // namespace

std::string JsonExceptionMessage(const std::exception& exception) {
    std::string_view message = exception.what();
    if (message.starts_with("[json.exception.")) {
        if (const auto end = message.find("] "); end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return std::string(message);
}

void ReportToJsonFailure(const std::exception& exception) {
    Debug::LogErrorf("ToJson: {}", JsonExceptionMessage(exception));
}

Result<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // `byte` is the 1-based index of the last character read: the one at fault.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        const TextPosition position = PositionAt(text, offset);
        return Error{fmt::format("{}: line {}, column {}: {}", sourceName, position.line, position.column,
                                 ParseErrorDetail(error.what()))};
    } catch (const std::exception& error) {
        return Error{fmt::format("{}: {}", sourceName, JsonExceptionMessage(error))};
    }
}

Result<nlohmann::json> LoadJson(const std::filesystem::path& path) {
    auto text = Resources::ReadFile(path);
    if (!text) return text.error();
    return ParseJson(*text, path.string());
}

std::string DumpJson(const nlohmann::json& json, int indent) {
    return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
