/*
 * Reads an XML document of named entries and builds a table from key to text for one language.
 * ParseLangTexts takes the root's first child element as the container, walks its entries and
 * gathers the text of the element named after the language code. Malformed XML or a missing
 * container ends in an error with its place, while an entry without a name only adds a problem and
 * is skipped. Duplicate and empty entries stay in the table with an explanatory sentence as their
 * text.
 */
#include "game/localisation/LangTextTable.h"

#include "engine/resources/TextPosition.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>

namespace game {

namespace {

// Drops a namespace prefix, so "x:TextKey" and "TextKey" compare equal. The view points into the
// document's memory and must not outlive it.
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Passes over comments and loose text; the empty node returned when nothing is found tests as
// false.
pugi::xml_node FirstChildElement(const pugi::xml_node& node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

// All text inside `node`, markup dropped, in document order. Walked without recursion: the
// nesting depth is the file's to choose.
std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    pugi::xml_node current = node.first_child();
    while (current) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) text += current.value();
        // Children come before siblings, which keeps document order: "a<b>b</b>c" gives "abc".
        if (pugi::xml_node child = current.first_child()) {
            current = child;
            continue;
        }
        while (current != node && !current.next_sibling()) current = current.parent();
        // Climbing back to the starting node means its subtree is done; going on would take in the
        // text of its siblings.
        if (current == node) break;
        current = current.next_sibling();
    }
    return text;
}

// Where an element starts: its '<', one before the name pugixml points at.
std::ptrdiff_t ElementOffset(const pugi::xml_node& node) {
    const std::ptrdiff_t name = node.offset_debug();
    return name > 0 ? name - 1 : name;
}

// "byte 120 (line 4, column 9)" for an offset into the text. The parser may stop one past the
// end of a truncated document; that names the end.
std::string Place(std::string_view xml, std::ptrdiff_t offset) {
    // A negative offset and one past the end both name the end: in a text of 100 bytes, -1 and 101
    // give byte 100.
    const std::size_t at = offset < 0 ? xml.size() : std::min(static_cast<std::size_t>(offset), xml.size());
    const engine::TextPosition position = engine::PositionAt(xml, at);
    return fmt::format("byte {} (line {}, column {})", at, position.line, position.column);
}

}  // namespace

std::string DuplicateKeySentence(std::string_view key) {
    return fmt::format("{} has been found multiple times in the XML allowed only once!", key);
}

std::string EmptyTextSentence(std::string_view key) {
    return fmt::format("No Text for {} found", key);
}

std::string MissingTextReply(std::string_view key, LanguageType language) {
    return fmt::format("{}[{}] No Text defined", key, LanguageCode(language));
}

engine::Result<LangTextsParse> ParseLangTexts(std::string_view xml, std::string_view source, LanguageType language) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return engine::Error{fmt::format("{}: {}: {}", source, Place(xml, parsed.offset), parsed.description())};
    }
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node container = FirstChildElement(root);
    if (!container) {
        return engine::Error{fmt::format("{}: {}: the root element <{}> holds no container of entries", source,
                                         Place(xml, ElementOffset(root)), root.name())};
    }

    const std::string_view code = LanguageCode(language);
    LangTextsParse result;
    for (pugi::xml_node entry = container.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element || LocalName(entry) != "TextKey") continue;
        const pugi::xml_attribute name = entry.attribute("name");
        if (!name) {
            result.problems.push_back(fmt::format("{}: {}: a TextKey without its \"name\" attribute is skipped", source,
                                                  Place(xml, ElementOffset(entry))));
            continue;
        }
        const std::string key = name.value();
        for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
            // An entry without an element for this language adds nothing to the table, and does
            // not count towards duplicates.
            if (child.type() != pugi::node_element || LocalName(child) != code) continue;
            std::string text = InnerText(child);
            // Tested before the empty case, so a repeated key gets the duplicate sentence even if
            // its second text is empty. The first text is replaced, not kept.
            if (auto found = result.texts.find(key); found != result.texts.end()) {
                found->second = DuplicateKeySentence(key);
            } else if (text.empty()) {
                result.texts.emplace(key, EmptyTextSentence(key));
            } else {
                result.texts.emplace(key, std::move(text));
            }
            break;  // later elements of the same language are not looked at
        }
    }
    return result;
}

}  // namespace game
