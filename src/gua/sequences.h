// The orders in which the hexagrams are shown: the three sequences of all 64 and the short
// sequences of the bookcase panels. Pure data and generators; no table is read, so the
// panels work before any book exists and agree with the numbers stored in `gua`.
//
// Line codes are six characters, bottom line first, "7" yang and "8" yin; trigram codes three.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gua {

// The eight trigram codes in their usual order: QIAN, ZHEN, KAN, GEN, KUN, XUN, LI, DUI.
inline constexpr std::string_view trigram_codes[8] = {"777", "788", "878", "887", "888", "877", "787", "778"};

// Line code of the hexagram with King Wen number n (1..64); empty outside that range.
std::string king_wen_code(int n);
// King Wen number of a line code (1..64); 0 when `code` is not a whole line code.
int king_wen_number(std::string_view code);
// King Wen number of the hexagram with these lower and upper trigrams; 0 when either is not a
// trigram code. This is the trigram key chart.
int king_wen_number(std::string_view lower, std::string_view upper);

// The bookcase panels, 1..6: four primary nuclear, eight doubled trigrams, the calendar, King
// Wen, Ma Wang-dui, Shao Yung.
enum class Sequence {
    PrimaryNuclear = 1,
    DoubledTrigrams = 2,
    Calendar = 3,
    KingWen = 4,
    MaWangDui = 5,
    ShaoYung = 6,
};
inline constexpr int sequence_count = 6;

// The hexagrams of a sequence, in order, as line codes and as King Wen numbers.
std::vector<std::string> sequence_codes(Sequence s);
std::vector<int> sequence_numbers(Sequence s);

// Place (1..64) of a King Wen hexagram in the Ma Wang-dui and Shao Yung sequences; 0 outside 1..64.
int ma_wang_dui_place(int king_wen);
int shao_yung_place(int king_wen);

// The step of the Shao Yung sequence (1..64) as a line code: s - 1 as six bits, the bottom
// line the highest bit, a set bit a yin line.
std::string shao_yung_code(int step);

}  // namespace gua
