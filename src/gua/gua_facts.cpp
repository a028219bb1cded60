/*
 * Derives facts about hexagrams from their line codes: six characters, '7' or '8', with the bottom
 * line first. Functions on whole hexagrams check the code first and answer a malformed one with an
 * empty string, 0 or false. Trigrams are cut out as three-character codes, turned into indexes and
 * looked up in small tables for names, directions and houses. Most hexagram facts are computed
 * from the lines, while the calendar and character sets go through the King Wen number. The
 * functions keep no state.
 */
#include "gua/gua_facts.h"

#include <algorithm>

#include "gua/sequences.h"

namespace gua {

namespace {

// The values serve as indexes into both `tri_names` and `trigram_codes`, so the three must keep
// the same order.
enum Tri { QIAN, ZHEN, KAN, GEN, KUN, XUN, LI, DUI };
constexpr const char* tri_names[8] = {"QIAN", "ZHEN", "KAN", "GEN", "KUN", "XUN", "LI", "DUI"};

// The eight directions S, SW, W, NW, N, NE, E, SE; opposite directions are four apart.
constexpr Tri early_at[8] = {QIAN, XUN, KAN, GEN, KUN, ZHEN, LI, DUI};
// One index means one direction in both arrangements: index 0 holds QIAN in the early one and LI
// in the later one. The conversions between them rely on this.
constexpr Tri later_at[8] = {LI, KUN, DUI, QIAN, KAN, GEN, ZHEN, XUN};

// Houses are numbered from 1, so house 1 is QIAN and house 8 is DUI.
constexpr Tri house_order[8] = {QIAN, KAN, GEN, ZHEN, XUN, LI, KUN, DUI};

// King Wen numbers; the order matters, because calendar_place returns the position.
constexpr int calendar[12] = {24, 19, 11, 34, 43, 1, 44, 33, 12, 20, 23, 2};
constexpr int character[9] = {10, 15, 24, 32, 41, 42, 47, 48, 57};

// Gives -1 for an unknown code. direction_of then finds no match for -1 and passes -1 on, so
// callers need to test only the last result.
int tri_index(std::string_view code) {
    for (int i = 0; i < 8; ++i)
        if (trigram_codes[i] == code) return i;
    return -1;
}
std::string tri_code(int i) { return std::string(trigram_codes[i]); }

int direction_of(const Tri (&arrangement)[8], int tri) {
    for (int d = 0; d < 8; ++d)
        if (arrangement[d] == tri) return d;
    return -1;
}

std::string part(std::string_view kua, size_t from) {
    return is_line_code(kua) ? std::string(kua.substr(from, 3)) : std::string{};
}

// Turns anything but '7' into '7', so callers check the code first.
char flip(char c) { return c == '7' ? '8' : '7'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool opposite_in(const Tri (&arrangement)[8], std::string_view kua) {
    if (!is_line_code(kua)) return false;
    const int lo = direction_of(arrangement, tri_index(lower_trigram(kua)));
    const int up = direction_of(arrangement, tri_index(upper_trigram(kua)));
    // The remainder wraps past the last direction: in the early arrangement LI is at 6 and KAN at
    // 2, and (6 + 4) % 8 is 2.
    return (lo + 4) % 8 == up;
}

}  // namespace

bool is_line_code(std::string_view code) {
    return code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) { return c == '7' || c == '8'; });
}
bool is_trigram_code(std::string_view code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c == '7' || c == '8'; });
}

std::string lower_trigram(std::string_view kua) { return part(kua, 0); }
std::string lower_nuclear_trigram(std::string_view kua) { return part(kua, 1); }
std::string upper_nuclear_trigram(std::string_view kua) { return part(kua, 2); }
std::string upper_trigram(std::string_view kua) { return part(kua, 3); }

std::string trigram_at(std::string_view kua, TrigramPosition position) {
    switch (position) {
        case TrigramPosition::UpperPrimary: return upper_trigram(kua);
        case TrigramPosition::UpperNuclear: return upper_nuclear_trigram(kua);
        case TrigramPosition::LowerNuclear: return lower_nuclear_trigram(kua);
        case TrigramPosition::LowerPrimary: return lower_trigram(kua);
    }
    return {};
}

const char* trigram_field(TrigramPosition position) {
    switch (position) {
        case TrigramPosition::UpperPrimary: return "ukua";
        case TrigramPosition::UpperNuclear: return "unkua";
        case TrigramPosition::LowerNuclear: return "lnkua";
        case TrigramPosition::LowerPrimary: return "lkua";
    }
    return "";
}

std::string hexagram_of(std::string_view lower, std::string_view upper) {
    if (!is_trigram_code(lower) || !is_trigram_code(upper)) return {};
    return std::string(lower) + std::string(upper);
}

std::string trigram_name(std::string_view code) {
    const int i = tri_index(code);
    return i < 0 ? std::string{} : tri_names[i];
}

std::string inverted(std::string_view kua) {
    if (!is_line_code(kua)) return {};
    return std::string(kua.rbegin(), kua.rend());
}

std::string opposite(std::string_view kua) {
    if (!is_line_code(kua)) return {};
    std::string out(kua);
    for (char& c : out) c = flip(c);
    return out;
}

std::string exchanged(std::string_view kua) {
    if (!is_line_code(kua)) return {};
    return upper_trigram(kua) + lower_trigram(kua);
}

// For "788877" the inner trigrams are "888" and "887", giving "888887"; the bottom and top lines
// play no part.
std::string nuclear(std::string_view kua) {
    if (!is_line_code(kua)) return {};
    return lower_nuclear_trigram(kua) + upper_nuclear_trigram(kua);
}

// Finds where the trigram stands in the later arrangement and returns the one at that direction in
// the early arrangement: LI stands at S, where the early one has QIAN.
std::string early_heaven_trigram(std::string_view trigram) {
    const int d = direction_of(later_at, tri_index(trigram));
    return d < 0 ? std::string{} : tri_code(early_at[d]);
}

std::string early_heaven(std::string_view kua) {
    if (!is_line_code(kua)) return {};
    return early_heaven_trigram(lower_trigram(kua)) + early_heaven_trigram(upper_trigram(kua));
}

std::string change_line(std::string_view kua, int line) {
    if (!is_line_code(kua) || line < 1 || line > 6) return {};
    std::string out(kua);
    out[static_cast<size_t>(line - 1)] = flip(out[static_cast<size_t>(line - 1)]);
    return out;
}

int line_count(std::string_view kua, char colour) {
    if (!is_line_code(kua)) return 0;
    return static_cast<int>(std::count(kua.begin(), kua.end(), colour));
}

// True when some unbroken run has exactly this length; a longer run does not count. "777788" has a
// run of four '7' but none of three.
bool has_run(std::string_view kua, char colour, int length) {
    if (!is_line_code(kua)) return false;
    int run = 0;
    // Goes one step past the last line so that a run reaching the top is also closed and compared.
    for (size_t i = 0; i <= kua.size(); ++i) {
        if (i < kua.size() && kua[i] == colour) {
            ++run;
        } else {
            if (run == length) return true;
            run = 0;
        }
    }
    return false;
}

std::string house_trigram(int house) {
    return house < 1 || house > 8 ? std::string{} : tri_code(house_order[house - 1]);
}
std::string house_name(int house) { return house < 1 || house > 8 ? std::string{} : tri_names[house_order[house - 1]]; }

// Starts from the house trigram doubled and flips lines from the bottom. With "777", place 1 is
// "777777", place 4 is "888777" and place 6 is "888887".
std::string house_member(int house, int place) {
    const std::string t = house_trigram(house);
    if (t.empty() || place < 1 || place > 8) return {};
    std::string kua = t + t;
    if (place == 8) {
        // Place 8 is place 7 with the lower trigram restored: "888787" becomes "777787". The call
        // goes one level deep, since place 7 does not come back here.
        kua = house_member(house, 7);
        for (size_t i = 0; i < 3; ++i) kua[i] = t[i];
        return kua;
    }
    const int changed = place == 7 ? 5 : place - 1;  // lines changed from the bottom
    for (int i = 0; i < changed; ++i) kua[static_cast<size_t>(i)] = flip(kua[static_cast<size_t>(i)]);
    if (place == 7) kua[3] = flip(kua[3]);
    return kua;
}

// Builds the members house by house until one equals the code, so any change to house_member
// carries over to this lookup.
HousePlace house_of(std::string_view kua) {
    if (!is_line_code(kua)) return {};
    for (int h = 1; h <= 8; ++h)
        for (int p = 1; p <= 8; ++p)
            if (house_member(h, p) == kua) return {h, p};
    return {};
}

int calendar_place(std::string_view kua) {
    const int n = king_wen_number(kua);
    // Number 24 gives place 1 and number 2 gives place 12; 0 means the hexagram is not among the
    // twelve.
    for (int i = 0; i < 12; ++i)
        if (n != 0 && calendar[i] == n) return i + 1;
    return 0;
}

bool is_character_hexagram(std::string_view kua) {
    const int n = king_wen_number(kua);
    return n != 0 && std::find(std::begin(character), std::end(character), n) != std::end(character);
}

// Returns the null character, not the digit '0', when there is no family.
char nuclear_family(std::string_view kua) {
    if (!is_line_code(kua)) return 0;
    // A nuclear hexagram repeats its lines 2-3 as lines 4-5.
    if (kua[1] != kua[3] || kua[2] != kua[4]) return 0;
    const std::string own = nuclear(kua);
    // 1, 2, 63 and 64 are the nuclear hexagrams of one another and form no group of their own.
    if (kua == "777777" || kua == "888888" || kua == "787878" || kua == "878787") return 0;
    // "877777" has the nuclear hexagram "777777" and gives 'p'; "778787" leads to "787878" and
    // gives 's'.
    return own == "777777" || own == "888888" ? 'p' : 's';
}

bool in_early_heaven_group(std::string_view kua) { return opposite_in(early_at, kua); }
bool in_later_heaven_group(std::string_view kua) { return opposite_in(later_at, kua); }

bool in_combined_heaven_group(std::string_view kua) {
    if (!is_line_code(kua)) return false;
    const int lo = tri_index(lower_trigram(kua)), up = tri_index(upper_trigram(kua));
    // The lower trigram is looked up in the early arrangement and the upper in the later one, and
    // both must share a direction: QIAN below LI qualifies, both at S.
    for (int d = 0; d < 8; ++d)
        if (early_at[d] == lo && later_at[d] == up) return true;
    return false;
}

const char* family_field(char colour, int selection) {
    struct Entry {
        int selection;
        const char* yin;
        const char* yang;
    };
    // Single digits select a number of lines, doubled digits a run of that length. Counts are
    // stored for '8' only, so two '7' lines use "faml13", the field for four '8' lines; with
    // three, both colours share "faml12".
    static constexpr Entry table[] = {
        {1, "faml01", "faml06"},  {2, "faml11", "faml13"},  {22, "faml02", "faml07"},
        {3, "faml12", "faml12"},  {33, "faml03", "faml08"}, {4, "faml13", "faml11"},
        {44, "faml04", "faml09"}, {5, "faml06", "faml01"},  {55, "faml05", "faml10"},
    };
    if (colour != '7' && colour != '8') return nullptr;
    for (const auto& e : table)
        if (e.selection == selection) return colour == '8' ? e.yin : e.yang;
    return nullptr;
}

bool in_family(std::string_view kua, std::string_view field) {
    struct Rule {
        const char* field;
        char colour;
        int count;
        int run;
    };
    static constexpr Rule rules[] = {
        {"faml01", '8', 1, 0}, {"faml11", '8', 2, 0}, {"faml12", '8', 3, 0}, {"faml13", '8', 4, 0},
        {"faml06", '8', 5, 0}, {"faml02", '8', 0, 2}, {"faml03", '8', 0, 3}, {"faml04", '8', 0, 4},
        {"faml05", '8', 0, 5}, {"faml07", '7', 0, 2}, {"faml08", '7', 0, 3}, {"faml09", '7', 0, 4},
        {"faml10", '7', 0, 5},
    };
    if (!is_line_code(kua)) return false;
    // A nonzero `run` asks for an exact run; otherwise the number of lines must equal `count`. An
    // unknown field is in no family.
    for (const auto& r : rules)
        if (field == r.field) return r.run ? has_run(kua, r.colour, r.run) : line_count(kua, r.colour) == r.count;
    return false;
}

std::string hexno_text(int n) {
    if (n < 1 || n > 64) return {};
    // Always two digits, so 5 becomes "05".
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string display_name(std::string_view hchname, std::string_view henname) {
    return std::string(trim(hchname)) + ", " + std::string(trim(henname));
}

std::string numbered_name(std::string_view hchname, std::string_view henname, std::string_view hexno) {
    // The number is trimmed of blanks but not padded, so "5" stays "5" in the brackets.
    return display_name(hchname, henname) + ", [KW" + std::string(trim(hexno)) + "]";
}

}  // namespace gua
