// The columns a text takes on a fixed-pitch page. East Asian Wide and Fullwidth characters
// (Unicode's East_Asian_Width W and F: the Chinese characters among them) are drawn about two
// columns wide, so they count two; every other character counts one.
#pragma once

#include <string_view>

namespace controls {

int display_width(char32_t c);
// Of UTF-8 text; a byte that starts no valid sequence counts as one character of one column.
int display_width(std::string_view utf8);

}  // namespace controls
