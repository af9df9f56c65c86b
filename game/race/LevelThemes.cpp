/*
 * Turns a themes JSON document into the two theme lists. Each theme struct's Describe names its
 * fields and EntryReader visits them, so one list decides both which keys are read and which are
 * accepted. ThemeSet::Load parses the file and passes it to FromJson, which runs ReadList once per
 * list. The first problem travels back up as an error, and no partly filled set is returned.
 */
#include "game/race/LevelThemes.h"

#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/SceneValues.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <utility>

namespace game {

// The names are the JSON keys, so renaming one here makes files with the old key fail. An absent
// key keeps the member's default.
void LevelTheme::Describe(engine::FieldVisitor& v) {
    v.Field("sideTexture", sideTexture);
    v.Field("groundTexture", groundTexture);
    v.Field("bgTexture", bgTexture);
    v.Field("onlyOneColor", onlyOneColor);
    v.Field("gradientTopColor", gradientTopColor);
    v.Field("gradientBottomColor", gradientBottomColor);
}

void LevelNewTheme::Describe(engine::FieldVisitor& v) {
    v.Field("groundColor", groundColor);
    v.Field("sideLineColor", sideLineColor);
    v.Field("capsuleColor", capsuleColor);
    v.Field("bgTexture", bgTexture);
    v.Field("onlyOneColor", onlyOneColor);
    v.Field("gradientTopColor", gradientTopColor);
    v.Field("gradientBottomColor", gradientBottomColor);
}

namespace {

// Reads one theme entry's fields by visiting its Describe list: strings as text, colours as
// scene colours; any other key is refused.
class EntryReader : public engine::FieldVisitor {
public:
    EntryReader(const nlohmann::json& entry, engine::JsonContext context)
        : entry_(entry), context_(std::move(context)) {}

    // Both Visit overloads only choose a converter, which answers with an empty string on success
    // or with the reason for the failure.
    void Visit(std::string_view name, std::string& out) override {
        Read(name, [&](const nlohmann::json& value) { return engine::ConvertJsonValue(value, out); });
    }
    void Visit(std::string_view name, engine::Color& out) override {
        Read(name, [&](const nlohmann::json& value) { return engine::ConvertSceneValue(value, out); });
    }

    // Call this after Describe, which fills the list of known names; before that, every key would
    // count as unknown. A stored field error comes first, so an entry with a bad value and an
    // unknown key reports the bad value.
    engine::Status Finish(const std::vector<std::string>& known) {
        if (!status_.ok()) return status_;
        if (!entry_.is_object())
            return context_.MakeError(std::string("expected an object, got ") + entry_.type_name());
        for (const auto& item : entry_.items()) {
            bool listed = false;
            for (const std::string& name : known) listed = listed || name == item.key();
            if (!listed) return context_.FieldError(item.key(), "is not a theme field");
        }
        return {};
    }

    std::vector<std::string> seen;

private:
    void Read(std::string_view name, const std::function<std::string(const nlohmann::json&)>& convert) {
        // The name is recorded before the early return, so the list of known names stays complete
        // after an error.
        seen.emplace_back(name);
        // Once a field has failed, later ones are not converted, which keeps the first error.
        if (!status_.ok() || !entry_.is_object()) return;
        const auto found = entry_.find(name);
        if (found == entry_.end()) return;
        const std::string problem = convert(*found);
        if (!problem.empty()) status_ = context_.FieldError(name, problem);
    }

    // Held by reference, so the document must outlive the reader.
    const nlohmann::json& entry_;
    engine::JsonContext context_;
    engine::Status status_;
};

template <class Theme>
engine::Status ReadList(const nlohmann::json& document, std::string_view key, const engine::JsonContext& context,
                        std::vector<Theme>& out) {
    const auto list = document.find(key);
    // A missing list is allowed and leaves the output untouched.
    if (list == document.end()) return {};
    if (!list->is_array()) return context.FieldError(key, "expected an array");
    std::vector<Theme> themes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Theme theme;
        EntryReader reader((*list)[i], context.Child(key).Child(i));
        theme.Describe(reader);
        if (engine::Status status = reader.Finish(reader.seen); !status.ok()) return status;
        themes.push_back(std::move(theme));
    }
    // The output is replaced only once the whole list has passed.
    out = std::move(themes);
    return {};
}

}  // namespace

engine::Result<ThemeSet> ThemeSet::FromJson(const nlohmann::json& document, std::string_view sourceName) {
    const engine::JsonContext context{std::string(sourceName)};
    if (!document.is_object()) return context.MakeError("expected an object with \"themes\" and \"newThemes\"");
    for (const auto& item : document.items()) {
        // The value under "comment" is never read, so it can hold anything.
        if (item.key() != "themes" && item.key() != "newThemes" && item.key() != "comment") {
            return context.FieldError(item.key(), "is not a theme list");
        }
    }
    ThemeSet set;
    if (engine::Status status = ReadList(document, "themes", context, set.themes); !status.ok()) return status.error();
    if (engine::Status status = ReadList(document, "newThemes", context, set.newThemes); !status.ok()) {
        return status.error();
    }
    return set;
}

engine::Result<ThemeSet> ThemeSet::Load(const std::filesystem::path& path) {
    auto document = engine::LoadJson(path);
    if (!document.ok()) return document.error();
    return FromJson(*document, path.generic_string());
}

}  // namespace game
