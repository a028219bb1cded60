// The whole road of reading one hexagram, headless: the bookcase, message 16, the contents,
// "1. Read a Particular Hexagram", King Wen 24, the reader on hexagram 24 in the user's
// reading, and back through Section I and the contents to the bookcase. Once for a new user
// from the bookcase, once from the start program for a user with stored preferences of her own.
#include <gtest/gtest.h>

#include <QTest>

#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/bookcase.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/signin.h"
#include "frame/start.h"
#include "frame/upgrades.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "reader/gua_form.h"
#include "reader/guaop00.h"
#include "reader/guaop01.h"
#include "support.h"

namespace fs = std::filesystem;
using frame::Press;
using platform::Form;
using platform::ModalRunner;

namespace {

// Both tests queue one script per form by name, then start the outermost form. The scripts nest:
// the bookcase's click opens the contents, whose click opens Section I, whose entry opens the
// reader, and each click returns only when the form it opened has closed. What the scripts see
// goes into locals of the test, which are checked after the whole chain has unwound.
class Road : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        frame::alter_yiuser();
        frame::alter_fuxi();
        zdtest::use_root(root);
        frame::yi_base3::splash_seconds = 0;
    }
};

}  // namespace

TEST_F(Road, BookcaseContentsKingWen24ReaderAndBack) {
    // The chain opens its forms by name, so a missing registration stops the test here and not
    // somewhere inside the nested run.
    ASSERT_TRUE(platform::FormRegistry::has("yi_base3"));
    ASSERT_TRUE(platform::FormRegistry::has("gua"));
    // A new user JOHN signs in on the new installation.
    ModalRunner::script("pass1b", [](Form& f) {
        auto& s = static_cast<frame::pass1b&>(f);
        // setText sends no key events, so the script calls the Valid methods itself, the name
        // before the password.
        s.txtnewpassname->setText("JOHN");
        s.txtnewpassname_Valid();
        s.txtnewpassword->setText("secret");
        s.txtnewpassword_Valid();
    });
    // These two forms get empty scripts: they are passed with no choice made, and the road goes on
    // to the bookcase.
    ModalRunner::script("opseq", [](Form&) {});
    ModalRunner::script("opmed1", [](Form&) {});

    int reading = 0;
    std::string shown_hexno, heading, footer, page_title;
    bool bookcase_back = false;
    ModalRunner::script("gua", [&](Form& f) {
        // A dynamic_cast to a reference throws std::bad_cast if another form arrives under this
        // name; the static_cast used for the frame's own forms makes no such check.
        auto& g = dynamic_cast<reader::gua&>(f);
        shown_hexno = store::alltrim(g.current().text("hexno"));
        heading = g.lbl_guaheading->text().toStdString();
        footer = g.lbl_gua_footer->text().toStdString();
        page_title = g.lbl_pagetitle->text().toStdString();
        reading = frame::oapp().reader().gn_guareading;
        platform::save_screenshot(g, "road_gua24");
        g.Cmdcontents->click();  // 95
    });
    ModalRunner::script("guaop01", [](Form& f) {
        auto& s = dynamic_cast<reader::guaop01&>(f);
        s.lblItem2->click();
        QTest::keyClicks(s.Wenenter1->txtWen, "24");
        // Return opens the reader and comes back only after the "gua" script has clicked its way
        // out. Item 8 is therefore clicked with the reader closed, and its 95 is the second one in
        // the log.
        QTest::keyClick(s.Wenenter1->txtWen, Qt::Key_Return);
        s.lblItem8->click();  // 95
    });
    ModalRunner::script("guaop00", [](Form& f) {
        auto& m = dynamic_cast<reader::guaop00&>(f);
        m.lblItem1->click();
        m.lblItem7->click();  // 55
    });
    ModalRunner::script("yi_base3", [&](Form& f) {
        auto& b = static_cast<frame::yi_base3&>(f);
        b.book_Click(frame::shelf::Yi);  // 16
        // Leaving the contents must uncover the bookcase, not close it too: it is still unreleased
        // and again the current modal form. This has to be read before Yiexit1_Click, which ends
        // it.
        bookcase_back = !b.released() && ModalRunner::current() == &b;
        b.Yiexit1_Click();  // 6
    });
    // Every question of the road is answered Yes.
    for (int i = 0; i < 6; ++i) frame::message_script().answers.push_back(Press::Yes);
    frame::yi_base3 bookcase;
    ModalRunner::run(bookcase);

    std::vector<int> asked;
    // The log also holds notices that ask nothing; keeping only entries with a question text
    // leaves the five decisions of the road, in order.
    for (const auto& m : frame::message_script().log)
        if (!m.question.empty()) asked.push_back(m.id);
    EXPECT_EQ(asked, (std::vector<int>{16, 95, 95, 55, 6}));
    EXPECT_EQ(shown_hexno, "24");
    // Only the number and its colon are checked, because the name after them comes from the table.
    EXPECT_NE(heading.find("24: "), std::string::npos) << heading;
    EXPECT_EQ(footer, "The 64 Hexagrams in the King Wen Sequence");
    EXPECT_EQ(reading, 1);  // the new user's reading, the Translation
    EXPECT_EQ(page_title, "The Translation");
    EXPECT_TRUE(bookcase_back);
}

TEST_F(Road, FromTheStartProgramAUserWithHerOwnReadingAndSequence) {
    // MARY already has her row: the Transliteration in the Ma Wang-dui order, no meditation.
    {
        // The inner block closes this data session before the start program opens its own tables.
        store::DataSession s;
        store::WorkArea& u = s.use(platform::Paths::table("yiuser"), "yiuser");
        // yiuser_default_settings gives the number of MARY's record; go makes it current, so the
        // replace below changes her row and no other.
        u.go(frame::yiuser_default_settings(u, "MARY", "lotus"));
        u.replace({{"gua_ed", 3}, {"guaseq", 2}, {"opmed", false}});
    }
    ModalRunner::script("pass1b", [](Form& f) {
        auto& s = static_cast<frame::pass1b&>(f);
        // The button is clicked only when gluser is off, so a form that already expects a known
        // user is left as it is.
        if (!s.gluser) s.cmduser_Click();
        // The name is typed in lower case, yet the user signed in is expected as "MARY".
        QTest::keyClicks(s.txtpassname, "mary");
        QTest::keyClick(s.txtpassname, Qt::Key_Return);
        QTest::keyClicks(s.txtpassword, "lotus");
        QTest::keyClick(s.txtpassword, Qt::Key_Return);
    });
    ModalRunner::script("opseq", [](Form&) {});
    ModalRunner::script("opmed1", [](Form&) {});

    std::string signed_in, contents_heading, section_heading, shown_hexno, footer, page_title;
    int reading = 0;
    bool bookcase_back = false;
    ModalRunner::script("gua", [&](Form& f) {
        auto& g = dynamic_cast<reader::gua&>(f);
        shown_hexno = store::alltrim(g.current().text("hexno"));
        footer = g.lbl_gua_footer->text().toStdString();
        page_title = g.lbl_pagetitle->text().toStdString();
        reading = frame::oapp().reader().gn_guareading;
        g.Cmdcontents->click();
    });
    ModalRunner::script("guaop01", [&](Form& f) {
        auto& s = dynamic_cast<reader::guaop01&>(f);
        section_heading = s.lblHeading->text().toStdString();
        QTest::mouseClick(s.lblItem2, Qt::LeftButton);
        // The blank before the number must be ignored, so " 24" opens the same hexagram as "24".
        QTest::keyClicks(s.Wenenter1->txtWen, " 24");
        QTest::keyClick(s.Wenenter1->txtWen, Qt::Key_Return);
        QTest::mouseClick(s.Cmdcontents1, Qt::LeftButton);  // 95
    });
    ModalRunner::script("guaop00", [&](Form& f) {
        auto& m = dynamic_cast<reader::guaop00&>(f);
        contents_heading = m.lblHeading->text().toStdString();
        QTest::mouseClick(m.lblItem1, Qt::LeftButton);
        QTest::mouseClick(m.Cmdbookshelf1, Qt::LeftButton);  // 55
    });
    ModalRunner::script("yi_base3", [&](Form& f) {
        auto& b = static_cast<frame::yi_base3&>(f);
        signed_in = frame::oapp().gc_username;
        // Whatever was logged on the way through the start and the sign-in is dropped, so the list
        // checked below begins with 16.
        frame::message_script().log.clear();
        b.book_Click(frame::shelf::Yi);  // 16
        bookcase_back = !b.released() && ModalRunner::current() == &b;
        b.Yiexit1_Click();  // 6
    });
    // More answers than the five questions checked below, since anything asked before the log is
    // cleared draws on the same queue.
    for (int i = 0; i < 12; ++i) frame::message_script().answers.push_back(Press::Yes);
    std::string failure;
    // The start program's failure text is caught here, so that a non-zero result prints its
    // reason.
    frame::start_failure_report() = [&](const std::string& m) { failure = m; };
    EXPECT_EQ(frame::yi_fuxi(), 0) << failure;

    std::vector<int> asked;
    for (const auto& m : frame::message_script().log)
        if (!m.question.empty()) asked.push_back(m.id);
    EXPECT_EQ(signed_in, "MARY");
    EXPECT_EQ(asked, (std::vector<int>{16, 95, 95, 55, 6}));
    EXPECT_EQ(contents_heading, "The Transliteration in the Ma Wang-dui Sequence");
    EXPECT_EQ(section_heading, "Section I\nChoosing a Particular Hexagram");
    // The number typed is a King Wen number even with the Ma Wang-dui order in force: hexno stays
    // 24, and only the footer and headings follow the user's sequence.
    EXPECT_EQ(shown_hexno, "24");
    EXPECT_EQ(reading, 3);
    EXPECT_EQ(page_title, "The Transliteration");
    EXPECT_EQ(footer, "The 64 Hexagrams in the Ma Wang-dui Sequence");
    EXPECT_TRUE(bookcase_back);
}
