// Section II: the six fixed groups read after their confirmations or listed after a right
// click, the four groups narrowed on a sub-form, each closing of a sub-form, and what the
// reader is handed every time.
#include <QTest>

#include "frame/handoff_reader.h"
#include "gua/gua_facts.h"
#include "guaop02_fixture.h"
#include "reader/guaop3.h"
#include "reader/guaop4.h"
#include "reader/guaop5.h"
#include "reader/guaop6.h"

namespace groupstest {
namespace {

using frame::oapp;
using frame::Press;
using gua::GuaRow;

// One fixed group and what the reader must show for it. The item is counted from 1 as on the form,
// so its label is lblItem[item - 1]. The predicate works out the members from the gua facts, and
// size is a separate count that catches a predicate matching too many or too few. std::function
// lets lambdas of different types share one vector.
struct FixedCase {
    int item;
    const char* code;
    int message;
    const char* footer;
    std::function<bool(const GuaRow&)> member;
    size_t size;
};

// Items 1, 5, 9 and 10 are left out because each opens a sub-form instead of asking for a
// confirmation. The order of the entries matters: the right-click test takes the calendar group as
// fixed_cases()[1].
std::vector<FixedCase> fixed_cases() {
    using namespace gua;
    return {
        {2, "CHA", 96, "The 9 Character Hexagrams in the King Wen Sequence",
         [](const GuaRow& r) { return is_character_hexagram(r.kua); }, 9},
        {3, "CAL", 97, "The 12 Calendar Hexagrams in their annual sequence",
         [](const GuaRow& r) { return calendar_place(r.kua) > 0; }, 12},
        {4, "NUC", 106, "The 12 Nuclear Hexagrams in the King Wen Sequence",
         [](const GuaRow& r) { return nuclear_family(r.kua) != 0; }, 12},
        {6, "EH", 98, "The 8 'Early Heaven' hexagrams in the King Wen Sequence",
         [](const GuaRow& r) { return in_early_heaven_group(r.kua); }, 8},
        {7, "LH", 99, "The 8 'Later Heaven' hexagrams in the King Wen Sequence",
         [](const GuaRow& r) { return in_later_heaven_group(r.kua); }, 8},
        {8, "CH", 100, "The 8 'Combined Heaven' hexagrams in the King Wen Sequence",
         [](const GuaRow& r) { return in_combined_heaven_group(r.kua); }, 8},
    };
}

// The calendar group in its annual order, the others in King Wen order.
std::vector<std::string> expected_members(const FixedCase& c) {
    auto v = hexnos_where(c.member);
    // Only CAL is sorted again; the other groups keep the order in which hexnos_where returned
    // them.
    if (std::string(c.code) == "CAL")
        std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
            // The vector holds hexagram numbers only, so the place is found by looking the number
            // up in the rows. Members of the calendar group have places above 0, so the final 0 is
            // reached only for a number that has no row.
            auto place = [](const std::string& h) {
                for (const auto& r : gua_rows())
                    if (r.hexno == h) return gua::calendar_place(r.kua);
                return 0;
            };
            return place(a) < place(b);
        });
    return v;
}

// Two users by six groups makes twelve rounds. The expected members do not depend on the user, so
// both sequences must hand over the same list and the same first hexagram.
TEST_F(Groups, EachFixedGroupOpensTheReaderOnItsMembersAfterItsConfirmation) {
    for (int seq : {1, 2}) {
        for (const auto& c : fixed_cases()) {
            SCOPED_TRACE(std::string(c.code) + " sequence " + std::to_string(seq));
            // All the rounds run in one test on one fixture, so what the round before left behind
            // is emptied first. Without that, readers() would hold two entries in the second round
            // and the check for exactly one would fail.
            frame::message_script().clear();
            frame::message_script().headless = true;
            readers().clear();
            as_user(seq);
            // The answer and the watcher must be in place before section2 runs, because the click
            // inside it asks the question and opens the reader.
            answer({Press::Yes});
            watch_reader(1);
            // Both start with values that the checks at the end reject, so a callback that never
            // reached the assignments would fail the test.
            std::string order_after = "?";
            bool filtered_after = true;
            section2([&](reader::guaop02& s) {
                if (c.item == 2) platform::save_screenshot(s, "guaop02");
                s.lblItem[static_cast<size_t>(c.item - 1)]->click();
                // Read while Section II is still open, since the session and its gua area belong
                // to the form.
                auto& gua = s.session().area("gua");
                order_after = gua.order();
                filtered_after = gua.has_filter();
            });
            ASSERT_EQ(readers().size(), 1u);
            const ReaderSeen& r = readers()[0];
            const auto members = expected_members(c);
            // This stops the round before members.front() could be taken from an empty vector, and
            // shows that predicate and size agree.
            ASSERT_EQ(members.size(), c.size);
            EXPECT_EQ(r.members, members);
            EXPECT_EQ(r.hexno, members.front());
            EXPECT_EQ(r.footer, c.footer);
            EXPECT_EQ(r.group, c.code);
            EXPECT_TRUE(r.guagroup);
            // The whole list is compared, so a second question would fail as well as a wrong one.
            EXPECT_EQ(messages(), std::vector<int>{c.message});
            // Back to all 64 in record order once the reader has closed.
            EXPECT_EQ(order_after, "");
            EXPECT_FALSE(filtered_after);
        }
    }
}

// The group code and the footer are set before the answer is known: after No to item 7 they
// already read LH, although no reader opened.
TEST_F(Groups, NoToTheConfirmationOpensNothingButKeepsTheGroupAndFooter) {
    answer({Press::No});
    watch_reader(1);
    bool list_enabled = true;
    section2([&](reader::guaop02& s) {
        s.lblItem[2]->rightclick();  // List enabled for the calendar group ...
        s.lblItem[6]->click();       // ... and disabled again by a left click
        list_enabled = s.cmdList->isEnabled();
        // The right click had underlined item 3; the left click on another item takes the
        // underline away as well as disabling List.
        EXPECT_EQ(s.underlined(), 0);
    });
    EXPECT_TRUE(readers().empty());
    // Only the left click asks. Had the right click on the calendar item asked too, 97 would stand
    // before 99.
    EXPECT_EQ(messages(), std::vector<int>{99});
    EXPECT_FALSE(list_enabled);
    EXPECT_EQ(oapp().reader().gcwhichguagroup, "LH");
    EXPECT_EQ(oapp().reader().gc_gua_footer, "The 8 'Later Heaven' hexagrams in the King Wen Sequence");
}

// Follows one listing from the right click to the reader and back. Values needed after the form
// has closed are copied into locals, and the rest is checked inside the callback.
TEST_F(Groups, RightClickUnderlinesEnablesListAndAPickOpensTheReaderWithSectionIIBeneath) {
    watch_reader(1);
    std::vector<std::string> rows;
    bool list_before = false, list_after_item5 = false, list_after_reader = true, panel_after = true;
    // underlined_5 starts at -1 because 0, meaning no item underlined, is the expected result and
    // must come from the form.
    int underlined_3 = 0, underlined_5 = -1;
    section2([&](reader::guaop02& s) {
        EXPECT_FALSE(s.cmdList->isEnabled());
        s.lblItem[2]->rightclick();
        underlined_3 = s.underlined();
        list_before = s.cmdList->isEnabled();
        EXPECT_EQ(oapp().reader().gcwhichguagroup, "CAL");
        EXPECT_EQ(oapp().reader().gc_gua_footer, "The 12 Calendar Hexagrams in their annual sequence");
        // Item 5 has no fixed group of its own. A right click on it removes the underline but
        // leaves List enabled and CAL as the chosen group, so the List click below still lists the
        // calendar hexagrams.
        s.lblItem[4]->rightclick();
        underlined_5 = s.underlined();
        list_after_item5 = s.cmdList->isEnabled();
        EXPECT_EQ(oapp().reader().gcwhichguagroup, "CAL");
        s.cmdList->click();
        // List is used up by one click and stays disabled until a fixed group is right-clicked
        // again.
        EXPECT_FALSE(s.cmdList->isEnabled());
        EXPECT_TRUE(s.Gualist11->isVisible());
        platform::save_screenshot(s, "guaop02_gualist1");
        rows = column(s.session().area("c_gua").table(), "hexno");
        // The row index counts from 0, so 3 picks the fourth calendar hexagram, compared below as
        // rows[3].
        s.Gualist11->lstGua_Click(3);
        s.Gualist11->gotogua();
        // gotogua returns after the reader has been opened and closed, so these two lines see the
        // form as the user comes back to it: List disabled and the list panel hidden.
        list_after_reader = s.cmdList->isEnabled();
        panel_after = s.Gualist11->isVisible();
    });
    EXPECT_EQ(underlined_3, 3);
    EXPECT_TRUE(list_before);
    EXPECT_EQ(underlined_5, 0);
    EXPECT_TRUE(list_after_item5);
    // Has to be an ASSERT, since rows[3] is read further down.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows, expected_members(fixed_cases()[1]));
    ASSERT_EQ(readers().size(), 1u);
    EXPECT_EQ(readers()[0].hexno, rows[3]);
    EXPECT_EQ(readers()[0].footer, "The 12 Calendar Hexagrams in their annual sequence");
    // Picking the fourth row changes only where the reader starts; it can still move through all
    // 12 members.
    EXPECT_EQ(readers()[0].members.size(), 12u);
    EXPECT_EQ(readers()[0].forms, (std::vector<std::string>{"guaop00", "guaop02"}));
    EXPECT_FALSE(list_after_reader);
    EXPECT_FALSE(panel_after);
    EXPECT_TRUE(messages().empty());  // a pick asks nothing
}

// Item 1: QIAN in the upper nuclear position, by Select, by a pick in the list, by Contents.
TEST_F(Groups, TrigramItemClosesInEachOfItsThreeWays) {
    const auto members = hexnos_where([](const GuaRow& r) { return r.unkua == "777"; });
    // A trigram in a given position fixes three of the six lines, which leaves 2 x 2 x 2 = 8
    // hexagrams.
    ASSERT_EQ(members.size(), 8u);
    const std::string footer = "The 8 hexagrams with the trigram QIAN in the upper nuclear position";
    // The trigram has to come first, because the position buttons are disabled until one is
    // chosen.
    auto choose = [](reader::guaop4& f) {
        f.optTrigram->click(1);
        f.optPosition->click(2);
    };
    // One script serves one opening of the selector, in the order queued: the first click on item
    // 1 ends by Select, the second by a pick, the third by Contents.
    ModalRunner::script("guaop4", [&](Form& f) {
        auto& g = dynamic_cast<reader::guaop4&>(f);
        choose(g);
        platform::save_screenshot(g, "guaop4");
        g.Cmdselect1->click();
    });
    ModalRunner::script("guaop4", [&](Form& f) {
        auto& g = dynamic_cast<reader::guaop4&>(f);
        choose(g);
        g.cmdList->click();
        // Index 5 is the sixth row, which must reach the reader as members[5].
        g.Gualist11->lstGua_Click(5);
        g.Gualist11->gotogua();
    });
    ModalRunner::script("guaop4", [&](Form& f) {
        auto& g = dynamic_cast<reader::guaop4&>(f);
        choose(g);
        g.Cmdcontents1->click();
    });
    watch_reader(3);
    std::vector<std::string> seen_vars;
    section2([&](reader::guaop02& s) {
        for (int i = 0; i < 3; ++i) s.lblItem[0]->click();
        // Taken after the third closing while Section II is still open. An empty trigram code,
        // position 0 and a selection text without a value give "/0/released", so the item clears
        // up after itself even when Contents ended it.
        seen_vars.push_back(oapp().reader().lc_trival + "/" + std::to_string(oapp().reader().ln_posval) + "/" +
                            (oapp().reader().lc_seltext ? "declared" : "released"));
    });
    // Three openings but two readers: Contents goes back to Section II without opening one.
    ASSERT_EQ(readers().size(), 2u);
    EXPECT_EQ(readers()[0].hexno, members.front());
    EXPECT_EQ(readers()[0].members, members);
    EXPECT_EQ(readers()[0].footer, footer);
    EXPECT_EQ(readers()[1].hexno, members[5]);
    EXPECT_EQ(readers()[1].footer, footer);
    // The pick closed the selector: Section II's item opened the reader.
    EXPECT_EQ(readers()[1].forms, (std::vector<std::string>{"guaop00", "guaop02"}));
    EXPECT_EQ(seen_vars, std::vector<std::string>{"/0/released"});
}

// Every trigram in every position, and every family of either colour, handed to the reader by
// Select: the reader moves through exactly the hexagrams the facts give, from the first.
TEST_F(Groups, EveryTrigramChoiceAndEveryFamilyReachTheReaderAsTheFactsSay) {
    // The meaning of group and option depends on item. For item 1 they are the trigram (1 to 8)
    // and the position (1 to 4); for item 5 they are the colour (0 or 1) and the family option (1
    // to 9). That makes 8 x 4 + 2 x 9 = 50 cases.
    struct Case {
        int item;
        int group;
        int option;
        std::vector<std::string> members;
        std::string footer;
    };
    std::vector<Case> cases;
    for (int t = 1; t <= 8; ++t)
        for (int p = 1; p <= 4; ++p) {
            // The code comes from the selector's own option table, while the members are worked
            // out by gua::trigram_at, so a caption paired with the wrong code shows up in the
            // footer or the members.
            const std::string code = reader::trigram_option(t)->lc_trival;
            cases.push_back({1, t, p, hexnos_where([&](const GuaRow& r) {
                                 return gua::trigram_at(r.kua, static_cast<gua::TrigramPosition>(p)) == code;
                             }),
                             "The 8 hexagrams with the trigram " + gua::trigram_name(code) + " in the " +
                                 reader::position_text(p)});
        }
    for (int colour = 0; colour < 2; ++colour)  // 0 yang, 1 yin
        for (int o = 1; o <= 9; ++o) {
            const auto* f = reader::family_option(o);
            // The option number is not the number family_field expects; ln_yy_select translates
            // it. Option 7, for example, carries 44.
            const char* field = gua::family_field(colour ? '8' : '7', f->ln_yy_select);
            cases.push_back({5, colour, o, hexnos_where([&](const GuaRow& r) { return gua::in_family(r.kua, field); }),
                             colour ? f->yin_text : f->yang_text});
        }
    for (const auto& c : cases) {
        // Each script holds its own copy of its case and runs only later, when the click on the
        // item opens the selector.
        if (c.item == 1)
            ModalRunner::script("guaop4", [c](Form& f) {
                auto& g = dynamic_cast<reader::guaop4&>(f);
                g.optTrigram->click(c.group);
                g.optPosition->click(c.option);
                g.Cmdselect1->click();
            });
        else
            ModalRunner::script("guaop3", [c](Form& f) {
                auto& g = dynamic_cast<reader::guaop3&>(f);
                (c.group ? g.optYin : g.optYang)->click(c.option);
                g.Cmdselect1->click();
            });
    }
    // All scripts are queued before Section II opens, and the clicks follow the order of cases.
    // That is what lets readers()[i] be compared with cases[i].
    watch_reader(static_cast<int>(cases.size()));
    section2([&](reader::guaop02& s) {
        for (const auto& c : cases) s.lblItem[static_cast<size_t>(c.item - 1)]->click();
    });
    // The loop below indexes readers() by case number, so a missing reader must end the test here.
    ASSERT_EQ(readers().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].footer);
        // front() on an empty vector is undefined, so an empty family ends the test first.
        ASSERT_FALSE(cases[i].members.empty());
        EXPECT_EQ(readers()[i].members, cases[i].members);
        EXPECT_EQ(readers()[i].hexno, cases[i].members.front());
        EXPECT_EQ(readers()[i].footer, cases[i].footer);
    }
}

// Item 5: "Two Yins" by Select and by a pick; the footer begins with a blank.
TEST_F(Groups, YinYangItemOpensTheReaderOnTheFamily) {
    // Two yin lines can be placed among six in 6 x 5 / 2 = 15 ways.
    const auto members = hexnos_where([](const GuaRow& r) { return gua::line_count(r.kua, '8') == 2; });
    ASSERT_EQ(members.size(), 15u);
    // Way 0 ends by Select and opens on the first member; way 1 picks row index 7 and opens on
    // members[7]. The script captures way by value because the loop variable is gone when it runs.
    for (int way = 0; way < 2; ++way)
        ModalRunner::script("guaop3", [way](Form& f) {
            auto& g = dynamic_cast<reader::guaop3&>(f);
            g.optYin->click(2);
            if (way == 0) {
                platform::save_screenshot(g, "guaop3");
                g.Cmdselect1->click();
            } else {
                g.cmdList->click();
                g.Gualist11->lstGua_Click(7);
                g.Gualist11->gotogua();
            }
        });
    watch_reader(2);
    section2([](reader::guaop02& s) {
        s.lblItem[4]->click();
        s.lblItem[4]->click();
    });
    ASSERT_EQ(readers().size(), 2u);
    EXPECT_EQ(readers()[0].hexno, members.front());
    EXPECT_EQ(readers()[0].members, members);
    EXPECT_EQ(readers()[0].footer, " Hexagrams with two YINs");
    EXPECT_EQ(readers()[1].hexno, members[7]);
    EXPECT_EQ(oapp().reader().lc_yaoval, "");  // released with the item
}

// Item 9 in every house: the reader opens on the house's first member and moves in house order.
TEST_F(Groups, HouseItemOpensTheReaderAtTheHousesFirstMember) {
    // Queues one script for each house, so the nth click on item 9 below chooses house n.
    for (int house = 1; house <= 8; ++house)
        ModalRunner::script("guaop5", [house](Form& f) {
            auto& g = dynamic_cast<reader::guaop5&>(f);
            g.optHouse->click(house);
            if (house == 2) platform::save_screenshot(g, "guaop5");
            g.Cmdselect1->click();
        });
    watch_reader(8);
    std::string order_after;
    section2([&](reader::guaop02& s) {
        for (int house = 1; house <= 8; ++house) s.lblItem[8]->click();
        order_after = s.session().area("gua").order();
    });
    ASSERT_EQ(readers().size(), 8u);
    for (int house = 1; house <= 8; ++house) {
        SCOPED_TRACE(house);
        const ReaderSeen& r = readers()[static_cast<size_t>(house - 1)];
        std::vector<std::string> expected;
        // The places form the outer loop, so the expected numbers come out in house order, places
        // 1 to 8. With the rows outside they would come out in record order.
        for (int place = 1; place <= 8; ++place)
            for (const auto& row : gua_rows())
                if (row.kua == gua::house_member(house, place)) expected.push_back(row.hexno);
        EXPECT_EQ(r.members, expected);
        EXPECT_EQ(r.hexno, expected.front());
        EXPECT_EQ(r.footer, "The 8 Hexagrams in the House of " + gua::house_name(house));
    }
    EXPECT_EQ(order_after, "house2");  // item 9 leaves the house order
}

// With the Ma Wang-dui sequence, item 9 leaves the house order behind, so item 5 then takes
// the family's first member in house order.
TEST_F(Groups, AfterAHouseTheYinYangItemTakesItsFirstMemberInHouseOrder) {
    as_user(2);
    ModalRunner::script("guaop5", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop5&>(f);
        g.optHouse->click(3);
        g.Cmdselect1->click();
    });
    ModalRunner::script("guaop3", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop3&>(f);
        g.optYang->click(1);  // one yang line
        g.Cmdselect1->click();
    });
    watch_reader(2);
    std::string handed;
    section2([&](reader::guaop02& s) {
        // The order of the two clicks is the point: item 9 must run first so that its house order
        // is in force when item 5 looks for the first member.
        s.lblItem[8]->click();
        s.lblItem[4]->click();
    });
    ASSERT_EQ(readers().size(), 2u);
    std::vector<const GuaRow*> family;
    for (const auto& r : gua_rows())
        if (gua::line_count(r.kua, '7') == 1) family.push_back(&r);
    // One yang line can stand in any of six places, hence six hexagrams. The check also guarantees
    // that min_element below has something to point to.
    ASSERT_EQ(family.size(), 6u);
    const auto first_in_house_order =
        *std::min_element(family.begin(), family.end(), [](auto* a, auto* b) { return a->house2 < b->house2; });
    EXPECT_EQ(readers()[1].hexno, first_in_house_order->hexno);
    EXPECT_EQ(readers()[1].footer, " Hexagrams with one YANG line");
}

// For user 2 the first member is the one with the lowest mwdno, which need not be the first in
// King Wen order. Unlike the test before, no house is chosen here, so the user's own sequence
// decides.
TEST_F(Groups, ItemOneTakesTheFirstMemberInTheUsersSequence) {
    as_user(2);
    ModalRunner::script("guaop4", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop4&>(f);
        g.optTrigram->click(3);  // KAN
        g.optPosition->click(4);
        g.Cmdselect1->click();
    });
    watch_reader(1);
    section2([](reader::guaop02& s) { s.lblItem[0]->click(); });
    std::vector<const GuaRow*> members;
    // The expected rows are picked by the lkua column, which holds the lower primary trigram,
    // position 4 of the selector; "878" is the code of KAN.
    for (const auto& r : gua_rows())
        if (r.lkua == "878") members.push_back(&r);
    ASSERT_EQ(members.size(), 8u);
    const auto first =
        *std::min_element(members.begin(), members.end(), [](auto* a, auto* b) { return a->mwdno < b->mwdno; });
    ASSERT_EQ(readers().size(), 1u);
    EXPECT_EQ(readers()[0].hexno, first->hexno);
    EXPECT_EQ(readers()[0].footer, "The 8 hexagrams with the trigram KAN in the lower primary position");
}

// The opening that ends by Contents comes first, so readers()[0] belongs to the second opening and
// readers()[1] to the third.
TEST_F(Groups, LineAnalyserByContentsSelectAndPick) {
    ModalRunner::script("guaop6", [](Form& f) { dynamic_cast<reader::guaop6&>(f).Cmdcontents1->click(); });
    ModalRunner::script("guaop6", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop6&>(f);
        g.chkYin[0]->click();
        g.Cmdselect1->click();
    });
    ModalRunner::script("guaop6", [](Form& f) {
        auto& g = dynamic_cast<reader::guaop6&>(f);
        g.chkYin[0]->click();
        // The boxes count from 0: chkYin[0] requires l1 = '8' and chkYang[2] requires l3 = '7'.
        g.chkYang[2]->click();
        g.cmdList->click();
        g.Gualist11->lstGua_Click(2);
        g.Gualist11->gotogua();
    });
    watch_reader(3);
    std::vector<bool> c_gua_empty;
    section2([&](reader::guaop02& s) {
        for (int i = 0; i < 3; ++i) {
            s.lblItem[9]->click();
            // Checked after each way of closing: whether by Contents, Select or a pick, c_gua must
            // be empty again when control is back in Section II.
            c_gua_empty.push_back(s.session().area("c_gua").table().reccount() == 0);
        }
    });
    ASSERT_EQ(readers().size(), 2u);
    // Each required place halves the 64 hexagrams: 32 have yin in the first place, and 16 of those
    // have yang in the third. The footers carry the same counts.
    const auto yin1 = hexnos_where([](const GuaRow& r) { return r.l[0] == "8"; });
    ASSERT_EQ(yin1.size(), 32u);
    EXPECT_EQ(readers()[0].members, yin1);
    EXPECT_EQ(readers()[0].hexno, yin1.front());
    EXPECT_EQ(readers()[0].footer, "Hexagram Line Analyser with 32 hexagrams : l1 = '8'");
    const auto yin1yang3 = hexnos_where([](const GuaRow& r) { return r.l[0] == "8" && r.l[2] == "7"; });
    EXPECT_EQ(readers()[1].hexno, yin1yang3[2]);
    EXPECT_EQ(readers()[1].members, yin1yang3);
    EXPECT_EQ(readers()[1].footer, "Hexagram Line Analyser with 16 hexagrams : l1 = '8', l3 = '7'");
    EXPECT_EQ(c_gua_empty, (std::vector<bool>{true, true, true}));
}

// A list still shown when another group is chosen would hand the reader a hexagram of the group
// before: choosing a group hides it.
TEST_F(Groups, ChoosingAnotherGroupHidesTheListOfTheGroupBefore) {
    // One answer is enough, because right clicks and List ask nothing; only the left click on item
    // 2 at the end does.
    answer({Press::No});
    section2([](reader::guaop02& s) {
        s.lblItem[2]->rightclick();
        s.cmdList->click();
        // ASSERT inside the lambda leaves only the lambda, not the test, but it does skip the
        // remaining clicks, which make sense only with the list showing.
        ASSERT_TRUE(s.Gualist11->isVisible());
        s.lblItem[5]->rightclick();
        EXPECT_FALSE(s.Gualist11->isVisible());
        // List was used up by its click above, and the right click on a fixed group enables it
        // again.
        EXPECT_TRUE(s.cmdList->isEnabled());
        s.cmdList->click();
        EXPECT_EQ(s.session().area("c_gua").table().reccount(), 8);
        s.lblItem[1]->click();  // answered No
        EXPECT_FALSE(s.Gualist11->isVisible());
    });
}

// The question is asked anew on every press, so two presses record 95 twice. Only Yes releases the
// form; after No it stays open and can be pressed again. Both flags start with the value opposite
// to the expected one.
TEST_F(Groups, ContentsOnlyAfterConfirmation95) {
    answer({Press::No, Press::Yes});
    bool after_no = true, after_yes = false;
    section2([&](reader::guaop02& s) {
        s.Cmdcontents1->click();
        after_no = s.released();
        s.Cmdcontents1->click();
        after_yes = s.released();
    });
    EXPECT_FALSE(after_no);
    EXPECT_TRUE(after_yes);
    EXPECT_EQ(messages(), (std::vector<int>{95, 95}));
}

TEST_F(Groups, OpeningDeclaresTheGroupVariables) {
    auto& a = oapp();
    // Leftovers from earlier use are planted here, so the empty strings checked at the end must
    // come from opening Section II.
    a.reader().gchlafilter = "stale";
    a.reader().gchlahead = "stale";
    a.reader().gcwhichguagroup = "HS";
    std::string heading, list_id;
    bool group = false;
    section2([&](reader::guaop02& s) {
        heading = s.lblHeading->text().toStdString();
        // The list id is an optional value; "?" would show that opening the form left it
        // undeclared.
        list_id = oapp().reader().gcgualistid.value_or("?");
        group = oapp().reader().gl_guagroup;
        EXPECT_FALSE(s.cmdList->isEnabled());
        EXPECT_FALSE(s.Gualist11->isVisible());
        EXPECT_EQ(s.session().area("c_gua").table().reccount(), 0);
    });
    EXPECT_EQ(heading, "Section II\nGroups and Families of Hexagrams");
    EXPECT_EQ(list_id, "GROUP");
    EXPECT_TRUE(group);
    EXPECT_EQ(a.reader().gchlafilter, "");
    EXPECT_EQ(a.reader().gchlahead, "");
    EXPECT_EQ(a.reader().gcwhichguagroup, "");
    EXPECT_TRUE(a.reader().gl_guagroup);  // still true after it closed
}

}  // namespace
}  // namespace groupstest
