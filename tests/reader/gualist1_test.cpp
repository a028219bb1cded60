// The group list panel: every builder's rows and order against the facts of the hexagrams,
// the composed list text, and the panel's selection, pick and hiding.
#include <QMouseEvent>
#include <QTest>

#include "gua/gua_facts.h"
#include "guaop02_fixture.h"
#include "reader/gualist1.h"
#include "reader/guaop6.h"

namespace groupstest {
namespace {

using gua::GuaRow;

// Each test opens the table of the master installation for itself, in shared mode, and hands it to
// the builders by reference.
std::shared_ptr<store::Table> gua_table() {
    return store::Table::open(zdtest::master_installation() / "data" / "gua.db", store::OpenMode::Shared);
}

// The expected lists come from the line patterns in the hexagram facts, not from the table's own
// columns, so the two sources check each other.
TEST(GroupLists, TrigramListsHoldTheEightHexagramsWithTheTrigramInThePositionInKingWenOrder) {
    auto gua = gua_table();
    for (const char* tri : {"777", "788", "878", "887", "888", "877", "787", "778"})
        for (int pos = 1; pos <= 4; ++pos) {
            SCOPED_TRACE(std::string(tri) + " in " + std::to_string(pos));
            const auto expected = hexnos_where(
                [&](const GuaRow& r) { return gua::trigram_at(r.kua, static_cast<gua::TrigramPosition>(pos)) == tri; });
            // A trigram in a given position fixes three of the six lines and leaves three free,
            // and 2 x 2 x 2 = 8.
            EXPECT_EQ(expected.size(), 8u);
            EXPECT_EQ(column(*reader::build_bagua_list(*gua, tri, pos), "hexno"), expected);
        }
}

TEST(GroupLists, YinYangListsFollowTheFamilyOfTheirChoice) {
    auto gua = gua_table();
    struct Case {
        // '8' is a yin line and '7' a yang line, as in the line patterns.
        char colour;
        // One digit asks for exactly that many lines of the colour, a doubled digit for a run: 2
        // means two yin lines anywhere, 22 two of them next to each other.
        int select;
        std::function<bool(const std::string&)> rule;
    };
    using gua::has_run;
    using gua::line_count;
    const std::vector<Case> cases = {
        {'8', 1, [](const std::string& k) { return line_count(k, '8') == 1; }},
        {'7', 1, [](const std::string& k) { return line_count(k, '7') == 1; }},
        {'8', 2, [](const std::string& k) { return line_count(k, '8') == 2; }},
        {'7', 4, [](const std::string& k) { return line_count(k, '7') == 4; }},
        {'8', 3, [](const std::string& k) { return line_count(k, '8') == 3; }},
        {'7', 3, [](const std::string& k) { return line_count(k, '7') == 3; }},
        {'8', 22, [](const std::string& k) { return has_run(k, '8', 2); }},
        {'7', 33, [](const std::string& k) { return has_run(k, '7', 3); }},
        {'8', 44, [](const std::string& k) { return has_run(k, '8', 4); }},
        {'7', 55, [](const std::string& k) { return has_run(k, '7', 5); }},
        {'8', 5, [](const std::string& k) { return line_count(k, '8') == 5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.colour) + "/" + std::to_string(c.select));
        const auto expected = hexnos_where([&](const GuaRow& r) { return c.rule(r.kua); });
        // Guards against a comparison of two empty lists, which would pass without proving
        // anything.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(column(*reader::build_yinyang_list(*gua, std::string(1, c.colour), c.select), "hexno"), expected);
    }
    // "Five Yins" and "Single Yang" share one field.
    EXPECT_EQ(column(*reader::build_yinyang_list(*gua, "8", 5), "hexno"),
              column(*reader::build_yinyang_list(*gua, "7", 1), "hexno"));
}

TEST(GroupLists, HouseListsAreInTheirHouseOrder) {
    auto gua = gua_table();
    for (int house = 1; house <= 8; ++house) {
        std::vector<std::string> expected;
        // The places are the outer loop, so the expected list follows the order within the house;
        // looping over the rows first would give King Wen order.
        for (int place = 1; place <= 8; ++place)
            for (const auto& r : gua_rows())
                if (r.kua == gua::house_member(house, place)) expected.push_back(r.hexno);
        EXPECT_EQ(column(*reader::build_house_list(*gua, house), "hexno"), expected) << house;
    }
}

TEST(GroupLists, FixedGroupListsCalendarInItsAnnualOrderTheOthersInKingWenOrder) {
    auto gua = gua_table();
    auto cal = column(*reader::build_group_list(*gua, "CAL"), "kua");
    ASSERT_EQ(cal.size(), 12u);
    // Places count from 1 and the index from 0, so row 0 must be place 1 and row 11 place 12.
    for (size_t i = 0; i < cal.size(); ++i) EXPECT_EQ(gua::calendar_place(cal[i]), static_cast<int>(i) + 1);
    struct Case {
        const char* code;
        std::function<bool(const std::string&)> rule;
    };
    // Each code is paired with the rule for membership. For NUC, a family of 0 means that the
    // hexagram belongs to none.
    for (const Case& c : std::vector<Case>{{"CHA", gua::is_character_hexagram},
                                           {"NUC", [](const std::string& k) { return gua::nuclear_family(k) != 0; }},
                                           {"EH", gua::in_early_heaven_group},
                                           {"LH", gua::in_later_heaven_group},
                                           {"CH", gua::in_combined_heaven_group}})
        EXPECT_EQ(column(*reader::build_group_list(*gua, c.code), "hexno"),
                  hexnos_where([&](const GuaRow& r) { return c.rule(r.kua); }))
            << c.code;
}

TEST(GroupLists, AnalyserListMeetsEveryRequiredPlace) {
    auto gua = gua_table();
    struct Case {
        std::string filter;
        // The same condition as the filter text, as pairs of line number (from 1) and value, so
        // the expected rows are found without reading the filter.
        std::vector<std::pair<int, char>> places;
        size_t size;
    };
    // Each fixed line halves the 64 hexagrams: one leaves 32, two 16, three 8, and all six leave
    // 1.
    const std::vector<Case> cases = {
        {"l1 = '8'", {{1, '8'}}, 32},
        {"l1 = '8' .AND. l3 = '7'", {{1, '8'}, {3, '7'}}, 16},
        {"l2 = '7' .AND. l4 = '7' .AND. l6 = '8'", {{2, '7'}, {4, '7'}, {6, '8'}}, 8},
        {reader::all_yang_condition(), {{1, '7'}, {2, '7'}, {3, '7'}, {4, '7'}, {5, '7'}, {6, '7'}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const auto expected = hexnos_where([&](const GuaRow& r) {
            for (auto [place, value] : c.places)
                if (r.kua[static_cast<size_t>(place - 1)] != value) return false;
            return true;
        });
        EXPECT_EQ(expected.size(), c.size);
        EXPECT_EQ(column(*reader::build_analine_list(*gua, c.filter), "hexno"), expected);
    }
    // A condition that cannot be read lists nothing, never all 64.
    for (const char* bad : {"", "l7 = '8'", "l1 = '9'", "hexno = '01'"})
        EXPECT_EQ(reader::build_analine_list(*gua, bad)->reccount(), 0) << bad;
}

TEST(GroupLists, EveryRowCarriesItsColumnsAndTheComposedText) {
    auto gua = gua_table();
    auto list = reader::build_group_list(*gua, "EH");
    for (const char* f : {"hexno", "hchname", "henname", "gualin1", "hname", "icon", "kua"})
        EXPECT_TRUE(list->has_field(f)) << f;
    EXPECT_EQ(list->field("hname")->width, 170);
    list->for_each([&](const store::Row& r) {
        const std::string hexno = store::alltrim(r.text("hexno"));
        // Hexagram numbers start at 1 and the facts are in King Wen order, so "05" is found at
        // index 4.
        const auto& facts = gua_rows()[static_cast<size_t>(std::stoi(hexno) - 1)];
        // `hname` is the line the list box shows, such as "05, Xu, Waiting". Only the padding on
        // the right is removed, so a stray space in front would fail the check.
        EXPECT_EQ(store::rtrim(r.text("hname")), hexno + ", " + facts.hchname + ", " + facts.henname);
        EXPECT_EQ(store::alltrim(r.text("kua")), facts.kua);
        EXPECT_EQ(store::alltrim(r.text("icon")), facts.icon);
    });
}

// ------------------------------------------------------------ the panel on Section II

void move_over(QWidget& panel, QPoint at) {
    // The position is in the panel's own coordinates and no button is down, so this is a plain
    // move of the mouse.
    QMouseEvent e(QEvent::MouseMove, QPointF(at), panel.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    // Sent straight to the panel, even for a point over one of its children, so the panel has to
    // tell from the position what lies there. sendEvent returns after the event is handled, so the
    // result can be checked at once.
    QApplication::sendEvent(&panel, &e);
}

TEST_F(Groups, PanelShowsTheFirstRowFollowsAClickAndHidesOverItsBareSurface) {
    section2([](reader::guaop02& s) {
        auto* p = s.Gualist11;
        s.lblItem[5]->rightclick();  // Early Heaven
        s.cmdList->click();
        ASSERT_TRUE(p->isVisible());
        EXPECT_EQ(p->geometry(), QRect(0, 0, 280, 599));
        // The work area behind the list; its current record must follow the selected row.
        auto& c_gua = s.session().area("c_gua");
        const auto rows = column(c_gua.table(), "hexno");
        ASSERT_EQ(rows.size(), 8u);
        // Takes a row of the list to its facts through the hexagram number. The label puts the
        // English name on a second line, where the list row has a comma.
        auto details = [&](size_t i) {
            const auto& f = gua_rows()[static_cast<size_t>(std::stoi(rows[i]) - 1)];
            return QString::fromStdString(f.hexno + ", " + f.hchname + "\n" + f.henname);
        };
        auto icon = [&](size_t i) { return gua_rows()[static_cast<size_t>(std::stoi(rows[i]) - 1)].icon; };
        EXPECT_EQ(p->lstGua->currentRow(), 0);
        EXPECT_EQ(p->lblGua->text(), details(0));
        EXPECT_EQ(p->pctGua->picture_name(), icon(0));
        EXPECT_FALSE(p->pctGua->is_placeholder());
        EXPECT_EQ(p->lstGua->item(0)->text().toStdString(),
                  rows[0] + ", " + gua_rows()[static_cast<size_t>(std::stoi(rows[0]) - 1)].hchname + ", " +
                      gua_rows()[static_cast<size_t>(std::stoi(rows[0]) - 1)].henname);

        // Changing the current row in code emits the same signals as a click, so label, picture
        // and work area must all follow.
        p->lstGua->setCurrentRow(4);  // as a click on the row
        EXPECT_EQ(p->lblGua->text(), details(4));
        EXPECT_EQ(p->pctGua->picture_name(), icon(4));
        EXPECT_EQ(store::alltrim(c_gua.text("hexno")), rows[4]);

        // Over the list and the picture the panel stays; over its bare surface it hides.
        move_over(*p, p->lstGua->geometry().center());
        move_over(*p, p->pctGua->geometry().center());
        EXPECT_TRUE(p->isVisible());
        // Inside the 280 by 599 panel, but on neither the list nor the picture.
        move_over(*p, QPoint(8, 300));
        EXPECT_FALSE(p->isVisible());
        // Hiding also disables the list, so the next opening has to enable it again, as checked
        // below.
        EXPECT_FALSE(p->lstGua->isEnabled());

        // List again: rebuilt, first row selected.
        s.lblItem[5]->rightclick();
        s.cmdList->click();
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(p->lstGua->isEnabled());
        // Row 4 was selected when the panel was hidden; a rebuilt list does not keep that choice.
        EXPECT_EQ(p->lstGua->currentRow(), 0);
        EXPECT_EQ(p->lblGua->text(), details(0));
    });
}

}  // namespace
}  // namespace groupstest
