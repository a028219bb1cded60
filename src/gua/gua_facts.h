// Facts of the hexagrams that follow from their line codes: trigrams in their four positions,
// the related hexagrams, houses, groups and families, and the names shown for a hexagram.
// Pure functions; the table `gua` stores their results and the installation computes it
// from these, so the stored fields and any code that works on a line code agree.
#pragma once

#include <string>
#include <string_view>

namespace gua {

// "777777".."888888": six characters, each "7" or "8".
bool is_line_code(std::string_view code);
// "777".."888": three characters, each "7" or "8".
bool is_trigram_code(std::string_view code);

// The trigrams of a hexagram (empty for a string that is not a line code).
std::string lower_trigram(std::string_view kua);          // lines 1-3 (`lkua`)
std::string lower_nuclear_trigram(std::string_view kua);  // lines 2-4 (`lnkua`)
std::string upper_nuclear_trigram(std::string_view kua);  // lines 3-5 (`unkua`)
std::string upper_trigram(std::string_view kua);          // lines 4-6 (`ukua`)

// The four positions as the trigram selector numbers them.
enum class TrigramPosition { UpperPrimary = 1, UpperNuclear = 2, LowerNuclear = 3, LowerPrimary = 4 };
std::string trigram_at(std::string_view kua, TrigramPosition position);
// Field of `gua` that holds the trigram of a position ("ukua", "unkua", "lnkua", "lkua").
const char* trigram_field(TrigramPosition position);

// The hexagram with `lower` below `upper`; empty when either is not a trigram code.
std::string hexagram_of(std::string_view lower, std::string_view upper);

// Trigram names in capitals ("QIAN", "ZHEN", ...); empty for an unknown code.
std::string trigram_name(std::string_view code);

// The related hexagrams (each empty for a string that is not a line code).
std::string inverted(std::string_view kua);   // lines read from the top down (`hexinv`)
std::string opposite(std::string_view kua);   // every line changed (`hexopp`)
std::string exchanged(std::string_view kua);  // the primary trigrams exchanged (`hexswp`)
std::string nuclear(std::string_view kua);    // lines 2-4 below lines 3-5 (`hexnuc`)
// Early Heaven substitution (`hexwot`): each trigram is replaced by the Early Heaven trigram
// that stands where it stands in the Later Heaven arrangement. Four steps return to the start.
std::string early_heaven(std::string_view kua);
std::string early_heaven_trigram(std::string_view trigram);
// Line `line` (1 bottom .. 6 top) changed; empty when `line` is out of range.
std::string change_line(std::string_view kua, int line);

// Counts and runs of one colour ('7' yang or '8' yin).
int line_count(std::string_view kua, char colour);
// True when some maximal run of consecutive `colour` lines is exactly `length` long.
bool has_run(std::string_view kua, char colour, int length);

// The eight houses, 1..8 in the order QIAN, KAN, GEN, ZHEN, XUN, LI, KUN, DUI, each of eight
// places: the doubled trigram, then lines 1, 1-2, 1-3, 1-4, 1-5 changed, then line 4 changed
// back, then the lower trigram restored.
std::string house_trigram(int house);
std::string house_name(int house);  // "QIAN", "KAN", ...
std::string house_member(int house, int place);
struct HousePlace {
    int house = 0;  // 0 for a string that is not a line code
    int place = 0;
};
HousePlace house_of(std::string_view kua);

// Place 1..12 in the annual calendar sequence; 0 for the other hexagrams.
int calendar_place(std::string_view kua);
// The nine character hexagrams.
bool is_character_hexagram(std::string_view kua);
// Nuclear group: 'p' when the hexagram is a nuclear hexagram (other than 1, 2, 63, 64) whose own
// nuclear is 1 or 2, 's' when its own nuclear is 63 or 64, 0 otherwise.
char nuclear_family(std::string_view kua);
// Heaven groups: two trigrams opposite in the Early Heaven arrangement, two opposite in the
// Later Heaven arrangement, or the Early Heaven trigram of a direction below the Later Heaven
// trigram of the same direction.
bool in_early_heaven_group(std::string_view kua);
bool in_later_heaven_group(std::string_view kua);
bool in_combined_heaven_group(std::string_view kua);

// The yin/yang family flag that the configuration selector names: `colour` "8" counts yin
// lines, "7" yang; `selection` 1..5 a count, 22, 33, 44, 55 a run of two to five. Returns the
// field name ("faml01".."faml13"), or nullptr for an unknown choice.
const char* family_field(char colour, int selection);
// Whether a hexagram belongs to a family field.
bool in_family(std::string_view kua, std::string_view field);

// King Wen number as the table writes it: "01".."64" (empty outside 1..64).
std::string hexno_text(int n);
// "hchname, henname", both trimmed.
std::string display_name(std::string_view hchname, std::string_view henname);
// The display name followed by ", [KW" + hexno + "]".
std::string numbered_name(std::string_view hchname, std::string_view henname, std::string_view hexno);

}  // namespace gua
