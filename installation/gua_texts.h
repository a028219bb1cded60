// The texts and notes of every reading of a hexagram: the written readings (installation/readings)
// and the structure notes, which are composed from its facts.
#pragma once

#include <map>
#include <string>

namespace installation::gua {

// Field name -> text (lines separated by CR) for hexagram `king_wen`: `structx` and every text
// and note of readings 1 to 4; the all-lines fields only for hexagrams 1 and 2. Throws
// ReadingsError for a hexagram that has no written readings.
std::map<std::string, std::string> reading_texts(int king_wen);

}  // namespace installation::gua
