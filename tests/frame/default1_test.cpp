/*
 * Drives the Default panel through real clicks and checks each switch in three places: the box on
 * screen, the row on disk and the fields of oapp(). The fixture writes one user row and one
 * settings row, opens both in a session, builds the panel on that session and counts the calls of
 * on_switched. Questions go through message_script(): a test queues the answers before the click
 * and reads the log afterwards. A test that changes a table itself must refresh the session area
 * before it uses the panel again.
 */
#include <QLabel>
#include <QWidget>

#include <chrono>

#include "frame/default1.h"
#include "panels_fixture.h"

using frame::Default;
using frame::oapp;
using frame::Press;
using store::FieldDef;

namespace {

class Default1Test : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // The single row is the user that gn_usernumber = 1 selects below. Confirmations start off
        // and messages on.
        table("yiuser",
              {{FieldDef::chr("pass1", 10), FieldDef::logical("opmed"), FieldDef::logical("sconf"),
                FieldDef::logical("smessage")},
               {}},
              {{"pass1", "ANNA"}, {"opmed", true}, {"sconf", false}, {"smessage", true}});
        // An empty datefmt is stored on purpose: the date test relies on it to see the fallback to
        // day first.
        table("fu_xi",
              {{FieldDef::num("opening", 6), FieldDef::date("date"), FieldDef::logical("openfast"),
                FieldDef::logical("openslow"), FieldDef::chr("datefmt", 3), FieldDef::logical("cliptext")},
               {}},
              {{"opening", 3}, {"openfast", false}, {"openslow", true}, {"datefmt", ""}, {"cliptext", false}});
        // A Ze Doza book of 5 March 2021, so the date order shows.
        auto gua = table("gua", {{FieldDef::chr("kua", 6)}, {}});
        // The table handle goes before the file time is set, so nothing it still does to the file
        // can come after that.
        gua.reset();
        using namespace std::chrono;
        // Noon UTC keeps the calendar day at the 5th in time zones less than twelve hours away.
        const auto when = sys_days{year{2021} / 3 / 5} + hours{12};
        // The file clock may count from another epoch than the system clock, so the date is
        // carried over as a distance from now. The two now() calls differ by far less than a day,
        // which leaves the date intact.
        const auto file_when = std::filesystem::file_time_type::clock::now() +
                               std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                                   when - std::chrono::system_clock::now());
        std::filesystem::last_write_time(root / "data" / "gua.db", file_when);
        session.use(root / "data" / "yiuser.db", "yiuser");
        // The area is called fuxi although the file is fu_xi.db; refreshing must use the area's
        // name.
        session.use(root / "data" / "fu_xi.db", "fuxi");
        oapp().gn_usernumber = 1;
        draw_pictures();
        panel = std::make_unique<Default>(session, &bookcase);
        panel->on_switched = [this] { ++switched; };
        panel->open();
        panel->cmddef_captions();
    }
    void TearDown() override {
        // The panel was built on the session, so it goes first, then the areas close, and only
        // then does the base fixture tear down.
        panel.reset();
        session.close_all();
        PanelsFixture::TearDown();
    }
    // Opens the file anew on each call, so a test sees what was stored and not what a session area
    // holds.
    store::Row user() { return store::Table::open(root / "data" / "yiuser.db")->read(1); }
    store::Row settings() { return store::Table::open(root / "data" / "fu_xi.db")->read(1); }

    QWidget bookcase;
    store::DataSession session;
    std::unique_ptr<Default> panel;
    int switched = 0;
};

}  // namespace

// Fourteen cases run on one panel, so each begins by putting the rows, the application switches,
// the areas and the boxes back to a known state.
TEST_F(Default1Test, EachQuestionedSwitchWritesOnYesAndKeepsOnNo) {
    struct Case {
        const char* box;
        const char* field;
        bool user_table;
        bool stored;  // value before the click
        bool yes;
        // The number depends on the direction: 134 asks when opmed is on and would go off, 135
        // when it is off and would go on.
        int message;
    } cases[] = {
        {"chkMed", "opmed", true, true, true, 134},           {"chkMed", "opmed", true, true, false, 134},
        {"chkMed", "opmed", true, false, true, 135},          {"chkMed", "opmed", true, false, false, 135},
        {"chkConf", "sconf", true, true, true, 131},          {"chkConf", "sconf", true, true, false, 131},
        {"chkMess", "smessage", true, true, true, 133},       {"chkMess", "smessage", true, true, false, 133},
        {"chkMess", "smessage", true, false, true, 132},      {"chkMess", "smessage", true, false, false, 132},
        {"chkOpenFast", "openfast", false, false, true, 138}, {"chkOpenFast", "openfast", false, false, false, 138},
        {"chkOpenFast", "openfast", false, true, true, 139},  {"chkOpenFast", "openfast", false, true, false, 139},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.yes ? " Yes" : " No"));
        {
            // confirmations on, so that a No is possible
            store::Table::open(root / "data" / "yiuser.db")
                ->replace(1, {{"opmed", true}, {"sconf", true}, {"smessage", true}});
            auto file = store::Table::open(root / "data" / (c.user_table ? "yiuser.db" : "fu_xi.db"));
            // Comes after the general reset, so the case's own value wins: for chkMess stored off,
            // smessage ends as false while the other two stay true.
            file->replace(1, {{c.field, c.stored}});
            // openfast and openslow are kept as opposites, so the starting row has to respect that
            // too.
            if (!c.user_table) file->replace(1, {{"openslow", !c.stored}});
        }
        oapp().gl_sconf = true;
        // Taken from the row just written, so the switch in memory agrees with the table before
        // the click.
        oapp().gl_smess = user().logical("smessage");
        // The areas were opened before the rows changed. They are read again first, then the panel
        // redraws from them; the assertion on isChecked below stops the test if a box does not
        // show the stored value.
        session.area("yiuser").refresh();
        session.area("fuxi").refresh();
        panel->cmddef_captions();
        panel->refresh_boxes();
        auto* box = panel->findChild<QCheckBox*>(c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->isChecked(), c.stored);
        // Emptied for each case, so that a log of one entry means this click asked exactly once.
        frame::message_script().log.clear();
        frame::message_script().answers = {c.yes ? Press::Yes : Press::No};
        box->click();
        ASSERT_EQ(frame::message_script().log.size(), 1u);
        EXPECT_EQ(frame::message_script().log[0].id, c.message);
        // With opmed stored on, Yes gives off and No leaves on.
        const bool expect = c.yes ? !c.stored : c.stored;
        const store::Row row = c.user_table ? user() : settings();
        EXPECT_EQ(row.logical(c.field), expect);
        // A click toggles a check box in Qt before any handler runs, so after No the panel has to
        // set it back.
        EXPECT_EQ(box->isChecked(), expect);
        if (!c.user_table) {
            EXPECT_EQ(row.logical("openslow"), !expect);  // written together
        } else {
            // All three switches are compared, not just the clicked one, so a write that disturbed
            // a neighbour would show.
            EXPECT_EQ(oapp().gl_opmed, user().logical("opmed"));
            EXPECT_EQ(oapp().gl_sconf, user().logical("sconf"));
            EXPECT_EQ(oapp().gl_smess, user().logical("smessage"));
            EXPECT_FALSE(oapp().glactivated);
        }
    }
    // Four cases for chkMed, two for chkConf and four for chkMess make ten, and a No counts as
    // well. The four chkOpenFast cases add nothing.
    EXPECT_EQ(switched, 10);  // the bookcase went to rest after each user switch
}

TEST_F(Default1Test, FastOpenWritesBothFieldsEachWay) {
    // One answer for each click, used in order. The row starts with openfast off and openslow on.
    frame::message_script().answers = {Press::Yes, Press::Yes};
    panel->chkOpenFast->click();
    EXPECT_TRUE(settings().logical("openfast"));
    EXPECT_FALSE(settings().logical("openslow"));
    panel->chkOpenFast->click();
    EXPECT_FALSE(settings().logical("openfast"));
    EXPECT_TRUE(settings().logical("openslow"));
    // Entry 1 is the second question, the one for turning fast opening off again.
    EXPECT_EQ(frame::message_script().log.at(1).id, 139);
}

TEST_F(Default1Test, DateSwitchStoresTheOrderAndReformatsEditionDates) {
    // An empty stored order counts as Day Month Year.
    EXPECT_TRUE(panel->chkdateDMY->isChecked());
    EXPECT_FALSE(panel->chkdateMDY->isChecked());
    EXPECT_EQ(panel->Booklist1->lblYi->text(), "Ze Doza [05/03/2021]");

    // One click must move both boxes, the stored field, the application's copy and the edition
    // label together.
    panel->chkdateMDY->click();
    EXPECT_EQ(oapp().gcdatefmt, "MDY");
    EXPECT_EQ(store::rtrim(settings().text("datefmt")), "MDY");
    EXPECT_TRUE(panel->chkdateMDY->isChecked());
    EXPECT_FALSE(panel->chkdateDMY->isChecked());
    EXPECT_EQ(panel->Booklist1->lblYi->text(), "Ze Doza [03/05/2021]");

    // the box already ticked stays ticked and stores its order again
    panel->chkdateMDY->click();
    // Qt has already unticked the box by the time the panel reacts to the click, so the panel must
    // tick it again.
    EXPECT_TRUE(panel->chkdateMDY->isChecked());
    EXPECT_EQ(store::rtrim(settings().text("datefmt")), "MDY");

    panel->chkdateDMY->click();
    EXPECT_EQ(store::rtrim(settings().text("datefmt")), "DMY");
    EXPECT_EQ(panel->Booklist1->lblYi->text(), "Ze Doza [05/03/2021]");
    EXPECT_TRUE(frame::message_script().log.empty());  // no question for the date order
}

// Unlike the switches above, this one is stored at once in both directions, so no answer is
// queued.
TEST_F(Default1Test, ClipboardBoxWritesWithoutAQuestion) {
    panel->chkClipText->click();
    EXPECT_TRUE(settings().logical("cliptext"));
    EXPECT_TRUE(oapp().glcliptexton);
    panel->chkClipText->click();
    EXPECT_FALSE(settings().logical("cliptext"));
    EXPECT_FALSE(oapp().glcliptexton);
    EXPECT_TRUE(frame::message_script().log.empty());
}

TEST_F(Default1Test, ExpandAndTheResetCollapse) {
    EXPECT_EQ(panel->width(), Default::collapsed_width);
    EXPECT_EQ(panel->gndefaultwidth, Default::collapsed_width);
    panel->cmdExpand->click();
    EXPECT_EQ(panel->width(), Default::expanded_width);
    EXPECT_EQ(panel->Container1->width(), 516);
    EXPECT_EQ(panel->cmdExpand->text(), "<< Hide");
    EXPECT_TRUE(panel->gldefaultexpanded);
    EXPECT_TRUE(panel->Image1->isHidden());
    EXPECT_FALSE(panel->Image2->isHidden());
    // The size and position serve only the picture taken next.
    bookcase.resize(800, 600);
    panel->move(20, 40);
    shot(*panel, "default1_expanded");
    // Closing also undoes the expansion, so the width, the button text and the flag are checked on
    // the hidden panel.
    panel->close_panel();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->width(), Default::collapsed_width);
    EXPECT_EQ(panel->Container1->width(), 108);
    EXPECT_EQ(panel->cmdExpand->text(), "More >>");
    EXPECT_FALSE(panel->gldefaultexpanded);
    EXPECT_TRUE(panel->cmd_pass->isHidden());
}

TEST_F(Default1Test, WithBothSwitchesOffConfirmationTurnsOnWithoutADialog) {
    {
        auto file = store::Table::open(root / "data" / "yiuser.db");
        // sconf is already off from the fixture; turning smessage off as well is what silences the
        // dialog.
        file->replace(1, {{"sconf", false}, {"smessage", false}});
    }
    session.area("yiuser").refresh();
    oapp().gl_sconf = false;
    oapp().gl_smess = false;
    panel->chkConf->click();
    // The message is still logged although nothing was shown, and it counts as Yes without a
    // queued answer, so the switch is stored.
    ASSERT_EQ(frame::message_script().log.size(), 1u);
    EXPECT_FALSE(frame::message_script().log[0].dialog);
    EXPECT_TRUE(user().logical("sconf"));
    EXPECT_TRUE(panel->chkConf->isChecked());
}
