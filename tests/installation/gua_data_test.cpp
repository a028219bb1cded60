/*
 * Builds the hexagram table once in a temporary folder and checks its records against facts worked
 * out afresh from the line codes, against fixed lists of hexagram numbers and against the look-up
 * functions of gua. The suite set-up keeps every record twice, as the raw store row and as a
 * GuaRow, at the index one below its record number, and the tests share both lists with the open
 * table. Several tests take record n to be hexagram n, which the King Wen order test confirms.
 * Paths points at the temporary folder while the suite runs, so that stored picture names resolve
 * there, and gets its former root back afterwards.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "builder.h"
#include "gua/gua_facts.h"
#include "gua/gua_table.h"
#include "gua/sequences.h"
#include "gua_data.h"
#include "platform/paths.h"
#include "support.h"

namespace fs = std::filesystem;
using gua::GuaRow;

namespace {

// Maximal runs of one colour, worked out on their own as a check of the stored flags.
std::set<int> runs_of(const std::string& kua, char colour) {
    // The loop runs one step past the end so that a run reaching the last line is recorded too.
    // For "788878" and '8' it finds runs of 3 and 1, giving {1, 3}. Two runs of equal length leave
    // a single entry, which is enough for a flag that says whether such a run exists.
    std::set<int> out;
    int run = 0;
    for (size_t i = 0; i <= kua.size(); ++i) {
        if (i < kua.size() && kua[i] == colour) ++run;
        else if (run) out.insert(std::exchange(run, 0));
    }
    return out;
}

// Splits at carriage returns and keeps empty lines, so two returns in a row give an empty string
// between them. The rest after the last return is added even when empty, so the result has at
// least one element.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t cr; (cr = text.find('\r', from)) != std::string::npos; from = cr + 1)
        out.push_back(text.substr(from, cr - from));
    out.push_back(text.substr(from));
    return out;
}

// One installation of the table for the whole suite: the data are read, never changed.
class GuaData : public ::testing::Test {
protected:
    // Runs the table's build function alone, not a whole installation, so the folders it may write
    // to are made first. The old root is saved before the new one is set, as the tear-down needs
    // it.
    static void SetUpTestSuite() {
        folder = std::make_unique<zdtest::TempFolder>("zd-gua-data");
        root = folder->path();
        for (const char* f : installation::folders) fs::create_directories(root / f);
        installation::gua::build_gua_table(root);
        table = store::Table::open(root / "data" / "gua.db");
        for (long long r = 1; r <= table->reccount(); ++r) {
            raw.push_back(table->read(r));
            rows.push_back(gua::gua_row(raw.back()));
        }
        old_root = platform::Paths::root();
        platform::Paths::set_root(root);
    }
    // Empties the lists as well as closing the table: if the suite is repeated in one process, the
    // set-up appends again, and 64 rows would become 128. The table is let go before the folder
    // that holds its file.
    static void TearDownTestSuite() {
        platform::Paths::set_root(old_root);
        rows.clear();
        raw.clear();
        table.reset();
        folder.reset();
    }
    // Numbers of the hexagrams that satisfy a rule, in record order. That is ascending order, so
    // the results can be compared directly with sorted lists. std::stoi reads "08" as decimal 8.
    static std::vector<int> numbers_where(const std::function<bool(const GuaRow&)>& rule) {
        std::vector<int> out;
        for (const auto& g : rows)
            if (rule(g)) out.push_back(std::stoi(g.hexno));
        return out;
    }
    // Walks an index of the table from its first key to its last and keeps the rows that pass the
    // filter. Unlike numbers_where, the result shows the order of the index, so comparing it with
    // a list checks the sort keys as well as the membership.
    static std::vector<int> in_tag_order(const std::string& tag, const std::function<bool(const GuaRow&)>& keep) {
        std::vector<int> out;
        for (auto r = table->first(tag, true); r; r = table->next(tag, *r, true))
            if (keep(rows[static_cast<size_t>(*r - 1)]))
                out.push_back(std::stoi(rows[static_cast<size_t>(*r - 1)].hexno));
        return out;
    }

    static inline std::unique_ptr<zdtest::TempFolder> folder;
    static inline fs::path root, old_root;
    static inline std::shared_ptr<store::Table> table;
    // Both lists are in step: raw[i] and rows[i] come from record i + 1.
    static inline std::vector<store::Row> raw;
    static inline std::vector<GuaRow> rows;
};

using V = std::vector<int>;

}  // namespace

// The suite set-up calls the build function directly, so it would work even if the step were not
// registered; this test covers the registration.
TEST_F(GuaData, StepIsRegisteredAtItsOrder) {
    const auto& steps = installation::steps();
    auto it = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.name == "the hexagram table"; });
    ASSERT_NE(it, steps.end());
    EXPECT_EQ(it->order, 30);
}

// Recomputes the derived codes from kua, which holds the lower trigram first. For "788878" the
// trigrams are "788" and "878", the inner ones "888" and "887", the nuclear code "888887", the
// inverse "878887" and the swapped one "878788".
TEST_F(GuaData, SixtyFourRowsInKingWenOrderWithTheirLineFacts) {
    ASSERT_EQ(rows.size(), 64u);
    std::set<std::string> codes;
    for (size_t i = 0; i < rows.size(); ++i) {
        const GuaRow& g = rows[i];
        SCOPED_TRACE(g.hexno);
        EXPECT_EQ(g.hexno, gua::hexno_text(static_cast<int>(i) + 1));  // record n is hexagram n
        EXPECT_EQ(g.kua, gua::king_wen_code(static_cast<int>(i) + 1));
        codes.insert(g.kua);
        for (int l = 0; l < 6; ++l) EXPECT_EQ(g.l[l], g.kua.substr(static_cast<size_t>(l), 1));
        EXPECT_EQ(g.lkua + g.ukua, g.kua);
        EXPECT_EQ(g.lnkua, g.kua.substr(1, 3));
        EXPECT_EQ(g.unkua, g.kua.substr(2, 3));
        EXPECT_EQ(g.hexinv, std::string(g.kua.rbegin(), g.kua.rend()));
        // The opposite must differ in all six places, as "877787" does from "788878".
        for (int l = 0; l < 6; ++l) EXPECT_NE(g.hexopp[static_cast<size_t>(l)], g.kua[static_cast<size_t>(l)]);
        EXPECT_EQ(g.hexswp, g.ukua + g.lkua);
        EXPECT_EQ(g.hexnuc, g.lnkua + g.unkua);
        EXPECT_EQ(gua::king_wen_number(g.lkua, g.ukua), std::stoi(g.hexno));  // the trigram key agrees
    }
    // With 64 rows, 64 different codes mean that no hexagram occurs twice.
    EXPECT_EQ(codes.size(), 64u);
    EXPECT_EQ(rows[23].hexno, "24");
}

// Checks that the related codes stored in a row lead to real records, and that a row's own code
// and number lead back to it.
TEST_F(GuaData, EveryRelationIsFoundByAWholeLookUp) {
    for (const GuaRow& g : rows) {
        for (const std::string* rel : {&g.hexinv, &g.hexopp, &g.hexswp, &g.hexnuc, &g.hexwot})
            EXPECT_TRUE(gua::find_kua(*table, *rel).has_value()) << g.hexno << " " << *rel;
        // Records count from 1, so 0 stands for a failed look-up and cannot equal a real record
        // number.
        EXPECT_EQ(gua::find_kua(*table, g.kua).value_or(0), g.recno);
        EXPECT_EQ(gua::find_hexno(*table, g.hexno).value_or(0), g.recno);
        // Following hexwot four times comes back.
        std::string k = g.kua;
        // Steps 0 to 2 must land elsewhere and step 3 must come home, so the cycle is exactly four
        // long. A shorter one, such as a swap of two hexagrams, would also be back after four
        // steps but fails on the way.
        for (int step = 0; step < 4; ++step) {
            auto r = gua::find_kua(*table, k);
            ASSERT_TRUE(r);
            k = rows[static_cast<size_t>(*r - 1)].hexwot;
            if (step < 3) {
                EXPECT_NE(k, g.kua) << g.hexno;
            }
        }
        EXPECT_EQ(k, g.kua) << g.hexno;
    }
}

TEST_F(GuaData, SequenceNumbersArePermutationsMatchingThePanels) {
    struct Seq {
        // A pointer to member lets one loop check three different fields of the row.
        std::string GuaRow::*field;
        const char* tag;
        gua::Sequence panel;
    } seqs[] = {
        {&GuaRow::hexno, "hexno", gua::Sequence::KingWen},
        {&GuaRow::mwdno, "mwdno", gua::Sequence::MaWangDui},
        {&GuaRow::syno1, "syno1", gua::Sequence::ShaoYung},
    };
    for (const auto& s : seqs) {
        SCOPED_TRACE(s.tag);
        std::set<std::string> seen;
        for (const GuaRow& g : rows) seen.insert(g.*(s.field));
        // The numbers are compared as text, which works because of the leading zero: "09" sorts
        // before "10".
        EXPECT_EQ(seen.size(), 64u);
        EXPECT_EQ(*seen.begin(), "01");
        EXPECT_EQ(*seen.rbegin(), "64");
        // Step k of the panel shows the hexagram whose number in this sequence is k.
        EXPECT_EQ(in_tag_order(s.tag, [](const GuaRow&) { return true; }), gua::sequence_numbers(s.panel));
    }
}

// Works out the family flags from the lines in two ways: by the number of yin lines, and by the
// lengths of unbroken runs of one colour.
TEST_F(GuaData, FamilyFlagsFollowTheLines) {
    // The sizes are the ways to place that many yin lines among six: 6, 15, 20, 15, 6. As the
    // codes are all different, the right size together with the right count in every member means
    // that none is missing. The five groups hold 62 hexagrams; the two of a single colour are in
    // none.
    struct Count {
        const char* field;
        int yin;
        size_t size;
    } counts[] = {
        {"faml01", 1, 6}, {"faml11", 2, 15}, {"faml12", 3, 20}, {"faml13", 4, 15}, {"faml06", 5, 6},
    };
    for (const auto& c : counts) {
        const V members = numbers_where([&](const GuaRow& g) { return g.family(c.field); });
        EXPECT_EQ(members.size(), c.size) << c.field;
        for (int n : members)
            EXPECT_EQ(std::count(rows[static_cast<size_t>(n - 1)].kua.begin(),
                                 rows[static_cast<size_t>(n - 1)].kua.end(), '8'),
                      c.yin);
    }
    // Indexed by run length less two, so a run of 2 uses the first name and a run of 5 the last.
    const char* yin_runs[4] = {"faml02", "faml03", "faml04", "faml05"};
    const char* yang_runs[4] = {"faml07", "faml08", "faml09", "faml10"};
    for (const GuaRow& g : rows) {
        const auto yin = runs_of(g.kua, '8'), yang = runs_of(g.kua, '7');
        for (int len = 2; len <= 5; ++len) {
            // Only whole runs count: "888878" has a yin run of 4 and must not be flagged for 3. A
            // code with runs of 2 and 3, such as "887888", carries both flags. A run of six is
            // outside the loop, so hexagrams 1 and 2 must have all these flags off.
            EXPECT_EQ(g.family(yin_runs[len - 2]), yin.count(len) == 1) << g.hexno << " yin " << len;
            EXPECT_EQ(g.family(yang_runs[len - 2]), yang.count(len) == 1) << g.hexno << " yang " << len;
        }
    }
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.family("faml05"); }), (V{23, 24}));
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.family("faml10"); }), (V{43, 44}));
    // "Five Yangs" and "Single Yin" are one field.
    EXPECT_STREQ(gua::family_field('7', 5), gua::family_field('8', 1));
}

// house2 is the house digit followed by the place digit, so "23" is place 3 in house 2. Eight
// houses with eight places each account for the 64 different keys.
TEST_F(GuaData, HousesHoldEightInTheirPlaces) {
    std::map<std::string, std::set<int>> places;
    std::set<std::string> keys;
    for (const GuaRow& g : rows) {
        ASSERT_EQ(g.house.size(), 1u);
        // Must hold before house2[1] is read below.
        ASSERT_EQ(g.house2.size(), 2u);
        EXPECT_EQ(g.house2.substr(0, 1), g.house);
        places[g.house].insert(g.house2[1] - '0');
        keys.insert(g.house2);
        // Comparing the two truths checks both directions: place 1 has equal trigrams, and equal
        // trigrams occur at place 1 only.
        EXPECT_EQ(g.house2[1] == '1', g.lkua == g.ukua) << g.hexno;  // each house begins doubled
    }
    EXPECT_EQ(keys.size(), 64u);
    ASSERT_EQ(places.size(), 8u);
    for (const auto& [house, set] : places) EXPECT_EQ(set, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << house;
    // The house2 index sorts by place within a house, so the lists below check the order too. In
    // house 1, hexagrams 44, 33, 12, 20 and 23 change one more line from the bottom each time; 35
    // then turns the fourth line back, and 14 the lower three.
    auto house = [&](const char* h) { return in_tag_order("house2", [h](const GuaRow& g) { return g.house == h; }); };
    EXPECT_EQ(house("1"), (V{1, 44, 33, 12, 20, 23, 35, 14}));  // QIAN
    EXPECT_EQ(house("2"), (V{29, 60, 3, 63, 49, 55, 36, 7}));   // KAN
    EXPECT_EQ(house("7"), (V{2, 24, 19, 11, 34, 43, 5, 8}));    // KUN
}

TEST_F(GuaData, FixedGroups) {
    const auto cal = in_tag_order("calfam", [](const GuaRow& g) { return g.calfam.find('C') != std::string::npos; });
    // The index order follows the growth of yang from one line in 24 to six in 1, then of yin from
    // one line in 44 to six in 2.
    EXPECT_EQ(cal, (V{24, 19, 11, 34, 43, 1, 44, 33, 12, 20, 23, 2}));
    std::set<std::string> calkeys;
    for (const GuaRow& g : rows)
        if (!g.calfam.empty()) calkeys.insert(g.calfam);
    // Twelve different keys for the twelve hexagrams, so no tie leaves their order open.
    EXPECT_EQ(calkeys.size(), 12u);
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.charfam.find('C') != std::string::npos; }),
              (V{10, 15, 24, 32, 41, 42, 47, 48, 57}));
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.nucfam == "p"; }), (V{23, 24, 27, 28, 43, 44}));
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.nucfam == "s"; }), (V{37, 38, 39, 40, 53, 54}));
    // The nuclear group is the set of nuclear hexagrams other than 1, 2, 63, 64.
    std::set<int> nuclear;
    // A nuclear code depends on the four inner lines only, so there are 2 x 2 x 2 x 2 = 16 of
    // them. Without the four erased below, 12 remain, the two groups of six just checked.
    for (const GuaRow& g : rows) nuclear.insert(gua::king_wen_number(g.hexnuc));
    for (int n : {1, 2, 63, 64}) nuclear.erase(n);
    const V nuc = numbers_where([](const GuaRow& g) { return !g.nucfam.empty(); });
    // The set is iterated in ascending order, the same order numbers_where gives, so the two can
    // be compared as lists.
    EXPECT_EQ(V(nuclear.begin(), nuclear.end()), nuc);
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.fuxigrp; }), (V{11, 12, 31, 32, 41, 42, 63, 64}));
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.wengrp; }), (V{9, 15, 17, 23, 44, 54, 63, 64}));
    EXPECT_EQ(numbers_where([](const GuaRow& g) { return g.fuwengrp; }), (V{8, 14, 27, 33, 46, 47, 55, 61}));
}

TEST_F(GuaData, NamesAndTexts) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const GuaRow& g = rows[i];
        const store::Row& r = raw[i];
        SCOPED_TRACE(g.hexno);
        EXPECT_FALSE(g.hchname.empty());
        EXPECT_LE(g.hchname.size(), 10u);
        // The cast is needed because std::isalpha is undefined for a negative char.
        EXPECT_TRUE(std::all_of(g.hchname.begin(), g.hchname.end(),
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == ' '; }));
        EXPECT_FALSE(g.henname.empty());
        EXPECT_LE(g.henname.size(), static_cast<size_t>(gua::gua_width::henname));
        const bool pure = gua::has_all_lines_text(g.kua);
        for (const auto& f : gua::gua_reading_text_fields) {
            const std::string text = r.text(f);
            // The seventh fields carry text only where has_all_lines_text says so for the code;
            // elsewhere they must be empty, not merely blank.
            const bool seventh = std::find(gua::gua_seventh_fields.begin(), gua::gua_seventh_fields.end(), f) !=
                                 gua::gua_seventh_fields.end();
            if (seventh && !pure) {
                EXPECT_TRUE(text.empty()) << f;
                continue;
            }
            EXPECT_FALSE(store::alltrim(text).empty()) << f;
            // Lines in these fields end with a carriage return alone. lines_of splits at nothing
            // else, so a line feed would stay hidden inside a line.
            EXPECT_EQ(text.find('\n'), std::string::npos) << f;
            // Leading blanks are skipped before looking for the asterisk. An empty line gives an
            // empty substring and passes.
            for (const auto& line : lines_of(text)) EXPECT_NE(store::ltrim(line).substr(0, 1), "*") << f;
        }
        // The character lists (their numbers are checked against the lexicon with it).
        for (const auto& f : gua::gua_character_fields) EXPECT_EQ(r.text(f).empty(), f == "ml7" && !pure) << f;
        // The edition fields may hold blanks but no text, whereas "rulers" must not be a field of
        // the row at all.
        for (const auto& f : gua::gua_edition_fields) EXPECT_TRUE(store::rtrim(r.text(f)).empty()) << f;
        EXPECT_FALSE(r.has("rulers"));
    }
    // The line texts say what the lines are (the written notes in their own words; every such
    // statement is checked against the lines by the readings tests).
    EXPECT_NE(raw[0].text("mlx21").find("yang in an odd place and so correct"), std::string::npos);
    // Hexagram 1 has one ruler and hexagram 42 several, so both the singular and the plural
    // wording are covered.
    EXPECT_NE(raw[0].text("structx").find("Governing ruler on line 5"), std::string::npos);
    EXPECT_NE(raw[41].text("structx").find("Governing rulers on lines 2, 5; constituting rulers on lines 1, 4"),
              std::string::npos);
}

// Loads the pictures through the paths stored in the rows, so a wrong name in the table fails here
// as surely as a file that was not drawn.
TEST_F(GuaData, PicturesAreDrawnAndNamed) {
    for (const GuaRow& g : rows) {
        SCOPED_TRACE(g.hexno);
        const int n = std::stoi(g.hexno);
        QImage lines(QString::fromStdString(platform::Paths::resolve(g.icon).string()));
        EXPECT_FALSE(lines.isNull());
        EXPECT_EQ(lines.size(), QSize(150, 150));
        EXPECT_FALSE(QImage(QString::fromStdString(platform::Paths::resolve(g.icon4).string())).isNull());
        EXPECT_FALSE(QImage(QString::fromStdString(
                                platform::Paths::resolve("c:\\ze_doza\\bmps\\ygunm" + g.hexno + ".gif").string()))
                         .isNull());
        // The builder's name is relative, while the path resolved above has the drive and folder
        // in front. For hexagram 5 both end in "ygunm05.gif".
        EXPECT_EQ(installation::gua::name_picture_name(n), "bmps\\ygunm" + g.hexno + ".gif");
        // The row also carries a picture of its own as a blob. It must decode and have the size of
        // the file's picture; the pixels are not compared.
        const store::Blob& blob = raw[static_cast<size_t>(n - 1)].get("gualin1").blob();
        QImage stored;
        EXPECT_TRUE(stored.loadFromData(blob.data(), static_cast<int>(blob.size())));
        EXPECT_EQ(stored.size(), lines.size());
    }
    // A yang bottom line is solid across its middle; a yin one has a gap there.
    QImage qian(QString::fromStdString(platform::Paths::resolve(rows[0].icon).string()));
    QImage kun(QString::fromStdString(platform::Paths::resolve(rows[1].icon).string()));
    // Rows count from the top, so this is row 121. Column 75 is half the width of 150, where a
    // broken line has its gap.
    const int y = 150 - 18 - 11;  // middle of the bottom line
    // Grey runs from 0 for black to 255 for white: below 80 is ink, above 150 is the ground seen
    // through the gap.
    EXPECT_LT(qGray(qian.pixel(75, y)), 80);
    EXPECT_GT(qGray(kun.pixel(75, y)), 150);
}
