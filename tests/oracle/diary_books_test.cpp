// The rules and texts of the diary's books as pure functions: session headings, lines and
// printout; the moving-line count and categories; the number box and the index rows; the
// catalogue's rules and wordings; the printout of an oracle.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "oracle/diary_books.h"

using namespace oracle;

namespace {

// Line break used in the expected texts: a bare carriage return, so a text built with "\n" or
// "\r\n" fails these comparisons.
const std::string CR = "\r";

// A diary row from its cast values ("978866") and question.
store::Row oracle_row(const std::string& values, const std::string& question = "", const std::string& notes = "") {
    store::Row r;
    std::string kua, kua2;
    // Each digit feeds two codes. A 9 becomes 7 in kua and 8 in kua2, a 6 becomes 8 and then 7,
    // while 7 and 8 stay as they are. So "978866" gives kua "778888" and kua2 "878877", and the
    // two differ only where a 6 or 9 stands.
    for (char c : values) {
        kua += (c == '9' || c == '7') ? '7' : '8';
        kua2 += (c == '6' || c == '7') ? '7' : '8';
    }
    // The date is the same for every row; the catalogue entry test relies on it when it expects
    // "07/03/2026".
    r.values = {{"kua", kua},     {"kua2", kua2},         {"kua3", values},
                {"notes", notes}, {"question", question}, {"date", store::Date{2026, 3, 7}}};
    // Reads positions 0 to 5, so values must hold at least six characters. Each digit is stored
    // with five blanks after it, so a reader of l1 to l6 has to cope with the padding.
    for (int i = 0; i < 6; ++i) r.values["l" + std::to_string(i + 1)] = std::string(1, values[size_t(i)]) + "     ";
    return r;
}

// Builds a field lookup from a plain map. The map is moved into the lambda, so the returned
// function owns its data and can outlive this call. A name not in the map gives an empty string,
// so a test lists only the fields it cares about.
gua::Fields fields(std::map<std::string, std::string> m) {
    return [m = std::move(m)](const std::string& f) {
        auto it = m.find(f);
        return it == m.end() ? std::string() : it->second;
    };
}

}  // namespace

// The wording turns on one against several oracles, while the scroll rule has its own threshold: 6
// still fits the box and 7 scrolls.
TEST(Sessions, HeadingAndScrollRuleByNumberOfOracles) {
    const store::Date day{2026, 12, 20};
    const struct {
        long long n;
        std::string tail;
        bool scrolls;
    } cases[] = {
        {1, "the following oracle was cast:", false},
        {3, "the 3 oracles listed below were cast:", false},
        {6, "the 6 oracles listed below were cast:", false},
        {7, "the 7 oracles listed below were cast:", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session_heading(day, c.n), "In the session on Sunday 20 December 2026 " + c.tail) << c.n;
        EXPECT_EQ(session_box_scrolls(c.n), c.scrolls) << c.n;
    }
}

namespace {
// The first oracle has equal codes and so no change; the second goes from 787878 to 878787, where
// every line differs. Blanks around the question and after the names are there to be trimmed.
std::vector<SessionOracle> two_oracles() {
    return {{"  Shall I move?  ", "778888", "778888", {"Lin        ", "Approach  ", "19"}, {"Lin", "Approach", "19"}},
            {"What of work?",
             "787878",
             "878787",
             {"Ji Ji", "After Completion", "63"},
             {"Wei Ji", "Before Completion", "64"}}};
}
}  // namespace

TEST(Sessions, LinesNumberEachOracleWithItsHexagrams) {
    // The question is trimmed at both ends here, and each entry ends with CR, the last included.
    EXPECT_EQ(session_lines(two_oracles()),
              "1) Shall I move?  [Lin, Approach, KW19 with no moving lines]" + CR +
                  "2) What of work?  [Ji Ji, After Completion, KW63, changing to Wei Ji, Before Completion, KW64]" +
                  CR);
    // A code that matches no hexagram gives empty names.
    EXPECT_EQ(session_lines({{"Q", "777777", "777778", {}, {}}}), "1) Q  [, , KW, changing to , , KW]" + CR);
}

TEST(Sessions, PrintTextWithAndWithoutNotes) {
    const std::string text = session_print_text(two_oracles());
    // Unlike the numbered lines above, the printout keeps the question's leading blanks and drops
    // only the trailing ones. It opens with a blank and two CRs, and no CR follows the last
    // oracle.
    EXPECT_EQ(text,
              " " + CR + CR + "         1) \"  Shall I move?\"" + CR +
                  "Oracle received: Lin, Approach, [KW19] with no moving lines" + CR + CR +
                  "         2) \"What of work?\"" + CR +
                  "Oracle received: Ji Ji, After Completion, [KW63] changing to Wei Ji, Before Completion, [KW64]");
    // Only the outer blanks go; the CR between the two lines of notes must survive.
    EXPECT_EQ(session_print_notes("  A calm morning." + CR + "Rain later.  "),
              "Notes on the Session:" + CR + "A calm morning." + CR + "Rain later.");
    // Notes of blanks alone count as none, so even the heading is left out.
    EXPECT_EQ(session_print_notes("   "), "");
}

// The sample 978866 counts 3: the 9 and the two 6s, with the 7 and 8s ignored.
TEST(MovingLines, CountsSixAndNineOnly) {
    const struct {
        const char* values;
        int m;
    } cases[] = {{"787878", 0}, {"978866", 3}, {"999999", 6}, {"666666", 6}, {"788889", 1}, {"696969", 6}};
    for (const auto& c : cases) EXPECT_EQ(moving_count(oracle_row(c.values)), c.m) << c.values;
}

// More and Fewer both include N itself, but Fewer starts at 1: oracles without moving lines are
// left out, so 3 or fewer gives {1, 2, 3} and 0 or fewer gives nothing.
TEST(MovingLines, CategoryTableChoosesTheSetForEveryNumber) {
    // (N, category) -> the numbers of moving lines chosen, over oracles with 0..6 moving lines.
    const struct {
        int n;
        MovingChoice c;
        std::set<int> chosen;
    } cases[] = {
        {0, MovingChoice::Exact, {0}},
        {0, MovingChoice::More, {0, 1, 2, 3, 4, 5, 6}},
        {0, MovingChoice::Fewer, {}},
        {1, MovingChoice::Exact, {1}},
        {1, MovingChoice::More, {1, 2, 3, 4, 5, 6}},
        {3, MovingChoice::Fewer, {1, 2, 3}},
        {3, MovingChoice::More, {3, 4, 5, 6}},
        {6, MovingChoice::Exact, {6}},
        {6, MovingChoice::Fewer, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        // Tries every possible count and compares the whole set, so a count chosen wrongly fails
        // as surely as one left out.
        std::set<int> got;
        for (int m = 0; m <= 6; ++m)
            if (moving_chosen(m, c.n, c.c)) got.insert(m);
        EXPECT_EQ(got, c.chosen) << c.n << " " << static_cast<int>(c.c);
    }
}

TEST(MovingLines, ButtonsAndHeadings) {
    // At the ends of the range one button would add nothing. With 1, fewer could reach only {1},
    // because 0 is excluded, and with 6, more could reach only {6}; both equal the exact choice.
    for (int n = 1; n <= 6; ++n) {
        const auto b = moving_buttons(n);
        EXPECT_TRUE(b.exact);
        EXPECT_EQ(b.fewer, n != 1) << n;
        EXPECT_EQ(b.more, n != 6) << n;
    }
    EXPECT_EQ(moving_heading(0, MovingChoice::Exact), "Oracles with 0 moving lines");
    EXPECT_EQ(moving_heading(4, MovingChoice::More), "Oracles with 4 or more moving lines");
    EXPECT_EQ(moving_none_heading(0, MovingChoice::Fewer), "There are no oracles with 0 or fewer moving lines");
    EXPECT_EQ(moving_list_heading(1), "One oracle");
    EXPECT_EQ(moving_list_heading(2), "2 Oracles");
}

// An empty box, a non-number and a number outside 1 to 64 all give nullopt, so the result alone
// does not tell a caller which it was. A leading zero or blank is accepted.
TEST(Indexes, NumberBoxTakesOneOrTwoDigitsWorthOneToSixtyFour) {
    const struct {
        const char* typed;
        std::optional<int> n;
    } cases[] = {{"7", 7},
                 {"07", 7},
                 {" 7", 7},
                 {"64", 64},
                 {"65", std::nullopt},
                 {"00", std::nullopt},
                 {"", std::nullopt},
                 {"  ", std::nullopt},
                 {"ab", std::nullopt},
                 {"1a", std::nullopt},
                 {"-1", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(parse_guanum(c.typed), c.n) << '"' << c.typed << '"';
}

TEST(Indexes, RowsStoredForEachKind) {
    // Looks a field up by name in the list of pairs and returns a default Value when the name is
    // not there.
    const auto value = [](const store::Values& v, const std::string& f) {
        for (const auto& [k, x] : v)
            if (k == f) return x;
        return store::Value();
    };
    // The blanks are trimmed before the cut to 21 characters. Cutting first would spend two of
    // them on the leading blanks and leave "the house by the se".
    const auto sub = subject_index("  the house by the sea, and the boats  ");
    EXPECT_EQ(value(sub, "type").text(), "SUB");
    EXPECT_EQ(value(sub, "subject").text(), "the house by the sea,");  // the 21 characters stored
    // The title is built from the shortened subject, not from the full text typed.
    EXPECT_EQ(value(sub, "title").text(), "on the subject of the house by the sea,");

    store::Row g;
    g.values = {{"kua", std::string("787777")},
                {"hchname", std::string("Tong Ren    ")},
                {"henname", std::string("Congregating Man    ")}};
    // The flag changes the title's wording from cast to related. The stored names are padded, so
    // they must be trimmed before the comma is put between them.
    const auto hex = hexagram_index(false, g), rel = hexagram_index(true, g);
    EXPECT_EQ(value(hex, "title").text(), "Cast hexagram : Tong Ren, Congregating Man");
    EXPECT_EQ(value(rel, "title").text(), "Related hexagram : Tong Ren, Congregating Man");
    EXPECT_EQ(value(rel, "type").text(), "GUA");
    EXPECT_EQ(value(hex, "subject").text(), "Tong Ren");
    EXPECT_EQ(value(hex, "kua").text(), "787777");

    // With "MDY" 5 January comes out as 01/05/2026. The title follows the date order, while date2
    // is kept as a real date and does not depend on it.
    const auto dat = period_index({2026, 1, 5}, {2026, 2, 1}, "MDY");
    EXPECT_EQ(value(dat, "title").text(), "in the period : 01/05/2026 to 02/01/2026");
    EXPECT_EQ(value(dat, "subject").text(), " this period");
    EXPECT_EQ(value(dat, "date2").date(), (store::Date{2026, 2, 1}));
}

TEST(Indexes, PeriodHelpNamesTheDateOrderInForce) {
    // Searches for a fragment only, so the rest of the panel's text can change without failing
    // this test.
    EXPECT_NE(index_panel_text(3, "DMY").find("The correct format is 'dd:mm:yyyy', that is to say, you enter the day "
                                              "followed by the month and then the year."),
              std::string::npos);
    EXPECT_NE(index_panel_text(3, "MDY").find("'mm:dd:yyyy'"), std::string::npos);
    EXPECT_EQ(index_count_heading(0), "There are no Indexes for your oracles diary");
    EXPECT_EQ(index_count_heading(1), "There is one index for your oracles diary");
    EXPECT_EQ(index_count_heading(3), "There are 3 Indexes for your oracles diary");
    // The title brings its own leading blank and the heading adds none; a title without it would
    // run into the count.
    EXPECT_EQ(index_oracles_heading(0, " Cast hexagram : Qian"), "0 oracles Cast hexagram : Qian");
    EXPECT_EQ(index_oracles_heading(1, " on the subject of : sea"), "One oracle on the subject of : sea");
}

TEST(Catalogue, RulesTableOverOneDiary) {
    // The oracle in view: 978866 (kua 778888, kua3 978866). The diary beside it:
    const std::vector<store::Row> diary = {
        oracle_row("978866", "the oracle in view"),  // 0
        oracle_row("778888", "static"),              // 1
        oracle_row("798888", "line 2 moves"),        // 2
        oracle_row("978866", "same lines"),          // 3
        oracle_row("668888", "changes into it"),     // 4: kua 888888, kua2 778888
        oracle_row("787878", "another hexagram"),    // 5
        oracle_row("778886", "top line moves"),      // 6
    };
    // The two codes of row 0: x ignores which lines move, e records it. Row 2, 798888, therefore
    // matches x but not e.
    const std::string x = "778888", e = "978866";
    const struct {
        const char* button;
        // Indexes into the diary above. Row 1 is static, so its kua2 is also 778888, yet CMDHEX2
        // must not pick it: a second hexagram needs a change. Row 4 has a moving first line but
        // kua 888888, so CMDLINE1 passes it over.
        std::set<size_t> rows;
        const char* words;
    } cases[] = {
        {"CMDHEX1", {0, 1, 2, 3, 6}, "this hexagram "},
        {"CMDEXACT", {0, 3}, "this exact hexagram "},
        {"CMDSTATIC", {1}, "this hexagram in static form "},
        {"CMDHEX2", {4}, "this hexagram as a second hexagram "},
        {"CMDLINE1", {0, 3}, "the first line of this hexagram "},
        {"CMDLINE2", {2}, "the second line of this hexagram "},
        {"CMDLINE3", {}, "the third line of this hexagram "},
        {"CMDLINE6", {0, 3, 6}, "the top line of this hexagram "},
    };
    for (const auto& c : cases) {
        const auto s = catalogue_search(c.button);
        // Stops the test when the button gives no search, because s is dereferenced below.
        ASSERT_TRUE(s) << c.button;
        std::set<size_t> got;
        for (size_t i = 0; i < diary.size(); ++i)
            if (catalogue_matches(*s, x, e, diary[i])) got.insert(i);
        EXPECT_EQ(got, c.rows) << c.button;
        EXPECT_EQ(catalogue_words(*s), c.words) << c.button;
    }
    // A button that is not a catalogue search, or a line number beyond 6, gives an empty result
    // rather than a default rule.
    EXPECT_FALSE(catalogue_search("CMDINDEX"));
    EXPECT_FALSE(catalogue_search("CMDLINE7"));
}

TEST(Catalogue, ThreeWordings) {
    // The second member is the line number; the hexagram rule has no use for one and carries 0.
    const CatalogueSearch hex{CatalogueRule::Hexagram, 0}, l3{CatalogueRule::Line, 3};
    EXPECT_EQ(catalogue_text(l3, {}), "You have not received the third line of this hexagram in divination before.");
    // A single entry is taken to be the oracle in view, which the search also finds, hence the
    // wording about this occasion.
    EXPECT_EQ(catalogue_text(hex, {" 07/03/2026: Shall I?"}),
              "You have only received this hexagram in divination on this particular occasion." + CR + " " + CR +
                  " 07/03/2026: Shall I?");
    // CRs stand between entries, with none after the last.
    EXPECT_EQ(catalogue_text(hex, {" a", " b", " c"}), "You have received this hexagram in divination on 3 occasions" +
                                                           CR + " " + CR + " a" + CR + " b" + CR + " c");
    // The question's trailing blanks are dropped, and the blank passed in leads the entry.
    EXPECT_EQ(catalogue_entry(oracle_row("787878", "Shall I?   "), " ", "DMY"), " 07/03/2026: Shall I?");
}

namespace {
gua::Fields cast_lin() {
    return fields({{"hexno", "19"},
                   {"hchname", "Lin         "},
                   {"henname", "Approach"},
                   {"gs2tuan", "Approach. Supreme success."},
                   {"tuan2x", "The notes on the judgement."},
                   {"gs2ml2", " Joint approach. "},
                   {"mlx22", "Notes on two."},
                   {"gs2ml6", "Great-hearted approach."},
                   {"mlx26", "Notes on six."}});
}
gua::Fields second_bi() {
    return fields({{"hexno", "08"},
                   {"hchname", "Bi"},
                   {"henname", "Holding Together"},
                   {"gs2tuan", "Holding together brings good fortune."},
                   {"tuan2x", "On holding together."}});
}
// Parentheses matter here: with braces the string would hold two characters instead of 23
// underscores.
const std::string SEP(23, '_');
}  // namespace

// From 798886 the 9 gives "Nine in the second place" and the final 6 gives "Six at the top"; the
// unmoved lines print nothing.
TEST(OraclePrint, MovingOracleInTheTranslationWithNotes) {
    // Lines 2 and 6 move in Lin (778888); the second hexagram is the one handed in.
    const store::Row o = oracle_row("798886", "Q", "My own notes.");
    const auto p = oracle_print(o, cast_lin(), second_bi(), {false, true, false, false, false, true}, 1, " ");
    // Compared character by character, so spacing counts: an empty line parts the second line's
    // text from its notes, but not the top line's.
    EXPECT_EQ(p.ortexts, " The Judgement: " + CR + "Approach. Supreme success." + CR + CR +
                             "  Notes on the Tuan of the cast hexagram..." + CR + "The notes on the judgement." + CR +
                             SEP + CR + CR + "  Nine in the second place " + CR + "Joint approach." + CR + CR +
                             "  On the second line..." + CR + "Notes on two." + CR + SEP + CR + CR +
                             "  Six at the top" + CR + "Great-hearted approach." + CR + "  On the top line..." + CR +
                             "Notes on six." + CR + SEP);
    // The separator comes before the personal notes, after the second hexagram's texts.
    EXPECT_EQ(p.or2texts, "  Holding together brings good fortune." + CR + CR +
                              "  On the Tuan of the second hexagram..." + CR + "On holding together." + CR + CR + SEP +
                              CR + "Personal notes on the oracle" + CR + "My own notes.");
    EXPECT_EQ(p.mhch1, "Lin, Approach, [KW19]");
    EXPECT_EQ(p.mhch2, "changing to Bi, Holding Together, [KW08]");
    // The first two headings joined by one blank. The number keeps its leading zero, as in KW08.
    EXPECT_EQ(p.mhch3, "Lin, Approach, [KW19] changing to Bi, Holding Together, [KW08]");
    EXPECT_EQ(p.mtrans, "Translation of texts with notes");
}

// When all six lines are 9, the seventh text, gs2ml7 with its notes mlx27, takes the place of the
// six separate line texts.
TEST(OraclePrint, AllNinesPrintsTheAllLinesTextAndTheSecondHexagram) {
    const store::Row o = oracle_row("999999", "Q");
    const auto qian = fields({{"hexno", "01"},
                              {"hchname", "Qian"},
                              {"henname", "The Creative"},
                              {"gs2tuan", "Sublime success."},
                              {"tuan2x", "tn"},
                              {"gs2ml7", "A flight of dragons."},
                              {"mlx27", "On all nine."}});
    const auto kun = fields({{"hexno", "02"},
                             {"hchname", "Kun"},
                             {"henname", "The Receptive"},
                             {"gs2tuan", "Yielding success."},
                             {"tuan2x", "kn"}});
    const auto p = oracle_print(o, qian, kun, {}, 1, " ");
    EXPECT_EQ(p.ortexts, " The Judgement: " + CR + "Sublime success." + CR + CR +
                             "  Notes on the Tuan of the cast hexagram..." + CR + "tn" + CR + SEP + CR + CR +
                             "  All nines " + CR + "A flight of dragons." + CR + CR + "  On all the lines..." + CR +
                             "On all nine." + CR + SEP);
    // The row has no personal notes, so the second part ends here without separator or notes
    // heading.
    EXPECT_EQ(p.or2texts, "  Yielding success." + CR + CR + "  On the Tuan of the second hexagram..." + CR + "kn");
    EXPECT_EQ(p.mhch2, "changing to Kun, The Receptive, [KW02]");
}

TEST(OraclePrint, StaticOracleInAPersonalEditionWithoutNotes) {
    const store::Row o = oracle_row("778888", "Q");
    const auto lin = fields({{"hexno", "19"},
                             {"hchname", "Lin"},
                             {"henname", "Approach"},
                             {"ed2hen", " My Approach "},
                             {"ed2txt", " My text. "}});
    // Nothing changes in a static oracle, so the same hexagram is handed in twice. Edition 4 takes
    // its text from ed2txt and its English name from ed2hen, while the name in hchname stays.
    const auto p = oracle_print(o, lin, lin, {}, 4, " ");
    EXPECT_EQ(p.ortexts, " My text." + CR + CR + CR + SEP);
    // Without a change or notes the second part is a single blank, not an empty string; mhch2 is
    // the same.
    EXPECT_EQ(p.or2texts, " ");
    EXPECT_EQ(p.mhch2, " ");
    EXPECT_EQ(p.mhch1, "Lin, My Approach, [KW19]");
    EXPECT_EQ(p.mtrans, "Second Personal Edition");
    // Notes without a change stand alone in the second part.
    const auto with_notes = oracle_print(oracle_row("778888", "Q", "n"), lin, lin, {}, 4, " ");
    EXPECT_EQ(with_notes.or2texts, CR + CR + SEP + CR + "Personal notes on the oracle" + CR + "n");
}
