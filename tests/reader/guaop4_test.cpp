// The trigram-in-a-position selector: its three states and what it leaves for Section II.
#include "reader/guaop4.h"
#include "frame/handoff_reader.h"
#include "guaop02_fixture.h"

namespace groupstest {
namespace {

using frame::oapp;

// The states build on each other: nothing chosen, a trigram alone, then a trigram with a position.
// Select and List are enabled only in the last, and choosing another trigram goes back to the
// second.
TEST_F(Groups, TrigramSelectorMovesThroughItsThreeStates) {
    ModalRunner::script("guaop4", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop4&>(f);
        // Nothing chosen.
        EXPECT_EQ(g.lblHeading->text(), "Hexagrams with a Trigram in a particular Position");
        EXPECT_EQ(g.Title_edit1->value(),
                  "You can restrict your study of the hexagrams of the Ze Doza to those which contain a particular "
                  "trigram in one of the four positions within the hexagram.\r"
                  "First choose the trigram, and then the position.  Press <Select> to open the Ze Doza.");
        EXPECT_FALSE(g.lbl_selected->isVisible());
        EXPECT_FALSE(g.optPosition->option(1)->isEnabled());
        EXPECT_FALSE(g.Cmdselect1->isEnabled());
        EXPECT_FALSE(g.cmdList->isEnabled());
        EXPECT_FALSE(g.Gualist11->isVisible());
        g.optPosition->click(2);  // disabled: nothing happens
        EXPECT_EQ(g.optPosition->value(), 0);

        // KAN, then the lower nuclear position.
        g.optTrigram->click(3);
        EXPECT_EQ(g.lbl_selected->text(), "the trigram KAN");
        EXPECT_TRUE(g.lbl_selected->isVisible());
        EXPECT_TRUE(g.optPosition->option(3)->isEnabled());
        EXPECT_FALSE(g.Cmdselect1->isEnabled());
        g.optPosition->click(3);
        // The text is put together from two labels. The position's label brings its own leading
        // blank, so "the trigram KAN" and " in the lower nuclear position" join without a
        // separator.
        EXPECT_EQ(g.lbl_selected->text(), "the trigram KAN in the lower nuclear position");
        EXPECT_TRUE(g.Cmdselect1->isEnabled());
        EXPECT_TRUE(g.cmdList->isEnabled());
        EXPECT_EQ(oapp().reader().lc_trival, "878");
        EXPECT_EQ(oapp().reader().ln_posval, 3);

        // Another trigram: the position must be chosen again.
        g.optTrigram->click(8);
        EXPECT_EQ(g.lbl_selected->text(), "the trigram DUI");
        // The position falls back to 0 while the trigram code changes at once to "778". Select and
        // List are disabled again, so a new trigram cannot be sent off with the old position.
        EXPECT_EQ(g.optPosition->value(), 0);
        EXPECT_FALSE(g.Cmdselect1->isEnabled());
        EXPECT_FALSE(g.cmdList->isEnabled());
        EXPECT_EQ(oapp().reader().lc_trival, "778");

        // Position 1 completes the choice again; without it List would still be disabled and the
        // next click would do nothing.
        g.optPosition->click(1);
        g.cmdList->click();
        EXPECT_EQ(oapp().reader().gcgualistid.value_or(""), "BAGUA");
        EXPECT_EQ(oapp().reader().gcwhichguagroup, "TRI");
        EXPECT_TRUE(g.Gualist11->isVisible());
        EXPECT_TRUE(g.cmdList->isEnabled());  // stays enabled after use
        EXPECT_EQ(g.session().area("c_gua").table().reccount(), 8);
        g.Cmdselect1->click();
    });
    ASSERT_TRUE(ModalRunner::open("guaop4"));
    // Select leaves true together with an empty hexagram number: go to the reader, but with no
    // particular hexagram picked. Section II then starts at the first member.
    EXPECT_EQ(oapp().reader().gl_gotogua, std::optional<bool>(true));
    EXPECT_EQ(oapp().reader().gc_guanum, "");
}

TEST_F(Groups, TrigramOptionsCarryTheirCodesAndTexts) {
    const char* names[8] = {"QIAN", "ZHEN", "KAN", "GEN", "KUN", "XUN", "LI", "DUI"};
    for (int n = 1; n <= 8; ++n) {
        const auto* t = reader::trigram_option(n);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(std::string(t->caption), names[n - 1]);
        // Turns the stored code back into a name, so a caption standing beside another trigram's
        // code is caught.
        EXPECT_EQ(gua::trigram_name(t->lc_trival), names[n - 1]);
        EXPECT_EQ(std::string(t->label), std::string("the trigram ") + names[n - 1]);
    }
    // Options count from 1 to 8; the numbers just outside give a null pointer, so callers must
    // check before using the result.
    EXPECT_EQ(reader::trigram_option(0), nullptr);
    EXPECT_EQ(reader::trigram_option(9), nullptr);
    EXPECT_EQ(std::string(reader::position_option(4)->label), " in the lower primary position");
}

}  // namespace
}  // namespace groupstest
