#pragma once

#include "engine/core/Result.h"

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A parsed XML document; owns its pugixml tree, so nodes taken from it live as long as it does.
// Movable, not copyable.
class XmlDocument {
public:
    XmlDocument();
    XmlDocument(XmlDocument&&) noexcept = default;
    XmlDocument& operator=(XmlDocument&&) noexcept = default;
    ~XmlDocument();

    pugi::xml_document& document() { return *document_; }
    const pugi::xml_document& document() const { return *document_; }
    // The document element (the single top-level element).
    pugi::xml_node root() const { return document_->document_element(); }
    // The name the document was parsed under, for messages.
    const std::string& source() const { return source_; }

private:
    friend Result<XmlDocument> ParseXml(std::string_view text, std::string_view sourceName);

    std::unique_ptr<pugi::xml_document> document_;
    std::string source_;
};

// Parses XML text. A malformed document is an Error naming the source and the line and column
// where the parser stopped: "text/LangTexts.xml: line 3, column 8: Start-end tags mismatch".
Result<XmlDocument> ParseXml(std::string_view text, std::string_view sourceName);

// Reads (through Resources::ReadFile, so relative to the data root) and parses an XML file.
Result<XmlDocument> LoadXml(const std::filesystem::path& path);

}  // namespace engine
