/*
 * Checks the rules that work on hexagram codes: the sequences and their numbers, the trigrams and
 * derived hexagrams, the houses, and the groups and families. A code is six characters, 7 for a
 * yang line and 8 for a yin line, with the bottom line first. kw turns a King Wen number into such
 * a code, so tables of expected results can be written as hexagram numbers. Many tests run through
 * all 64 hexagrams and check a function against its inverse or against a total. Wrong input has to
 * give an empty string, 0 or a null pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gua/gua_facts.h"
#include "gua/sequences.h"

using namespace gua;

namespace {

// Gives an owned string, so a test may keep it; a temporary passed as a view lives until the call
// has returned.
std::string kw(int n) { return king_wen_code(n); }

// Collects the King Wen numbers a rule accepts. The set keeps them ascending, so expected groups
// can be compared whole.
std::set<int> members(bool (*rule)(std::string_view)) {
    std::set<int> out;
    for (int n = 1; n <= 64; ++n)
        if (rule(kw(n))) out.insert(n);
    return out;
}

}  // namespace

TEST(GuaSequences, KingWenKeyIsAPermutationWithTheKnownEdges) {
    std::set<std::string> codes;
    for (int n = 1; n <= 64; ++n) {
        // Stops at the first malformed code, as the round trip below would say little about it.
        ASSERT_TRUE(is_line_code(kw(n))) << n;
        codes.insert(kw(n));
        EXPECT_EQ(king_wen_number(kw(n)), n);
    }
    EXPECT_EQ(codes.size(), 64u);
    // First column (upper QIAN) and first row (lower QIAN) of the trigram key.
    const int column[8] = {1, 25, 6, 33, 12, 44, 13, 10};
    const int row[8] = {1, 34, 5, 26, 11, 9, 14, 43};
    // The first argument is the lower trigram. At i = 7 the trigram is 778, so 778 below 777 gives
    // 10 and 777 below 778 gives 43.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(king_wen_number(trigram_codes[i], "777"), column[i]) << i;
        EXPECT_EQ(king_wen_number("777", trigram_codes[i]), row[i]) << i;
    }
    EXPECT_EQ(king_wen_number("778", "777"), 10);  // lower DUI, upper QIAN
    EXPECT_EQ(king_wen_number("888", "888"), 2);
    EXPECT_EQ(kw(3), "788878");  // ZHEN below KAN
    EXPECT_EQ(kw(63), "787878");
    EXPECT_EQ(kw(64), "878787");
}

TEST(GuaSequences, WrongCodesHaveNoNumber) {
    // One case each for no lines, too few, too many, a foreign character, a trailing blank, and
    // six digits that are not line values. Blanks are not trimmed here.
    for (const char* bad : {"", "77777", "7777777", "777x77", "777777 ", "999999"})
        EXPECT_EQ(king_wen_number(std::string_view(bad)), 0) << bad;
    EXPECT_EQ(king_wen_code(0), "");
    EXPECT_EQ(king_wen_code(65), "");
    // The two-part form needs two full trigrams as well; these make only five lines.
    EXPECT_EQ(king_wen_number("77", "777"), 0);
}

TEST(GuaSequences, PanelsShowTheirHexagramsInOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(sequence_codes(Sequence::PrimaryNuclear), (V{"777777", "787878", "888888", "878787"}));
    EXPECT_EQ(sequence_codes(Sequence::DoubledTrigrams),
              (V{"777777", "788788", "878878", "887887", "888888", "877877", "787787", "778778"}));
    // Yang lines fill up from the bottom until 777777, then yin lines rise from the bottom in the
    // same way until 888888.
    EXPECT_EQ(sequence_codes(Sequence::Calendar), (V{"788888", "778888", "777888", "777788", "777778", "777777",
                                                     "877777", "887777", "888777", "888877", "888887", "888888"}));
    const auto kwseq = sequence_numbers(Sequence::KingWen);
    ASSERT_EQ(kwseq.size(), 64u);
    for (int k = 1; k <= 64; ++k) EXPECT_EQ(kwseq[static_cast<size_t>(k - 1)], k);
}

TEST(GuaSequences, MaWangDuiAndShaoYungFollowTheirRules) {
    const auto mwd = sequence_numbers(Sequence::MaWangDui);
    const auto sy = sequence_numbers(Sequence::ShaoYung);
    // Sorting must give 1 to 64 exactly, which shows that no hexagram is missing or repeated in
    // either sequence.
    for (const auto* seq : {&mwd, &sy}) {
        ASSERT_EQ(seq->size(), 64u);
        auto sorted = *seq;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 1; k <= 64; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k - 1)], k);
    }
    // The upper trigram stays the same for eight places. The first eight have QIAN above and the
    // next eight GEN, each led by the doubled trigram, 1 and 52.
    EXPECT_EQ(std::vector<int>(mwd.begin(), mwd.begin() + 16),
              (std::vector<int>{1, 12, 33, 10, 6, 13, 25, 44, 52, 26, 23, 41, 4, 22, 27, 18}));
    EXPECT_EQ(mwd[63], 42);
    EXPECT_EQ(std::vector<int>(sy.begin(), sy.begin() + 8), (std::vector<int>{1, 43, 14, 34, 9, 5, 26, 11}));
    EXPECT_EQ(sy[32], 44);
    EXPECT_EQ(sy[63], 2);
    // Places are the inverse of the sequences.
    for (int k = 1; k <= 64; ++k) {
        EXPECT_EQ(ma_wang_dui_place(mwd[static_cast<size_t>(k - 1)]), k);
        EXPECT_EQ(shao_yung_place(sy[static_cast<size_t>(k - 1)]), k);
    }
    // The place less one, written in binary with 7 as 0 and 8 as 1, gives the code from the bottom
    // line up. Place 2 is 000001, so 777778; place 33 is 100000, so 877777.
    EXPECT_EQ(shao_yung_code(2), "777778");
    EXPECT_EQ(shao_yung_code(33), "877777");
    EXPECT_EQ(ma_wang_dui_place(0), 0);
}

TEST(GuaFacts, TrigramPositionsAndRelations) {
    const std::string k = "788878";  // hexagram 3: ZHEN below KAN
    EXPECT_EQ(lower_trigram(k), "788");
    EXPECT_EQ(lower_nuclear_trigram(k), "888");
    EXPECT_EQ(upper_nuclear_trigram(k), "887");
    EXPECT_EQ(upper_trigram(k), "878");
    EXPECT_EQ(trigram_at(k, TrigramPosition::UpperPrimary), "878");
    EXPECT_EQ(trigram_at(k, TrigramPosition::LowerNuclear), "888");
    // Gives the name of the table field for the position, not a trigram code.
    EXPECT_STREQ(trigram_field(TrigramPosition::UpperNuclear), "unkua");
    EXPECT_EQ(hexagram_of("788", "878"), k);
    EXPECT_EQ(inverted(k), "878887");   // hexagram 4
    EXPECT_EQ(opposite(k), "877787");   // hexagram 50
    EXPECT_EQ(exchanged(k), "878788");  // hexagram 40
    EXPECT_EQ(nuclear(k), "888887");    // hexagram 23
    EXPECT_EQ(change_line(k, 1), "888878");
    EXPECT_EQ(change_line(k, 6), "788877");
    EXPECT_EQ(trigram_name("878"), "KAN");
    for (const char* bad : {"", "78887", "788878 ", "78a878"}) {
        EXPECT_EQ(inverted(bad), "") << bad;
        EXPECT_EQ(nuclear(bad), "") << bad;
        EXPECT_EQ(early_heaven(bad), "") << bad;
        EXPECT_EQ(lower_trigram(bad), "") << bad;
    }
    EXPECT_EQ(change_line(k, 0), "");
    EXPECT_EQ(change_line(k, 7), "");
    EXPECT_EQ(hexagram_of("78", "878"), "");
}

TEST(GuaFacts, EarlyHeavenSubstitution) {
    // The pairs form two rings of four: LI, QIAN, GEN, ZHEN and back to LI, and KAN, KUN, XUN, DUI
    // and back to KAN.
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {"LI", "QIAN"},  {"KAN", "KUN"}, {"ZHEN", "LI"},  {"DUI", "KAN"},
        {"QIAN", "GEN"}, {"KUN", "XUN"}, {"GEN", "ZHEN"}, {"XUN", "DUI"},
    };
    for (const auto& c : cases) {
        std::string code;
        for (auto t : trigram_codes)
            if (trigram_name(t) == c.from) code = std::string(t);
        EXPECT_EQ(trigram_name(early_heaven_trigram(code)), c.to) << c.from;
    }
    for (int n = 1; n <= 64; ++n) {
        const std::string k = kw(n);
        EXPECT_NE(early_heaven(k), k) << n;  // every trigram moves
        // Both rings have length four, so the fourth substitution returns each trigram, and with
        // it the hexagram, to its start.
        EXPECT_EQ(early_heaven(early_heaven(early_heaven(early_heaven(k)))), k) << n;
    }
}

TEST(GuaFacts, HousesHoldEightEachInTheirOrder) {
    std::set<std::string> all;
    for (int h = 1; h <= 8; ++h) {
        // A house begins with its own trigram doubled.
        EXPECT_EQ(house_member(h, 1), house_trigram(h) + house_trigram(h));
        for (int p = 1; p <= 8; ++p) {
            const std::string k = house_member(h, p);
            all.insert(k);
            // house_of must undo house_member. With the count of 64 below, this shows that each
            // hexagram belongs to just one house and place.
            EXPECT_EQ(house_of(k).house, h);
            EXPECT_EQ(house_of(k).place, p);
        }
    }
    EXPECT_EQ(all.size(), 64u);
    // The house of QIAN in its traditional order, and the head of each house.
    const int qian[8] = {1, 44, 33, 12, 20, 23, 35, 14};
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(king_wen_number(house_member(1, p)), qian[p - 1]) << p;
    const char* names[8] = {"QIAN", "KAN", "GEN", "ZHEN", "XUN", "LI", "KUN", "DUI"};
    for (int h = 1; h <= 8; ++h) EXPECT_EQ(house_name(h), names[h - 1]);
    // The last step restores the lower trigram of the house: 787888 becomes 878888, with KAN below
    // again.
    EXPECT_EQ(king_wen_number(house_member(2, 8)), 7);  // KAN's returning hexagram
    EXPECT_EQ(house_of("").house, 0);
    EXPECT_EQ(house_member(9, 1), "");
}

TEST(GuaFacts, FixedGroups) {
    using S = std::set<int>;
    // Hexagrams 63 and 64 belong to both of the first two groups, so the groups are not exclusive.
    EXPECT_EQ(members(in_early_heaven_group), (S{11, 12, 31, 32, 41, 42, 63, 64}));
    EXPECT_EQ(members(in_later_heaven_group), (S{9, 15, 17, 23, 44, 54, 63, 64}));
    EXPECT_EQ(members(in_combined_heaven_group), (S{8, 14, 27, 33, 46, 47, 55, 61}));
    EXPECT_EQ(members(is_character_hexagram), (S{10, 15, 24, 32, 41, 42, 47, 48, 57}));
    const int annual[12] = {24, 19, 11, 34, 43, 1, 44, 33, 12, 20, 23, 2};
    // Places count from 1, which leaves 0 free for a hexagram outside the twelve and for an empty
    // code.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(calendar_place(kw(annual[i])), i + 1);
    EXPECT_EQ(calendar_place(kw(3)), 0);
    EXPECT_EQ(calendar_place(""), 0);

    S p, s;
    for (int n = 1; n <= 64; ++n) {
        // 'p' goes with hexagrams whose nuclear hexagram is 1 or 2, 's' with those whose nuclear
        // is 63 or 64. Hexagram 23, 888887, has nuclear 888888 and so is 'p'.
        const char f = nuclear_family(kw(n));
        if (f == 'p') p.insert(n);
        if (f == 's') s.insert(n);
    }
    EXPECT_EQ(p.size() + s.size(), 12u);
    EXPECT_EQ(p, (S{23, 24, 27, 28, 43, 44}));
    EXPECT_EQ(s, (S{37, 38, 39, 40, 53, 54}));
    // These four are the nuclear hexagrams themselves and belong to neither family.
    for (int n : {1, 2, 63, 64}) EXPECT_EQ(nuclear_family(kw(n)), 0) << n;
}

TEST(GuaFacts, FamiliesAndTheirFields) {
    // The configuration selector's table: both captions of a family name one field.
    struct Case {
        char colour;
        // 1 to 5 counts lines of the colour; a doubled digit asks for a run of that length. One 8
        // means five 7s, hence two captions for one field.
        int sel;
        const char* field;
    } cases[] = {
        {'8', 1, "faml01"},  {'7', 5, "faml01"},  {'8', 2, "faml11"},  {'7', 4, "faml11"},  {'8', 3, "faml12"},
        {'7', 3, "faml12"},  {'8', 4, "faml13"},  {'7', 2, "faml13"},  {'8', 5, "faml06"},  {'7', 1, "faml06"},
        {'8', 22, "faml02"}, {'8', 33, "faml03"}, {'8', 44, "faml04"}, {'8', 55, "faml05"}, {'7', 22, "faml07"},
        {'7', 33, "faml08"}, {'7', 44, "faml09"}, {'7', 55, "faml10"},
    };
    for (const auto& c : cases) EXPECT_STREQ(family_field(c.colour, c.sel), c.field) << c.colour << c.sel;
    EXPECT_EQ(family_field('8', 6), nullptr);
    EXPECT_EQ(family_field('1', 1), nullptr);

    // Runs count maximal runs only.
    EXPECT_TRUE(has_run("887888", '8', 2));
    EXPECT_TRUE(has_run("887888", '8', 3));
    EXPECT_FALSE(has_run("888887", '8', 2));  // five in a row holds no run of exactly two
    EXPECT_TRUE(has_run("888887", '8', 5));
    // Five adjacent yin lines satisfy both the run of five and the count of five.
    EXPECT_TRUE(in_family("888887", "faml05"));
    EXPECT_TRUE(in_family("888887", "faml06"));
    EXPECT_FALSE(in_family("777777", "faml01"));
    EXPECT_FALSE(in_family("888887", "faml99"));

    // Counts run from 0 to 6, hence seven slots. The expected sizes are the ways to choose that
    // many of six lines, and they add up to 64.
    int sizes[7] = {};
    for (int n = 1; n <= 64; ++n) ++sizes[line_count(kw(n), '8')];
    EXPECT_EQ(std::vector<int>(sizes, sizes + 7), (std::vector<int>{1, 6, 15, 20, 15, 6, 1}));
}

TEST(GuaFacts, NamesAndNumbers) {
    EXPECT_EQ(hexno_text(1), "01");
    EXPECT_EQ(hexno_text(64), "64");
    EXPECT_EQ(hexno_text(0), "");
    EXPECT_EQ(hexno_text(65), "");
    // Both names lose their blanks on either side before they are joined; otherwise the padding of
    // stored fields would show up in the title.
    EXPECT_EQ(display_name("Zhun      ", " Sprouting  "), "Zhun, Sprouting");
    EXPECT_EQ(numbered_name("Zhun  ", "Sprouting", "03"), "Zhun, Sprouting, [KW03]");
}
