// The house selector: List once per house choice, Select empties the hand-off number.
#include "reader/guaop5.h"
#include "frame/handoff_reader.h"
#include "guaop02_fixture.h"

namespace groupstest {
namespace {

using frame::oapp;

TEST_F(Groups, HouseSelectorListsOncePerChoiceAndSelectEmptiesTheNumber) {
    // A number is planted so that the empty one at the end must have been written by the form.
    oapp().reader().gc_guanum = "17";
    ModalRunner::script("guaop5", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop5&>(f);
        EXPECT_EQ(g.lblHeading->text(), "Hexagrams belonging to a House");
        EXPECT_EQ(g.Title_edit1->value(),
                  "You can restrict your study of the hexagrams of the Ze Doza to those belonging to a particular "
                  "House.");
        EXPECT_FALSE(g.Cmdselect1->isEnabled());
        g.optHouse->click(6);
        EXPECT_EQ(g.lbl_selected->text(), "the House of LI");
        // The house number travels in ln_yy_select, the same variable that the yin/yang selector
        // uses for its configuration.
        EXPECT_EQ(oapp().reader().ln_yy_select, 6);
        EXPECT_EQ(oapp().reader().lc_seltext.value_or(""), "the House of LI");
        g.cmdList->click();
        EXPECT_EQ(oapp().reader().gcgualistid.value_or(""), "HOUSE");
        EXPECT_FALSE(g.cmdList->isEnabled());  // until the next click on a house
        // The list is in house order, so its first row is the member at place 1 of house 6.
        EXPECT_EQ(column(g.session().area("c_gua").table(), "kua").front(), gua::house_member(6, 1));
        // Clicking the house already chosen counts as a new choice and enables List again.
        g.optHouse->click(6);
        EXPECT_TRUE(g.cmdList->isEnabled());
        EXPECT_TRUE(g.Cmdselect1->isEnabled());
        g.Cmdselect1->click();
    });
    ASSERT_TRUE(ModalRunner::open("guaop5"));
    EXPECT_EQ(oapp().reader().gl_gotogua, std::optional<bool>(true));
    // Empty means no single hexagram was picked, so the reader starts at the first of the house.
    EXPECT_EQ(oapp().reader().gc_guanum, "");
}

}  // namespace
}  // namespace groupstest
