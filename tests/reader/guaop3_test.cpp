// The yin/yang configuration selector: one choice between its two groups.
#include "reader/guaop3.h"
#include "frame/handoff_reader.h"
#include "guaop02_fixture.h"

namespace groupstest {
namespace {

using frame::oapp;

// The two option groups act as one: a click in either sets the other back to 0. The script runs
// when ModalRunner::open shows the form at the end of the test.
TEST_F(Groups, YinYangSelectorKeepsOneChoiceBetweenItsTwoGroups) {
    ModalRunner::script("guaop3", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop3&>(f);
        EXPECT_EQ(g.lblHeading->text(), "Hexagrams with Certain Line Configurations");
        EXPECT_FALSE(g.lbl_selected->isVisible());
        EXPECT_FALSE(g.Cmdselect1->isEnabled());
        EXPECT_FALSE(g.cmdList->isEnabled());
        EXPECT_EQ(g.optYang->option(2)->text(), "Two Yangs");
        EXPECT_EQ(g.optYin->option(5)->text(), "Yin Triplets (trigram KUN)");

        g.optYang->click(2);
        // lc_yaoval holds the colour as a line value, '7' for yang and '8' for yin, and
        // ln_yy_select holds the configuration within that colour.
        EXPECT_EQ(oapp().reader().lc_yaoval, "7");
        EXPECT_EQ(oapp().reader().ln_yy_select, 2);
        EXPECT_EQ(g.lbl_selected->text(), " Hexagrams with two YANGs");
        g.optYin->click(7);
        EXPECT_EQ(g.optYang->value(), 0);
        EXPECT_EQ(g.optYin->value(), 7);
        EXPECT_EQ(oapp().reader().lc_yaoval, "8");
        // Option 7 stores 44, so the number kept is the option's own select number and not its
        // place in the group.
        EXPECT_EQ(oapp().reader().ln_yy_select, 44);
        EXPECT_EQ(oapp().reader().lc_seltext.value_or(""), " Hexagrams with YIN quads");
        EXPECT_EQ(g.lbl_selected->text(), " Hexagrams with YIN quads");
        EXPECT_TRUE(g.Cmdselect1->isEnabled());
        EXPECT_TRUE(g.cmdList->isEnabled());

        // "Five Yins" and "Single Yang": the same hexagrams, other words.
        std::vector<std::string> lists[2];
        std::string labels[2];
        // Round 0 clicks yin option 8, round 1 yang option 1. Five yin lines out of six leave one
        // yang line, so both list the same six hexagrams.
        for (int i = 0; i < 2; ++i) {
            (i == 0 ? g.optYin : g.optYang)->click(i == 0 ? 8 : 1);
            g.cmdList->click();
            EXPECT_EQ(oapp().reader().gcgualistid.value_or(""), "YINYANG");
            // Copied at once, because the List click of the next round fills c_gua again.
            lists[i] = column(g.session().area("c_gua").table(), "hexno");
            labels[i] = g.lbl_selected->text().toStdString();
        }
        EXPECT_EQ(lists[0].size(), 6u);
        EXPECT_EQ(lists[0], lists[1]);
        EXPECT_EQ(labels[0], " Hexagrams with five YINs");
        EXPECT_EQ(labels[1], " Hexagrams with one YANG line");
        EXPECT_TRUE(g.cmdList->isEnabled());
        g.Cmdcontents1->click();
    });
    ASSERT_TRUE(ModalRunner::open("guaop3"));
    // Contents leaves a false value, not an absent one.
    EXPECT_EQ(oapp().reader().gl_gotogua, std::optional<bool>(false));
}

// The text goes into the reader's footer as it stands, leading blank included, so a trimmed text
// would change what is shown.
TEST_F(Groups, EveryFamilyTextBeginsWithABlank) {
    for (int n = 1; n <= 9; ++n) {
        const auto* f = reader::family_option(n);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->yang_text[0], ' ');
        EXPECT_EQ(f->yin_text[0], ' ');
        // Each option names a family field for both colours.
        EXPECT_NE(gua::family_field('7', f->ln_yy_select), nullptr);
        EXPECT_NE(gua::family_field('8', f->ln_yy_select), nullptr);
    }
}

}  // namespace
}  // namespace groupstest
