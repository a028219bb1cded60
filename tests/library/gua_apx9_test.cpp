// Appendix VIII: the twelve-stage mutation cycle, opened from the reader's strip.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QScrollBar>

#include <set>

#include "bagua_fixture.h"
#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "library/gua_apx9.h"
#include "library/gua_apx_frame.h"
#include "library/gua_apx_lines.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "support.h"

using frame::oapp;
using library::gua_apx9;
using library::MutationStage;
using store::alltrim;

namespace {

// Checks the twelve-stage mutation cycle twice over: first as plain functions that compute stages,
// running texts and the guide, then through the appendix form that shows them. A cycle changes one
// line per stage, places 1 to 6 and then 1 to 6 again, so stage 6 gives the opposite hexagram and
// stage 12 the start. In the form, Mutate advances the stage, a thirteenth step ends the cycle and
// the next one restarts it, while Jump begins a new cycle from the hexagram now mutating. The
// exits pass a hexagram back to the reader through oapp().appendix(). Print tests replace the
// printer check and dialog with hooks.
constexpr auto& row_of = zdtest::hexagram_row;

const std::string cr = "\r";

std::string numbered(const std::string& kua) { return library::numbered_name(row_of(kua)); }
std::string icon(const std::string& kua) { return alltrim(row_of(kua).text("icon")); }
// Names are stored with carriage returns between their lines, while labels and buttons show line
// feeds; expected names go through here before being compared with a widget's text.
std::string on_lines(const std::string& text) { return QString::fromStdString(text).replace('\r', '\n').toStdString(); }

class Mutation : public zdtest::ReaderTest {
protected:
    // Opens the appendix from the reader on King Wen `n`; `after` sees the reader once it closed.
    void in_appendix(int n, const std::function<void(gua_apx9&)>& body,
                     const std::function<void(reader::gua&)>& after = {}, int reading = 1) {
        // The reading is set before the form opens because the line text shown depends on it;
        // line_text must be given the same reading for its result to match.
        oapp().gn_gua_ed = reading;
        zdtest::with_appendix(
            n, "gua_apx9", [](reader::gua& g) { return g.Gua_menu_appx->cmd_appdxMutate; },
            [&](platform::Form& a, reader::gua&) { body(static_cast<gua_apx9&>(a)); }, after);
    }
    // Presses the real button, so a count that passes stage 12 also passes through the ended
    // state: from stage 1, eleven presses reach stage 12, the twelfth ends the cycle and the
    // thirteenth is back at stage 1.
    static void mutate(gua_apx9& a, int times) {
        for (int i = 0; i < times; ++i) a.cmdMutate->click();
    }
    // Joins the six drawn values into one string that can be compared with gua2, the stage's code
    // with its moving line marked: 977777 is a moving yang in place 1 under five resting yang
    // lines. A cleared drawing gives 000000.
    static std::string shown(gua_apx9& a) {  // the lines drawn, place 1 first
        std::string s;
        for (int place = 1; place <= 6; ++place) s += std::to_string(a.Cntyao1->shown(place));
        return s;
    }
    static std::string line_text(const std::string& kua, int line, int reading = 1) {
        // The result is dereferenced unchecked, so the row must have a text for this line and
        // reading.
        return *library::line_box_text(row_of(kua), reading, line);
    }
};

}  // namespace

TEST(MutationCycle, OrdinalSuffixes) {
    // The last digit decides, except that 11, 12 and 13 take "th" and so do 111, 112 and 113; 101
    // is back to "st". Zero also takes "th".
    const std::pair<int, const char*> cases[] = {
        {1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {9, "th"},   {10, "th"},  {11, "th"},  {12, "th"},  {13, "th"},
        {14, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {101, "st"}, {111, "th"}, {112, "th"}, {113, "th"}, {0, "th"}};
    for (const auto& [n, suffix] : cases) EXPECT_EQ(library::ordinal_suffix(n), suffix) << n;
}

TEST(MutationCycle, FromTheCreativeThroughTheReceptiveAndBack) {
    // Each row gives the hexagram before and after the stage, with place 1 as the leftmost
    // character. The place follows from the stage as (mut - 1) % 6 + 1, so stage 8 works on place
    // 2. The button caption names the stage to come, and becomes "Mutate X" at 12, where none
    // follows.
    struct Row {
        int mut;
        const char* cardinal;
        int line;
        const char *gua, *gua3, *moveline, *mutcapt;
    } const expected[] = {
        {1, "1st mutation", 1, "777777", "877777", "a 9 in the 1st place", "Mutate 2"},
        {2, "2nd mutation", 2, "877777", "887777", "a 9 in the 2nd place", "Mutate 3"},
        {3, "3rd mutation", 3, "887777", "888777", "a 9 in the 3rd place", "Mutate 4"},
        {4, "4th mutation", 4, "888777", "888877", "a 9 in the 4th place", "Mutate 5"},
        {5, "5th mutation", 5, "888877", "888887", "a 9 in the 5th place", "Mutate 6"},
        {6, "6th mutation", 6, "888887", "888888", "a 9 in the 6th place", "Mutate 7"},
        {7, "7th mutation", 1, "888888", "788888", "a 6 in the 1st place", "Mutate 8"},
        {8, "8th mutation", 2, "788888", "778888", "a 6 in the 2nd place", "Mutate 9"},
        {9, "9th mutation", 3, "778888", "777888", "a 6 in the 3rd place", "Mutate 10"},
        {10, "10th mutation", 4, "777888", "777788", "a 6 in the 4th place", "Mutate 11"},
        {11, "11th mutation", 5, "777788", "777778", "a 6 in the 5th place", "Mutate 12"},
        {12, "12th mutation", 6, "777778", "777777", "a 6 in the 6th place", "Mutate X"},
    };
    const auto cycle = library::mutation_cycle("777777");
    ASSERT_EQ(cycle.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        const MutationStage& s = cycle[i];
        const Row& e = expected[i];
        EXPECT_EQ(s.mut, e.mut);
        EXPECT_EQ(s.cardinal, e.cardinal);
        EXPECT_EQ(s.line, e.line);
        EXPECT_EQ(s.gua, e.gua);
        EXPECT_EQ(s.gua3, e.gua3);
        EXPECT_EQ(s.moveline, e.moveline);
        EXPECT_EQ(s.mutcapt, e.mutcapt);
        std::string moving = e.gua;
        // gua2 is the stage's starting code with the line about to change written as a moving
        // value: 9 for a yang, 6 for a yin. Stage 7 begins at 888888, so it reads 688888 and leads
        // to 788888. From 777777 the first six stages are all yang and the last six all yin.
        moving[static_cast<size_t>(e.line - 1)] = i < 6 ? '9' : '6';
        EXPECT_EQ(s.gua2, moving) << s.mut;
        EXPECT_EQ(s.yinyang, i < 6 ? "the yang changes to a yin" : "the yin changes to a yang") << s.mut;
        EXPECT_TRUE(s.guatext.empty() && s.guacum.empty());  // filled only when shown
    }
}

TEST(MutationCycle, AMixedStartAlternatesTheMovingValues) {
    // The moving value follows the line itself, not the half of the cycle. Place 1 of 787878 is 7,
    // so it moves as 9 and gives 887878; place 2 is then 8, moves as 6 (867878) and gives 877878.
    const auto cycle = library::mutation_cycle("787878");
    ASSERT_EQ(cycle.size(), 12u);
    const std::pair<const char*, const char*> first[] = {
        {"887878", "a 9 in the 1st place"}, {"877878", "a 6 in the 2nd place"}, {"878878", "a 9 in the 3rd place"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cycle[i].gua3, first[i].first);
        EXPECT_EQ(cycle[i].moveline, first[i].second);
    }
    EXPECT_EQ(cycle[1].gua2, "867878");
    EXPECT_EQ(cycle[1].yinyang, "the yin changes to a yang");
    // After six stages each place has changed once, which gives the opposite; six more changes
    // undo it.
    EXPECT_EQ(cycle[5].gua3, "878787");
    EXPECT_EQ(cycle[11].gua3, "787878");
}

// No cycle comes back early: every start meets twelve different hexagrams, reaches its opposite
// at stage 6 and itself only at stage 12, each stage starting where the one before ended.
TEST(MutationCycle, EveryStartReturnsOnlyAtTheTwelfthStage) {
    for (int n = 0; n < 64; ++n) {
        std::string start;
        // The six bits of n choose yin (8) or yang (7) place by place, lowest bit first: 0 gives
        // 777777, 1 gives 877777 and 63 gives 888888, so the 64 values cover all hexagrams.
        for (int bit = 0; bit < 6; ++bit) start += (n >> bit) & 1 ? '8' : '7';
        const auto cycle = library::mutation_cycle(start);
        ASSERT_EQ(cycle.size(), 12u) << start;
        // A set drops duplicates, so a size of 12 proves that no hexagram began two stages of the
        // same cycle.
        std::set<std::string> met;
        for (size_t i = 0; i < 12; ++i) {
            met.insert(cycle[i].gua);
            if (i > 0) {
                EXPECT_EQ(cycle[i].gua, cycle[i - 1].gua3) << start << " stage " << i + 1;
            }
            if (i < 11) {
                EXPECT_NE(cycle[i].gua3, start) << start << " stage " << i + 1;
            }
        }
        EXPECT_EQ(met.size(), 12u) << start;
        EXPECT_EQ(cycle[5].gua3, gua::opposite(start)) << start;
        EXPECT_EQ(cycle[11].gua3, start) << start;
    }
    // A start needs exactly six characters, each a 7 or an 8. Wrong lengths, a moving 9 and
    // letters all give an empty cycle rather than a partial one.
    for (const char* bad : {"", "77777", "7777777", "777977", "abcdef"})
        EXPECT_TRUE(library::mutation_cycle(bad).empty()) << bad;
}

TEST(MutationCycle, RunningTextsAscendAndDescend) {
    auto cycle = library::mutation_cycle("777777");
    const char* const names[3] = {"Qian, Heaven, [KW01]", "Gou, Meeting, [KW44]", "Dun, Retreat, [KW33]"};
    const char* const texts[3] = {"one", "two", "three"};
    // The accumulator carries both texts from stage to stage, so stages have to be added in order,
    // and a new cycle needs a fresh one.
    library::MutationTexts running;
    for (size_t i = 0; i < 3; ++i) {
        cycle[i].guaname = names[i];
        cycle[i].guatext = texts[i];
        library::add_stage_texts(running, cycle[i]);
    }
    const std::string h1 = "1st mutation: Qian, Heaven, [KW01]", h2 = "2nd mutation: Gou, Meeting, [KW44]",
                      h3 = "3rd mutation: Dun, Retreat, [KW33]";
    // The ascending text is what has run so far, a return, the heading, a return and the stage's
    // text. With nothing before it, it therefore opens with a return.
    EXPECT_EQ(cycle[0].guacum, cr + h1 + cr + "one");
    EXPECT_EQ(cycle[0].guarev, h1 + cr + "one" + cr + cr);
    EXPECT_EQ(cycle[1].guacum, cr + h1 + cr + "one" + cr + cr + h2 + cr + "two");
    // The descending text puts the newest stage in front. One more return is appended to the
    // running copy after each stage, so the returns at the very end grow by one per stage: two
    // after stage 1, three after stage 2, four after stage 3.
    EXPECT_EQ(cycle[1].guarev, h2 + cr + "two" + cr + cr + h1 + cr + "one" + cr + cr + cr);
    EXPECT_EQ(cycle[2].guacum, cycle[1].guacum + cr + cr + h3 + cr + "three");
    EXPECT_EQ(cycle[2].guarev, h3 + cr + "three" + cr + cr + cycle[1].guarev + cr);
    // The accumulator holds the stage's own text plus one return. That return and the one the next
    // stage adds form the blank line between entries.
    EXPECT_EQ(running.cum, cycle[2].guacum + cr);
    EXPECT_EQ(running.rev, cycle[2].guarev + cr);
}

TEST(MutationCycle, TheGuideForTheFirstStageLaterStagesAndTheEnd) {
    const auto cycle = library::mutation_cycle("777777");
    const std::string tail =
        cr + "<Back> <Turn> : scroll text up & down " + cr + "bottom left : return to your original hexagram ";
    EXPECT_EQ(library::mutation_guide(&cycle[0], "Gou, Meeting, [KW44]"),
              "the yang changes to a yin" + cr + "resulting in Gou, Meeting, [KW44]" + cr +
                  "<Mutate> : perform the next stage of the mutation " + tail);
    // From the second stage on the guide also explains Jump. At the first stage the mutating
    // hexagram is already the cycle's start, so that line is left out above.
    EXPECT_EQ(library::mutation_guide(&cycle[7], "X"), "the yin changes to a yang" + cr + "resulting in X" + cr +
                                                           "<Mutate> : perform the next stage of the mutation " + cr +
                                                           "<Jump> : current hexagram for new mutation " + tail);
    // A null stage stands for a finished cycle; the name is then not used, which the word passed
    // here shows by its absence from the result.
    EXPECT_EQ(library::mutation_guide(nullptr, "ignored"),
              "Hexagram mutated through all 12 stages " + cr + "Press <Mutate> to start again" + cr +
                  "lowest lefthand-side button : return to your original hexagram ");
}

TEST_F(Mutation, OpensOnTheFirstStage) {
    in_appendix(1, [&](gua_apx9& a) {
        EXPECT_EQ(a.lbl_title->text(), "Appendix VIII : Mutation of the Hexagram");
        EXPECT_EQ(a.lbl_numeral->text(), "VIII");
        const std::string three = library::three_line_name(row_of("777777"));
        // The original's name is also left in the hand-off state, still with carriage returns,
        // while the widgets below show it with line feeds.
        EXPECT_EQ(oapp().appendix().lc_guaorigname.value_or(""), three);
        EXPECT_EQ(a.lblGuaOrig->text().toStdString(), on_lines(three));
        EXPECT_EQ(a.Cmdclose->text().toStdString(), on_lines(three));
        EXPECT_EQ(a.Cmdclose->toolTip(), "Close this Appendix and turn back to the original hexagram");
        EXPECT_EQ(a.pctGuaOrig->picture_name(), icon("777777"));
        EXPECT_EQ(a.lblMut->text(), "1st mutation");
        EXPECT_EQ(a.lblGuaName->text().toStdString(), numbered("777777"));
        // The drawing shows the moving line of stage 1, a 9 in place 1; the resulting picture
        // below is of 877777, with that line already turned.
        EXPECT_EQ(shown(a), "977777");
        EXPECT_EQ(a.Cntyao1->style(), 2);
        EXPECT_EQ(a.pctGua3->picture_name(), icon("877777"));
        EXPECT_EQ(a.lblGua3Name->text().toStdString(), on_lines(library::three_line_name(row_of("877777"))));
        EXPECT_EQ(a.cmdMutated->text().toStdString(), on_lines(library::three_line_name(row_of("877777"))));
        // isVisibleTo asks whether the widget would show if the form did, so the answer does not
        // depend on the form being on screen.
        EXPECT_TRUE(a.cmdMutated->isVisibleTo(&a));
        // At stage 1 the mutating hexagram is the start, which the close button already offers, so
        // its own button stays hidden.
        EXPECT_FALSE(a.cmdMutating->isVisibleTo(&a));
        EXPECT_EQ(a.cmdMutate->text(), "&Mutate 2");
        EXPECT_FALSE(a.cmdJump->isEnabled());
        // With a single stage so far there is no list to order, so the choice of view is disabled
        // although Line is checked.
        EXPECT_FALSE(a.opgView->isEnabled());
        EXPECT_TRUE(a.options[0]->isChecked());
        EXPECT_TRUE(a.Cmd_print1->isEnabled());
        EXPECT_TRUE(a.Pageturner1->cmdBack->isEnabled());
        EXPECT_FALSE(a.Pageturner1->cmdFirstPage->isVisibleTo(&a));
        EXPECT_EQ(a.edtViewText->value(), line_text("777777", 1));
        EXPECT_EQ(a.gcguatext(), line_text("777777", 1));
        EXPECT_EQ(a.edtViewText->palette().color(QPalette::Text), QColor(128, 0, 0));
        EXPECT_TRUE(a.edtMutEnd->isVisibleTo(&a));
        EXPECT_EQ(a.edtMutEnd->value(), library::mutation_guide(&a.c_mutate()[0], numbered("877777")));
        EXPECT_EQ(a.cmdGuide->text(), "hide &Guide");
        for (QWidget* w : std::initializer_list<QWidget*>{a.shpJump, a.pctJump, a.lblJump, a.Txtlabel1})
            EXPECT_FALSE(w->isVisibleTo(&a)) << w->objectName().toStdString();
    });
}

TEST_F(Mutation, EachStageShowsItsHexagramsAndTheTwelfthEndsTheCycle) {
    const std::string start = gua::king_wen_code(24);
    const auto cycle = library::mutation_cycle(start);
    in_appendix(24, [&](gua_apx9& a) {
        for (int n = 1; n <= 12; ++n) {
            const MutationStage& e = cycle[static_cast<size_t>(n - 1)];
            // The form opens on stage 1, so the first pass only looks and the following eleven
            // press Mutate.
            if (n > 1) a.cmdMutate->click();
            EXPECT_EQ(a.gnmutating(), n);
            EXPECT_EQ(a.lblMut->text().toStdString(), e.cardinal);
            EXPECT_EQ(a.lblGuaName->text().toStdString(), numbered(e.gua)) << n;
            EXPECT_EQ(shown(a), e.gua2) << n;
            EXPECT_EQ(a.pctGua3->picture_name(), icon(e.gua3)) << n;
            EXPECT_EQ(a.cmdMutate->text().toStdString(), "&" + e.mutcapt);
            EXPECT_EQ(a.edtViewText->value(), line_text(e.gua, e.line)) << n;
            EXPECT_EQ(a.cmdMutating->isVisibleTo(&a), n > 1);
            EXPECT_EQ(a.cmdJump->isEnabled(), n > 1);
            EXPECT_EQ(a.opgView->isEnabled(), n > 1);
            if (n > 1) {
                EXPECT_EQ(a.cmdMutating->text().toStdString(), numbered(e.gua));
            }
        }
        EXPECT_EQ(a.c_mutate()[5].gua3, gua::opposite(start));
        EXPECT_EQ(a.c_mutate()[11].gua3, start);
        // The thirteenth step performs no mutation: it empties the display, sets the stage number
        // to 0 and offers "Mutate 1".
        a.cmdMutate->click();  // "Mutate X"
        EXPECT_FALSE(a.glmutating());
        EXPECT_EQ(a.gnmutating(), 0);
        for (QWidget* w :
             std::initializer_list<QWidget*>{a.lblMut, a.lblGuaName, a.lblGua3Name, a.pctGua3, a.shpMutated, a.Cntyao1,
                                             a.cmdMutated, a.cmdMutating, a.edtViewText})
            EXPECT_FALSE(w->isVisibleTo(&a)) << w->objectName().toStdString();
        EXPECT_EQ(shown(a), "000000");
        EXPECT_EQ(a.cmdMutate->text(), "&Mutate 1");
        EXPECT_FALSE(a.Cmd_print1->isEnabled());
        EXPECT_FALSE(a.cmdJump->isEnabled());
        EXPECT_FALSE(a.opgView->isEnabled());
        EXPECT_FALSE(a.Pageturner1->cmdBack->isEnabled());
        EXPECT_FALSE(a.Pageturner1->cmdForward->isEnabled());
        EXPECT_EQ(a.edtMutEnd->value(), library::mutation_guide(nullptr, ""));
        // The handler is called directly because click() does nothing on a disabled button. It
        // must refuse by itself, and reports Error with an empty message, which tells "nothing to
        // print" from a printer failure.
        a.Cmd_print1_Click();  // nothing on view: nothing printed
        EXPECT_EQ(a.last_print.status, platform::PrintResult::Status::Error);
        EXPECT_TRUE(a.last_print.error.empty());
        // "Mutate 1" starts the same cycle again, its running texts empty.
        a.cmdMutate->click();
        EXPECT_EQ(a.gnmutating(), 1);
        EXPECT_EQ(a.lblMut->text(), "1st mutation");
        // The cumulative text holds stage 1 alone. Had the accumulator survived the restart, the
        // earlier twelve stages would stand in front of it.
        EXPECT_EQ(a.c_mutate()[0].guacum, cr + "1st mutation: " + numbered(start) + cr + line_text(start, 1));
        EXPECT_TRUE(a.Cmd_print1->isEnabled());
    });
}

TEST_F(Mutation, ViewsListTheStagesInOrderOrReversedInTheirColours) {
    const auto cycle = library::mutation_cycle("777777");
    std::string heading[3], text[3];
    for (size_t i = 0; i < 3; ++i) {
        // A heading joins the ordinal and the numbered name, as in "2nd mutation: " followed by
        // the name of 877777; the views are compared with these parts put together by hand.
        heading[i] = cycle[i].cardinal + ": " + numbered(cycle[i].gua);
        text[i] = line_text(cycle[i].gua, cycle[i].line, 2);
    }
    in_appendix(
        1,
        [&](gua_apx9& a) {
            // Under reading 2 the line text carries a rule of eighteen underscores and a Notes
            // section, so this shows that the reading set before opening reached the form.
            EXPECT_NE(a.edtViewText->value().find(std::string(18, '_') + cr + "Notes" + cr), std::string::npos);
            mutate(a, 2);
            a.options[1]->click();  // Ascend
            EXPECT_EQ(a.gnguatextview(), gua_apx9::Ascend);
            const std::string ascend = cr + heading[0] + cr + text[0] + cr + cr + heading[1] + cr + text[1] + cr + cr +
                                       heading[2] + cr + text[2];
            // The box shows the stage's text whole, with its leading return, and gcguatext holds
            // the same string.
            EXPECT_EQ(a.edtViewText->value(), ascend);
            EXPECT_EQ(a.gcguatext(), ascend);
            EXPECT_EQ(a.edtViewText->palette().color(QPalette::Text), QColor(0, 0, 128));
            a.options[2]->click();  // Descend
            // Four returns close the list: the two that end stage 1's entry, and one more added as
            // stage 2 and stage 3 each took it over.
            const std::string descend = heading[2] + cr + text[2] + cr + cr + heading[1] + cr + text[1] + cr + cr +
                                        heading[0] + cr + text[0] + cr + cr + cr + cr;
            EXPECT_EQ(a.edtViewText->value(), descend);
            EXPECT_EQ(a.edtViewText->palette().color(QPalette::Text), QColor(0, 0, 128));
            // The view holds for the next stage and through a restart.
            a.cmdMutate->click();
            EXPECT_EQ(a.gnguatextview(), gua_apx9::Descend);
            EXPECT_EQ(a.edtViewText->value().rfind("4th mutation: ", 0), 0u);
            // From stage 4, eight presses reach stage 12, the ninth ends the cycle and the tenth
            // opens stage 1 again.
            mutate(a, 10);  // to the twelfth, past it, and round to the first
            EXPECT_EQ(a.gnmutating(), 1);
            EXPECT_TRUE(a.options[2]->isChecked());
            // The chosen view outlives the restart but its text does not: Descend now lists one
            // stage, with just the two returns of a first entry.
            EXPECT_EQ(a.edtViewText->value(), heading[0] + cr + text[0] + cr + cr);
            // The option group is disabled at stage 1, so the click is ignored and Descend stays
            // in force.
            a.options[0]->click();  // disabled at the first stage: nothing changes
            EXPECT_EQ(a.gnguatextview(), gua_apx9::Descend);
            a.cmdMutate->click();
            a.options[0]->click();
            // Line shows the bare text of the current stage without heading, and the brown colour
            // returns in place of the blue of the lists.
            EXPECT_EQ(a.edtViewText->value(), text[1]);
            EXPECT_EQ(a.edtViewText->palette().color(QPalette::Text), QColor(128, 0, 0));
        },
        {}, 2);
}

TEST_F(Mutation, JumpStartsANewCycleFromTheMutatingHexagram) {
    in_appendix(1, [&](gua_apx9& a) {
        // Four presses lead from stage 1 to stage 5. Of its two hexagrams, Jump takes the one
        // before the change, 888877, not the result 888887.
        mutate(a, 4);
        a.options[1]->click();
        a.cmdJump->click();  // at stage 5, whose mutating hexagram is 888877
        EXPECT_EQ(a.gcmutategua(), "888877");
        EXPECT_EQ(a.gnmutating(), 1);
        // Jump drops the Ascend view chosen just before, since the new cycle has one stage and
        // only its line to show.
        EXPECT_EQ(a.gnguatextview(), gua_apx9::Line);
        EXPECT_EQ(a.lblMut->text(), "1st mutation");
        EXPECT_EQ(shown(a), "688877");
        EXPECT_EQ(a.pctGua3->picture_name(), icon("788877"));
        EXPECT_EQ(a.edtViewText->value(), line_text("888877", 1));
        // Both running texts begin anew, so none of the five stages passed before the jump may
        // appear in them.
        EXPECT_EQ(a.c_mutate()[0].guacum, cr + "1st mutation: " + numbered("888877") + cr + line_text("888877", 1));
        EXPECT_EQ(a.c_mutate()[0].guarev,
                  "1st mutation: " + numbered("888877") + cr + line_text("888877", 1) + cr + cr);
        EXPECT_FALSE(a.cmdJump->isEnabled());
        // Jumping changes the cycle's start but not the way back: the close button still names the
        // hexagram the reader came from.
        EXPECT_EQ(a.Cmdclose->text().toStdString(), on_lines(library::three_line_name(row_of("777777"))));
        // The jump display stays through the new cycle and goes when it is over.
        for (int n = 1; n <= 12; ++n) {
            EXPECT_TRUE(a.pctJump->isVisibleTo(&a)) << n;
            EXPECT_TRUE(a.shpJump->isVisibleTo(&a));
            EXPECT_EQ(a.pctJump->picture_name(), icon("888877"));
            EXPECT_EQ(a.lblJump->text().toStdString(), numbered("888877"));
            // The press comes after the checks, so they see stages 1 to 12 and the twelfth press
            // is the one that ends the cycle.
            a.cmdMutate->click();
        }
        EXPECT_EQ(a.gnmutating(), 0);
        EXPECT_FALSE(a.pctJump->isVisibleTo(&a));
        a.cmdMutate->click();  // the same new cycle again, without the jump display
        // The restart uses the start set by Jump, not the reader's hexagram; only the picture and
        // name of the jump are gone.
        EXPECT_EQ(a.lblGuaName->text().toStdString(), numbered("888877"));
        EXPECT_FALSE(a.lblJump->isVisibleTo(&a));
    });
}

TEST_F(Mutation, GuideTogglesAndKeepsItsState) {
    in_appendix(1, [&](gua_apx9& a) {
        a.cmdGuide->click();
        EXPECT_FALSE(a.edtMutEnd->isVisibleTo(&a));
        EXPECT_EQ(a.cmdGuide->text(), "show &Guide");
        a.cmdMutate->click();
        // A stage change refreshes the guide but must not bring it back once the user has hidden
        // it.
        EXPECT_FALSE(a.edtMutEnd->isVisibleTo(&a));
        a.cmdGuide->click();
        EXPECT_TRUE(a.edtMutEnd->isVisibleTo(&a));
        EXPECT_EQ(a.cmdGuide->text(), "hide &Guide");
        // The text kept up while hidden: on return it is the guide of stage 2, with the Jump line
        // and the result 887777.
        EXPECT_NE(a.edtMutEnd->value().find("<Jump> : current hexagram for new mutation "), std::string::npos);
        EXPECT_NE(a.edtMutEnd->value().find("resulting in " + numbered("887777")), std::string::npos);
    });
}

TEST_F(Mutation, BackAndTurnScrollTheTextUntilTheCycleEnds) {
    in_appendix(1, [&](gua_apx9& a) {
        // Sixty returns make the text taller than the box; without a scroll range the moves below
        // would prove nothing, hence the assertion that follows.
        a.edtViewText->set_value(std::string(40, 'x') + std::string(60, '\r') + "end");
        QScrollBar* bar = a.edtViewText->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        // At the top Back has nowhere to go and stays at 0 rather than going below.
        a.Pageturner1->cmdBack->click();
        EXPECT_EQ(bar->value(), 0);
        a.Pageturner1->cmdForward->click();  // about a box height down
        const int page = bar->value();
        // A turn moves by one page step, or one unit more, so the accepted range is that narrow.
        EXPECT_GE(page, bar->pageStep());
        EXPECT_LE(page, bar->pageStep() + 1);
        a.Pageturner1->cmdForward->click();
        EXPECT_GT(bar->value(), page);
        a.Pageturner1->cmdBack->click();
        EXPECT_EQ(bar->value(), page);
        a.Pageturner1->cmdBack->click();
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(a.edtViewText->isReadOnly());
        EXPECT_EQ(a.edtViewText->focusPolicy(), Qt::NoFocus);
        // Twelve presses from stage 1 end the cycle and disable both buttons; the next press
        // restarts it and enables them.
        mutate(a, 12);
        EXPECT_FALSE(a.Pageturner1->cmdBack->isEnabled());
        EXPECT_FALSE(a.Pageturner1->cmdForward->isEnabled());
        a.cmdMutate->click();
        EXPECT_TRUE(a.Pageturner1->cmdForward->isEnabled());
    });
}

// Back retraces what Turn showed, also when the last Turn stopped short at the end of the text.
TEST_F(Mutation, BackAfterTurnsRetracesThem) {
    in_appendix(1, [&](gua_apx9& a) {
        std::string text;
        // Every fifth line has 120 extra characters, so the lines differ in width as well as
        // number.
        for (int k = 1; k <= 47; ++k)
            text += "line " + std::to_string(k) + (k % 5 ? "" : " " + std::string(120, 'w')) + cr;
        a.edtViewText->set_value(text);
        QScrollBar* bar = a.edtViewText->verticalScrollBar();
        for (int turns = 1; turns <= 8; ++turns) {
            SCOPED_TRACE(std::to_string(turns) + " turns");
            // Records the position before the first Turn and after each one. Going back must hit
            // the same positions in reverse, and since that ends where the round began, the next
            // round starts from the top again.
            std::vector<int> seen{bar->value()};
            for (int i = 0; i < turns; ++i) {
                a.Pageturner1->cmdForward->click();
                seen.push_back(bar->value());
            }
            for (int i = turns - 1; i >= 0; --i) {
                a.Pageturner1->cmdBack->click();
                // Subtracting a full step would fail after a shortened last Turn: with steps of 10
                // and an end at 25, Turn shows 10, 20 and 25, and Back from 25 would land on 15
                // instead of 20.
                EXPECT_EQ(bar->value(), seen[static_cast<size_t>(i)]) << "back " << turns - i;
            }
        }
        EXPECT_EQ(bar->value(), 0);
        ASSERT_EQ(bar->value(), bar->minimum());
    });
}

// Every way out, at stage 3 of a cycle begun by Jump at stage 2 of King Wen 24's cycle.
TEST_F(Mutation, EachExitHandsTheReaderItsHexagram) {
    // King Wen 24 is 788888, so stage 2 begins at 888888 and Jump starts there. Two more presses
    // reach stage 3 of the new cycle, which turns 778888 into 777888; these are the two hexagrams
    // offered by the mutating and mutated exits.
    const std::string start = gua::king_wen_code(24);
    const auto first = library::mutation_cycle(start);
    const std::string jumped = first[1].gua;
    const auto second = library::mutation_cycle(jumped);
    struct Exit {
        const char* name;
        std::function<void(gua_apx9&)> press;
        // True for the exits that return to the original hexagram; reader_shows is the code the
        // reader must have on view after the form has closed.
        bool back;
        std::string reader_shows;
    } const exits[] = {
        {"cmdclose", [](gua_apx9& a) { a.Cmdclose->click(); }, true, start},
        {"pctGuaOrig", [](gua_apx9& a) { a.pctGuaOrig->click(); }, true, start},
        {"cmdMutated", [](gua_apx9& a) { a.cmdMutated->click(); }, false, second[2].gua3},
        {"pctGua3", [](gua_apx9& a) { a.pctGua3->click(); }, false, second[2].gua3},
        {"cmdMutating", [](gua_apx9& a) { a.cmdMutating->click(); }, false, second[2].gua},
        {"pctJump", [](gua_apx9& a) { a.pctJump->click(); }, false, jumped},
    };
    for (const Exit& e : exits) {
        // Set again for each exit, so a return to the original can be seen to leave the old value
        // untouched rather than clear it.
        oapp().appendix().lc_newgua = std::string("888888");  // left over from an earlier appendix
        in_appendix(
            24,
            [&](gua_apx9& a) {
                a.cmdMutate->click();
                a.cmdJump->click();
                mutate(a, 2);
                e.press(a);
                EXPECT_TRUE(a.released()) << e.name;
                // Even after release the appendix's own gua area still stands on the start: the
                // choice travels through the hand-off fields, not by moving this record.
                EXPECT_EQ(alltrim(a.session().area("gua").text("kua")), start) << e.name;
            },
            [&](reader::gua& g) {
                EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(e.back)) << e.name;
                // On a return the stale value is still there, so lc_backto_oldgua has to decide
                // which hexagram the reader shows; on the other exits the field holds the new
                // code.
                EXPECT_EQ(oapp().appendix().lc_newgua.value_or(""), e.back ? "888888" : e.reader_shows) << e.name;
                EXPECT_EQ(alltrim(g.current().text("kua")), e.reader_shows) << e.name;
                EXPECT_EQ(oapp().edtpagecnt, 1) << e.name;
            });
    }
}

TEST_F(Mutation, CloseAfterSeveralStagesLeavesTheReaderOnTheStart) {
    in_appendix(
        24,
        [&](gua_apx9& a) {
            mutate(a, 5);
            a.Cmdclose->click();
        },
        [&](reader::gua& g) {
            EXPECT_EQ(hexno(g), "24");
            // Moving on to 25 shows that the reader's position itself is still at 24, not just the
            // hexagram on view.
            g.Navigate->cmdNext->click();  // the next move starts from the start too
            EXPECT_EQ(hexno(g), "25");
        });
}

class MutationPrint : public Mutation {
protected:
    void SetUp() override {
        // The base set-up runs first; the check that then always answers yes lets the print code
        // go on without a printer installed.
        Mutation::SetUp();
        platform::set_printer_check([] { return true; });
    }
    // The dialog answers: accepted into `pdf`, or cancelled.
    void answer_dialog(bool accept) {
        // The hook keeps a pointer to the fixture and reads pdf only when the dialog is asked for,
        // so a test may change the path between two prints without installing it again. Returning
        // false stands for Cancel. Accepting turns the output into a PDF file whose text can be
        // read back.
        platform::set_printer_dialog_hook([this, accept](QPrinter& p) {
            ++dialogs;
            if (!accept) return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
    }
    int dialogs = 0;
    std::filesystem::path pdf;
};

TEST_F(MutationPrint, ACancelledDialogPrintsNothingAndLeavesTheForm) {
    pdf = root / "reports" / "mutation.pdf";
    answer_dialog(false);
    in_appendix(1, [&](gua_apx9& a) {
        mutate(a, 1);
        a.options[1]->click();
        // Taken at stage 2 in the Ascend view, so the comparison after the cancel would notice a
        // lost stage, view or text.
        const std::string before = a.edtViewText->value();
        a.Cmd_print1->click();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(a.last_print.status, platform::PrintResult::Status::Cancelled);
        EXPECT_EQ(a.gnmutating(), 2);
        EXPECT_EQ(a.edtViewText->value(), before);
        // Printing may work on other tables, so the selected area is checked too: after a cancel
        // it has to be gua again.
        EXPECT_EQ(a.session().selected_alias(), "gua");
    });
    // Looks at the whole folder, not just at the path in pdf, so a report written under another
    // name is found as well.
    for (const auto& f : std::filesystem::directory_iterator(root / "reports"))
        EXPECT_NE(f.path().extension(), ".pdf") << f.path();
}

TEST_F(MutationPrint, AnAcceptedDialogPrintsTheTextOnViewUnderTheCyclesStart) {
    const auto cycle = library::mutation_cycle("777777");
    in_appendix(1, [&](gua_apx9& a) {
        mutate(a, 2);
        a.options[1]->click();  // stages 1 to 3 in order
        pdf = root / "reports" / "ascend.pdf";
        answer_dialog(true);
        a.Cmd_print1->click();
        ASSERT_TRUE(a.last_print.ok()) << a.last_print.error;
        const std::string text = zdtest::squeezed(zdtest::pdf_text(pdf));
        // The first stage's heading holds the same name as the title. If the title were absent,
        // this search would find the name after "1st mutation: " and the order check below would
        // fail.
        const size_t title = text.find(numbered("777777")), s1 = text.find("1st mutation: "),
                     s2 = text.find("2nd mutation: " + numbered(cycle[1].gua)),
                     s3 = text.find("3rd mutation: " + numbered(cycle[2].gua));
        ASSERT_NE(title, std::string::npos) << text;
        ASSERT_NE(s3, std::string::npos) << text;
        // A search without result gives npos, the largest value, so a missing first or second
        // heading breaks this chain too and needs no assertion of its own.
        EXPECT_LT(title, s1);
        EXPECT_LT(s1, s2);
        EXPECT_LT(s2, s3);
        // After Jump the title is the new cycle's start; the Line view prints the line alone.
        a.cmdJump->click();
        pdf = root / "reports" / "jump.pdf";
        a.Cmd_print1->click();
        ASSERT_TRUE(a.last_print.ok()) << a.last_print.error;
        const std::string jump = zdtest::squeezed(zdtest::pdf_text(pdf));
        EXPECT_NE(jump.find(numbered(cycle[2].gua)), std::string::npos) << jump;
        EXPECT_EQ(jump.find("mutation: "), std::string::npos) << jump;
        // The expected line is squeezed like the report's text so that the two compare alike, and
        // its first forty characters are enough to recognise it.
        const std::string line = zdtest::squeezed(line_text(cycle[2].gua, 1));
        EXPECT_NE(jump.find(line.substr(0, 40)), std::string::npos) << jump;
    });
    // Two prints, two dialogs: the count runs on across both reports of the test.
    EXPECT_EQ(dialogs, 2);
}

TEST_F(Mutation, Screenshots) {
    in_appendix(24, [&](gua_apx9& a) {
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx9").empty());
        mutate(a, 2);
        a.cmdJump->click();
        // The pictures then show stage 3 of the new cycle, with the jump display, the Ascend list
        // and, at first, the guide.
        mutate(a, 2);
        a.options[1]->click();
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx9_jump_ascend").empty());
        a.cmdGuide->click();
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx9_no_guide").empty());
        a.cmdGuide->click();
        // Nine presses go from stage 3 to stage 12 and the tenth ends the cycle, so the last
        // picture shows the emptied form.
        mutate(a, 10);
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx9_over").empty());
    });
}
