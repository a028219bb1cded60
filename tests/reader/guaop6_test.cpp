// The line analyser: its count, its condition and description, the check boxes and pictures,
// Reset, List, and what Select and Contents leave behind.
#include "reader/guaop6.h"
#include "frame/handoff_reader.h"
#include "guaop02_fixture.h"
#include "reader/groups.h"

namespace groupstest {
namespace {

using frame::oapp;
using reader::PlaceFlags;

// With n places fixed, 64 / 2^n hexagrams remain: 32 for one place, 1 for all six, where the text
// turns singular. Zero places give an empty text and not "64 hexagrams".
TEST(LineAnalyser, CountHalvesWithEveryRequiredPlace) {
    const char* texts[7] = {"",          "32 hexagrams", "16 hexagrams", "8 hexagrams", "4 hexagrams", "2 hexagrams",
                            "1 hexagram"};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(reader::analyser_count_text(n), texts[n]);
}

// The condition is built in two forms from the same flags: filter joins the terms with .AND. for
// filtering, and terms joins them with commas for display. Flag index 0 is l1 and index 5 is l6;
// with no flag set both strings are empty.
TEST(LineAnalyser, ConditionTermsInPlaceOrder) {
    struct Case {
        PlaceFlags yin, yang;
        const char* filter;
        const char* terms;
    };
    const std::vector<Case> cases = {
        {{true, false, false, false, false, false},
         {false, false, true, false, false, false},
         "l1 = '8' .AND. l3 = '7'",
         "l1 = '8', l3 = '7'"},
        {{false, false, false, false, false, true}, {}, "l6 = '8'", "l6 = '8'"},
        {{}, {}, "", ""},
        // Where both are set the yang value is written last and wins.
        {{true, true, false, false, false, false},
         {false, true, false, false, false, false},
         "l1 = '8' .AND. l2 = '7'",
         "l1 = '8', l2 = '7'"},
    };
    for (const auto& c : cases) {
        const auto r = reader::analyser_condition(c.yin, c.yang);
        EXPECT_EQ(r.filter, c.filter);
        EXPECT_EQ(r.terms, c.terms);
    }
    EXPECT_EQ(reader::all_yang_condition(),
              "l1 = '7' .AND. l2 = '7' .AND. l3 = '7' .AND. l4 = '7' .AND. l5 = '7' .AND. l6 = '7'");
    // The reader reads what the analyser writes.
    EXPECT_TRUE(reader::line_condition(reader::all_yang_condition()).has_value());
}

// The steps share one open form and build on each other, so each block relies on the boxes as the
// block before left them.
TEST_F(Groups, AnalyserBoxesPicturesCountAndButtons) {
    // Emptied first, so that the all-yang condition found below must have been written while the
    // form was loading.
    oapp().reader().gchlafilter.clear();
    ModalRunner::script("guaop6", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop6&>(f);
        auto& s = g.session();
        EXPECT_EQ(g.lblHeading->text(), "Hexagrams with Yin / Yang in Certain Places");
        EXPECT_EQ(g.lblYin->text(), "Y I N");
        EXPECT_EQ(g.lblYang->text(), "Y A N G ");
        EXPECT_EQ(g.lblPlace[5]->text(), "Top Place");
        EXPECT_EQ(oapp().reader().gchlafilter, reader::all_yang_condition());
        // The condition of loading demands yang in all six places, which one hexagram meets.
        EXPECT_EQ(column(s.area("c_gua").table(), "kua"), std::vector<std::string>{"777777"});
        EXPECT_FALSE(g.lblHexagrams->isVisible());
        for (QWidget* b : std::initializer_list<QWidget*>{g.Cmdselect1, g.cmdList, g.cmdReset})
            EXPECT_FALSE(b->isEnabled());

        g.chkYin[0]->click();
        EXPECT_EQ(g.lblHexagrams->text(), "32 hexagrams");
        EXPECT_TRUE(g.lblHexagrams->isVisible());
        EXPECT_TRUE(g.pctYin[0]->isVisible());
        EXPECT_TRUE(g.Cmdselect1->isEnabled());
        // Yang where yin is ticked: yin cleared, its picture gone, the count the same.
        g.chkYang[0]->click();
        EXPECT_FALSE(g.chkYin[0]->isChecked());
        EXPECT_FALSE(g.pctYin[0]->isVisible());
        EXPECT_TRUE(g.pctYang[0]->isVisible());
        // The count depends on the number of places fixed, not on which line is required: the
        // first place is still the only one, so 64 / 2 = 32.
        EXPECT_EQ(g.lblHexagrams->text(), "32 hexagrams");
        EXPECT_EQ(g.yin()[0], false);
        EXPECT_EQ(g.yang()[0], true);
        // Unticking the last box.
        g.chkYang[0]->click();
        EXPECT_FALSE(g.lblHexagrams->isVisible());
        EXPECT_FALSE(g.pctYang[0]->isVisible());
        for (QWidget* b : std::initializer_list<QWidget*>{g.Cmdselect1, g.cmdList, g.cmdReset})
            EXPECT_FALSE(b->isEnabled());

        // All six places: one hexagram, and List shows it; List is enabled again after it.
        for (size_t i = 0; i < 6; ++i) (i % 2 ? g.chkYang : g.chkYin)[i]->click();
        EXPECT_EQ(g.lblHexagrams->text(), "1 hexagram");
        g.cmdList->click();
        EXPECT_EQ(oapp().reader().gcgualistid.value_or(""), "ANALINE");
        EXPECT_EQ(column(s.area("c_gua").table(), "kua"), std::vector<std::string>{"878787"});
        EXPECT_TRUE(g.Gualist11->isVisible());
        EXPECT_TRUE(g.cmdList->isEnabled());
        // The heading joins the count text and the display terms with " : ". Section II puts its
        // own words before it to make the reader's footer.
        EXPECT_EQ(oapp().reader().gchlahead, "1 hexagram : l1 = '8', l2 = '7', l3 = '8', l4 = '7', l5 = '8', l6 = '7'");
        platform::save_screenshot(g, "guaop6");

        // Reset clears boxes, pictures and count, and disables itself because nothing is left to
        // reset.
        g.cmdReset->click();
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_FALSE(g.chkYin[i]->isChecked());
            EXPECT_FALSE(g.chkYang[i]->isChecked());
            EXPECT_FALSE(g.pctYin[i]->isVisible() || g.pctYang[i]->isVisible());
        }
        EXPECT_FALSE(g.lblHexagrams->isVisible());
        EXPECT_FALSE(g.cmdReset->isEnabled());

        g.chkYin[0]->click();
        g.chkYang[2]->click();
        g.Cmdselect1->click();
        // Select has closed the work areas by the time click returns, although the form object
        // still exists in the script. The alias is added to the message so that a failure names
        // the area left open.
        for (const char* alias : {"c_gua", "c_yin", "c_yang", "c_string"}) EXPECT_FALSE(s.used(alias)) << alias;
    });
    ASSERT_TRUE(ModalRunner::open("guaop6"));
    // Only the two boxes ticked after Reset count: places 1 and 3, so 64 / 4 = 16 hexagrams. The
    // six terms listed earlier have been replaced.
    EXPECT_EQ(oapp().reader().gchlafilter, "l1 = '8' .AND. l3 = '7'");
    EXPECT_EQ(oapp().reader().gchlahead, "16 hexagrams : l1 = '8', l3 = '7'");
    EXPECT_EQ(oapp().reader().gl_gotogua, std::optional<bool>(true));
    EXPECT_EQ(oapp().reader().gc_guanum, "");
}

// The box ticked for place 4 must leave no trace: after Contents the filter is the one written at
// loading, not l4 = '8'.
TEST_F(Groups, AnalyserContentsLeavesTheConditionOfLoading) {
    ModalRunner::script("guaop6", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop6&>(f);
        g.chkYin[3]->click();
        g.Cmdcontents1->click();
        EXPECT_FALSE(g.session().used("c_yin"));
    });
    ASSERT_TRUE(ModalRunner::open("guaop6"));
    EXPECT_EQ(oapp().reader().gl_gotogua, std::optional<bool>(false));
    EXPECT_EQ(oapp().reader().gchlafilter, reader::all_yang_condition());
}

}  // namespace
}  // namespace groupstest

// line_condition turns text into a test on a row, or into nothing if it cannot read the text. The
// sample row reads 8, 7, 7, 8, 8, 7 from l1 to l6.
TEST(LineCondition, OnlyTermsOfTheAnalysersFormAreRead) {
    store::Row r;
    r.values = {{"l1", store::Value("8")}, {"l2", store::Value("7")}, {"l3", store::Value("7")},
                {"l4", store::Value("8")}, {"l5", store::Value("8")}, {"l6", store::Value("7")}};
    // matches has a meaning only where readable is true. Case and blanks around the sign do not
    // matter, but an .OR., a dangling .AND., a seventh place, a value other than 7 or 8, and an
    // empty text are refused whole. A text can be readable and still not match: l2 = '8' fails on
    // this row, where l2 is 7.
    struct Case {
        const char* text;
        bool readable;
        bool matches;
    } cases[] = {
        {"l1 = '8'", true, true},
        {"l1 = '8' .AND. l3 = '7'", true, true},
        {"L1='8' .and. l6 = '7'", true, true},
        {"l1 = '8' .AND. l2 = '8'", true, false},
        {"l1 = '8' .OR. .T.", false, false},
        {"l1 = '8' .AND.", false, false},
        {"l7 = '8'", false, false},
        {"l1 = '9'", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        auto cond = reader::line_condition(c.text);
        EXPECT_EQ(cond.has_value(), c.readable) << c.text;
        // Dereferencing an empty optional is undefined, so the row is tested only when the text
        // was read.
        if (cond) {
            EXPECT_EQ((*cond)(r), c.matches) << c.text;
        }
    }
}
