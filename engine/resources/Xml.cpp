/*
 * Parses XML with pugixml into an owned tree and turns the byte offset of a parse failure into a
 * line and column. LoadXml reads a file and passes its text to ParseXml, with the path as source
 * name.
 */
#include "engine/resources/Xml.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TextPosition.h"

#include <fmt/format.h>

namespace engine {

// The tree sits behind a pointer, so moving the document keeps the tree's address and nodes stay
// valid; a moved-from document holds null.
XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}

XmlDocument::~XmlDocument() = default;

Result<XmlDocument> ParseXml(std::string_view text, std::string_view sourceName) {
    XmlDocument document;
    document.source_ = std::string(sourceName);
    // UTF-8 in, so the parser's offsets are byte offsets into `text`.
    const pugi::xml_parse_result result =
        document.document_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        const TextPosition position = PositionAt(text, static_cast<std::size_t>(result.offset));
        return Error{fmt::format("{}: line {}, column {}: {}", sourceName, position.line, position.column,
                                 result.description())};
    }
    return document;
}

Result<XmlDocument> LoadXml(const std::filesystem::path& path) {
    auto text = Resources::ReadFile(path);
    if (!text) return text.error();
    return ParseXml(*text, path.string());
}

}  // namespace engine
