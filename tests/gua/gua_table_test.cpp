/*
 * Checks the definition of the hexagram table, the lists of fields that each reading and segment
 * uses, and the look-ups of rows by code or number. The first two tests need no data and work on
 * the definition alone. The others share a three-row table, made afresh for each test, in which
 * the third record holds hexagram 12, so that record number and hexagram number differ there. The
 * look-ups take whole keys only and report a miss as an empty result, or by leaving the work area
 * at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core.h"
#include "gua/gua_table.h"

namespace fs = std::filesystem;
using namespace gua;

namespace {

// Compares whole names, so a longer field name that merely contains `s` does not count.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A small `gua` with three rows, enough to show the look-up rules.
class GuaLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows are appended in this order and become records 1, 2 and 3, the numbers that the
        // look-up cases expect.
        table = store::Table::create(dir / "gua.db", gua_table_def());
        table->append({{"hexno", "01"},
                       {"kua", "777777"},
                       {"hchname", "Qian"},
                       {"henname", "Creative Heaven"},
                       {"fuxigrp", false},
                       {"faml12", true}});
        table->append({{"hexno", "02"}, {"kua", "888888"}, {"hchname", "Kun"}, {"henname", "Receptive Earth"}});
        table->append({{"hexno", "12"}, {"kua", "888777"}, {"hchname", "Pi"}, {"henname", "Stagnation"}});
    }
    zdtest::TempFolder folder{"zd-gua-lookup"};
    // Member order matters: `dir` is initialised from `folder`, which must stand above it. `table`
    // comes last and is therefore destroyed first, before the folder it lies in.
    const fs::path dir = folder.path();
    std::shared_ptr<store::Table> table;
};

}  // namespace

TEST(GuaTable, DefinitionHoldsTheFieldsAndTagsWithoutRulers) {
    const store::TableDef def = gua_table_def();
    auto has = [&](const std::string& name) {
        return std::any_of(def.fields.begin(), def.fields.end(),
                           [&](const store::FieldDef& f) { return f.name == name; });
    };
    // A sample from the different groups of fields, not the complete list.
    for (const char* f :
         {"hexno",   "mwdno",   "syno1",  "kua",   "hchname", "henname", "icon",   "icon4",    "gualin1", "l1",
          "l6",      "lkua",    "lnkua",  "unkua", "ukua",    "hexinv",  "hexopp", "hexswp",   "hexnuc",  "hexwot",
          "charfam", "calfam",  "nucfam", "house", "house2",  "fuxigrp", "wengrp", "fuwengrp", "faml01",  "faml13",
          "structx", "gs2tuan", "mlx27",  "gsml7", "mlx7",    "tuan",    "ml7",    "ed1hen",   "ed3txt"})
        EXPECT_TRUE(has(f)) << f;
    // A table made from this definition has no such column, so gua_row has to manage without it;
    // the accessor test below checks that.
    EXPECT_FALSE(has("rulers"));
    std::vector<std::string> names;
    for (const auto& f : def.fields) names.push_back(f.name);
    std::sort(names.begin(), names.end());
    // adjacent_find sees only neighbours, which is why the names are sorted first.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a field appears twice";
    // Stops here on another count, because the loop indexes both lists up to 4. Each tag is named
    // after the single field it orders by.
    ASSERT_EQ(def.tags.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(def.tags[i].name, gua_tags[i]);
        ASSERT_EQ(def.tags[i].parts.size(), 1u);
        EXPECT_EQ(def.tags[i].parts[0].field, gua_tags[i]);
    }
}

TEST(GuaTable, ReadingsReadTheirFields) {
    // Only the two pure hexagrams read the all-lines fields.
    for (const char* kua : {"777777", "888888", "788878"}) {
        // The std::string matters: comparing the bare pointers with == would compare addresses,
        // not text.
        const bool seventh = std::string(kua) == "777777" || std::string(kua) == "888888";
        EXPECT_EQ(contains(reading_fields(1, kua), "gs2ml7"), seventh) << kua;
        EXPECT_EQ(contains(reading_fields(2, kua), "mlx27"), seventh) << kua;
        EXPECT_EQ(contains(reading_fields(3, kua), "gsml7"), seventh) << kua;
        EXPECT_EQ(contains(reading_fields(4, kua), "mlx7"), seventh) << kua;
    }
    const auto r1 = reading_fields(1, "788878");
    EXPECT_EQ(r1, (std::vector<std::string>{"gs2tuan", "gs2hsuan", "gs2ml1", "gs2ml2", "gs2ml3", "gs2ml4", "gs2ml5",
                                            "gs2ml6"}));
    EXPECT_EQ(reading_fields(4, "788878").front(), "structx");
    EXPECT_TRUE(contains(reading_fields(5, "788878"), "tuan"));
    EXPECT_EQ(reading_fields(8, "788878"), (std::vector<std::string>{"ed2hen", "ed2txt"}));
    EXPECT_TRUE(reading_fields(0, "788878").empty());

    // Numbers without a segment give a null pointer, so a caller has to test the result before
    // using it.
    EXPECT_EQ(segment_fields(2), nullptr);
    EXPECT_EQ(segment_fields(12), nullptr);
    const SegmentFields* image = segment_fields(SegImage);
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->exposition, "hsuanx");
    // Segment 10 is the top line, so its fields end in 6; the segment number is not the line
    // number.
    const SegmentFields* line6 = segment_fields(10);
    ASSERT_NE(line6, nullptr);
    EXPECT_STREQ(line6->annotation, "mlx26");
    EXPECT_STREQ(line6->characters, "ml6");
    EXPECT_STREQ(segment_fields(SegAllLines)->translation, "gs2ml7");

    // Every field a reading names exists in the table.
    const store::TableDef def = gua_table_def();
    // 777777 is used because it brings in the all-lines fields too, so the check covers the
    // longest lists of readings 1 to 4.
    for (int r = 1; r <= reading_count; ++r)
        for (const auto& f : reading_fields(r, "777777"))
            EXPECT_TRUE(std::any_of(def.fields.begin(), def.fields.end(),
                                    [&](const store::FieldDef& d) { return d.name == f; }))
                << r << " " << f;
}

TEST_F(GuaLookup, WholeCodesFindTheirRowAndPartialOnesNothing) {
    struct Case {
        const char* code;
        long long recno;
    } kua_cases[] = {
        {"777777", 1}, {"888777", 3}, {"888777  ", 3}, {"", 0},        {"   ", 0},
        {"8", 0},      {"888", 0},    {"88877", 0},    {"8887777", 0}, {" 888777", 0},
    };
    // Trailing blanks are ignored, but a leading blank, a shorter beginning such as 888 and a
    // longer code find nothing. A blank key must not match the first row either. Records count
    // from 1, so 0 can stand for no row.
    for (const auto& c : kua_cases) {
        const auto found = find_kua(*table, c.code);
        EXPECT_EQ(found.value_or(0), c.recno) << "'" << c.code << "'";
    }
    struct Hex {
        const char* no;
        long long recno;
    } hexno_cases[] = {
        {"02", 2}, {"12", 3}, {"1", 0}, {"0", 0}, {"", 0}, {"2", 0}, {"123", 0},
    };
    // Numbers are compared as two-character text: 02 is found and 2 is not, nor is 1 taken as the
    // beginning of 12.
    for (const auto& c : hexno_cases) EXPECT_EQ(find_hexno(*table, c.no).value_or(0), c.recno) << "'" << c.no << "'";
}

// Hexagrams 1 and 2 stand at their King Wen records; 12 (888777) does not, and is selected.
TEST_F(GuaLookup, TheRowOfACodeAtItsKingWenRecordOrSelected) {
    struct Case {
        const char* code;
        long long recno;
    } cases[] = {
        {"777777", 1}, {"888888", 2}, {"888777", 3}, {"888777  ", 3}, {"88877", 0}, {"8887777", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        // 888777 is hexagram 12, but the table has only three records, so its row must be found by
        // the code instead.
        const auto row = kua_row(*table, c.code);
        EXPECT_EQ(row ? row->recno : 0, c.recno) << "'" << c.code << "'";
        if (row) {
            // Makes sure that the row carries the wanted code and is not just whatever stands at
            // that record number.
            EXPECT_EQ(store::rtrim(row->text("kua")), store::rtrim(c.code));
        }
    }
}

TEST_F(GuaLookup, LocateMovesTheWorkAreaOrLeavesItAtTheEnd) {
    store::DataSession session;
    store::WorkArea& gua = session.use(table, "gua");
    EXPECT_TRUE(locate_kua(gua, "888888"));
    EXPECT_EQ(gua.recno(), 2);
    EXPECT_FALSE(locate_kua(gua, ""));  // an empty code must not land on the first row
    EXPECT_TRUE(gua.eof());
    EXPECT_FALSE(locate_kua(gua, "7777"));
    EXPECT_TRUE(gua.eof());
    // A failed search must not spoil the next one: the area stands at its end here and still moves
    // to record 3.
    EXPECT_TRUE(locate_hexno(gua, "12"));
    EXPECT_EQ(gua.text("kua"), "888777");
    EXPECT_FALSE(locate_hexno(gua, "1"));
    // The filter of the area holds.
    gua.set_filter([](const store::Row& r) { return r.text("hexno") != "02"; });
    // Record 2 still exists and matched earlier, but the filter hides it, so the result is now a
    // miss.
    EXPECT_FALSE(locate_kua(gua, "888888"));
}

TEST_F(GuaLookup, RowAccessorGivesTrimmedTypedValues) {
    const GuaRow g = gua_row(table->read(1));
    EXPECT_EQ(g.recno, 1);
    EXPECT_EQ(g.hexno, "01");
    EXPECT_EQ(g.hchname, "Qian");  // stored padded to its width
    EXPECT_EQ(g.henname, "Creative Heaven");
    EXPECT_TRUE(g.family("faml12"));
    // This field was not set when the row was appended and reads as false; a name that the table
    // does not have gives false as well.
    EXPECT_FALSE(g.family("faml01"));
    EXPECT_FALSE(g.family("nofield"));
    EXPECT_EQ(g.rulers, "");  // the column comes with the start-up upgrade
    EXPECT_EQ(g.display_name(), "Qian, Creative Heaven");
    // The number in brackets is hexno as text, with its leading zero.
    EXPECT_EQ(g.numbered_name(), "Qian, Creative Heaven, [KW01]");
}
