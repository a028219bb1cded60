/*
 * Drives the sequence panels by calling their timer handler directly, so no test waits for real
 * time. Single gua_run panels are checked for their order of hexagrams, their title and their
 * restart; seq_panels is checked for choosing the next panel, stopping it and changing the speed.
 * The panel number, the speed setting and the activated flag live in the global oapp(), which the
 * seq_panels tests read back. One test compares the three hexagram-table orders with a freshly
 * built table, and the last one takes a picture.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <vector>

#include "builder.h"
#include "frame/app.h"
#include "frame/seqpanel.h"
#include "gua/sequences.h"
#include "panels_fixture.h"
#include "store/store.h"

using frame::gua_run;
using frame::oapp;
using frame::seq_panels;

namespace {

// The King Wen numbers a panel shows over one full cycle of ticks.
std::vector<int> cycle(gua_run& p) {
    std::vector<int> shown;
    // One tick comes before each reading because the panel starts on its title: the first tick
    // brings up step 1, which lands in shown[0].
    for (size_t i = 0; i < p.steps().size(); ++i) {
        p.seq_cal_Timer();
        shown.push_back(gua::king_wen_number(p.shown()));
    }
    return shown;
}

}  // namespace

TEST(SeqPanel, EachPanelShowsItsSequence) {
    struct Case {
        int panel;
        size_t steps;
        // The short panels are listed in full; the 64-step ones are sampled, with the last step
        // included to catch a sequence that is cut off or shifted.
        std::vector<std::pair<int, int>> step_hexagram;  // (step, King Wen number)
    } cases[] = {
        {1, 4, {{1, 1}, {2, 63}, {3, 2}, {4, 64}}},
        {2, 8, {{1, 1}, {2, 51}, {3, 29}, {4, 52}, {5, 2}, {6, 57}, {7, 30}, {8, 58}}},
        {3,
         12,
         {{1, 24}, {2, 19}, {3, 11}, {4, 34}, {5, 43}, {6, 1}, {7, 44}, {8, 33}, {9, 12}, {10, 20}, {11, 23}, {12, 2}}},
        {4, 64, {{1, 1}, {2, 2}, {24, 24}, {63, 63}, {64, 64}}},
        {5,
         64,
         {{1, 1},
          {2, 12},
          {3, 33},
          {4, 10},
          {5, 6},
          {6, 13},
          {7, 25},
          {8, 44},
          {9, 52},
          {10, 26},
          {11, 23},
          {12, 41},
          {13, 4},
          {14, 22},
          {15, 27},
          {16, 18},
          {64, 42}}},
        {6, 64, {{1, 1}, {2, 43}, {3, 14}, {4, 34}, {5, 9}, {6, 5}, {7, 26}, {8, 11}, {33, 44}, {64, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        gua_run p(c.panel);
        ASSERT_EQ(p.steps().size(), c.steps);
        const auto shown = cycle(p);
        // Steps count from 1 and the vector from 0, so step 24 is read from shown[23].
        for (auto [step, hex] : c.step_hexagram) {
            EXPECT_EQ(shown[static_cast<size_t>(step - 1)], hex) << "step " << step;
        }
        // Sampled steps could miss a repeated hexagram. 64 different numbers in 64 steps prove
        // that each hexagram comes exactly once.
        if (c.steps == 64) {
            EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 64u);
        }
        // after the last step the next tick starts again at step 1
        EXPECT_EQ(p.timer_loop, 0);
        p.seq_cal_Timer();
        EXPECT_EQ(gua::king_wen_number(p.shown()), shown.front());
    }
}

TEST(SeqPanel, TitleShowsUntilTheFirstTickAndAgainAfterReady) {
    gua_run p(3);
    EXPECT_FALSE(p.lbltitle->isHidden());
    EXPECT_EQ(p.lbltitle->text(), "The Calendar Sequence");
    p.seq_cal_Timer();
    p.seq_cal_Timer();
    EXPECT_TRUE(p.lbltitle->isHidden());
    p.ready();
    EXPECT_FALSE(p.lbltitle->isHidden());
    p.seq_cal_Timer();
    // Without the restart in ready() this third tick would show step 3 of the panel, hexagram 11.
    EXPECT_EQ(gua::king_wen_number(p.shown()), 24);  // from step 1 again
}

class SeqPanels : public ::testing::Test {
protected:
    QWidget bookcase;
    // panels takes the address of bookcase, so bookcase is declared first; it is then also
    // destroyed last.
    seq_panels panels{&bookcase};

    // Returns the number of the shown panel, or 0 when none is. It asks isHidden() because the
    // bookcase widget is not shown in these tests, and in Qt isVisible() is false for a child of
    // an unshown parent.
    int shown_panel() const {
        int n = 0;
        for (int i = 1; i <= 6; ++i)
            if (!panels.panel(i)->isHidden()) {
                EXPECT_EQ(n, 0) << "two panels shown";
                n = i;
            }
        return n;
    }
};

TEST_F(SeqPanels, ArrivalsStartThePanelsInTurn) {
    // The seventh arrival wraps round from panel 6 to panel 1.
    const int expect[] = {1, 2, 3, 4, 5, 6, 1};
    for (int want : expect) {
        ASSERT_TRUE(panels.cmdGuaRun_MouseEnter());
        EXPECT_EQ(oapp().gnguarun, want);
        EXPECT_EQ(shown_panel(), want);
        EXPECT_TRUE(panels.panel(want)->seq_cal->isActive());
        EXPECT_TRUE(oapp().glactivated);
        // staying on the button changes nothing
        EXPECT_FALSE(panels.cmdGuaRun_MouseEnter());
        EXPECT_EQ(shown_panel(), want);
        // Stopping also ends the activated state; without it the next arrival would count as
        // staying on the button and return false.
        panels.stop_all();
        EXPECT_FALSE(oapp().glactivated);
        EXPECT_EQ(shown_panel(), 0);
        EXPECT_FALSE(panels.panel(want)->seq_cal->isActive());
    }
    EXPECT_STREQ(seq_panels::status_text(1), "The 4 primary nuclear hexagrams");
    EXPECT_STREQ(seq_panels::status_text(3), "Calendar Sequence");
}

TEST_F(SeqPanels, APanelShownAgainStartsFromItsTitle) {
    panels.cmdGuaRun_MouseEnter();
    gua_run* p = panels.panel(1);
    p->seq_cal_Timer();
    p->seq_cal_Timer();
    panels.stop_all();
    // Five arrivals use up panels 2 to 6, so the one after the loop comes back to panel 1, which
    // was left two ticks into its run.
    for (int i = 0; i < 5; ++i) {
        panels.cmdGuaRun_MouseEnter();
        panels.stop_all();
    }
    panels.cmdGuaRun_MouseEnter();
    ASSERT_EQ(oapp().gnguarun, 1);
    EXPECT_FALSE(p->lbltitle->isHidden());
    EXPECT_EQ(p->timer_loop, 0);
}

TEST_F(SeqPanels, ClicksCycleTheSpeedOfAllPanels) {
    ASSERT_EQ(oapp().gn_seqinterval, 3);
    // The sixth click gives 1000 ms and brings the setting back to 3, so 3 stands for 1000 ms and
    // the first click moves on to 1500.
    const int expect[] = {1500, 2000, 3000, 250, 500, 1000};
    for (int ms : expect) {
        panels.cmdGuaRun_Click();
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(panels.panel(i)->seq_cal->interval(), ms);
    }
    EXPECT_EQ(oapp().gn_seqinterval, 3);  // six clicks: back where it was
}

// The long panels agree with the numbers the hexagram table stores.
TEST(SeqPanel, LongPanelsFollowTheHexagramTable) {
    const zdtest::TempFolder folder("zd-seq-gua");
    const std::filesystem::path root = folder.path();
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "bmps");
    // Runs the one builder step that makes the hexagram table, which spares this test a whole
    // installation.
    for (const auto& step : installation::steps())
        if (step.name == "the hexagram table") step.run(root, {});
    {
        auto gua = store::Table::open(root / "data" / "gua.db");
        struct Case {
            int panel;
            const char* tag;
        } cases[] = {{4, "hexno"}, {5, "mwdno"}, {6, "syno1"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.tag);
            std::vector<std::string> in_order;
            // Walks the table in the order of the index named by the tag, so in_order holds the
            // kua values as that numbering ranks them.
            for (auto r = gua->first(c.tag, false); r; r = gua->next(c.tag, *r, false))
                in_order.push_back(store::rtrim(gua->read(*r).text("kua")));
            // The steps themselves are compared, not King Wen numbers, so all 64 positions have to
            // agree with the table. The stored text is trimmed first because fields can carry
            // trailing blanks.
            EXPECT_EQ(gua_run(c.panel).steps(), in_order);
        }
    }
}

namespace {
// An empty subclass gives the picture test a suite name of its own while it keeps the fixture's
// helpers.
class SeqPanelShot : public PanelsFixture {};
}  // namespace

TEST_F(SeqPanelShot, APanelMidRun) {
    draw_pictures();
    gua_run p(5);
    p.seq_cal_Timer();
    p.seq_cal_Timer();  // hexagram 12
    EXPECT_EQ(gua::king_wen_number(p.shown()), 12);
    shot(p, "gua_run5_step2");
}
