#include "engine/resources/Json.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextPosition.h"

#include <fmt/format.h>

#include <string>
#include <vector>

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

// Where in a document the parser stopped, as scene documents name places: the object names along
// the way, the component type and the field under "fields". Found by parsing again with a handler
// that keeps the path: nlohmann reports a number overflow without one.
class PlaceFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t& value) override {
        if (!levels_.empty() && levels_.back().isObject) {
            if (levels_.back().key == "name") levels_.back().name = value;
            if (levels_.back().key == "type") levels_.back().type = value;
        }
        return Value();
    }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& key) override {
        levels_.back().key = key;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception&) override {
        // `position` counts what was read, the bad token included: point at its start.
        offset = position >= token.size() ? position - token.size() + 1 : position;
        place = Describe();
        return false;
    }

    std::size_t offset = 0;
    std::string place;

private:
    struct Level {
        bool isObject = false;
        std::string key;  // the member being read (objects)
        int index = -1;   // the element being read (arrays)
        std::string name, type;
    };

    bool Value() {
        if (!levels_.empty() && !levels_.back().isObject) ++levels_.back().index;
        return true;
    }
    bool Open(bool isObject) {
        Value();
        levels_.push_back(Level{isObject, {}, -1, {}, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }

    std::string Describe() const {
        std::string objectPath, component, field, pointer;
        bool inFields = false;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            // The innermost list is at the element that failed, which was never counted.
            const int index = i + 1 == levels_.size() ? level.index + 1 : level.index;
            const std::string step = level.isObject ? level.key : std::to_string(index);
            pointer += "/" + step;
            if (inFields) {
                field += level.isObject ? (field.empty() ? "" : ".") + step : "[" + step + "]";
                continue;
            }
            if (level.isObject && !level.name.empty()) objectPath += (objectPath.empty() ? "" : "/") + level.name;
            if (level.isObject && !level.type.empty()) component = level.type;
            // Prefab overrides key the components by type: "components": {"Trampoline": {...}}.
            if (level.isObject && i > 0 && levels_[i - 1].isObject && levels_[i - 1].key == "components") {
                component = level.key;
            }
            if (level.isObject && level.key == "fields") inFields = true;
        }
        if (!inFields || field.empty()) return fmt::format("at {}", pointer.empty() ? "/" : pointer);
        std::string place;
        if (!objectPath.empty()) place += fmt::format("object '{}': ", objectPath);
        if (!component.empty()) place += fmt::format("component '{}': ", component);
        return place + fmt::format("field '{}'", field);
    }

    std::vector<Level> levels_;
};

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
        PlaceFinder finder;
        nlohmann::json::sax_parse(text.begin(), text.end(), &finder, nlohmann::json::input_format_t::json, false);
        if (finder.place.empty()) return Error{fmt::format("{}: {}", sourceName, JsonExceptionMessage(error))};
        const TextPosition position = PositionAt(text, finder.offset > 0 ? finder.offset - 1 : 0);
        return Error{fmt::format("{}: line {}, column {}: {}: {}", sourceName, position.line, position.column,
                                 finder.place, JsonExceptionMessage(error))};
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

std::string DumpJson(const nlohmann::ordered_json& json, int indent) {
    return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
