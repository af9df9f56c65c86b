#pragma once

#include "engine/core/Result.h"
#include "game/common/LanguageType.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The texts of one language by key, as the text resource gives them.
using TextTable = std::map<std::string, std::string, std::less<>>;

struct LangTextsParse {
    TextTable texts;
    // Entries that were skipped, each naming the file and where the entry starts.
    std::vector<std::string> problems;
};

// Reads the texts of `language` from the text resource's XML. The document element is the root
// (whatever precedes it: declaration, comments); its first child element holds the entries. Each
// child of it named "TextKey" (any namespace prefix) is one entry, keyed by its "name" attribute;
// the entry's first child element named by the language's code gives the text (its inner text,
// markup dropped). A key given twice takes the duplicate sentence, an empty text the empty-text
// sentence. A document that is not well-formed, or has no container, is an Error naming `source`,
// the byte offset and the line and column.
engine::Result<LangTextsParse> ParseLangTexts(std::string_view xml, std::string_view source, LanguageType language);

// What the table holds for a key listed more than once: the key and the sentence.
std::string DuplicateKeySentence(std::string_view key);
// What the table holds for a key whose text is empty: "No Text for <key> found".
std::string EmptyTextSentence(std::string_view key);
// What a lookup answers for a key without a text: "<key>[<code>] No Text defined".
std::string MissingTextReply(std::string_view key, LanguageType language);

}  // namespace game
