/*
 * Walks a text's bytes up to an offset, counting lines and characters.
 */
#include "engine/resources/TextPosition.h"

#include <algorithm>

namespace engine {

TextPosition PositionAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    TextPosition position;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((byte & 0xC0u) != 0x80u) {  // continuation bytes belong to the character before
            ++position.column;
        }
    }
    return position;
}

}  // namespace engine
