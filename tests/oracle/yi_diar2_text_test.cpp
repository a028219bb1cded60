// The diary viewer's texts and rules without a window: derived codes, the long date, the page
// text of each reading, the segment texts, the main menu's states and the index rules.
#include <gtest/gtest.h>

#include <map>

#include "oracle/diary_queries.h"
#include "oracle/yi_diar2.h"

using namespace oracle;

namespace {

// The page texts break their lines with a bare carriage return, so every expected string joins its
// lines with this constant.
const std::string CR = "\r";

// A `gua` row with recognisable texts; blanks around some of them.
gua::Fields fake_gua() {
    // Static, because the returned function reads the map without capturing it and is called after
    // fake_gua has returned.
    static const std::map<std::string, std::string> f = {
        {"gs2tuan", "  Judgement T.  "}, {"gs2hsuan", " Image T. "}, {"gstuan", "Judgement L."},
        {"gshsuan", "Image L."},         {"tuan2x", " tuan notes "}, {"hsuan2x", " image notes "},
        {"structx", "structure"},        {"gs2ml7", "all T."},       {"gsml7", "all L."},
        {"mlx27", "all notes T."},       {"mlx7", "all notes L."},   {"ed2txt", "  edition two  "},
        {"ed2hen", "Name Two"}};
    return [](const std::string& name) -> std::string {
        // Whole names are looked up first, so the all-lines fields ending in 7 come from the map;
        // the loop below stops at 6.
        if (auto it = f.find(name); it != f.end()) return it->second;
        // Names are compared whole, so the two families sharing a prefix stay apart: "mlx2" gives
        // "notes L2", while "mlx21" gives "notes T1". The first two kinds differ in blanks as
        // well: "gs2ml5" gives " line T5 " with a blank on both sides, "gsml5" gives "line L5"
        // without.
        for (int n = 1; n <= 6; ++n) {
            const std::string no = std::to_string(n);
            if (name == "gs2ml" + no) return " line T" + no + " ";
            if (name == "gsml" + no) return "line L" + no;
            if (name == "mlx2" + no) return "notes T" + no;
            if (name == "mlx" + no) return "notes L" + no;
        }
        // An unknown field reads as empty instead of failing. Edition one has no text in the map,
        // and the check on it expects an empty page.
        return std::string();
    };
}

// Turns a cast such as "978866" into the numbers 9, 7, 8, 8, 6, 6, first line first. The string
// must hold at least six digits, as the loop reads six places without looking at the length.
std::array<int, 6> values(const std::string& v) {
    std::array<int, 6> a{};
    for (size_t i = 0; i < 6; ++i) a[i] = v[i] - '0';
    return a;
}

}  // namespace

TEST(DiaryTexts, DerivedCodesOfTheWorkedExample) {
    const auto v = values("978866");
    EXPECT_EQ(nuclear_code("778888"), "788888");
    EXPECT_EQ(nuclear_code("878877"), "788887");
    EXPECT_EQ(yang_phase(v), "788877");
    EXPECT_EQ(yin_phase(v), "877788");
    EXPECT_EQ(nuclear_code(""), "");
}

TEST(DiaryTexts, LongDateAndReadingNames) {
    // The day stands without a leading zero and the weekday is worked out from the date; 29
    // February 2000 checks the leap day of a century year. An empty date gives an empty text.
    EXPECT_EQ(entry_date({2026, 12, 27}), "Sunday 27 December 2026");
    EXPECT_EQ(entry_date({2000, 2, 29}), "Tuesday 29 February 2000");
    EXPECT_EQ(entry_date({}), "");
    EXPECT_EQ(diary_reading_name(2), "The Transliteration of the Ze Doza text");
    // Readings 3 to 5 are the personal editions 1 to 3, so the edition is the reading less 2. A
    // number past 5 has no name and gives an empty text.
    EXPECT_EQ(diary_reading_name(5), "Personal Edition 3 of the Ze Doza text");
    EXPECT_EQ(diary_reading_name(6), "");
}

TEST(DiaryTexts, TranslationWithMovingLinesKeepsABlankPerStaticPlace) {
    const Movers m = movers_of(values("978866"), "978866");
    EXPECT_EQ(diary_translation(fake_gua(), m, " "), "Judgement T." + CR + CR + "  Nine at the beginning." + CR +
                                                         "line T1" + CR + CR + "   " + "  Six in the fifth place" + CR +
                                                         "line T5" + CR + CR + "  Six at the top" + CR + "line T6" +
                                                         CR + CR);
}

TEST(DiaryTexts, AllSixLinesMovingGiveTheAllLinesText) {
    const Movers nines = movers_of(values("999999"), "999999");
    // With six moving lines no single line is flagged as moving. Each place therefore leaves its
    // blank, six in all, and the all-lines text follows instead of six separate ones.
    for (bool b : nines.moves) EXPECT_FALSE(b);
    EXPECT_EQ(diary_translation(fake_gua(), nines, " "),
              "Judgement T." + CR + CR + "      " + "  All nines " + CR + "all T." + CR + CR);
    const Movers sixes = movers_of(values("666666"), "666666");
    // The transliteration has no "All sixes" heading and, unlike the translation, ends without
    // line breaks.
    EXPECT_EQ(diary_transliteration(fake_gua(), sixes, " "), "Judgement L." + CR + CR + "      " + "  all L.");
}

TEST(DiaryTexts, TransliterationShowsTheLineTextsAlone) {
    const Movers m = movers_of(values("787896"), "787896");
    EXPECT_EQ(diary_transliteration(fake_gua(), m, " "),
              "Judgement L." + CR + CR + "    " + "  line L5" + CR + CR + "  line L6" + CR + CR);
}

TEST(DiaryTexts, ViewsWithoutMovingLinesAndEditions) {
    // These two views take no movers at all: they join Judgement and Image, both trimmed, with an
    // empty line between.
    EXPECT_EQ(diary_trans2(fake_gua()), "Judgement T." + CR + CR + "Image T.");
    EXPECT_EQ(diary_translit2(fake_gua()), "Judgement L." + CR + CR + "Image L.");
    EXPECT_EQ(diary_persed(fake_gua(), 2), "edition two");
    EXPECT_EQ(diary_persed(fake_gua(), 1), "");
}

TEST(DiaryTexts, SegmentTexts) {
    const auto v = values("978866");
    struct Case {
        int reading;
        const char* button;
        std::string text;
    };
    const Case cases[] = {
        {1, "CMDSTRUCTURE", "Notes on the structure of the hexagram" + CR + "structure"},
        // The Judgement's two texts as stored.
        {1, "CMDTUAN",
         " The Judgement: " + CR + "  Judgement T.  " + CR + CR + " Notes on the Tuan of the cast hexagram..." + CR +
             " tuan notes "},
        {1, "CMDIMAGE", "The Image" + CR + "Image T." + CR + CR + " Notes on the Image..." + CR + "image notes"},
        {1, "CMDLINE1",
         "Nine in the first place " + CR + "line T1" + CR + CR + " Notes on the first line..." + CR + "notes T1"},
        {1, "CMDLINE5",
         "Six in the fifth place " + CR + "line T5" + CR + CR + " Notes on the fifth line..." + CR + "notes T5"},
        {2, "CMDLINE6", "line L6" + CR + CR + " Notes on the top line..." + CR + "notes L6"},
        {1, "CMDLINEALL", "All Sixes " + CR + "all T." + CR + CR + " Notes on  All Sixes  ..." + CR + "all notes T."},
        {2, "CMDLINEALL", "all L." + CR + CR + " Notes on  All Sixes  ..." + CR + "all notes L."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const auto t = diary_segment_text(fake_gua(), c.reading, c.button, v, " ");
        // Must stop the test here, because the next check reads the optional's value.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, c.text);
    }
    // Six nines are what turns the heading, and its repetition in the notes line, into "All
    // Nines".
    EXPECT_EQ(*diary_segment_text(fake_gua(), 1, "CMDLINEALL", values("999999"), " "),
              "All Nines " + CR + "all T." + CR + CR + " Notes on  All Nines  ..." + CR + "all notes T.");
    // No text comes back for a reading outside the first two, nor for a button that stands for no
    // segment. Both are an absent value, not an empty string.
    EXPECT_FALSE(diary_segment_text(fake_gua(), 3, "CMDTUAN", v, " ").has_value());
    EXPECT_FALSE(diary_segment_text(fake_gua(), 1, "CMDTEXTS", v, " ").has_value());
}

TEST(DiaryMenu, StatesByViewSelectionAndSession) {
    using S = Selection;
    using V = DiaryView;
    //                         Notes Sess Cat Idx Qry Prn Opt Bkm Rel Lin Ref
    struct Case {
        V v;
        S s;
        bool div;
        Panel p;
        std::string on;
    };
    // Each digit is one menu entry in the column order above. A selection switches off the entries
    // of the other selections: Session "11001111101" loses Cat, Idx and Lin, while Index keeps Idx
    // and Lines keeps Lin. An open panel switches off its own entry, as Notes does in
    // "01111111111". The nuclear and phase views leave nothing on.
    const Case cases[] = {
        {V::Cast, S::Whole, false, Panel::None, "11111111111"},
        {V::Cast, S::Session, false, Panel::None, "11001111101"},
        {V::Cast, S::Index, false, Panel::None, "10011111101"},
        {V::Cast, S::Lines, false, Panel::None, "10001111111"},
        {V::Second, S::Whole, false, Panel::None, "10000000100"},
        {V::Cast, S::Whole, true, Panel::None, "10000011001"},
        {V::Second, S::Whole, true, Panel::None, "10000000000"},
        {V::Cast, S::Whole, false, Panel::Notes, "01111111111"},
        {V::Cast, S::Session, false, Panel::Options, "11001101101"},
        {V::Nuclear1, S::Whole, false, Panel::None, "00000000000"},
        {V::YinPhase, S::Whole, false, Panel::None, "00000000000"},
    };
    for (const auto& c : cases) {
        const auto on = menu_states(c.v, c.s, c.div, c.p);
        // The flags become one string, so a failure shows the whole row of the menu at once.
        std::string got;
        for (bool b : on) got += b ? '1' : '0';
        EXPECT_EQ(got, c.on) << int(c.v) << " " << int(c.s) << " " << c.div;
    }
}

TEST(DiaryIndex, RulesOfTheFourKinds) {
    // Dates default to empty, since DAT is the one kind here that gives them.
    auto row = [](const char* type, const char* subject, const char* kua, store::Date d1 = {}, store::Date d2 = {}) {
        store::Row r;
        r.values = {{"type", std::string(type)},
                    {"subject", std::string(subject)},
                    {"kua", std::string(kua)},
                    {"title", std::string("the title")},
                    {"date1", d1},
                    {"date2", d2}};
        return r;
    };
    auto oracle_row = [](const char* q, const char* kua, const char* kua2, store::Date d) {
        store::Row r;
        r.values = {{"question", std::string(q)}, {"kua", std::string(kua)}, {"kua2", std::string(kua2)}, {"date", d}};
        return r;
    };
    // The headings, and the rows the diary is filtered to.
    const auto sub_row = row("SUB", "Work ", "");
    // The heading and the filter come from two separate functions fed with the same row; the
    // heading drops the blank after "Work".
    const auto sub = index_rule(sub_row);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->gc_idxheader, "oracles on the subject of : Work");
    const auto sub_filter = diary_filters::index(sub_row);
    ASSERT_TRUE(sub_filter);
    // The subject may stand anywhere inside the question.
    EXPECT_TRUE(sub_filter->matches(oracle_row("New Work here", "777777", "777777", {})));
    EXPECT_FALSE(sub_filter->matches(oracle_row("new work here", "777777", "777777", {})));  // letter case counts

    const auto gua2_row = row("GUA", "Kun", "888888");
    const auto gua2 = index_rule(gua2_row);
    ASSERT_TRUE(gua2);
    EXPECT_EQ(gua2->gc_idxheader, "oracles the title");
    const auto gua2_filter = diary_filters::index(gua2_row);
    ASSERT_TRUE(gua2_filter);
    // GUA compares the second code, the hexagram the cast changes into, and asks that it differ
    // from the first.
    EXPECT_TRUE(gua2_filter->matches(oracle_row("q", "777777", "888888", {})));
    EXPECT_FALSE(gua2_filter->matches(oracle_row("q", "888888", "888888", {})));  // no moving line: never related

    const auto hex_row = row("HEX", "Kun", "888888");
    ASSERT_TRUE(index_rule(hex_row));
    const auto hex_filter = diary_filters::index(hex_row);
    ASSERT_TRUE(hex_filter);
    // HEX compares the first code alone, so a cast without moving lines counts here.
    EXPECT_TRUE(hex_filter->matches(oracle_row("q", "888888", "888888", {})));
    EXPECT_FALSE(hex_filter->matches(oracle_row("q", "88888", "888888", {})));  // compared whole

    const auto dat_row = row("DAT", " this period", "", {2026, 1, 2}, {2026, 1, 4});
    ASSERT_TRUE(index_rule(dat_row));
    const auto dat_filter = diary_filters::index(dat_row);
    ASSERT_TRUE(dat_filter);
    EXPECT_FALSE(dat_filter->matches(oracle_row("q", "", "", {2026, 1, 1})));
    // Both end dates belong to the period: 2 and 4 January match, the days just outside do not.
    EXPECT_TRUE(dat_filter->matches(oracle_row("q", "", "", {2026, 1, 2})));
    EXPECT_TRUE(dat_filter->matches(oracle_row("q", "", "", {2026, 1, 4})));
    EXPECT_FALSE(dat_filter->matches(oracle_row("q", "", "", {2026, 1, 5})));

    // An unknown type gives neither a heading nor a filter.
    EXPECT_FALSE(index_rule(row("XYZ", "", "")).has_value());
    EXPECT_FALSE(diary_filters::index(row("XYZ", "", "")).has_value());
}
