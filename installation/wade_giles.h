// Pinyin with tone marks, as the Unihan readings write it, and its Wade-Giles romanisation
// with tone numbers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace installation::lexicon {

struct Syllable {
    std::string letters;  // lower case, tone marks removed, ü kept ("lü")
    int tone = 5;         // 1..4, 5 for the neutral tone
};
// One pinyin syllable ("qián", "lǜ", "Mǎ"); nullopt for an empty text.
std::optional<Syllable> split_tone(const std::string& pinyin_syllable);

// The Wade-Giles form of one toneless pinyin syllable ("qian" -> "ch'ien"); nullopt for a
// syllable the table does not hold.
std::optional<std::string> wade_giles_letters(const std::string& letters);

// A pinyin text of syllables separated by blanks ("xiǎo chù") in Wade-Giles with tone
// numbers after each syllable ("hsiao3 ch'u4"; the neutral tone takes none); nullopt when any
// syllable is unknown.
std::optional<std::string> wade_giles(const std::string& pinyin);

std::vector<std::string> words_of(const std::string& text);  // split on blanks

}  // namespace installation::lexicon
