// Golden texts of the reader's readings and segments for a small fixture record.
#include <gtest/gtest.h>

#include <map>

#include "gua/gua_table.h"
#include "gua/gua_text.h"

using namespace gua;

namespace {

// The heading sign of readings 1 to 4 (character 16, a blank); always followed by a blank here,
// so it never runs into a following hex digit.
#define S "\x10 "
// A macro like S, so that it joins the string literals beside it into one.
#define SEP "____________________________________________________________"

// Stands in for a table record: a map from field names to texts, read through the accessor that
// the text functions take.
struct Fixture {
    std::map<std::string, std::string> v;
    Fields fields() const {
        // The accessor keeps a pointer to this fixture, so the fixture must outlive it. A
        // temporary is enough when the accessor is used within the same expression. An unknown
        // field reads as empty, which gives tests their empty editions.
        return [this](const std::string& f) {
            auto it = v.find(f);
            return it == v.end() ? std::string() : it->second;
        };
    }
};

// Lines 1..6 yang, yang, yin, yin, yang, yin; fields with stray blanks where trimming matters.
Fixture fixture(const std::string& kua = "778878") {
    Fixture x;
    // Only the code and the line fields follow the argument; numbers and names stay the same for
    // any `kua`.
    x.v = {{"kua", kua},
           {"hexno", "37"},
           {"mwdno", "63"},
           {"syno1", "53"},
           {"hchname", "  Jia Ren "},
           {"henname", "The Family  "},
           {"structx", "  Structure text  "},
           {"gs2tuan", "J-tr"},
           {"gs2hsuan", "I-tr"},
           {"gs2ml7", "L7-tr"},
           {"tuan2x", "J-an"},
           {"hsuan2x", "I-an"},
           {"mlx27", "N27"},
           {"gstuan", "J-lit  "},
           {"gshsuan", "I-lit"},
           {"gsml7", "L7-lit "},
           {"tuanx", "  J-notes  "},
           {"hsuanx", "  I-notes  "},
           {"mlx7", " N7 "},
           {"ed1hen", "Mine"},
           {"ed1txt", "My own text"},
           {"ed2hen", "Second"},
           {"ed3hen", "Third"}};
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        // Line i is character i - 1, bottom line first, so `kua` needs at least six characters.
        // Deriving the line fields here keeps them in step with the code.
        x.v["l" + n] = std::string(1, kua[i - 1]);
        x.v["gs2ml" + n] = "L" + n + "-tr";
        // The line notes carry their number in the text, so a part taken from the wrong line shows
        // in the comparison.
        x.v["mlx2" + n] = "N2" + n;
        x.v["gsml" + n] = "L" + n + "-lit";
        x.v["mlx" + n] = " N" + n + " ";
    }
    return x;
}

std::string text_of(const Fixture& x, int reading, int segment = 0) {
    // A fresh sign for each call keeps one reading from influencing the next. Tests that follow
    // the sign from call to call use gua_text directly.
    std::string point = " ";
    return gua_text(x.fields(), reading, segment, 80, point).text;
}

}  // namespace

TEST(ReaderText, TranslationGolden) {
    // A line field of 7 reads as a nine and 8 as a six, so 778878 gives nines in places 1, 2 and
    // 5. The blank lines stand between parts, with none after the last.
    EXPECT_EQ(text_of(fixture(), 1),
              S "The Judgement\rJ-tr\r\r" S "The Image\rI-tr\r\r" S "In the first place a nine\rL1-tr\r\r" S
                "In the second place a nine\rL2-tr\r\r" S "In the third place a six\rL3-tr\r\r" S
                "In the fourth place a six\rL4-tr\r\r" S "In the fifth place a nine\rL5-tr\r\r" S
                "At the top a six\rL6-tr");
}

TEST(ReaderText, AnnotatedTranslationGolden) {
    // Closes each part of reading 2, including the last. Being a std::string, it also lets the
    // literals around it be joined with +.
    const std::string end = "\r" SEP "\r\r";
    EXPECT_EQ(text_of(fixture(), 2), S "The Judgement\rJ-tr\r\rNotes on the Judgement\rJ-an" + end +
                                         S "The Image\rI-tr\r\rNotes on the Image\rI-an" + end +
                                         S "In the first place a nine\rL1-tr\r\rNotes on the first line\rN21" + end +
                                         S "In the second place a nine\rL2-tr\r\rNotes on the second line\rN22" + end +
                                         S "In the third place a six\rL3-tr\r\rNotes on the third line\rN23" + end +
                                         S "In the fourth place a six\rL4-tr\r\rNotes on the fourth line\rN24" + end +
                                         S "In the fifth place a nine\rL5-tr\r\rNotes on the fifth line\rN25" + end +
                                         S "At the top a six\rL6-tr\r\rNotes on the top line\rN26" + end);
}

TEST(ReaderText, TransliterationGolden) {
    // Only the judgement has a title; the other parts follow the sign directly, with one more
    // blank. The text is taken as stored, so the two blanks after J-lit remain.
    EXPECT_EQ(text_of(fixture(), 3), S "The Judgement\rJ-lit  \r\r" S " I-lit\r\r" S " L1-lit\r\r" S " L2-lit\r\r" S
                                       " L3-lit\r\r" S " L4-lit\r\r" S " L5-lit\r\r" S " L6-lit");
}

TEST(ReaderText, AllLinesEndingsOnlyForQianAndKun) {
    struct Case {
        std::string kua;
        int reading;
        std::string tail;
    };
    const Case cases[] = {
        {"777777", 1, "L6-tr\r\r" S "All nines\rL7-tr"},
        {"888888", 1, "L6-tr\r\r" S "All sixes\rL7-tr"},
        {"777777", 2, "N26\r" SEP "\r\r\r\r" S "All nines\rL7-tr\r\rNotes on all nines\rN27"},
        {"888888", 2, "N26\r" SEP "\r\r\r\r" S "All sixes\rL7-tr\r\rNotes on all sixes\rN27"},
        {"777777", 3, "L6-lit\r\r" S " L7-lit "},
        {"888888", 3, "L6-lit\r\r" S " L7-lit "},
        {"778878", 1, S "At the top a six\rL6-tr"},
        {"787777", 3, S " L6-lit"},
    };
    for (const Case& c : cases) {
        const std::string t = text_of(fixture(c.kua), c.reading);
        // Without this check a text shorter than the tail would make the unsigned difference below
        // wrap round, and substr would throw.
        ASSERT_GE(t.size(), c.tail.size()) << c.kua;
        EXPECT_EQ(t.substr(t.size() - c.tail.size()), c.tail) << c.kua << " reading " << c.reading;
    }
    // Line words follow the line fields: all yang gives six nines.
    const std::string qian = text_of(fixture("777777"), 1);
    EXPECT_NE(qian.find("In the third place a nine\r"), std::string::npos);
    // The words must not appear at any place, not just the third.
    EXPECT_EQ(qian.find("a six"), std::string::npos);
}

TEST(ReaderText, ExpoundedSegmentsGolden) {
    struct Case {
        int segment;
        std::string title, text;
    };
    // Shared beginning of the notes heading; the sign is followed by two blanks in all.
    const std::string nh = S " Explanatory Notes on the ";
    // Trimming differs by segment. Structure and judgement notes lose only their trailing blanks,
    // while image and line notes lose both sides, so " N1 " becomes N1. The rule stands between
    // the text and its notes.
    const Case cases[] = {
        {kStructure, "The Hexagram Structure", "  Structure text"},
        {kJudgement, "The Judgement", "J-lit\r" SEP "\r" + nh + "Judgement text\r  J-notes"},
        {kImage, "The Great Image", "I-lit\r" SEP "\r" + nh + "Image text\rI-notes"},
        {kLine1, "The First Line", "L1-lit\r" SEP "\r" + nh + "text to the first line\rN1"},
        {kLine1 + 2, "The Third Line", "L3-lit\r" SEP "\r" + nh + "text to the third line\rN3"},
        {kLine1 + 5, "The Top Line", "L6-lit\r" SEP "\r" + nh + "text to the top line\rN6"},
        {kAllLines, "", ""},  // not offered outside 777777 and 888888
    };
    const Fixture x = fixture();
    for (const Case& c : cases) {
        // Starts as a blank each time, so the check at the end shows that every segment of reading
        // 4 sets the sign, even the one that gives no text.
        std::string point = " ";
        const Assembled a = gua_text(x.fields(), 4, c.segment, 80, point);
        EXPECT_EQ(a.segment_title, c.title) << c.segment;
        EXPECT_EQ(a.text, c.text) << c.segment;
        EXPECT_EQ(point, S);
    }
}

TEST(ReaderText, ExpoundedFullTextGolden) {
    // The full text is put together differently from the single segments: the rule follows the
    // notes instead of preceding them, and the judgement text and notes keep their trailing
    // blanks. The image notes are still trimmed on both sides.
    std::string want = "J-lit  \r\r" S " Explanatory Notes on the Judgement text\r  J-notes  \r" SEP
                       "\r\r"
                       "I-lit\r\r" S " Explanatory Notes on the Image text\rI-notes\r" SEP "\r\r";
    const char* const ord[6] = {"first", "second", "third", "fourth", "fifth", "top"};
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        want +=
            "L" + n + "-lit\r\r" S " Explanatory Notes on the text to the " + ord[i - 1] + " line\rN" + n + "\r" SEP;
        // The last part ends at its rule, with no empty line after it.
        if (i < 6) want += "\r\r";
    }
    std::string point = " ";
    const Assembled a = gua_text(fixture().fields(), 4, kTexts, 80, point);
    // The blank at the end of the title belongs to the expected value.
    EXPECT_EQ(a.segment_title, "Full Expounded Text ");
    EXPECT_EQ(a.text, want);
    // Even for Qian the full text holds no all-lines part.
    EXPECT_EQ(gua_text(fixture("777777").fields(), 4, kTexts, 80, point).text.find("L7-lit"), std::string::npos);
}

TEST(ReaderText, AllLinesSegmentForQianAndKunOnly) {
    for (const std::string kua : {"777777", "888888"}) {
        std::string point = " ";
        // Here the code is one of the two that have this segment. The title is the same for both,
        // unlike the All nines and All sixes of readings 1 and 2.
        const Assembled a = gua_text(fixture(kua).fields(), 4, kAllLines, 80, point);
        EXPECT_EQ(a.segment_title, "All Lines Changing");
        EXPECT_EQ(a.text, "L7-lit\r" SEP "\r" S " Explanatory Notes on the text of all lines changing\rN7");
    }
}

TEST(ReaderText, ChineseEnglishUsesTheSignInForce) {
    const Fixture x = fixture();
    std::string point = " ";
    // Reading 5 prints the sign it is handed. With a blank as sign, the headings begin with two
    // blanks.
    const std::string before = gua_text(x.fields(), 5, kJudgement, 60, point).text;
    EXPECT_EQ(before, "\r\r  The Transliteration of the Text\r\rJ-lit\r\r  The Translation of the Text\r\rJ-tr");
    // Reading 5 must leave the sign unchanged, unlike readings 1 to 4.
    EXPECT_EQ(point, " ");
    // Called only for its effect on `point`; the text is dropped. The same variable then goes into
    // the next call, so the order of these calls matters.
    gua_text(x.fields(), 3, 0, 80, point);  // a reading 1..4 sets the sign
    const Assembled after = gua_text(x.fields(), 5, kImage, 60, point);
    EXPECT_EQ(after.text,
              "\r\r" S " The Transliteration of the Text\r\rI-lit\r\r" S " The Translation of the Text\r\rI-tr");
    EXPECT_EQ(after.segment_title, "The Great Image");
}

TEST(ReaderText, PersonalEditionsShowTheNameEvenWhenEmpty) {
    const Fixture x = fixture();
    EXPECT_EQ(text_of(x, 7), "Mine\rMy own text");
    // The record has no text for this edition, yet the name and the return after it remain.
    EXPECT_EQ(text_of(x, 8), "Second\r");
    EXPECT_EQ(text_of(x, 9), "Third\r");
    std::string point = " ";
    EXPECT_EQ(gua_text(x.fields(), 7, 0, 80, point).segment_title, "");
    EXPECT_EQ(point, " ");  // editions leave the sign alone
}

TEST(ReaderText, TitlesHeadingAndTooltip) {
    EXPECT_EQ(page_title(1), "The Translation");
    EXPECT_EQ(page_title(5), "The Chinese English Reading");
    EXPECT_EQ(page_title(6), "The Lexical Chinese Reading");
    EXPECT_EQ(page_title(reading_count), "Third Personal Edition");
    // Titles exist for 1 to reading_count; the numbers on either side give an empty title.
    EXPECT_EQ(page_title(0), "");
    EXPECT_EQ(page_title(reading_count + 1), "");
    // The answer depends on the code as well: the same segment has a title for 888888 and none for
    // 778878.
    EXPECT_EQ(segment_title(6, kAllLines, "778878"), "");
    EXPECT_EQ(segment_title(6, kAllLines, "888888"), "All Lines Changing");
    const Fixture x = fixture();
    // The second argument picks the sequence whose number leads, 37 from hexno or 63 from mwdno.
    // The names lose the stray blanks they have in the fixture.
    EXPECT_EQ(gua_heading(x.fields(), 1), "37: Jia Ren, The Family");
    EXPECT_EQ(gua_heading(x.fields(), 2), "63: Jia Ren, The Family");
    // The tooltip names the two sequences that the heading does not show, so it changes with the
    // same argument.
    EXPECT_EQ(gua_heading_tooltip(x.fields(), 1), "Ma Wang-dui sequence 63, Shao Yung sequence 53");
    EXPECT_EQ(gua_heading_tooltip(x.fields(), 2), "King Wen sequence 37, Shao Yung sequence 53");
    EXPECT_EQ(gua_heading_tooltip(x.fields(), 3), "King Wen sequence 37, Ma Wang-dui sequence 63");
}

// The contents menu names only what it knows; the reader takes any other number as King Wen.
TEST(ReaderText, SequenceNamesAndTags) {
    // `name` and `order` are empty for an unknown number, while `text` and `tag` fall back to King
    // Wen.
    struct Case {
        int n;
        const char *name, *order, *text, *tag;
    };
    const Case cases[] = {
        {1, "King Wen Sequence", "hexno", "King Wen Sequence", "hexno"},
        {2, "Ma Wang-dui Sequence", "mwdno", "Ma Wang-dui Sequence", "mwdno"},
        {3, "Shao Yung Sequence", "syno1", "Shao Yung Sequence", "syno1"},
        {0, "", "", "King Wen Sequence", "hexno"},
        {4, "", "", "King Wen Sequence", "hexno"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sequence_name(c.n), c.name) << c.n;
        EXPECT_EQ(sequence_order(c.n), c.order) << c.n;
        EXPECT_EQ(sequence_text(c.n), c.text) << c.n;
        EXPECT_EQ(sequence_tag(c.n), c.tag) << c.n;
    }
    EXPECT_EQ(reading_name(5), "Chinese - English");
    EXPECT_EQ(reading_name(7), "The First Personal Edition");
    // The readings end at 9, the third personal edition.
    EXPECT_EQ(reading_name(10), "");
    EXPECT_EQ(one_hexagram_footer("Shao Yung Sequence"), "The 64 Hexagrams in the Shao Yung Sequence");
}

TEST(ReaderText, PrintValues) {
    const PrintValues v = gua_print_values(fixture().fields());
    EXPECT_EQ(v.mthir, "In the third place");
    EXPECT_EQ(v.mtop, "At the top");
    const std::string want[6] = {"a nine", "a nine", "a six", "a six", "a nine", "a six"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v.mlval[i], want[i]) << i;
}

TEST(ReaderText, OracleHistory) {
    // No 9 or 6 among the lines and no second hexagram: the entry prints only its date and
    // question.
    OracleLine still{{2024, 3, 7},
                     "Will it rain?   ",
                     "778878",
                     "778878",
                     {"7     ", "7     ", "8     ", "8     ", "7     ", "8     "},
                     "",
                     "",
                     ""};
    OracleLine moving{
        {2023, 12, 25}, "Move house?", "778878", "787878", {"7     ", "9     ", "8     ", "8     ", "6     ", "8     "},
        "30",           " Li  ",       " Fire "};
    // No oracles give no text at all, not even the heading.
    EXPECT_EQ(oracle_history_text({}, S, "DMY"), "");
    // A single oracle has its own wording. The question loses its trailing blanks, and DMY puts 7
    // March as 07/03/2024.
    EXPECT_EQ(oracle_history_text({still}, S, "DMY"),
              "\rYou have only received this hexagram in divination on this particular occasion.\r \r" S
              "07/03/2024: Will it rain?");
    // Several oracles are counted in the heading and listed in the order given, repeats included.
    // The line values print with their padding, the names of the second hexagram without it.
    // Returns stand only between entries.
    EXPECT_EQ(oracle_history_text({still, moving, still}, " ", "MDY"),
              "\rYou have received this hexagram in divination on 3 occasions\r \r"
              " 03/07/2024: Will it rain?\r"
              " 12/25/2023: Move house? [L2 = '9     ', L5 = '6     '] :  30 Li Fire\r"
              " 03/07/2024: Will it rain?");
}

// The oracles of one hexagram: its code compared whole, marked rows counted, the second
// hexagram named from the hexagram table's first row of that code.
TEST(ReaderText, OraclesOfAHexagram) {
    using store::FieldDef;
    // Neither this table nor the diary has a tag, so the look-ups must work without one.
    auto gua = store::Table::create_cursor({{FieldDef::chr("kua", 6), FieldDef::chr("hexno", 2),
                                             FieldDef::chr("hchname", 12), FieldDef::chr("henname", 30)},
                                            {}});
    gua->append({{"kua", "787878"}, {"hexno", "30"}, {"hchname", "Li"}, {"henname", "Fire"}});
    // The same code again with other names: reading this row instead of the first would show up as
    // 99.
    gua->append({{"kua", "787878"}, {"hexno", "99"}, {"hchname", "Later"}, {"henname", "Not read"}});
    auto diary = store::Table::create_cursor(
        {{FieldDef::date("date"), FieldDef::memo("question"), FieldDef::chr("kua", 6), FieldDef::chr("kua2", 6),
          FieldDef::chr("l1", 6), FieldDef::chr("l2", 6), FieldDef::chr("l3", 6), FieldDef::chr("l4", 6),
          FieldDef::chr("l5", 6), FieldDef::chr("l6", 6)},
         {}});
    diary->append({{"date", store::Date{2024, 3, 7}}, {"question", "Still?"}, {"kua", "778878"}, {"kua2", "778878"}});
    // The beginning of the wanted code; a comparison by prefix would wrongly let this row in.
    diary->append({{"question", "Partial code"}, {"kua", "77887"}, {"kua2", "77887"}});
    // The short line values are padded to the field width of six, which is how they come back
    // below.
    diary->append({{"question", "Moving?"}, {"kua", "778878"}, {"kua2", "787878"}, {"l2", "9"}, {"l5", "6"}});
    // No row of the hexagram table has this code, so the oracle must be listed with an empty
    // second hexagram.
    diary->append({{"question", "Unknown second"}, {"kua", "778878"}, {"kua2", "111111"}});
    // Record 4 is the row just appended.
    diary->mark_deleted(4);

    const auto got = hexagram_oracles(*diary, *gua, "778878");
    // Four rows less the one with the partial code. The test stops on another count because the
    // entries are indexed below.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].date, (store::Date{2024, 3, 7}));
    EXPECT_EQ(got[0].question, "Still?");
    EXPECT_EQ(got[0].second_hexno, "");  // unchanging: no second hexagram
    EXPECT_EQ(got[1].question, "Moving?");
    EXPECT_EQ(got[1].l[1], "9     ");
    EXPECT_EQ(got[1].l[4], "6     ");
    EXPECT_EQ(got[1].second_hexno, "30");
    EXPECT_EQ(store::rtrim(got[1].second_hchname), "Li");
    EXPECT_EQ(store::rtrim(got[1].second_henname), "Fire");
    EXPECT_EQ(got[2].question, "Unknown second");  // marked, and still listed
    EXPECT_EQ(got[2].second_hexno, "");
    EXPECT_TRUE(hexagram_oracles(*diary, *gua, "888888").empty());
}
