// Feeds bytes to the JSON and XML parsers. A refusal that names a place must name one inside the
// text (a line that exists, a column at most one past its end); a JSON document that parses must
// come back equal through its written form; an XML document that parses is walked.
#include "fuzz/FuzzSupport.h"

#include "engine/resources/Json.h"
#include "engine/resources/Xml.h"

#include <cstdio>
#include <string>

namespace {

using namespace engine;

// Characters (UTF-8 sequences count once) on each line of the text, in order.
std::vector<int> LineLengths(std::string_view text) {
    std::vector<int> lengths(1, 0);
    for (const char c : text) {
        if (c == '\n') {
            lengths.push_back(0);
        } else if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            ++lengths.back();
        }
    }
    return lengths;
}

// "<source>: line L, column C: ..." must point into the text; other refusals name no place.
void CheckPlace(std::string_view text, const std::string& message, const std::string& source) {
    int line = 0;
    int column = 0;
    if (std::sscanf(message.c_str() + source.size(), ": line %d, column %d:", &line, &column) != 2) return;
    const std::vector<int> lengths = LineLengths(text);
    fuzz::Check(line >= 1 && static_cast<std::size_t>(line) <= lengths.size(), "the error's line exists");
    fuzz::Check(column >= 1 && column <= lengths[static_cast<std::size_t>(line - 1)] + 1,
                "the error's column is on its line or just past it");
}

struct Walker : pugi::xml_tree_walker {
    std::size_t attributes = 0;
    bool for_each(pugi::xml_node& node) override {
        for (const pugi::xml_attribute& attribute : node.attributes()) attributes += attribute.name()[0] != '\0';
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto json = ParseJson(text, "fuzz.json");
    fuzz::Report("json", json);
    if (json) {
        auto again = ParseJson(DumpJson(*json, size % 3 == 0 ? 2 : -1), "written");
        fuzz::Check(again.ok() && *again == *json, "a document comes back equal through its written form");
    } else {
        CheckPlace(text, json.error().message, "fuzz.json");
    }

    auto xml = ParseXml(text, "fuzz.xml");
    fuzz::Report("xml", xml);
    if (xml) {
        Walker walker;
        xml->document().traverse(walker);
    } else {
        CheckPlace(text, xml.error().message, "fuzz.xml");
    }
    return 0;
}
