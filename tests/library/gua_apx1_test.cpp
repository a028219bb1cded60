// Appendix I opened from the reader's strip on a real installation, driven through scripts.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/messages.h"
#include "frame/upgrades.h"
#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "library/gua_apx1.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "reader/gua_form.h"
#include "support.h"

namespace fs = std::filesystem;
using frame::oapp;
using library::gua_apx1;
using store::alltrim;

namespace {

// Finds a hexagram's row by its line code, such as "887778"; a King Wen number has to go through
// gua::king_wen_code first.
constexpr auto& row_of = zdtest::hexagram_row;

// Drives the appendix through its own buttons and reads the result back from its controls, from
// the shared appendix state and, once it has closed, from the reader. Expected names and pictures
// are taken from the hexagram rows, not written out in the tests.
class AppendixOne : public zdtest::ReaderTest {
protected:
    // Opens the reader on `king_wen`, clicks Change and runs `body` on Appendix I; `before`
    // runs on the reader first, `after` once the appendix has closed.
    void in_appendix(int king_wen, const std::function<void(gua_apx1&)>& body,
                     const std::function<void(reader::gua&)>& after = {},
                     const std::function<void(reader::gua&)>& before = {}) {
        // with_appendix takes `after` ahead of `before`, though `before` runs first. The cast to
        // gua_apx1 is unchecked, so the form name and the menu button passed here must both belong
        // to that form.
        zdtest::with_appendix(
            king_wen, "gua_apx1", [](reader::gua& g) { return g.Gua_menu_appx->cmd_appdxchange; },
            [&](platform::Form& a, reader::gua&) { body(static_cast<gua_apx1&>(a)); }, after, before);
    }

    // Captions and labels show this form of the name, while the sentence about a step uses the one
    // from old_name; the two are not interchangeable in the checks.
    static std::string name_of(const std::string& kua) { return library::display_name(row_of(kua)); }
    static std::string old_name(const std::string& kua) { return library::step_name(row_of(kua)); }
    // Row texts may carry padding blanks, so codes and numbers are trimmed before they are
    // compared.
    static std::string in_view(gua_apx1& a) { return alltrim(a.current().text("kua")); }
    static std::string sentence(gua_apx1& a) { return a.edt_changedetails->value(); }
    static void line(gua_apx1& a, int n) { a.Lines6to11->cmdLine[n - 1]->click(); }
    // The King Wen number as the row stores it, two digits as text: "01", not "1".
    static std::string kw(reader::gua& g) { return alltrim(g.current().text("hexno")); }
};

}  // namespace

TEST_F(AppendixOne, OpensOnTheStartingHexagramWithNothingChanged) {
    for (int n : {1, 24, 64}) {
        const std::string start = gua::king_wen_code(n);
        in_appendix(n, [&](gua_apx1& a) {
            EXPECT_EQ(in_view(a), start);
            EXPECT_EQ(oapp().appendix().lc_guaorigname.value_or(""), name_of(start));
            EXPECT_EQ(a.Cmdclose->text().toStdString(), name_of(start));
            EXPECT_EQ(a.Cmdclose->toolTip(), "Close this Appendix");
            EXPECT_EQ(a.cmd_newgua->text(), "Changed Hexagram");
            // The button has nothing to lead to until a step is taken, so it starts disabled under
            // a neutral caption; a step gives it the name of the hexagram in view.
            EXPECT_FALSE(a.cmd_newgua->isEnabled());
            // Before the first step the sentence is a single blank, not an empty string.
            EXPECT_EQ(sentence(a), " ");
            EXPECT_EQ(a.lbl_title->text(), "Appendix I : Changing the Hexagram, Lines & Relationships");
            EXPECT_EQ(a.lbl_numeral->text(), "I");
            EXPECT_EQ(a.lbl_hexoriginal->text().toStdString(),
                      "You turned to this Appendix from the hexagram " + name_of(start));
            EXPECT_EQ(a.lbl_hexdetails->text().toStdString(), name_of(start));
            EXPECT_EQ(a.gualines->picture_name(), alltrim(row_of(start).text("icon")));
        });
    }
}

TEST_F(AppendixOne, LineStepsStartFromTheLastResultAndCloseReturnsToTheStart) {
    in_appendix(
        1,
        [&](gua_apx1& a) {
            // The codes run 777777, 877777, 887777, 888777, back to 887777, then 887778. Each step
            // flips one digit of the last result; a step taken from the start would give 787777 at
            // the second click.
            line(a, 1);
            EXPECT_EQ(in_view(a), "877777");
            EXPECT_EQ(sentence(a),
                      "If you change the first line of " + old_name("777777") + ", the hexagram changes to :-");
            line(a, 2);
            EXPECT_EQ(in_view(a), "887777");
            EXPECT_EQ(oapp().appendix().lc_newgua.value_or(""), "887777");
            // The sentence names the hexagram the step started from, here 877777, which is neither
            // the start nor the result.
            EXPECT_EQ(sentence(a),
                      "If you change the second line of " + old_name("877777") + ", the hexagram changes to :-");
            line(a, 3);
            line(a, 3);  // back again: the sentence names the hexagram in between
            EXPECT_EQ(in_view(a), "887777");
            EXPECT_EQ(sentence(a),
                      "If you change the third line of " + old_name("888777") + ", the hexagram changes to :-");
            line(a, 6);
            EXPECT_EQ(in_view(a), "887778");
            EXPECT_TRUE(sentence(a).rfind("If you change the top line of ", 0) == 0);
            EXPECT_EQ(a.lbl_hexdetails->text().toStdString(), name_of("887778"));
            EXPECT_EQ(a.cmd_newgua->text().toStdString(), name_of("887778"));
            EXPECT_TRUE(a.cmd_newgua->isEnabled());
            EXPECT_EQ(a.gualines->picture_name(), alltrim(row_of("887778").text("icon")));
            EXPECT_EQ(a.Cmdclose->text().toStdString(), name_of("777777"));  // still the start
            a.Cmdclose->click();
            EXPECT_TRUE(a.released());
        },
        [&](reader::gua& g) {
            // Closing sets this flag to true and the reader stays on its own hexagram, although
            // lc_newgua was filled by the steps.
            EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(true));
            EXPECT_EQ(kw(g), "01");
            EXPECT_EQ(g.lbl_guaheading->text().left(3), "01:");
            // Moving on to 02 shows that the reader's position is at 01 as well, not just its
            // heading.
            g.Navigate->cmdNext->click();  // the next move starts from the start
            EXPECT_EQ(kw(g), "02");
        });
}

TEST_F(AppendixOne, EachRelationIsReadFromTheHexagramInViewWithItsClause) {
    struct Case {
        const char* word;
        const char* field;
        std::string clause;  // before the old name, and after it
        std::string tail;
    };
    // The order must match the list of buttons below, which is indexed by the position of the case
    // in this table.
    const Case cases[] = {
        {"INVERT", "hexinv", "If you invert ", ","},
        {"OPPOSITE", "hexopp", "If you change all lines of ", " into their opposites,"},
        {"EXCHANGE", "hexswp", "If you exchange the primary trigrams of ", ","},
        {"NUCLEAR", "hexnuc", "If you form a new hexagram by extracting the nuclear trigrams of ", ","},
        {"FUXI", "hexwot", "If you form a new hexagram by substituting trigrams from the Fu Xi arrangement behind ",
         ","},
    };
    for (const Case& c : cases) {
        in_appendix(24, [&](gua_apx1& a) {
            line(a, 5);  // the relation comes from the changed hexagram, not from the start
            const std::string from = in_view(a);
            ASSERT_NE(from, gua::king_wen_code(24));
            const std::string to = alltrim(row_of(from).text(c.field));
            controls::xcmdstd* buttons[] = {a.Guarels1->cmdInvert, a.Guarels1->cmdOpposite, a.Guarels1->cmdExchange,
                                            a.Guarels1->cmdNuclear, a.Guarels1->cmdFuXi};
            // The pointer difference gives the index of the case, which works only because `c` is
            // a reference into `cases`; a copy would have an unrelated address.
            buttons[&c - cases]->click();
            EXPECT_EQ(oapp().appendix().gcrelated, c.word);
            EXPECT_EQ(in_view(a), to) << c.word;
            EXPECT_EQ(oapp().appendix().lc_newgua.value_or(""), to);
            // The ending depends on the outcome: a relation that leads back to the same hexagram
            // is reported as no change.
            EXPECT_EQ(sentence(a),
                      c.clause + old_name(from) + c.tail +
                          (to == from ? " the hexagram does not change:-" : " the resulting hexagram is:-"))
                << c.word;
            EXPECT_EQ(a.cmd_newgua->text().toStdString(), name_of(to));
        });
    }
}

TEST_F(AppendixOne, InvertingASymmetricHexagramChangesNothingYetTurnsTheReaderToIt) {
    in_appendix(
        27,  // I, the Mouth: the same read from the top down
        [&](gua_apx1& a) {
            // 788887 reads the same from either end; the assertion makes sure the example really
            // is symmetric before anything is concluded from it.
            ASSERT_EQ(gua::inverted(in_view(a)), in_view(a));
            a.Guarels1->cmdInvert->click();
            EXPECT_EQ(in_view(a), gua::king_wen_code(27));
            // The ending has 31 characters. The size is tested first because on a shorter sentence
            // the subtraction would wrap round and substr would throw.
            EXPECT_TRUE(sentence(a).size() > 31 &&
                        sentence(a).substr(sentence(a).size() - 31) == " the hexagram does not change:-");
            // What enables the button is that a step was taken, not that the hexagram differs from
            // the start.
            EXPECT_TRUE(a.cmd_newgua->isEnabled());
            EXPECT_EQ(a.cmd_newgua->text().toStdString(), name_of(gua::king_wen_code(27)));
            a.cmd_newgua->click();
        },
        [&](reader::gua& g) {
            // The flag tells which way the appendix was left, not whether the hexagram changed: it
            // is false here although the reader comes back to number 27.
            EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(false));
            EXPECT_EQ(kw(g), "27");
            // cmdForward_Click has run on the reader before the appendix opened, so the count of 1
            // comes from the return and not from a reader left untouched.
            EXPECT_EQ(oapp().edtpagecnt, 1);  // shown again from its first page
        },
        [&](reader::gua& g) { g.cmdForward_Click(); });
}

TEST_F(AppendixOne, TheChangedHexagramButtonTurnsTheReaderToTheHexagramInView) {
    in_appendix(
        11,
        [&](gua_apx1& a) {
            line(a, 4);
            a.Guarels1->cmdNuclear->click();
            a.cmd_newgua->click();
            EXPECT_TRUE(a.released());
        },
        [&](reader::gua& g) {
            // Worked out from the start through change_line and the row's own field, without using
            // anything the appendix reported.
            const std::string expected = alltrim(row_of(gua::change_line(gua::king_wen_code(11), 4)).text("hexnuc"));
            EXPECT_EQ(alltrim(g.current().text("kua")), expected);
            EXPECT_EQ(oapp().appendix().lc_newgua.value_or(""), expected);
            EXPECT_EQ(g.gualines->picture_name(), alltrim(row_of(expected).text("icon")));
        });
}

TEST_F(AppendixOne, ThePictureTurnsTheReaderToTheHexagramItShows) {
    // Before any step it shows the start: the reader shows it again from its first page.
    in_appendix(
        24, [&](gua_apx1& a) { a.gualines->click(); },
        [&](reader::gua& g) {
            // Unlike Cmdclose, which sets this to true, the picture counts as turning to a
            // hexagram even when that hexagram is the start.
            EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(false));
            EXPECT_EQ(kw(g), "24");
            EXPECT_EQ(oapp().edtpagecnt, 1);
        },
        [&](reader::gua& g) { g.cmdForward_Click(); });
    // After a step, the hexagram in view, as the Changed Hexagram button would.
    in_appendix(
        24,
        [&](gua_apx1& a) {
            line(a, 1);
            a.gualines->click();
        },
        [&](reader::gua& g) {
            EXPECT_EQ(alltrim(g.current().text("kua")), gua::change_line(gua::king_wen_code(24), 1));
            EXPECT_EQ(kw(g), "02");
        });
}

TEST_F(AppendixOne, Screenshot) {
    in_appendix(1, [&](gua_apx1& a) {
        // Two steps fill the sentence, the names and the picture before the shot: 777777 becomes
        // 877777, then its opposite 788888. Only a non-empty result of the saving is checked, not
        // how the form looks.
        line(a, 1);
        a.Guarels1->cmdOpposite->click();
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx1").empty());
    });
}
