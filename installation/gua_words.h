// The words of the 64 hexagrams that the installation writes into `gua`: names and characters.
#pragma once

#include <string>

namespace installation::gua {

struct HexagramWords {
    const char* pinyin;   // `hchname`: romanised, without tone marks
    const char* hanzi;    // the name in Chinese characters (for the name picture)
    const char* english;  // `henname`
};

// King Wen number 1..64.
const HexagramWords& words(int king_wen);

struct TrigramWords {
    const char* name;     // "QIAN"
    const char* image;    // "heaven"
    const char* quality;  // "strength"
};
// By trigram code ("777"...); an unknown code gives a blank entry.
const TrigramWords& trigram_words(const std::string& code);

// The ruling lines of a hexagram by King Wen number, in the letters of `rulers`: "A".."F"
// governing, "a".."f" constituting ruler on lines 1..6.
const char* ruling_lines(int king_wen);

}  // namespace installation::gua
