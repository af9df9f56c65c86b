// Feeds bytes to the reader of the text resource (LangTexts.xml), in a language the input picks.
// A refusal and every skipped entry must name the file and a byte inside the text; a table that
// loads never holds an empty text (an empty one reads as its sentence), and reading the same
// bytes again gives the same table.
#include "fuzz/FuzzSupport.h"

#include "game/localisation/LangTextTable.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::string_view kSource = "text/LangTexts.xml";

// "<source>: byte N (line L, column C): ..." with N at most the text's length.
void CheckPlace(const std::string& message, std::size_t size) {
    fuzz::Check(message.starts_with(std::string(kSource) + ": byte "), "the message names the file and a byte");
    unsigned long long byte = 0;
    int line = 0;
    int column = 0;
    const int read =
        std::sscanf(message.c_str() + kSource.size(), ": byte %llu (line %d, column %d):", &byte, &line, &column);
    fuzz::Check(read == 3, "the place reads as byte, line and column");
    fuzz::Check(byte <= size && line >= 1 && column >= 1, "the place is inside the text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Split input = fuzz::SplitInput(data, size);
    const std::size_t pick = input.driveSize > 0 ? input.drive[input.driveSize - 1] : input.document.size();
    const game::LanguageType language = game::kAllLanguages[pick % game::kAllLanguages.size()];

    auto parsed = game::ParseLangTexts(input.document, kSource, language);
    fuzz::Report("LangTexts", parsed);
    if (!parsed) {
        CheckPlace(parsed.error().message, input.document.size());
        return 0;
    }
    for (const std::string& problem : parsed->problems) CheckPlace(problem, input.document.size());
    for (const auto& [key, text] : parsed->texts) fuzz::Check(!text.empty(), "no empty text in the table");

    auto again = game::ParseLangTexts(input.document, kSource, language);
    fuzz::Check(again.ok() && again->texts == parsed->texts, "the same bytes give the same table");
    return 0;
}
