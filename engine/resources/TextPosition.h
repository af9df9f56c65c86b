#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// A place in a text, as an editor shows it: 1-based line, and 1-based column counted in
// characters (UTF-8 sequences count once), so parse errors point where a designer looks.
struct TextPosition {
    int line = 1;
    int column = 1;
};

// The position of the byte at `offset`; an offset past the end names the end of the text.
TextPosition PositionAt(std::string_view text, std::size_t offset);

}  // namespace engine
