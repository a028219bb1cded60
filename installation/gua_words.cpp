/*
 * Holds the fixed word tables for hexagrams and trigrams and the lookups over them. Hexagram
 * tables are indexed by King Wen number minus one, and trigrams are found by their three-digit
 * code. Lookups never fail: an unknown key gives empty strings, so callers that need an error must
 * check the number or code themselves.
 */
#include "gua_words.h"

namespace installation::gua {

namespace {

// The position is the key, so rows must stay in King Wen order. The romanised name cannot serve as
// one, since "Qian" stands at both 1 and 15 and "Bi" at both 8 and 22. The lexicon pairs the
// characters here with its own list of readings and demands one syllable for each character, so a
// changed name must be changed there too.
const HexagramWords table[64] = {
    {"Qian", "乾", "Creative Heaven"},
    {"Kun", "坤", "Receptive Earth"},
    {"Zhun", "屯", "First Growth Through Hardship"},
    {"Meng", "蒙", "The Untaught Young"},
    {"Xu", "需", "Patient Waiting"},
    {"Song", "訟", "Dispute"},
    {"Shi", "師", "Marshalled Troops"},
    {"Bi", "比", "Close Union"},
    {"Xiao Chu", "小畜", "Small Restraint"},
    {"Lu", "履", "Treading Carefully"},
    {"Tai", "泰", "Peaceful Flow"},
    {"Pi", "否", "Stagnation"},
    {"Tong Ren", "同人", "Companions in the Open"},
    {"Da You", "大有", "Great Possession"},
    {"Qian", "謙", "Humble Measure"},
    {"Yu", "豫", "Glad Readiness"},
    {"Sui", "隨", "Following"},
    {"Gu", "蠱", "Mending the Spoiled"},
    {"Lin", "臨", "Drawing Near"},
    {"Guan", "觀", "Looking Deeply"},
    {"Shi He", "噬嗑", "Clearing Bite"},
    {"Bi", "賁", "Adornment"},
    {"Bo", "剝", "Stripping Away"},
    {"Fu", "復", "The Turning Back"},
    {"Wu Wang", "無妄", "Without Falseness"},
    {"Da Chu", "大畜", "Great Restraint"},
    {"Yi", "頤", "The Jaws, Feeding"},
    {"Da Guo", "大過", "Great Excess"},
    {"Kan", "坎", "The Gorge Doubled"},
    {"Li", "離", "Clinging Fire"},
    {"Xian", "咸", "Wooing, Feeling"},
    {"Heng", "恆", "Enduring"},
    {"Dun", "遯", "Timely Retreat"},
    {"Da Zhuang", "大壯", "Great Vigour"},
    {"Jin", "晉", "Rising Progress"},
    {"Ming Yi", "明夷", "Darkened Light"},
    {"Jia Ren", "家人", "The Household"},
    {"Kui", "睽", "Estrangement"},
    {"Jian", "蹇", "Hard Going"},
    {"Xie", "解", "Untying"},
    {"Sun", "損", "Lessening"},
    {"Yi", "益", "Gaining"},
    {"Guai", "夬", "Decisive Parting"},
    {"Gou", "姤", "Sudden Encounter"},
    {"Cui", "萃", "Gathering"},
    {"Sheng", "升", "Rising Upward"},
    {"Kun", "困", "Exhaustion"},
    {"Jing", "井", "The Well"},
    {"Ge", "革", "Radical Change"},
    {"Ding", "鼎", "The Cauldron"},
    {"Zhen", "震", "Thunder Shock"},
    {"Gen", "艮", "The Still Mountain"},
    {"Jian", "漸", "Gradual Progress"},
    {"Gui Mei", "歸妹", "The Younger Bride"},
    {"Feng", "豐", "Fullness"},
    {"Lu", "旅", "The Traveller"},
    {"Xun", "巽", "Gentle Wind"},
    {"Dui", "兌", "Glad Lake"},
    {"Huan", "渙", "Dissolving"},
    {"Jie", "節", "Measured Limits"},
    {"Zhong Fu", "中孚", "Sincere Centre"},
    {"Xiao Guo", "小過", "Small Exceeding"},
    {"Ji Ji", "既濟", "Already Across"},
    {"Wei Ji", "未濟", "Not Yet Across"},
};

// Ruling lines: governing rulers upper case, constituting rulers lower case.
const char* const rulers[64] = {
    "E",   "B",  "AE", "BE",  "E",  "E",   "BE", "E",  "dE",  "cE",   "BE",  "bE",  "BE",  "E",  "C",  "D",
    "AE",  "E",  "AB", "EF",  "E",  "BF",  "F",  "A",  "AE",  "EF",   "EF",  "BD",  "BE",  "BE", "DE", "B",
    "abE", "D",  "E",  "BEf", "BE", "BE",  "E",  "BE", "cEF", "aBdE", "Ef",  "aBE", "DE",  "aE", "BE", "E",
    "E",   "EF", "A",  "F",   "BE", "cEf", "E",  "E",  "adE", "AbEf", "bdE", "E",   "cdE", "BE", "B",  "E",
};

// Paired by position with `trigram_code_order` below; moving an entry in one array means moving it
// in the other.
const TrigramWords trigrams[8] = {
    {"QIAN", "heaven", "strength"},
    {"ZHEN", "thunder", "arousing movement"},
    {"KAN", "water", "danger"},
    {"GEN", "the mountain", "stillness"},
    {"KUN", "earth", "yielding devotion"},
    {"XUN", "wind", "gentle penetration"},
    {"LI", "fire", "clear brightness"},
    {"DUI", "the lake", "gladness"},
};
// Codes run from the bottom line up, 7 for a firm line and 8 for a yielding one. "788" is
// therefore ZHEN, with its firm line at the bottom, and "887" is GEN, with it at the top.
const char* const trigram_code_order[8] = {"777", "788", "878", "887", "888", "877", "787", "778"};

}  // namespace

const HexagramWords& words(int king_wen) {
    // Static, so the returned reference stays valid after the call, and made of empty strings
    // instead of null pointers, so callers can build a std::string from each field.
    static const HexagramWords blank{"", "", ""};
    return king_wen < 1 || king_wen > 64 ? blank : table[king_wen - 1];
}

const TrigramWords& trigram_words(const std::string& code) {
    static const TrigramWords blank{"", "", ""};
    // "787" matches at index 6 and gives LI, fire. A code of another length matches nothing and
    // falls through to the blank entry.
    for (int i = 0; i < 8; ++i)
        if (code == trigram_code_order[i]) return trigrams[i];
    return blank;
}

const char* ruling_lines(int king_wen) { return king_wen < 1 || king_wen > 64 ? "" : rulers[king_wen - 1]; }

}  // namespace installation::gua
