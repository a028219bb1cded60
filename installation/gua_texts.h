// The texts and notes of every reading of a hexagram, composed from its facts and its words.
#pragma once

#include <map>
#include <string>

namespace installation::gua {

// Field name -> text (lines separated by CR) for hexagram `king_wen`: `structx` and every text
// and note of readings 1 to 4; the all-lines fields only for hexagrams 1 and 2.
std::map<std::string, std::string> reading_texts(int king_wen);

}  // namespace installation::gua
