// Appendices II and VII: the line texts side by side, opened from the reader's strip.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/handoff_reader.h"
#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "library/gua_apx_frame.h"
#include "library/gua_apx_lines.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "support.h"

using frame::oapp;
using library::gua_apx2;
using library::gua_apx8;
using library::gua_apx_lines;
using store::alltrim;

namespace {

// Checks the two line-text appendices on two levels. The LineTexts tests pin headings and box
// texts to literal values by calling the library functions directly; the LineAppendix tests then
// click through the real forms and compare the screen with those same functions. Control runs
// through in_appendix: it sets the reading, opens the form from the reader, runs a body on it and
// afterwards an optional check on the reader. The form and the reader communicate through oapp(),
// whose appendix hand-off holds the chosen hexagram and whether the reader goes back to the old
// one.
constexpr auto& row_of = zdtest::hexagram_row;

std::string name_of(const std::string& kua) { return library::display_name(row_of(kua)); }

class LineAppendix : public zdtest::ReaderTest {
protected:
    // F can't be deduced from a lambda passed as a std::function, so callers name the form type,
    // as in in_appendix<gua_apx2>(...). A type other than gua_apx8 opens gua_apx2.
    template <class F>
    void in_appendix(int king_wen, int reading, const std::function<void(F&)>& body,
                     const std::function<void(reader::gua&)>& after = {}) {
        const bool seven = std::is_same_v<F, gua_apx8>;
        // Set before the reader opens, so that the form starts with this reading. A test that
        // changes the reading while the form is open writes reader().gn_guareading instead.
        oapp().gn_gua_ed = reading;
        zdtest::with_appendix(
            king_wen, seven ? "gua_apx8" : "gua_apx2",
            [seven](reader::gua& g) {
                return seven ? g.Gua_menu_appx->cmd_appdxyaorel : g.Gua_menu_appx->cmd_appdxcompare;
            },
            [&](platform::Form& a, reader::gua&) {
                // The cast is unchecked. It holds because the form name and F both follow from the
                // same flag, so a third form type needs its own branch above.
                body(static_cast<F&>(a));
                // Runs after the body, even when that has already asked for another hexagram:
                // looking up the second hexagram must leave the shared `gua` area on the starting
                // row.
                EXPECT_EQ(alltrim(a.session().area("gua").text("kua")), gua::king_wen_code(king_wen));
            },
            after);
    }
    static std::string head(controls::xlbl* l) { return l->text().toStdString(); }
    // Lines count from 1 at the bottom, the button array from 0.
    static void line(gua_apx_lines& a, int n) { a.Lines6to11->cmdLine[n - 1]->click(); }
};

}  // namespace

TEST(LineTexts, HeadingsByValueAndPlace) {
    struct Case {
        char value;
        int line;
        const char* heading;
    } const cases[] = {{'7', 1, "A Nine in the first place"}, {'8', 2, "A Six in the second place"},
                       {'7', 3, "A Nine in the third place"}, {'8', 4, "A Six in the fourth place"},
                       {'9', 5, "A Six in the fifth place"},  {'7', 6, "A Nine at the top"},
                       {'8', 6, "A Six at the top"},          {'7', 7, ""}};
    for (const Case& c : cases) EXPECT_EQ(library::line_heading(c.value, c.line), c.heading) << c.line;
}

TEST(LineTexts, EachReadingTakesItsFieldsAndOnlyTheNotedOnesAddTheRule) {
    store::Row g;
    g.values["gs2ml3"] = "translated";
    g.values["mlx23"] = "annotated";
    g.values["gsml3"] = "transliterated";
    g.values["mlx3"] = "expounded";
    const std::string rule = "\r" + std::string(18, '_') + "\rNotes\r";
    EXPECT_EQ(library::line_box_text(g, 1, 3), std::optional<std::string>("translated"));
    EXPECT_EQ(library::line_box_text(g, 2, 3), std::optional<std::string>("translated" + rule + "annotated"));
    EXPECT_EQ(library::line_box_text(g, 3, 3), std::optional<std::string>("transliterated"));
    EXPECT_EQ(library::line_box_text(g, 4, 3), std::optional<std::string>("transliterated" + rule + "expounded"));
    g.values["mlx23"] = "";  // empty notes still show the rule and the heading
    EXPECT_EQ(library::line_box_text(g, 2, 3), std::optional<std::string>("translated" + rule));
    // No value is different from an empty text: it tells the form to leave its boxes as they are,
    // which the test with reading 7 further down depends on.
    for (int reading : {0, 5, 6, 7, 8, 9}) EXPECT_FALSE(library::line_box_text(g, reading, 3)) << reading;
}

TEST_F(LineAppendix, LineLineStartsEmptyAndEachClickShowsTheChangedLine) {
    const std::string start = gua::king_wen_code(24);  // 877777... yin and yang lines both
    in_appendix<gua_apx2>(24, 2, [&](gua_apx2& a) {
        EXPECT_EQ(a.lbl_title->text(), "Appendix II : Corresponding Line Changes and  Texts");
        EXPECT_EQ(a.lbl_numeral->text(), "II");
        EXPECT_EQ(a.lbl_hex1details->text().toStdString(), name_of(start));
        EXPECT_EQ(a.lbl_hex2details->text(), "");
        EXPECT_FALSE(a.pct_secondgua->isVisibleTo(&a));
        EXPECT_EQ(head(a.lc_head1), "Line details");
        EXPECT_EQ(head(a.lc_head2), "Line details");
        EXPECT_EQ(a.cmd_newgua->text(), "Corresponding Hexagram");
        // There is no second hexagram before the first click, so the button has a general caption
        // and can't be pressed, and the scroll strips are off as well.
        EXPECT_FALSE(a.cmd_newgua->isEnabled());
        EXPECT_FALSE(a.Pageturner1->cmdBack->isEnabled());
        EXPECT_FALSE(a.Pageturner2->cmdForward->isEnabled());
        EXPECT_FALSE(a.Pageturner1->cmdFirstPage->isVisibleTo(&a));
        for (int n = 1; n <= 6; ++n) {
            line(a, n);
            const std::string second = gua::change_line(start, n);
            const bool yang = start[static_cast<size_t>(n - 1)] == '7';
            EXPECT_EQ(head(a.lc_head1), library::line_heading(yang ? '7' : '8', n)) << n;
            // The second hexagram differs in just the clicked line, so its heading has the
            // opposite value: a Nine on the left faces a Six on the right in the same place.
            EXPECT_EQ(head(a.lc_head2), library::line_heading(yang ? '8' : '7', n)) << n;
            EXPECT_EQ(a.lbl_hex2details->text().toStdString(), name_of(second));
            EXPECT_EQ(a.cmd_newgua->text().toStdString(), name_of(second));
            EXPECT_TRUE(a.cmd_newgua->isEnabled());
            EXPECT_TRUE(a.pct_secondgua->isVisibleTo(&a));
            EXPECT_EQ(a.pct_secondgua->picture_name(), alltrim(row_of(second).text("icon")));
            EXPECT_EQ(a.edt_firstgua->value(), *library::line_box_text(row_of(start), 2, n));
            EXPECT_EQ(a.edt_secondgua->value(), *library::line_box_text(row_of(second), 2, n));
            // The hand-off is already filled by the click on a line, before the button that turns
            // the reader is pressed. An unset value becomes "" here and fails the comparison.
            EXPECT_EQ(oapp().appendix().lc_newgua.value_or(""), second);
        }
        EXPECT_TRUE(a.Pageturner1->cmdBack->isEnabled());
        EXPECT_TRUE(a.Pageturner2->cmdForward->isEnabled());
    });
}

TEST_F(LineAppendix, TheReadingChoosesTheTextsAndTheLaterReadingsLeaveTheBoxes) {
    // Reading 2 is left out because the test above goes through it on six lines.
    for (int reading : {1, 3, 4}) {
        in_appendix<gua_apx2>(1, reading, [&](gua_apx2& a) {
            line(a, 6);
            EXPECT_EQ(head(a.lc_head1), "A Nine at the top");
            EXPECT_EQ(head(a.lc_head2), "A Six at the top");
            EXPECT_EQ(a.edt_secondgua->value(), *library::line_box_text(row_of("777778"), reading, 6)) << reading;
        });
    }
    in_appendix<gua_apx2>(1, 1, [&](gua_apx2& a) {
        line(a, 1);
        const std::string before = a.edt_firstgua->value();
        oapp().reader().gn_guareading = 7;  // a reading without line texts here
        line(a, 2);
        EXPECT_EQ(a.edt_firstgua->value(), before);
        EXPECT_EQ(head(a.lc_head1), "A Nine in the second place");
        EXPECT_EQ(a.cmd_newgua->text().toStdString(), name_of("787777"));
    });
}

TEST_F(LineAppendix, TheCorrespondingHexagramButtonTurnsToTheLastLineClicked) {
    in_appendix<gua_apx2>(
        1, 1,
        [&](gua_apx2& a) {
            line(a, 2);
            line(a, 5);
            a.cmd_newgua->click();
        },
        [&](reader::gua& g) {
            EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(false));
            EXPECT_EQ(alltrim(g.current().text("kua")), "777787");
        });
    in_appendix<gua_apx2>(
        1, 1,
        [&](gua_apx2& a) {
            line(a, 2);
            // A line has been clicked, so a second hexagram is waiting, yet closing must drop it:
            // the flag says to go back and the reader stays on "777777".
            a.Cmdclose->click();
        },
        [&](reader::gua& g) {
            EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(true));
            EXPECT_EQ(alltrim(g.current().text("kua")), "777777");
        });
}

TEST_F(LineAppendix, BackAndTurnScrollTheBoxByItsHeight) {
    in_appendix<gua_apx2>(1, 4, [&](gua_apx2& a) {
        // The strips are disabled until a line has been clicked, so this click has to come before
        // the paging.
        line(a, 1);
        // Replaces the loaded text with one long enough to scroll by several pages. The second
        // step forward needs the room: with a page step of 20 the positions are 20, 40 and back to
        // 20, but with a maximum of 30 they would be 20, 30 and 10.
        a.edt_firstgua->set_value(std::string(40, 'x') + std::string(60, '\r') + "end");
        QScrollBar* bar = a.edt_firstgua->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        a.Pageturner1->cmdBack->click();  // at the beginning: nothing moves
        EXPECT_EQ(bar->value(), 0);
        a.Pageturner1->cmdForward->click();
        EXPECT_EQ(bar->value(), bar->pageStep());
        a.Pageturner1->cmdForward->click();
        a.Pageturner1->cmdBack->click();
        EXPECT_EQ(bar->value(), bar->pageStep());
        EXPECT_EQ(a.edt_secondgua->verticalScrollBar()->value(), 0);  // each strip scrolls its own box
        EXPECT_TRUE(a.edt_firstgua->isReadOnly());
    });
}

TEST_F(LineAppendix, RelatedLinesWaitForARelationThenFollowIt) {
    // In the order of library::kRelations. The same index picks the title, the stored field and
    // the button below, so the three lists must stay in step.
    const char* const titles[5] = {"Appendix VII : Corresponding Lines of the Inverted Hexagram",
                                   "Appendix VII : Corresponding Lines of the Opposing Hexagram",
                                   "Appendix VII : Corresponding Lines of the Exchanged Hexagram",
                                   "Appendix VII : Corresponding Lines of the Nuclear Hexagram",
                                   "Appendix VII : Corresponding Lines of the Fu-xi Hexagram"};
    const std::string start = gua::king_wen_code(3);
    const store::Row row = row_of(start);
    for (int rel = 0; rel < 5; ++rel) {
        const std::string second = alltrim(row.text(library::kRelations[rel].field));
        in_appendix<gua_apx8>(
            3, 2,
            [&](gua_apx8& a) {
                EXPECT_EQ(a.lbl_title->text(), "Appendix VII : Corresponding Lines of the Related Hexagrams");
                EXPECT_EQ(a.Cmdclose->toolTip(), "Close this Appendix and turn back to the original hexagram");
                // Unlike Appendix II, the line buttons wait here, since the second hexagram comes
                // from a relation and not from the clicked line.
                for (auto* b : a.Lines6to11->cmdLine) EXPECT_FALSE(b->isEnabled());
                EXPECT_FALSE(a.Gualinerel->isVisibleTo(&a));
                a.cmdGuaChoose->click();
                EXPECT_TRUE(a.Gualinerel->isVisibleTo(&a));
                auto* s = a.Gualinerel->Guarels1;
                controls::xcmdstd* buttons[5] = {s->cmdInvert, s->cmdOpposite, s->cmdExchange, s->cmdNuclear,
                                                 s->cmdFuXi};
                buttons[rel]->click();
                EXPECT_FALSE(a.Gualinerel->isVisibleTo(&a));
                EXPECT_EQ(a.lbl_title->text(), titles[rel]);
                EXPECT_EQ(a.second(), second);
                EXPECT_EQ(a.lbl_hex2details->text().toStdString(), name_of(second));
                EXPECT_EQ(head(a.lc_head1), "");
                for (auto* b : a.Lines6to11->cmdLine) EXPECT_TRUE(b->isEnabled());
                line(a, 3);
                EXPECT_EQ(head(a.lc_head1), library::line_heading(start[2], 3));
                // The heading comes from the related hexagram's own third character. It may equal
                // that of the first hexagram, as nothing is flipped in this appendix.
                EXPECT_EQ(head(a.lc_head2), library::line_heading(second[2], 3));
                EXPECT_EQ(a.edt_secondgua->value(), *library::line_box_text(row_of(second), 2, 3));
                EXPECT_TRUE(a.Pageturner2->cmdBack->isEnabled());
                // another relation empties the texts but keeps the lines and scrolling on
                a.cmdGuaChoose->click();
                // Takes the next relation, wrapping from the fifth to the first, so that it
                // differs from the one under test.
                buttons[(rel + 1) % 5]->click();
                EXPECT_EQ(a.edt_firstgua->value(), "");
                EXPECT_EQ(head(a.lc_head2), "");
                EXPECT_TRUE(a.Lines6to11->cmdLine[0]->isEnabled());
                EXPECT_TRUE(a.Pageturner2->cmdBack->isEnabled());
                // Goes back to the relation under test, so the button must turn the reader to the
                // latest choice and not to the one made in between.
                buttons[rel]->click();
                a.cmd_newgua->click();
            },
            [&](reader::gua& g) {
                EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(false));
                EXPECT_EQ(alltrim(g.current().text("kua")), second);
            });
    }
}

TEST_F(LineAppendix, Screenshots) {
    in_appendix<gua_apx2>(24, 2, [&](gua_apx2& a) {
        line(a, 2);
        // An empty result means that no picture was saved.
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx2").empty());
    });
    in_appendix<gua_apx8>(24, 4, [&](gua_apx8& a) {
        a.cmdGuaChoose->click();
        // Taken while the chooser is open; the next click hides it again, so the order of these
        // steps matters.
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx8_choosing").empty());
        a.Gualinerel->Guarels1->cmdNuclear->click();
        line(a, 5);
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx8").empty());
    });
}
