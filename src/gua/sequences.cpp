/*
 * Derives the hexagram numbering from one 8 by 8 table indexed by lower and upper trigram. Number
 * to code goes through an inverse of that table, built on first use; code to number splits the six
 * characters into two trigrams and indexes the table directly. The long orders are generated, the
 * short ones written out, and a place is found by searching a generated order.
 */
#include "gua/sequences.h"

#include <array>

namespace gua {

namespace {

// The trigram key of the King Wen sequence: row = lower trigram, column = upper trigram, both
// in the order of trigram_codes.
constexpr int key[8][8] = {
    {1, 34, 5, 26, 11, 9, 14, 43},     // lower QIAN
    {25, 51, 3, 27, 24, 42, 21, 17},   // lower ZHEN
    {6, 40, 29, 4, 7, 59, 64, 47},     // lower KAN
    {33, 62, 39, 52, 15, 53, 56, 31},  // lower GEN
    {12, 16, 8, 23, 2, 20, 35, 45},    // lower KUN
    {44, 32, 48, 18, 46, 57, 50, 28},  // lower XUN
    {13, 55, 63, 22, 36, 37, 30, 49},  // lower LI
    {10, 54, 60, 41, 19, 61, 38, 58},  // lower DUI
};

// These values are subscripts of key, so their order must stay that of trigram_codes and of the
// table's rows and columns.
enum Tri { QIAN, ZHEN, KAN, GEN, KUN, XUN, LI, DUI };

int trigram_index(std::string_view code) {
    for (int i = 0; i < 8; ++i)
        if (trigram_codes[i] == code) return i;
    return -1;
}

// Slot 0 stays an empty string so that a number is its own subscript. The table holds 1 to 64 once
// each, so the other slots are all filled.
const std::array<std::string, 65>& codes_by_number() {
    static const std::array<std::string, 65> table = [] {
        std::array<std::string, 65> t{};
        for (int lo = 0; lo < 8; ++lo)
            for (int up = 0; up < 8; ++up)
                t[key[lo][up]] = std::string(trigram_codes[lo]) + std::string(trigram_codes[up]);
        return t;
    }();
    return table;
}

std::vector<std::string> codes_of(const std::vector<int>& numbers) {
    std::vector<std::string> out;
    out.reserve(numbers.size());
    for (int n : numbers) out.push_back(king_wen_code(n));
    return out;
}

std::vector<int> ma_wang_dui_numbers() {
    static constexpr Tri uppers[8] = {QIAN, GEN, KAN, ZHEN, KUN, DUI, LI, XUN};
    static constexpr Tri lowers[8] = {QIAN, KUN, GEN, DUI, KAN, LI, ZHEN, XUN};
    std::vector<int> out;
    for (Tri up : uppers) {
        // The doubled trigram leads its group of eight and is skipped in the loop below, or it
        // would appear twice. The first group is 1, 12, 33, 10, 6, 13, 25, 44; the second opens
        // with 52.
        out.push_back(key[up][up]);
        for (Tri lo : lowers)
            if (lo != up) out.push_back(key[lo][up]);
    }
    return out;
}

}  // namespace

std::string king_wen_code(int n) {
    if (n < 1 || n > 64) return {};
    return codes_by_number()[static_cast<size_t>(n)];
}

int king_wen_number(std::string_view code) {
    // Tested before the split because substr throws when its start lies past the end. "777788"
    // splits into 777 below and 788 above, giving 34.
    if (code.size() != 6) return 0;
    return king_wen_number(code.substr(0, 3), code.substr(3, 3));
}

int king_wen_number(std::string_view lower, std::string_view upper) {
    const int lo = trigram_index(lower), up = trigram_index(upper);
    return lo < 0 || up < 0 ? 0 : key[lo][up];
}

std::string shao_yung_code(int step) {
    if (step < 1 || step > 64) return {};
    const int bits = step - 1;
    std::string code(6, '7');
    // Step 2 leaves bits at 1, which reaches place 6 alone: "777778", King Wen 43.
    for (int place = 1; place <= 6; ++place)
        if (bits & (1 << (6 - place))) code[static_cast<size_t>(place - 1)] = '8';
    return code;
}

std::vector<int> sequence_numbers(Sequence s) {
    switch (s) {
        case Sequence::PrimaryNuclear: return {1, 63, 2, 64};
        case Sequence::DoubledTrigrams: return {1, 51, 29, 52, 2, 57, 30, 58};
        // Yang lines fill the hexagram from the bottom, 24 to 1, then yin lines replace them the
        // same way, 44 to 2.
        case Sequence::Calendar: return {24, 19, 11, 34, 43, 1, 44, 33, 12, 20, 23, 2};
        case Sequence::KingWen: {
            std::vector<int> out;
            for (int n = 1; n <= 64; ++n) out.push_back(n);
            return out;
        }
        case Sequence::MaWangDui: return ma_wang_dui_numbers();
        case Sequence::ShaoYung: {
            std::vector<int> out;
            for (int step = 1; step <= 64; ++step) out.push_back(king_wen_number(shao_yung_code(step)));
            return out;
        }
    }
    return {};
}

std::vector<std::string> sequence_codes(Sequence s) { return codes_of(sequence_numbers(s)); }

namespace {
int place_in(Sequence s, int king_wen) {
    if (king_wen < 1 || king_wen > 64) return 0;
    static const std::vector<int> mwd = sequence_numbers(Sequence::MaWangDui);
    static const std::vector<int> sy = sequence_numbers(Sequence::ShaoYung);
    const auto& seq = s == Sequence::MaWangDui ? mwd : sy;
    for (size_t i = 0; i < seq.size(); ++i)
        if (seq[i] == king_wen) return static_cast<int>(i) + 1;
    return 0;
}
}  // namespace

int ma_wang_dui_place(int king_wen) { return place_in(Sequence::MaWangDui, king_wen); }
int shao_yung_place(int king_wen) { return place_in(Sequence::ShaoYung, king_wen); }

}  // namespace gua
