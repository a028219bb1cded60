// The text viewer and the Foreword contents: paging of a text with its title, Print, Contents,
// the notebook reference, the clipboard step, and the listing of the Foreword articles.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "library/misc.h"
#include "library/yi_basic.h"
#include "library/yi_dnote.h"
#include "library_fixture.h"

using namespace librarytest;
using frame::Press;
using library::yi_basic;
using library::yi_opfor2;
using platform::Form;
using platform::ModalRunner;

namespace {

// The cast is unchecked, so it is only valid on the form handed to a script registered for
// "yi_basic"; contents() below depends on "yi_opfor2" in the same way.
yi_basic& viewer(Form& f) { return static_cast<yi_basic&>(f); }
yi_opfor2& contents(Form& f) { return static_cast<yi_opfor2&>(f); }

// A text of `lines` numbered lines.
std::string numbered(int lines) {
    std::string s;
    for (int i = 1; i <= lines; ++i) s += "Line " + std::to_string(i) + "\r";
    return s;
}

}  // namespace

class Texts : public Library {
protected:
    // Replaces the supplied `misc` by these rows (key1, key2, title1, memo1).
    void set_misc(const std::vector<std::tuple<std::string, int, std::string, std::string>>& rows) {
        // The supplied file goes first so that the new table holds these rows alone. Rows get
        // record numbers 1, 2, 3 and so on in the order given, and the viewer is told which text
        // to show by that record number, so the order of the rows matters to the tests.
        fs::remove(root / "data" / "misc.db");
        auto t = store::Table::create(root / "data" / "misc.db", library::misc_def());
        for (const auto& [k1, k2, title, memo] : rows)
            t->append({{"key1", k1}, {"key2", k2}, {"title1", title}, {"memo1", memo}});
    }
    // The clipboard belongs to the whole application, not to the fixture: text left there would
    // still be present when the next test starts.
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        Library::TearDown();
    }
};

// Records 1 and 2 are the introductions and the articles begin at record 3. Other tests here
// choose texts of the supplied table by these positions.
TEST_F(Texts, SuppliedTableHoldsBothIntroductionsAndForewordArticles) {
    auto t = store::Table::open(root / "data" / "misc.db");
    ASSERT_GE(t->reccount(), 5);
    EXPECT_EQ(store::rtrim(t->read(1).text("title1")), "Introduction to the Ze Doza");
    EXPECT_EQ(store::rtrim(t->read(2).text("title1")), "Introduction to the Ba Gua");
    EXPECT_FALSE(library::is_foreword_article(t->read(1)));
    EXPECT_TRUE(library::is_foreword_article(t->read(3)));
    EXPECT_TRUE(fs::exists(root / "reports" / "yi_ess2.report"));
    EXPECT_TRUE(platform::ReportLayout::load("yi_ess2").has_value());
    // The viewer takes its record number from the application object, so this must be set before
    // open().
    frame::oapp().res_whichtext = 1;
    std::string label;
    // A script runs while the modal form is open. It is therefore registered before open(), and it
    // copies what it sees into locals for the checks that follow.
    ModalRunner::script("yi_basic", [&](Form& f) {
        label = viewer(f).Text2->value();
        platform::save_screenshot(f, "yi_basic_introduction");
    });
    ASSERT_TRUE(ModalRunner::open("yi_basic"));
    // Finding the words at position 0 means the label starts with them. The page count is left
    // open because it depends on the supplied text.
    EXPECT_EQ(label.rfind("Page 1 of ", 0), 0u);
}

TEST_F(Texts, ViewerPagesTheTextWithItsTitle) {
    set_misc({{"INTRO", 1, "The Long Text", numbered(60)}});  // 60 lines: 3 pages of 28
    frame::oapp().res_whichtext = 1;
    std::vector<std::string> labels;
    std::vector<std::array<bool, 3>> states;
    std::string title, first_page;
    ModalRunner::script("yi_basic", [&](Form& f) {
        auto& v = viewer(f);
        title = v.txtTitle1->value();
        first_page = v.Edtpage->value();
        // Records the label and the buttons Back, Forward and First Page, in that order, after
        // each step. The five calls give five entries in both vectors, which are compared position
        // by position with the expected lists.
        auto look = [&] {
            labels.push_back(v.Text2->value());
            states.push_back({v.Pageturner->cmdBack->isEnabled(), v.Pageturner->cmdForward->isEnabled(),
                              v.Pageturner->cmdFirstPage->isEnabled()});
        };
        look();
        platform::save_screenshot(f, "yi_basic");
        QTest::mouseClick(v.Pageturner->cmdForward, Qt::LeftButton);
        look();
        QTest::mouseClick(v.Pageturner->cmdForward, Qt::LeftButton);
        look();
        EXPECT_NE(v.Edtpage->value().find("Line 57"), std::string::npos);
        QTest::mouseClick(v.Pageturner->cmdBack, Qt::LeftButton);
        look();
        QTest::mouseClick(v.Pageturner->cmdFirstPage, Qt::LeftButton);
        look();
    });
    ASSERT_TRUE(ModalRunner::open("yi_basic"));
    EXPECT_EQ(title, "The Long Text");
    EXPECT_NE(first_page.find("Line 1\r"), std::string::npos);
    EXPECT_EQ(first_page.find("Line 29"), std::string::npos);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3", "Page 2 of 3", "Page 1 of 3"}));
    // Back and First Page are off on page 1, Forward is off on page 3, and on page 2 all three are
    // on. The way back through page 2 to page 1 must restore the same states.
    const std::vector<std::array<bool, 3>> want = {
        {false, true, false}, {true, true, true}, {true, false, true}, {true, true, true}, {false, true, false}};
    EXPECT_EQ(states, want);
    // Opening the viewer leaves its page size in the shared application object: 28 lines of 95
    // columns. The lexicon book puts 15 and 90 in the same fields, so each form has to set them
    // for itself.
    EXPECT_EQ(frame::oapp().edtheight, 28);
    EXPECT_EQ(frame::oapp().edtwidth, 95);
}

// One flag serves all three openings: if the viewer came up for record 0, for record 99 or without
// the table, its script would set `ran` and the last check would fail.
TEST_F(Texts, ViewerOpensNothingForATextThatIsNotThere) {
    bool ran = false;
    for (long long n : {0LL, 99LL}) {
        frame::oapp().res_whichtext = n;
        ModalRunner::script("yi_basic", [&](Form&) { ran = true; });
        ModalRunner::open("yi_basic");
        // The script was not used, so it is dropped before it can wait for a later opening.
        // Headless mode is set again after the clearing, ahead of the next open().
        ModalRunner::clear_scripts();
        ModalRunner::set_headless(true);
    }
    // Here the record number is a good one and the table itself is absent, which must end in the
    // same way as a bad number.
    fs::remove(root / "data" / "misc.db");
    frame::oapp().res_whichtext = 1;
    ModalRunner::script("yi_basic", [&](Form&) { ran = true; });
    ModalRunner::open("yi_basic");
    EXPECT_FALSE(ran);
}

TEST_F(Texts, ContentsAsks61AndPrintAsks154) {
    frame::oapp().res_whichtext = 2;
    const fs::path pdf = base / "basic.pdf";
    yi_basic::print_to_pdf() = pdf;
    // The answers are used up in the order of the clicks: No and Yes for Print, then No and Yes
    // for Contents.
    answer({Press::No, Press::Yes, Press::No, Press::Yes});
    // Each flag starts with the value the test rejects, so a script that did not run cannot pass.
    bool after_no = true, printed = false, after_no_print = true;
    ModalRunner::script("yi_basic", [&](Form& f) {
        auto& v = viewer(f);
        QTest::mouseClick(v.cmdPrint, Qt::LeftButton);  // No
        after_no_print = fs::exists(pdf);
        QTest::mouseClick(v.cmdPrint, Qt::LeftButton);  // Yes
        printed = v.last_print.ok() && fs::exists(pdf);
        QTest::mouseClick(v.Cmdcontents, Qt::LeftButton);  // No: stays
        after_no = f.released();
        EXPECT_EQ(v.Text2->value(), "Page 1 of 1");
        QTest::mouseClick(v.Cmdcontents, Qt::LeftButton);  // Yes
    });
    ASSERT_TRUE(ModalRunner::open("yi_basic"));
    EXPECT_FALSE(after_no_print);
    EXPECT_TRUE(printed);
    EXPECT_FALSE(after_no);
    // Four clicks give four questions: an earlier No or Yes does not spare the user the next one.
    EXPECT_EQ(messages(), (std::vector<int>{154, 154, 61, 61}));
}

TEST_F(Texts, ReferenceNotesTheArticleInTheNotebook) {
    // Record 3 is the first Foreword article of the supplied table, and its title ends the line
    // noted in the notebook.
    frame::oapp().res_whichtext = 3;
    answer({Press::Yes});
    ModalRunner::script("yi_basic", [&](Form& f) { QTest::mouseClick(viewer(f).Cmdreference, Qt::LeftButton); });
    ASSERT_TRUE(ModalRunner::open("yi_basic"));
    EXPECT_EQ(messages(), (std::vector<int>{42}));
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].text("entry"), "# Looking at the Article: Foreword");
}

TEST_F(Texts, RightClickOnReferenceOpensTheNotebookWithClose) {
    frame::oapp().res_whichtext = 1;
    answer({Press::Yes});
    std::string caller;
    bool close_shown = false;
    // The right click opens the notebook inside the viewer's own script, so both scripts must be
    // registered before the viewer opens. The single Yes answers question 54 at the notebook's
    // Close.
    ModalRunner::script("yi_dnote", [&](Form& f) {
        caller = frame::oapp().gcnotebookcaller;
        close_shown = static_cast<library::yi_dnote&>(f).cmdClose->isVisible();
        QTest::mouseClick(static_cast<library::yi_dnote&>(f).cmdClose, Qt::LeftButton);
    });
    std::string selected;
    ModalRunner::script("yi_basic", [&](Form& f) {
        QTest::mouseClick(viewer(f).Cmdreference, Qt::RightButton);
        // Read after the notebook has closed: the viewer must find its own table selected again,
        // although another form was at work in between.
        selected = f.session().selected_alias();
    });
    ASSERT_TRUE(ModalRunner::open("yi_basic"));
    EXPECT_EQ(caller, "VOLUME");
    EXPECT_TRUE(close_shown);
    EXPECT_EQ(selected, "misc");
    EXPECT_EQ(messages(), (std::vector<int>{54}));
}

TEST_F(Texts, ClipboardHoldsTheWholeTextWhileTheViewerIsOpen) {
    frame::oapp().glcliptexton = true;
    frame::oapp().res_whichtext = 2;
    std::string on_board;
    bool picture = false;
    ModalRunner::script("yi_basic", [&](Form& f) {
        // The clipboard has to be read inside the script, because closing the viewer empties it.
        on_board = QGuiApplication::clipboard()->text().toStdString();
        picture = viewer(f).pctClipText->isVisible();
    });
    ASSERT_TRUE(ModalRunner::open("yi_basic"));
    auto misc = store::Table::open(root / "data" / "misc.db");
    QString want = QString::fromStdString(misc->read(2).text("memo1"));
    // Line breaks are dropped on both sides, so a different line ending on the clipboard does not
    // count as a difference. remove() changes its string in place, hence the copy of `want`.
    EXPECT_EQ(QString::fromStdString(on_board).remove('\r').remove('\n'), QString(want).remove('\r').remove('\n'));
    EXPECT_TRUE(picture);
    // This runs before TearDown clears the clipboard, so it is the viewer's own clearing that is
    // checked.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

TEST_F(Texts, ForewordListsTheFirstTwelveArticles) {
    std::vector<std::tuple<std::string, int, std::string, std::string>> rows = {{"INTRO", 1, "Ze Doza", "z"},
                                                                                {"BAGUA", 2, "Ba Gua", "b"}};
    // Thirteen articles for twelve places, with keys 101 to 113. The blanks before "F" and before
    // the titles check that such a row still counts as an article and that its title is shown
    // trimmed.
    for (int i = 1; i <= 13; ++i) rows.emplace_back(" F", 100 + i, "  Article " + std::to_string(i), "text");
    set_misc(rows);
    std::vector<std::string> items;
    ModalRunner::script("yi_opfor2", [&](Form& f) {
        auto& c = contents(f);
        EXPECT_EQ(c.lblHeading->text(), "Contents");
        for (auto* l : c.lblart)
            if (l->isVisible()) items.push_back(l->text().toStdString());
        // `gnart` keeps the second key of an item, not its record number: the twelfth item has 100
        // + 12 = 112. The slot after it stays 0 although an article with key 113 exists.
        EXPECT_EQ(c.gnart[11], 112);
        EXPECT_EQ(c.gnart[12], 0);
    });
    ASSERT_TRUE(ModalRunner::open("yi_opfor2"));
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], "Article 1");
    EXPECT_EQ(items[11], "Article 12");
}

TEST_F(Texts, ForewordItemsOpenTheirArticleAndTheViewerHandOffIsCleared) {
    // The articles are records 2, 4 and 5; record 3 has another first key and must not be listed.
    // Records 2 and 4 share the key F 7 on purpose.
    set_misc({{"INTRO", 1, "Ze Doza", "z"},
              {"F", 7, "First", "1"},
              {"X", 9, "Not an article", "x"},
              {"F", 7, "Same key", "2"},
              {"F", 8, "Third", "3"}});
    std::vector<long long> opened;
    // Each article opened uses up one script, so three clicks need three. The record number is
    // noted while the viewer is open, since it is set back to 0 afterwards.
    for (int i = 0; i < 3; ++i)
        ModalRunner::script("yi_basic", [&](Form&) { opened.push_back(frame::oapp().res_whichtext); });
    std::vector<std::string> items;
    std::vector<bool> hidden;
    bool after_no = true;
    answer({Press::No, Press::Yes});
    ModalRunner::script("yi_opfor2", [&](Form& f) {
        auto& c = contents(f);
        for (auto* l : c.lblart) {
            if (l->isVisible()) items.push_back(l->text().toStdString());
        }
        platform::save_screenshot(f, "yi_opfor2");
        c.lblart[0]->click();
        EXPECT_EQ(frame::oapp().res_whichtext, 0);
        c.lblart[1]->click();  // the same key as item 1: the first of the two
        c.lblart[2]->click();
        QTest::mouseClick(c.Cmdbookshelf1, Qt::LeftButton);
        after_no = f.released();
        QTest::mouseClick(c.Cmdbookshelf1, Qt::LeftButton);
    });
    ASSERT_TRUE(ModalRunner::open("yi_opfor2"));
    EXPECT_EQ(items, (std::vector<std::string>{"First", "Same key", "Third"}));
    // Items are looked up by key: the first two both lead to record 2, the first row with F 7, and
    // the third leads to record 5.
    EXPECT_EQ(opened, (std::vector<long long>{2, 2, 5}));
    EXPECT_EQ(frame::oapp().res_whichtext, 0);
    EXPECT_FALSE(after_no);
    EXPECT_EQ(messages(), (std::vector<int>{56, 56}));
    // The bookcase's session is left without the table the contents opened.
    EXPECT_FALSE(ModalRunner::default_session().used("misc"));
}

TEST_F(Texts, ForewordWithoutItsTableListsNothingAndLeadsBack) {
    fs::remove(root / "data" / "misc.db");
    answer({Press::Yes});
    // Starting at -1 tells a script that did not run from a list that shows no items, which gives
    // 0.
    int shown = -1;
    ModalRunner::script("yi_opfor2", [&](Form& f) {
        shown = 0;
        for (auto* l : contents(f).lblart) shown += l->isVisible();
        contents(f).lblart[0]->click();  // nothing happens
        QTest::mouseClick(contents(f).Cmdbookshelf1, Qt::LeftButton);
    });
    ASSERT_TRUE(ModalRunner::open("yi_opfor2"));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(messages(), (std::vector<int>{56}));
}
