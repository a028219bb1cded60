/*
 * Checks how frame::ask turns a numbered row of messconf and the two switches gl_sconf and
 * gl_smess into a question, its notices and a Yes or No. The table of cases runs headless, with
 * queued presses and a log of what would have been shown. The later tests open the real yi_msg
 * dialog and act on it from a ModalRunner script, which has to be registered before ask is called.
 * Both ways share oapp() and message_script(), so a test sets what it needs there first.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

#include "frame/app.h"
#include "frame/handoff_bookmark.h"
#include "frame/messages.h"
#include "frame/tables.h"
#include "frame/yi_msg.h"
#include "frame_fixture.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "store/store.h"

using frame::oapp;
using frame::Press;

namespace {

// Message rows of the cases: 1 a question with both follow-ups, 2 a question without
// follow-ups, 3 a notice, 4 a question with the extra line, 5 a notice with the extra line.
class Messages : public ::testing::Test {
protected:
    // Writes the five rows and makes the temporary folder the current root, so that ask finds this
    // messconf table.
    void SetUp() override {
        std::filesystem::create_directories(root / "data");
        auto t = store::Table::create(root / "data" / "messconf.db", frame::messconf_def());
        auto row = [&](int id, const char* q, const char* yes, const char* no, const char* flag) {
            t->append({{"id", id}, {"conftext", q}, {"messyes", yes}, {"messno", no}, {"messtext", flag}});
        };
        // The blanks around the question are deliberate: the cases expect it trimmed to "Open the
        // book?".
        row(1, "  Open the book? ", "The book opens.", "The book stays shut.", "");
        row(2, "Leave?", "", "", "");
        row(3, "", "All is well.", "", "");
        row(4, "Delete this resource?", "Deleted.", "", "yes");
        // Upper case here and lower case in row 4: the flag for the extra line has to work in
        // both.
        row(5, "", "Renamed:", "", "YES");
        zdtest::use_root(root);
        frame::message_script().headless = false;  // questions open the dialog, which tests script
    }
    zdtest::TempFolder folder{"zd-frame-msg"};
    // Initialised from folder, so it must stay declared after it.
    const std::filesystem::path root = folder.path();
};

// The switches and presses to set up, followed by what the log and the return value must show.
struct Case {
    const char* name;
    bool sconf, smess;
    int id;
    // Presses queued for the dialog; empty where no question is expected.
    std::vector<Press> answers;
    bool dialog;
    std::string question;
    // Texts shown after or instead of the question, in order. An empty list means no notice, while
    // a list holding "" means one notice without text.
    std::vector<std::string> notices;
    bool answer;
};

}  // namespace

// With confirmations on, the question is asked and the messages switch decides whether its
// follow-up appears. With only messages on, the question is skipped, counts as Yes and shows the
// Yes follow-up. A notice appears while at least one switch is on. With both off nothing is shown
// and the answer is Yes, provided the row exists.
TEST_F(Messages, OutcomeBySwitchesAndRow) {
    const Case cases[] = {
        {"both on, Yes", true, true, 1, {Press::Yes}, true, "Open the book?", {"The book opens."}, true},
        {"both on, No", true, true, 1, {Press::No}, true, "Open the book?", {"The book stays shut."}, false},
        {"both on, empty follow-ups", true, true, 2, {Press::Yes}, true, "Leave?", {}, true},
        {"both on, closed unanswered", true, true, 1, {Press::Invisible}, true, "Open the book?", {}, false},
        {"messages off, Yes", true, false, 1, {Press::Yes}, true, "Open the book?", {}, true},
        {"messages off, No", true, false, 1, {Press::No}, true, "Open the book?", {}, false},
        {"confirmations off: Yes follow-up", false, true, 1, {}, true, "", {"The book opens."}, true},
        {"confirmations off: empty follow-up", false, true, 2, {}, true, "", {""}, true},
        {"notice, both on", true, true, 3, {}, true, "", {"All is well."}, true},
        {"notice, messages off", true, false, 3, {}, true, "", {"All is well."}, true},
        {"notice, confirmations off", false, true, 3, {}, true, "", {"All is well."}, true},
        {"both off, question", false, false, 1, {}, false, "", {}, true},
        {"both off, notice", false, false, 3, {}, false, "", {}, true},
        // Without its row nothing is shown, and a question is never answered Yes.
        {"no such row", true, true, 99, {}, false, "", {}, false},
        {"no row for a question", true, true, 16, {Press::Yes}, false, "", {}, false},
        {"no row, confirmations off", false, true, 16, {}, false, "", {}, false},
        {"no row for a notice", true, true, 10, {}, false, "", {}, false},
        {"extra line on the question only",
         true,
         true,
         4,
         {Press::Yes},
         true,
         "Delete this resource?\rKor Vale",
         {"Deleted."},
         true},
        {"extra line on a notice", true, true, 5, {}, true, "", {"Renamed:\rKor Vale"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& app = oapp();
        app.gl_sconf = c.sconf;
        app.gl_smess = c.smess;
        // Set for every case, so the rows without the flag also prove that the extra line stays
        // out of their texts.
        app.gcmsgplus = "Kor Vale";
        // Starts as the opposite of the expected answer, so the check below passes only if ask
        // really writes it.
        app.gl_conf_yn = !c.answer;
        auto& script = frame::message_script();
        script.clear();
        script.headless = true;
        script.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(frame::ask(c.id), c.answer);
        EXPECT_EQ(app.gl_conf_yn, c.answer);
        // One entry is logged for each call, even when the row is missing or both switches are
        // off.
        ASSERT_EQ(script.log.size(), 1u);
        const auto& shown = script.log.back();
        EXPECT_EQ(shown.id, c.id);
        EXPECT_EQ(shown.dialog, c.dialog);
        EXPECT_EQ(shown.question, c.question);
        EXPECT_EQ(shown.notices, c.notices);
        // A shown dialog must use up its presses. The one exception is the missing question row
        // with a queued Yes: no dialog takes that press, so it may remain.
        if (c.dialog || c.answers.empty()) {
            EXPECT_TRUE(script.answers.empty());
        }
    }
}

TEST_F(Messages, AMissingRowIsNamedOnStandardError) {
    frame::message_script().headless = true;
    // With no row to tell them apart, 16 must still be reported as a question answered No and 10
    // as a notice not shown.
    for (int id : {16, 10}) {
        testing::internal::CaptureStderr();
        frame::ask(id);
        // Ends the capture as well as returning the text; the next round can only start a new one
        // after this.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("no row for message " + std::to_string(id)), std::string::npos) << err;
        EXPECT_NE(err.find(id == 16 ? "answered No" : "not shown"), std::string::npos) << err;
    }
    // An unreadable table counts as one without rows.
    std::ofstream(root / "data" / "messconf.db", std::ios::trunc) << std::string(4096, 'x');
    // Row 1 existed until the line above overwrote the file. The temporary stream is closed at the
    // end of that statement, so ask meets the finished garbage.
    EXPECT_FALSE(frame::ask(1));
}

// Other tests change these fields through the same oapp(), so the values hold only if each test
// starts with a fresh object.
TEST_F(Messages, StartValuesOfTheApplicationObject) {
    const auto& app = oapp();
    EXPECT_EQ(app.gnmessnum, 0);
    EXPECT_FALSE(app.gl_conf_yn);
    EXPECT_EQ(app.bookmark().gn_whichbkmk, 0);
    EXPECT_EQ(app.res_whichtext, 0);
    EXPECT_EQ(app.point, " ");
    EXPECT_EQ(app.cr, "\r");
    EXPECT_TRUE(app.gl_sconf && app.gl_smess);  // before any sign-in every question is asked
}

// The real dialog, clicked offscreen.
namespace {
// A cast to a reference throws when the form is of another class, so a wrong form fails the test
// at once.
frame::yi_msg& as_dialog(platform::Form& f) { return dynamic_cast<frame::yi_msg&>(f); }
void save_picture(QWidget& w, const char* name) { platform::save_screenshot(w, name); }
}  // namespace

// Row 4 has a Yes follow-up and the extra line, so one run passes through both faces of the
// dialog. The script runs inside ask and leaves its findings in locals, which are compared once
// ask has returned.
TEST_F(Messages, DialogYesShowsTheFollowUpThenOkayCloses) {
    std::string question, follow;
    bool yes_visible = false, okay_hidden_first = false;
    platform::ModalRunner::script("yi_msg", [&](platform::Form& f) {
        auto& d = as_dialog(f);
        question = d.lbl_conftxt->text().toStdString();
        yes_visible = d.cmd_confyn1->isVisible() && d.cmd_confyn2->isVisible() && d.Label1->isVisible();
        okay_hidden_first = !d.cmd_messokay->isVisible();
        EXPECT_TRUE(d.gl_confirmation_text);
        save_picture(d, "yi_msg_question");
        QTest::mouseClick(d.cmd_confyn1, Qt::LeftButton);
        // Read after the click, since the same dialog swaps the question for the follow-up instead
        // of opening a second one.
        follow = d.LBL_MESSTXT->text().toStdString();
        EXPECT_FALSE(d.cmd_confyn1->isVisible());
        // An assertion inside the script leaves only the script, not the test.
        ASSERT_TRUE(d.cmd_messokay->isVisible());
        save_picture(d, "yi_msg_notice");
        QTest::mouseClick(d.cmd_messokay, Qt::LeftButton);
        // Yes alone did not close the dialog; Okay on the follow-up does.
        EXPECT_TRUE(d.released());
    });
    oapp().gcmsgplus = "Kor Vale";
    EXPECT_TRUE(frame::ask(4));
    // The label breaks the line with \n, whereas the headless log in the cases above holds \r.
    EXPECT_EQ(question, "Delete this resource?\nKor Vale");
    EXPECT_EQ(follow, "Deleted.");
    EXPECT_TRUE(yes_visible);
    EXPECT_TRUE(okay_hidden_first);
}

// Three dialogs in turn, each with its own script set just before its ask.
TEST_F(Messages, DialogNoAndTheInvisibleButtonAnswerNo) {
    platform::ModalRunner::script("yi_msg", [](platform::Form& f) {
        auto& d = as_dialog(f);
        QTest::mouseClick(d.cmd_confyn2, Qt::LeftButton);
        EXPECT_EQ(d.LBL_MESSTXT->text().toStdString(), "The book stays shut.");
        QTest::mouseClick(d.cmd_messokay, Qt::LeftButton);
    });
    EXPECT_FALSE(frame::ask(1));

    platform::ModalRunner::script("yi_msg", [](platform::Form& f) {
        auto& d = as_dialog(f);
        // The button carries no text. Pressing it closes the dialog straight away as a No, without
        // the "stays shut" follow-up.
        EXPECT_FALSE(d.Command3->text().size());
        QTest::mouseClick(d.Command3, Qt::LeftButton);
        EXPECT_TRUE(d.released());
    });
    EXPECT_FALSE(frame::ask(1));

    // a question without a follow-up closes on the answer
    platform::ModalRunner::script("yi_msg", [](platform::Form& f) {
        auto& d = as_dialog(f);
        QTest::mouseClick(d.cmd_confyn1, Qt::LeftButton);
        // Row 2 has empty follow-ups, so there is no Okay to press.
        EXPECT_TRUE(d.released());
    });
    EXPECT_TRUE(frame::ask(2));
}

// Row 3 has no question, so the dialog opens directly on its text with Okay as the way out.
TEST_F(Messages, DialogNoticeAnswersYesWithOkay) {
    platform::ModalRunner::script("yi_msg", [](platform::Form& f) {
        auto& d = as_dialog(f);
        EXPECT_TRUE(frame::oapp().gl_conf_yn);  // a notice answers Yes at once
        EXPECT_FALSE(d.cmd_confyn1->isVisible());
        EXPECT_FALSE(d.gl_confirmation_text);
        EXPECT_EQ(d.LBL_MESSTXT->text().toStdString(), "All is well.");
        QTest::mouseClick(d.cmd_messokay, Qt::LeftButton);
    });
    EXPECT_TRUE(frame::ask(3));
    // The real dialog fills the same log as the headless run.
    ASSERT_EQ(frame::message_script().log.size(), 1u);
    EXPECT_EQ(frame::message_script().log[0].notices, std::vector<std::string>{"All is well."});
}

// Right after it opens, Enter answers with the button that has the focus: Yes of a question,
// then Okay of its follow-up; with the focus moved to No, Enter answers No.
TEST_F(Messages, EnterAnswersWithTheFocusedButton) {
    for (const bool move_to_no : {false, true}) {
        SCOPED_TRACE(move_to_no ? "focus on No" : "as opened");
        bool closed = false;
        platform::ModalRunner::script("yi_msg", [&](platform::Form& f) {
            auto& d = as_dialog(f);
            // Checked before the focus is moved, so both rounds confirm that a question opens on
            // Yes.
            ASSERT_EQ(d.focusWidget(), d.cmd_confyn1);
            if (move_to_no) d.cmd_confyn2->setFocus();
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            // Row 1 has a follow-up for either answer, so Okay appears in both rounds.
            ASSERT_TRUE(d.cmd_messokay->isVisible());
            ASSERT_EQ(d.focusWidget(), d.cmd_messokay);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            closed = d.released();
        });
        // Left on Yes, ask returns true; moved to No, it returns false.
        EXPECT_EQ(frame::ask(1), !move_to_no);
        // Set on the script's last line, so it also catches a script that an assertion cut short.
        EXPECT_TRUE(closed);
    }
}

// As the dialog opens, before any Tab, the button that Enter presses shows that it has the
// focus: it looks otherwise than the same button without the focus.
TEST_F(Messages, TheButtonThatAnswersEnterShowsItsFocusAsTheDialogOpens) {
    bool question_shown = false, notice_shown = false;
    platform::ModalRunner::script("yi_msg", [&](platform::Form& f) {
        auto& d = as_dialog(f);
        // A widget has the keyboard focus only in the active window, so the pictures have to wait
        // for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        save_picture(d, "yi_msg_focus");
        // One dialog serves both rounds: Enter on Yes at the end of the first brings up the
        // follow-up, where Okay must already have the focus for the second.
        for (QAbstractButton* enter :
             {static_cast<QAbstractButton*>(d.cmd_confyn1), static_cast<QAbstractButton*>(d.cmd_messokay)}) {
            ASSERT_EQ(d.focusWidget(), enter);
            // Taken before the focus moves away, to compare with the same button without it.
            const QImage focused = enter->grab().toImage();
            d.Label1->setFocus();  // away from the button, as another control would take it
            EXPECT_NE(enter->grab().toImage(), focused) << enter->objectName().toStdString();
            // The focus goes back so that the dialog is as it was before Enter is pressed.
            enter->setFocus();
            (enter == d.cmd_confyn1 ? question_shown : notice_shown) = true;
            QTest::keyClick(enter, Qt::Key_Return);
        }
    });
    EXPECT_TRUE(frame::ask(1));
    // The two flags show that both rounds got past their pictures, which the answer from ask would
    // not reveal.
    EXPECT_TRUE(question_shown);
    EXPECT_TRUE(notice_shown);
}
