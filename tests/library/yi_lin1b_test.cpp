// The Yi Lin reader: showing articles in their layouts, the lists and History, Random over the
// live articles, the editing strip writing to the resource, the links, and the essay editor
// offered only to the editor.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <fstream>

#include "frame/app.h"
#include "frame/password.h"
#include "frame/presence.h"
#include "frame/signin.h"
#include "frame/tables.h"
#include "frame/upgrades.h"
#include "frame/usertables.h"
#include "library/essays.h"
#include "library/reswind.h"
#include "library/yi_lin0.h"
#include "library/yi_lin1b.h"
#include "library/yilin.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support.h"

namespace fs = std::filesystem;
using frame::oapp;
using frame::Press;
using library::yi_lin1b;
using namespace library::yilin;

// Walks a History with no window around it. An empty list sits at position -1 with an empty
// current title, and moving either way leaves it there instead of reaching row 0.
TEST(YiLinHistory, BackAndForwardStayAtTheEnds) {
    History h;
    EXPECT_EQ(h.position(), -1);
    h.back();
    h.forward();
    EXPECT_EQ(h.position(), -1);
    EXPECT_EQ(h.current(), "");
    // Recording moves the position to the new last row, so after A, B and C it stands at 2. That
    // is why the first back in the table below lands on 1.
    for (const char* t : {"A", "B", "C"}) h.record(t);
    struct Step {
        char move;  // b back, f forward, g go to row 0, r record "D"
        int position;
        const char* current;
    } const steps[] = {{'b', 1, "B"}, {'b', 0, "A"}, {'b', 0, "A"}, {'f', 1, "B"}, {'f', 2, "C"},
                       {'f', 2, "C"}, {'g', 0, "A"}, {'r', 3, "D"}, {'f', 3, "D"}};
    // The steps depend on one another, because h is not reset between them: the go to row 0 is
    // what gives the record of D its point. D arrives at position 3 and not 1, so a record made
    // from the middle goes to the end of the list.
    for (const Step& s : steps) {
        if (s.move == 'b') h.back();
        if (s.move == 'f') h.forward();
        if (s.move == 'g') h.go(0);
        if (s.move == 'r') h.record("D");
        EXPECT_EQ(h.position(), s.position) << s.move;
        EXPECT_EQ(h.current(), s.current) << s.move;
    }
    h.go(9);  // outside the list: ignored
    EXPECT_EQ(h.position(), 3);
    // Four entries are left: B and C were not cut off when D was recorded from row 0, and the
    // refused go added nothing.
    EXPECT_EQ(h.size(), 4);
}

// article_parts divides the area from the layout number, the alone flag and whether a picture
// exists. Without a picture the text takes the whole area, whatever the layout: view 1 with alone
// set and view 3 both fall back to it. The alone flag counts in view 1, while view 5 with the flag
// set still shows both parts.
TEST(YiLinLayouts, TextAndPictureByLayout) {
    const QSize area(400, 300);
    const QRect whole(0, 0, 400, 300);
    struct Case {
        int view;
        bool alone, picture;
        bool text_shown, picture_shown;
        const char* where;  // of the picture: l r t b, or w (whole)
    } const cases[] = {
        {1, false, true, true, false, ""}, {1, true, true, false, true, "w"},  {1, true, false, true, false, ""},
        {2, false, true, true, true, "l"}, {3, false, true, true, true, "r"},  {4, false, true, true, true, "t"},
        {5, true, true, true, true, "b"},  {3, false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        const ArticleParts p = article_parts(area, c.view, c.alone, c.picture);
        EXPECT_EQ(!p.text.isEmpty(), c.text_shown) << c.view << c.alone << c.picture;
        EXPECT_EQ(!p.picture.isEmpty(), c.picture_shown) << c.view << c.alone << c.picture;
        EXPECT_FALSE(p.text.intersects(p.picture));
        const std::string w = c.where;
        if (w == "w") {
            EXPECT_EQ(p.picture, whole);
        }
        if (w == "l") {
            // QRect::right() is left + width - 1, the last column inside the rectangle, so the
            // strict comparison still lets the two parts touch: a picture ending at column 199 and
            // a text starting at 200 pass. The same holds for bottom() in the upper and lower
            // layouts.
            EXPECT_TRUE(p.picture.right() < p.text.left());
        }
        if (w == "r") {
            EXPECT_TRUE(p.picture.left() > p.text.right());
        }
        if (w == "t") {
            EXPECT_TRUE(p.picture.bottom() < p.text.top());
        }
        if (w == "b") {
            EXPECT_TRUE(p.picture.top() > p.text.bottom());
        }
        if (!c.picture_shown) {
            EXPECT_EQ(p.text, whole);
        }
    }
    // Clip keeps the picture's size, isometric keeps its shape inside the frame, stretch fills it.
    EXPECT_EQ(fitted({600, 100}, {300, 300}, 0), QRect(0, 0, 600, 100));
    // The width decides the scale: 300 / 600 = 0.5, so the height becomes 100 * 0.5 = 50. The
    // spare height is shared above and below, (300 - 50) / 2 = 125, which gives the top edge.
    EXPECT_EQ(fitted({600, 100}, {300, 300}, 1), QRect(0, 125, 300, 50));
    EXPECT_EQ(fitted({600, 100}, {300, 300}, 2), QRect(0, 0, 300, 300));
}

namespace {

// One record to be written by make(). The defaults let a list name just a title and a text. The
// pointers are borrowed, so the strings behind them must live until make() has copied them.
struct Art {
    const char* title;
    const char* article;
    // The links as the table stores them: each title is followed by a space and a carriage return,
    // so two links read "Yang \rTao \r".
    const char* keywords = "";
    bool deleted = false;
    bool picture = false;
};

// Encodes a plain 80 by 60 picture in memory. Calls with the same colour are expected to give the
// same bytes, since a stored picture is later compared with a fresh png() of its colour.
store::Blob png(QColor colour) {
    QImage img(80, 60, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    // The buffer has to be open for writing before save(), which otherwise has no device to write
    // to and would leave bytes empty.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return store::Blob(bytes.begin(), bytes.end());
}

// Fixture for the reader: make() writes a resource, run() opens it and acts inside the form, and
// stored() reads the file again afterwards. The three share nothing but the file name under yilin.
class YiLinReader : public zdtest::InstalledTest {
protected:
    // The base set-up comes first, as signing in needs the installed tables. The random source is
    // fixed for each test here, so a test that wants other draws must set its own after this.
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        sign_in("JOHN");
        platform::Random::set_source([] { return 0.0; });  // the first live article
    }
    fs::path folder() const { return root / "yilin"; }
    // Writes the records in list order, so they are numbered from 1 in that order. The table
    // handle ends with this function, which matters because run() then opens the same file
    // exclusively.
    fs::path make(const std::string& name, const std::vector<Art>& arts) {
        const fs::path file = folder() / (name + ".db");
        auto t = store::Table::create(file, resource_def());
        for (const Art& a : arts) {
            const long long r = t->append({{"title", std::string(a.title)},
                                           {"article", std::string(a.article)},
                                           {"keywords", std::string(a.keywords)}});
            if (a.picture) t->replace(r, {{"picture", png(Qt::darkRed)}});
            // The row is flagged and stays in the file, so it keeps its number and the records
            // after it do not move up.
            if (a.deleted) t->mark_deleted(r);
        }
        return file;
    }
    // Opens the resource as the manager does and runs `body` inside the reader.
    void run(const std::string& name, const std::function<void(yi_lin1b&)>& body) {
        // The order matters. Deleted rows are set to be hidden before the areas are opened, the
        // c_yilin cursor is built from the table already open as yilin, and yilin is selected last
        // so that it is the current area when the form starts.
        auto& s = platform::ModalRunner::default_session();
        s.hide_deleted = true;
        auto& w = s.use(folder() / (name + ".db"), "yilin", store::OpenMode::Exclusive);
        s.use(az_cursor(w.table()), "c_yilin");
        s.select("yilin");
        state().gcyilin = name;
        bool ran = false;
        // The script must be registered before open(), which runs the form modally and calls it
        // from inside. A fatal assertion in the body leaves just that body, and run() goes on to
        // close its areas.
        platform::ModalRunner::script("yi_lin1b", [&](platform::Form& f) {
            ran = true;
            body(static_cast<yi_lin1b&>(f));
        });
        platform::ModalRunner::open("yi_lin1b");
        s.close("yilin");
        s.close("c_yilin");
        // Guards against a form that never came up, in which case the expectations in the body
        // would be skipped in silence. It stands after the two close calls, so a failure here does
        // not leave the areas open for the next run.
        ASSERT_TRUE(ran);
    }
    static std::string title_of(yi_lin1b& r) { return r.txtTitle->text().toStdString(); }
    static std::vector<std::string> rows(QListWidget* l) {
        std::vector<std::string> out;
        for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
        return out;
    }
    // Finds a row by its text because the lists are sorted and a row number shifts as titles
    // change. It gives -1 when the text is absent, which some tests use to show that a title is
    // not listed.
    static int row_of(QListWidget* l, const std::string& text) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().toStdString() == text) return i;
        return -1;
    }
    // Deleted rows are included, so the index is the record number less one: stored(name)[1] is
    // record 2. Call it after run(), when the exclusive hold on the file has been given up.
    std::vector<store::Row> stored(const std::string& name) const { return zdtest::rows_of(folder() / (name + ".db")); }
};

// The first record is deleted, so a reader that opens on record 1 is caught. The three live texts
// name one another in lower case, in brackets and inside a longer word, to try the rule by which
// links are made.
const std::vector<Art> kSmall = {
    {"Gone", "a deleted article about yin ", "Old \r", true},
    {"Yin", "the yang line and the tao ", ""},
    {"Yang", "a yin line, (Tao) and taotao here", ""},
    {"Tao", "names Tao itself and nothing else", ""},
};

}  // namespace

// The opening page depends on the links of the article drawn: Yin has none, so the A to Z list
// comes first, while the korvale article has some and opens on its links. Opening is not a visit,
// so the history count is 0 and its tab is disabled.
TEST_F(YiLinReader, OpensOnALiveArticleWithTheLinksTabOnlyWhenThereAreLinks) {
    make("tiny", kSmall);
    run("tiny", [&](yi_lin1b& r) {
        EXPECT_EQ(r.lblHeader->text(), "Yi Lin Resource : Tiny");
        EXPECT_EQ(title_of(r), "Yin");  // record 1 is deleted
        EXPECT_EQ(r.first_page(), r.AZ);
        EXPECT_EQ(rows(r.lstTitles), (std::vector<std::string>{"Tao", "Yang", "Yin"}));
        EXPECT_FALSE(r.pgfLists->isTabEnabled(r.pgfLists->indexOf(r.hist)));
        EXPECT_FALSE(r.txtTitle->isEnabled());
        EXPECT_TRUE(r.Linread1->EdtArticle->isReadOnly());
        EXPECT_FALSE(r.Linviewer1->isVisible());
        EXPECT_EQ(r.gnhistorytally, 0);
    });
    // This resource is not written by make(); it has to be in the yilin folder already from the
    // installed set-up.
    run("korvale", [&](yi_lin1b& r) {
        EXPECT_EQ(r.first_page(), r.see);
        r.lstTitles_Click(row_of(r.lstTitles, "The Journal"));  // the supplied picture, beside its text
        ASSERT_TRUE(r.glpictureexists);
        r.cmdLinPic_Click(3);
        r.fit_Click(1);
        // The history tab can be chosen here because the click on The Journal was a visit. The
        // chosen caption turns green and the others are navy.
        r.pgfLists_Click(r.pgfLists->indexOf(r.hist));
        EXPECT_EQ(r.pgfLists->tabBar()->tabTextColor(r.pgfLists->indexOf(r.hist)), QColor(0, 128, 0));
        EXPECT_EQ(r.pgfLists->tabBar()->tabTextColor(r.pgfLists->indexOf(r.AZ)), QColor(0, 0, 128));
        platform::save_screenshot(r, "yi_lin1b_korvale_layout3");
    });
}

TEST_F(YiLinReader, HistoryBackAndForwardAtBothEnds) {
    make("tiny", kSmall);
    run("tiny", [&](yi_lin1b& r) {
        // Three visits leave the position on the last, Yin, at row 2. The first forward below
        // therefore stays on Yin.
        for (const char* t : {"Yang", "Tao", "Yin"}) r.lstTitles_Click(row_of(r.lstTitles, t));
        EXPECT_EQ(r.gnhistorytally, 3);
        EXPECT_TRUE(r.pgfLists->isTabEnabled(r.pgfLists->indexOf(r.hist)));
        EXPECT_EQ(rows(r.lstHistory), (std::vector<std::string>{"Yang", "Tao", "Yin"}));
        const struct {
            bool back;
            const char* shown;
        } moves[] = {{false, "Yin"}, {true, "Tao"},  {true, "Yang"}, {true, "Yang"},
                     {false, "Tao"}, {false, "Yin"}, {false, "Yin"}};
        for (const auto& m : moves) {
            m.back ? r.cmdBack_Click() : r.cmdforward_Click();
            EXPECT_EQ(title_of(r), m.shown);
            // The selected row of the history list has to follow the position, also where a move
            // at either end changes nothing.
            EXPECT_EQ(r.lstHistory->currentRow(), r.c_history.position());
        }
        r.lstHistory_Click(0);
        EXPECT_EQ(title_of(r), "Yang");
        r.cmdBack_Click();  // on the first row already
        EXPECT_EQ(title_of(r), "Yang");
        // From row 0 the new visit is added at the end: the list becomes Yang, Tao, Yin, Tao. Tao
        // stands there twice, as a repeated title is kept, and the forward that follows has
        // nowhere to go.
        r.lstTitles_Click(row_of(r.lstTitles, "Tao"));  // a new visit: the position is the last again
        EXPECT_EQ(r.c_history.position(), 3);
        r.cmdforward_Click();
        EXPECT_EQ(title_of(r), "Tao");
        EXPECT_EQ(r.gnhistorytally, 4);  // History moves are not visits
    });
}

TEST_F(YiLinReader, RandomDrawsOnlyLiveArticles) {
    make("holes", {{"Gone1", "x", "", true},
                   {"One", "x"},
                   {"Gone2", "x", "", true},
                   {"Two", "x"},
                   {"Three", "x"},
                   {"Gone3", "x", "", true}});
    // The draw is scaled by the three live articles, not the six records. 0.34 * 3 = 1.02 gives
    // the second, Two; 0.67 * 3 = 2.01 and 0.999 * 3 = 2.997 both give the third, Three; 0.5 * 3 =
    // 1.5 gives Two again. The first 0.0 is used up by the opening of the reader, which leaves
    // five for the button.
    std::vector<double> draws = {0.0, 0.0, 0.34, 0.67, 0.999, 0.5};
    size_t next = 0;
    platform::Random::set_source([&] { return draws[next++ % draws.size()]; });
    run("holes", [&](yi_lin1b& r) {
        EXPECT_EQ(title_of(r), "One");  // the opening draw
        std::vector<std::string> drawn;
        for (int i = 0; i < 5; ++i) {
            r.cmdRand_Click();
            drawn.push_back(title_of(r));
            EXPECT_EQ(r.lstTitles->currentItem()->text().toStdString(), drawn.back());
        }
        EXPECT_EQ(drawn, (std::vector<std::string>{"One", "Two", "Three", "Three", "Two"}));
        // The opening draw is missing from the history, while the second Three in a row is kept as
        // a visit of its own.
        EXPECT_EQ(rows(r.lstHistory), drawn);  // each draw is a visit
    });
}

TEST_F(YiLinReader, DeleteShowsTheFirstLiveArticleAndNeverTheLastOne) {
    make("pair", {{"Gone", "x", "", true}, {"First", "one", "Second \r"}, {"Second", "two"}});
    // One answer is enough: the first delete asks its question, and the refused one at the end
    // asks none.
    answer({Press::Yes});
    run("pair", [&](yi_lin1b& r) {
        r.lstTitles_Click(row_of(r.lstTitles, "Second"));
        r.cmdDelete_Click();  // 189
        EXPECT_EQ(title_of(r), "First");
        EXPECT_EQ(rows(r.lstKey), (std::vector<std::string>{"Second"}));
        EXPECT_EQ(rows(r.lstTitles), (std::vector<std::string>{"First"}));
        r.lstKey_Click(0);  // a link to the deleted article shows nothing
        // With no article found, shown() is empty and the title is blank. The buttons that act on
        // the shown article are disabled, but adding a new one needs no article and stays
        // possible, and the title list still leads back to a live one.
        EXPECT_FALSE(r.shown().has_value());
        EXPECT_EQ(title_of(r), "");
        EXPECT_FALSE(r.Linedit->cmdDelete->isEnabled());
        EXPECT_FALSE(r.Linedit->cmdEdit->isEnabled());
        EXPECT_FALSE(r.Linedit->cmdAppGeneral->isEnabled());
        EXPECT_TRUE(r.Linedit->cmdHyper->isEnabled());
        EXPECT_TRUE(r.lstTitles->isEnabled());
        r.lstTitles_Click(0);
        r.cmdDelete_Click();  // the last live article: refused before any question
        EXPECT_EQ(title_of(r), "First");
    });
    EXPECT_EQ(messages(), (std::vector<int>{189, 189}));  // the question and its follow-up
    // The refusal comes as a notice and not as a numbered message, so the message log above holds
    // nothing but the delete that went through.
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_NE(platform::Notices::captured()[0].find("cannot be deleted"), std::string::npos);
    const auto s = stored("pair");
    // The deleted article is flagged in place: Gone is at index 0, First at 1 and Second still at
    // 2.
    EXPECT_TRUE(s[2].deleted);
    EXPECT_FALSE(s[1].deleted);
}

TEST_F(YiLinReader, EditAndSaveReachTheTableAndTheList) {
    make("tiny", kSmall);
    answer({Press::Yes});
    run("tiny", [&](yi_lin1b& r) {
        r.cmdEdit_Click();
        EXPECT_TRUE(r.glediton);
        EXPECT_TRUE(r.txtTitle->isEnabled());
        EXPECT_FALSE(r.Linread1->EdtArticle->isReadOnly());
        EXPECT_TRUE(r.Linedit->cmdSave->isEnabled());
        // While an edit is open, whatever would leave the article or change it another way is
        // disabled: both ways of closing, the lists, Random, and Add, Delete and Update links.
        for (QWidget* w :
             std::initializer_list<QWidget*>{r.Command1, r.cmdclose, r.Linedit->cmdEdit, r.Linedit->cmdHyper,
                                             r.Linedit->cmdDelete, r.Linedit->cmdUpdate, r.lstTitles, r.cmdRand})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        r.txtTitle->setText("Yin Line");
        r.Linread1->EdtArticle->set_value("soft\rand yielding");
        platform::save_screenshot(r, "yi_lin1b_editing");
        r.cmdSave_Click();
        EXPECT_FALSE(r.glediton);
        // Save refreshes the title list, so the new title takes the place of the old one in sorted
        // order.
        EXPECT_EQ(rows(r.lstTitles), (std::vector<std::string>{"Tao", "Yang", "Yin Line"}));

        r.cmdHyper_Click();  // 192: a new article, in editing mode at once
        EXPECT_TRUE(r.glediton);
        EXPECT_EQ(title_of(r), "New Link Word");
        EXPECT_TRUE(r.lstKey->count() == 0);
        EXPECT_EQ(row_of(r.lstTitles, "New Link Word"), -1);  // only with Save
        r.cmdSave_Click();
        EXPECT_NE(row_of(r.lstTitles, "New Link Word"), -1);
        // Opening, editing and adding are not visits, so the history is still empty at the end.
        EXPECT_EQ(r.gnhistorytally, 0);
    });
    EXPECT_EQ(messages(), (std::vector<int>{192, 192}));
    const auto s = stored("tiny");
    ASSERT_EQ(s.size(), 5u);
    // Titles are compared without trailing blanks, article texts exactly, so the carriage return
    // in the middle must come back unchanged.
    EXPECT_EQ(store::rtrim(s[1].text("title")), "Yin Line");
    EXPECT_EQ(s[1].text("article"), "soft\rand yielding");
    EXPECT_EQ(s[1].text("keywords"), "");  // Save leaves the links alone
    EXPECT_EQ(store::rtrim(s[4].text("title")), "New Link Word");
    EXPECT_EQ(s[4].text("article"), "New Text .......");
}

// A Save that the table refuses (a full disk, a read-only folder) keeps the text on the screen
// and no longer holds the user: Close and Escape ask whether to leave without the edit.
TEST_F(YiLinReader, AfterAFailedSaveCloseAndEscapeAskToLeaveWithoutTheEdit) {
    const fs::path file = make("tiny", kSmall);
    {
        // The file is opened as a plain SQLite database to plant the trigger. It refuses updates
        // alone, so reading still works. The trigger stays in the file, which makes the saves fail
        // in both runs below, and the inner block ends the connection before run() asks for
        // exclusive use.
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON records "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }
    // Brings the reader to the state after a refused Save: still editing, the typed text on view,
    // and the two closing buttons enabled again, which they were not before the Save.
    auto fail_a_save = [](yi_lin1b& r) {
        r.cmdEdit_Click();
        EXPECT_FALSE(r.Command1->isEnabled());  // before a Save, editing ends only by Save
        r.txtTitle->setText("Typed title");
        r.Linread1->EdtArticle->set_value("typed text");
        r.cmdSave_Click();
        EXPECT_TRUE(r.glediton);
        EXPECT_EQ(title_of(r), "Typed title");
        EXPECT_TRUE(r.Command1->isEnabled());
        EXPECT_TRUE(r.cmdclose->isEnabled());
    };
    answer({Press::No, Press::Yes});  // 204 twice: go on editing, then leave
    run("tiny", [&](yi_lin1b& r) {
        fail_a_save(r);
        platform::save_screenshot(r, "yi_lin1b_save_failed");
        // The first answer is No, so Escape leaves the form open, with the edit and both typed
        // texts as they were. The Yes that follows lets Command1 release it.
        QTest::keyClick(r.Linread1->EdtArticle, Qt::Key_Escape);
        EXPECT_FALSE(r.released());
        EXPECT_TRUE(r.glediton);
        EXPECT_EQ(title_of(r), "Typed title");
        EXPECT_EQ(r.Linread1->EdtArticle->value(), "typed text");
        r.Command1->click();
        EXPECT_TRUE(r.released());
    });
    EXPECT_EQ(messages(), (std::vector<int>{204, 204}));
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the notice begins. It
    // names the article by its stored title, Yin, and not by the typed one.
    EXPECT_EQ(platform::Notices::captured()[0].rfind("warning: The article Yin could not be saved", 0), 0u)
        << platform::Notices::captured()[0];

    // The second Close drops the edit and shows the stored article; the reader stays open.
    frame::message_script().log.clear();
    answer({Press::Yes});
    run("tiny", [&](yi_lin1b& r) {
        fail_a_save(r);
        // In an unfinished edit this button gives up the typed text and keeps the reader open,
        // whereas Command1 leaves the reader.
        r.cmdclose->click();
        EXPECT_FALSE(r.released());
        EXPECT_FALSE(r.glediton);
        EXPECT_EQ(title_of(r), "Yin");
        EXPECT_EQ(r.Linread1->EdtArticle->value(), "the yang line and the tao ");
        EXPECT_TRUE(r.Command1->isEnabled());
        QTest::keyClick(r.Linread1->EdtArticle, Qt::Key_Escape);  // no edit: Escape does nothing
        EXPECT_FALSE(r.released());
        r.Command1->click();
    });
    EXPECT_EQ(messages(), std::vector<int>{204});
    EXPECT_EQ(store::rtrim(stored("tiny")[1].text("title")), "Yin");
}

// Edit and Add leave the lists on the tab the user chose, and its caption alone stays green.
TEST_F(YiLinReader, TheListsStayOnTheChosenTabThroughEditing) {
    make("tiny", kSmall);
    answer({Press::Yes, Press::Yes});
    run("tiny", [&](yi_lin1b& r) {
        QTabBar* bar = r.pgfLists->tabBar();
        // Checks the current page and then the colour of every caption, so a second green tab is
        // noticed as well as a wrong page.
        const auto on = [&](QWidget* page) {
            EXPECT_EQ(r.pgfLists->currentWidget(), page) << r.pgfLists->currentWidget()->objectName().toStdString();
            for (int i = 0; i < bar->count(); ++i)
                EXPECT_EQ(bar->tabTextColor(i), r.pgfLists->widget(i) == page ? QColor(0, 128, 0) : QColor(0, 0, 128))
                    << i;
        };
        // The visit enables the history tab, so a jump to it during editing would be possible and
        // would show up here.
        r.lstTitles_Click(row_of(r.lstTitles, "Yang"));  // History now holds an entry
        // Both pages go through the whole round of edit, save, add and save. Each round asks 192
        // once, which uses one of the two answers.
        for (QWidget* page : {r.AZ, r.see}) {
            r.pgfLists_Click(r.pgfLists->indexOf(page));
            on(page);
            r.cmdEdit_Click();
            EXPECT_FALSE(r.lstKey->isEnabled());
            on(page);
            r.cmdSave_Click();
            on(page);
            r.cmdHyper_Click();  // 192
            on(page);
            r.cmdSave_Click();
            on(page);
        }
    });
}

TEST_F(YiLinReader, OnlyAFileThePictureReaderTakesIsStored) {
    make("tiny", kSmall);
    const fs::path text = base / "notes.png";  // a picture by its name only
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // reader looks at the file.
    std::ofstream(text) << "not a picture at all";
    const fs::path image = base / "sun.png";
    {
        const store::Blob b = png(Qt::yellow);
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }
    std::vector<std::optional<std::string>> chosen = {text.string(), std::nullopt, image.string()};
    size_t next = 0;
    // choose_file() gives access to a replaceable function, so no file dialog opens. Each call
    // takes the next entry of chosen: a file that is no picture, a cancelled choice, then a real
    // picture.
    yi_lin1b::choose_file() = [&] { return chosen[next++]; };
    answer({Press::Yes, Press::Yes, Press::Yes, Press::Yes});
    run("tiny", [&](yi_lin1b& r) {
        r.cmdLinPic_Click(3);     // no picture yet: the strip is hidden, so nothing to lay out
        r.cmdAppGeneral_Click();  // 188 and a file that is no picture
        EXPECT_FALSE(r.glpictureexists);
        EXPECT_TRUE(r.Linread1->EdtArticle->isVisible());
        r.cmdAppGeneral_Click();  // 188, cancelled
        EXPECT_FALSE(r.glpictureexists);
        r.cmdAppGeneral_Click();  // 188 and a picture: it fills the area alone
        EXPECT_TRUE(r.glpictureexists);
        // The bytes of the file are stored as they are, not encoded again, so they equal a fresh
        // png() of the same colour. The pixel check after it shows that the picture on view is the
        // new one.
        EXPECT_EQ(r.session().area("yilin").table().read(*r.shown()).get("picture").blob(), png(Qt::yellow));
        EXPECT_EQ(r.Linread1->linPicture->image().pixelColor(5, 5), QColor(Qt::yellow));
        EXPECT_TRUE(r.picture_alone());
        EXPECT_TRUE(r.Linviewer1->isVisible());
        EXPECT_FALSE(r.Linread1->EdtArticle->isVisible());
        EXPECT_FALSE(r.Linedit->cmdEdit->isEnabled());  // not while the picture is shown alone
        r.cmdRemGeneral_Click();                        // 187
        EXPECT_FALSE(r.glpictureexists);
        EXPECT_FALSE(r.glpictureon);
        EXPECT_TRUE(r.Linread1->EdtArticle->isVisible());
    });
    // 188 is asked before the file is chosen, so it appears three times, also for the bad file and
    // the cancelled choice. Removing the picture adds 187 twice.
    EXPECT_EQ(messages(), (std::vector<int>{188, 188, 188, 187, 187}));
    // The bad file alone gives a notice; cancelling is silent.
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_NE(platform::Notices::captured()[0].find("notes.png"), std::string::npos);
    EXPECT_TRUE(stored("tiny")[1].get("picture").blob().empty());
}

// A picture file is kept whole in the resource: one over the size taken is refused unread.
TEST_F(YiLinReader, APictureOverTheSizeTakenIsRefused) {
    make("tiny", kSmall);
    const fs::path big = base / "huge.bmp";
    {
        const store::Blob b = png(Qt::yellow);  // a picture, its file grown past the limit
        std::ofstream(big, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }
    // Growing the file adds bytes after a valid picture and leaves its beginning intact. At one
    // byte over the limit, size is the one thing that can have it refused.
    fs::resize_file(big, static_cast<std::uintmax_t>(kMaxPictureBytes) + 1);
    yi_lin1b::choose_file() = [&] { return std::optional<std::string>(big.string()); };
    answer({Press::Yes});
    run("tiny", [&](yi_lin1b& r) {
        r.cmdAppGeneral_Click();  // 188, then 263
        EXPECT_FALSE(r.glpictureexists);
        EXPECT_TRUE(r.Linread1->EdtArticle->isVisible());
    });
    EXPECT_EQ(messages(), (std::vector<int>{188, 263}));
    // A reference into the message log, good as long as nothing more is logged; both runs of the
    // form are over by now.
    const auto& told = frame::message_script().log.back().notices;
    ASSERT_FALSE(told.empty());
    // Shifting right by 20 divides by 1,048,576 and gives the limit in whole MB. The 9 MB for the
    // file is written out, so a change of kMaxPictureBytes means changing that text too.
    for (const std::string& words : {std::to_string(kMaxPictureBytes >> 20) + " MB", std::string("huge.bmp (9 MB)")})
        EXPECT_NE(told[0].find(words), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find(base.string()), std::string::npos);  // no path
    for (const auto& row : stored("tiny")) EXPECT_TRUE(row.get("picture").blob().empty());
}

// Two articles with pictures stand around one without, to show what a move between them resets and
// what it keeps: the layout goes back to 1, while the fit and the picture shown alone survive.
TEST_F(YiLinReader, LayoutsAndFitsFollowTheShownArticle) {
    make("pics",
         {{"Sun", "a sunny text", "", false, true}, {"Plain", "no picture"}, {"Moon", "a moon text", "", false, true}});
    run("pics", [&](yi_lin1b& r) {
        ASSERT_TRUE(r.glpictureexists);
        EXPECT_FALSE(r.Linread1->linPicture->image().isNull());
        EXPECT_TRUE(r.Linviewer1->isVisible());
        platform::save_screenshot(r, "yi_lin1b_layout1");
        r.cmdLinPic_Click(2);
        EXPECT_TRUE(r.Linread1->linPicture->isVisible());
        EXPECT_LT(r.Linread1->linPicture->geometry().right(), r.Linread1->EdtArticle->geometry().left());
        r.fit_Click(1);
        // The button of the fit in use is disabled and the others can be pressed.
        EXPECT_FALSE(r.Linviewer1->cmdIso->isEnabled());
        EXPECT_TRUE(r.Linviewer1->cmdClip->isEnabled());
        platform::save_screenshot(r, "yi_lin1b_layout2");
        r.lstTitles_Click(row_of(r.lstTitles, "Plain"));  // no picture: back to layout 1
        EXPECT_EQ(r.gnlinview, 1);
        EXPECT_FALSE(r.Linviewer1->isVisible());
        r.lstTitles_Click(row_of(r.lstTitles, "Moon"));
        // The layout was reset on the way through Plain, and coming to an article with a picture
        // does not bring layout 2 back.
        EXPECT_EQ(r.gnlinview, 1);
        EXPECT_EQ(r.gnlinstretch, 1);  // the fit stays
        r.cmdLinPic_Click(1);          // the picture alone
        EXPECT_TRUE(r.picture_alone());
        // Plain has no picture, so its text is shown although the picture-alone setting is still
        // on; the next article with a picture is shown alone again.
        r.lstTitles_Click(row_of(r.lstTitles, "Plain"));
        EXPECT_TRUE(r.Linread1->EdtArticle->isVisible());
        r.lstTitles_Click(row_of(r.lstTitles, "Sun"));
        EXPECT_TRUE(r.picture_alone());  // it survives the moves
        // With no edit open this button hides the lists and the editing strip and leaves Command1
        // as the way out. During an edit the same button ends the edit.
        r.cmdclose_Click();
        EXPECT_FALSE(r.pgfLists->isVisible());
        EXPECT_FALSE(r.Linedit->isVisible());
        EXPECT_TRUE(r.Command1->isVisible());
    });
}

TEST_F(YiLinReader, UpdateAndRemoveLinksOverTheLiveArticles) {
    make("tiny", kSmall);
    answer({Press::Yes, Press::Yes});
    run("tiny", [&](yi_lin1b& r) {
        r.cmdUpdate_Click();  // 191
        EXPECT_EQ(title_of(r), "Yin");
        // The list is sorted, so Tao comes before Yang, although the stored links have them the
        // other way round.
        EXPECT_EQ(rows(r.lstKey), (std::vector<std::string>{"Tao", "Yang"}));
        r.lstKey_Click(row_of(r.lstKey, "Yang"));
        EXPECT_EQ(rows(r.lstKey), (std::vector<std::string>{"Tao", "Yin"}));
        // Removing takes the links from all live articles, not just the one on view, and the lists
        // go back to the A to Z page as there is nothing left to follow.
        r.cmdLinkRem_Click();  // 190
        EXPECT_EQ(r.lstKey->count(), 0);
        EXPECT_EQ(r.first_page(), r.AZ);
    });
    EXPECT_EQ(messages(), (std::vector<int>{191, 191, 190, 190}));
    const auto s = stored("tiny");
    EXPECT_EQ(s[0].text("keywords"), "Old \r");  // the deleted row keeps its own
    for (size_t i = 1; i < s.size(); ++i) EXPECT_EQ(s[i].text("keywords"), "") << i;
}

// A live article is linked when its title and a following space occur in the text, in either case
// and also at the end of a longer word. In Yang, "yin line" holds "yin " and "taotao " holds "tao
// ", while "(Tao)" is followed by a bracket. An article's own title is passed over, so Tao gets no
// link from "Tao itself".
TEST_F(YiLinReader, UpdateLinksWritesTheRuleForEveryLiveArticle) {
    make("tiny", kSmall);
    answer({Press::Yes});
    run("tiny", [&](yi_lin1b& r) { r.cmdUpdate_Click(); });
    const auto s = stored("tiny");
    EXPECT_EQ(s[0].text("keywords"), "Old \r");
    EXPECT_EQ(s[1].text("keywords"), "Yang \rTao \r");  // "the yang line and the tao "
    EXPECT_EQ(s[2].text("keywords"), "Yin \rTao \r");   // "yin line" and "taotao ", not "(Tao)"
    EXPECT_EQ(s[3].text("keywords"), "");               // never to itself
}

TEST_F(YiLinReader, LongTitlesOpenWholeAndARetitledArticleIsFoundOnlyByItsNewTitle) {
    const std::string long_title(50, 'W');
    // The joined string is a temporary whose c_str() lasts until the end of this statement. That
    // is long enough, as make() copies it into the table before it returns.
    make("long", {{"Start", "see the wide one and the old one", (long_title + " \rOld \r").c_str()},
                  {long_title.c_str(), "wide"},
                  {"Old", "an old title"}});
    // The lists end the long title in an ellipsis within their width: nothing scrolls sideways.
    const auto within = [&](yi_lin1b& r, QListWidget* l) {
        // The list has to be on view and laid out before its rows are measured; processEvents()
        // lets the pending layout run. Without it the widths could be those of a page not yet
        // shown.
        r.pgfLists->setCurrentWidget(l->parentWidget());  // laid out as its page shows
        QApplication::processEvents();
        const QListWidgetItem* it = l->item(row_of(l, long_title));
        ASSERT_NE(it, nullptr) << l->objectName().toStdString();
        EXPECT_LE(l->visualItemRect(it).right(), l->viewport()->width()) << l->objectName().toStdString();
        EXPECT_EQ(l->horizontalScrollBar()->maximum(), 0) << l->objectName().toStdString();
        EXPECT_EQ(it->toolTip().toStdString(), long_title);
    };
    run("long", [&](yi_lin1b& r) {
        within(r, r.lstKey);
        r.lstKey_Click(row_of(r.lstKey, long_title));
        EXPECT_EQ(title_of(r), long_title);
        EXPECT_EQ(r.txtTitle->cursorPosition(), 0);  // the title box shows the start
        EXPECT_EQ(rows(r.lstHistory), (std::vector<std::string>{long_title}));
        within(r, r.lstTitles);
        within(r, r.lstHistory);
        r.pgfLists_Click(r.pgfLists->indexOf(r.AZ));
        platform::save_screenshot(r, "yi_lin1b_long_title");
        r.cmdEdit_Click();
        EXPECT_EQ(r.txtTitle->selectedText().toStdString(), long_title);  // the whole, its start in view
        // The whole title is selected and yet the cursor is at 0, so the selection has to run from
        // the end back to the start; otherwise the box would scroll to the end of the long title.
        EXPECT_EQ(r.txtTitle->cursorPosition(), 0);
        r.cmdSave_Click();
        r.lstTitles_Click(row_of(r.lstTitles, "Old"));
        r.cmdEdit_Click();
        r.txtTitle->setText("New");
        r.cmdSave_Click();
        r.lstTitles_Click(row_of(r.lstTitles, "Start"));
        // Links and history hold titles, not record numbers, so a changed title breaks both until
        // the links are rebuilt.
        r.lstKey_Click(row_of(r.lstKey, "Old"));  // the link still names the old title
        EXPECT_FALSE(r.shown().has_value());
        r.cmdBack_Click();  // History keeps it too
        // Back goes to Start and forward returns to Old, which still finds nothing. So following
        // the dead link was itself recorded as a visit.
        r.cmdforward_Click();
        EXPECT_FALSE(r.shown().has_value());
        r.lstTitles_Click(row_of(r.lstTitles, "New"));
        EXPECT_EQ(r.Linread1->EdtArticle->value(), "an old title");
    });
}

// A followed link that found nothing is exactly what Update links mends: both link buttons work
// with no article on view, as Edit, Delete and the picture buttons do not.
TEST_F(YiLinReader, TheLinksCanBeRebuiltAndRemovedWhileNoArticleIsShown) {
    make("renamed", {{"Start", "the old one became the new one ", "Old \r"}, {"Old", "once old"}});
    answer({Press::Yes, Press::Yes});
    run("renamed", [&](yi_lin1b& r) {
        ASSERT_EQ(title_of(r), "Start");
        r.lstTitles_Click(row_of(r.lstTitles, "Old"));
        r.cmdEdit_Click();
        r.txtTitle->setText("New");
        r.cmdSave_Click();
        r.lstTitles_Click(row_of(r.lstTitles, "Start"));
        r.lstKey_Click(row_of(r.lstKey, "Old"));
        ASSERT_FALSE(r.shown().has_value());
        const struct {
            QWidget* button;
            bool enabled;
        } rules[] = {{r.Linedit->cmdUpdate, true},     {r.Linedit->cmdLinkRem, true}, {r.Linedit->cmdHyper, true},
                     {r.Linedit->cmdEdit, false},      {r.Linedit->cmdDelete, false}, {r.Linedit->cmdAppGeneral, false},
                     {r.Linedit->cmdRemGeneral, false}};
        for (const auto& rule : rules)
            EXPECT_EQ(rule.button->isEnabled(), rule.enabled) << rule.button->objectName().toStdString();
        // The click goes through the button, which does nothing when it is disabled, so this also
        // depends on the rule that Update links is enabled with no article on view.
        r.Linedit->cmdUpdate->click();  // 191
        EXPECT_FALSE(r.shown().has_value());
        // Record 1 is Start. Its text holds "new ", which now matches the title New, while "old "
        // matches no title any more, so the rebuilt links replace Old with New.
        EXPECT_EQ(r.session().area("yilin").table().read(1).text("keywords"), "New \r");
        r.lstTitles_Click(row_of(r.lstTitles, "Start"));
        EXPECT_EQ(rows(r.lstKey), (std::vector<std::string>{"New"}));
        r.lstKey_Click(row_of(r.lstKey, "New"));
        EXPECT_EQ(r.Linread1->EdtArticle->value(), "once old");
        r.lstHistory_Click(row_of(r.lstHistory, "Old"));  // nothing on view again
        ASSERT_FALSE(r.shown().has_value());
        r.Linedit->cmdLinkRem->click();  // 190
        EXPECT_EQ(r.first_page(), r.AZ);
    });
    EXPECT_EQ(messages(), (std::vector<int>{191, 191, 190, 190}));
    for (const store::Row& row : stored("renamed")) EXPECT_EQ(row.text("keywords"), "");
}

// ---------------------------------------------------------------- the essay editor

namespace {

// Adds what the essay editor depends on: a named editor in the settings, further users, and a
// sign-in through the real form. The reader itself is still driven through run().
class YiLinEditor : public YiLinReader {
protected:
    void SetUp() override {
        YiLinReader::SetUp();
        // This must run before set_editor(), which writes to the editor's columns.
        frame::alter_fuxi();  // as the start does: the editor's columns
    }
    void set_editor(const std::string& name, const std::string& password) {
        auto fuxi = store::Table::open(root / "data" / "fu_xi.db");
        store::DataSession s;
        // The settings are held in record 1, so an empty table first gets its row; replace() would
        // have no record to change.
        if (fuxi->reccount() == 0) frame::append_settings_row(s.use(fuxi, "fuxi"));
        fuxi->replace(1, {{"editname", name}, {"editpass", frame::password::hash(password)}});
    }
    // Adds a user whose password is "quill", kept as a hash, and creates that user's own tables,
    // which the sign-in and the program then work with.
    void add_user(const std::string& name) {
        auto t = store::Table::open(yiuser_file());
        t->append({{"pass1", name},
                   {"pass3", frame::password::hash("quill")},
                   {"opmed", false},
                   {"sconf", true},
                   {"smessage", true},
                   {"guaseq", 1},
                   {"gua_ed", 1},
                   {"dia_ed", 1},
                   {"dlstyle", "1"}});
        frame::create_user_tables(root, name);
    }
    // Signs in through the sign-in form, then checks the shelf as the bookcase does.
    void sign_in_as(const std::string& name, const std::string& password) {
        // The program state starts afresh, so nothing of the previous user carries over. The
        // working folder and the other setting are given after it, because the reset would undo
        // them.
        frame::reset_oapp();
        oapp().gcyiworkdir = platform::Paths::root_with_separator();
        oapp().glopenfast = true;
        frame::pass1b form;
        platform::ModalRunner::script("pass1b", [&](platform::Form& f) {
            auto& p = static_cast<frame::pass1b&>(f);
            for (auto [box, text] : {std::pair{p.txtpassname, name}, std::pair{p.txtpassword, password}}) {
                box->selectAll();
                // Keys are typed into the boxes and Return is pressed in each, so the form's own
                // key handling is used. The name has to go in before the password.
                QTest::keyClicks(box, QString::fromStdString(text));
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        platform::ModalRunner::run(form);
        ASSERT_TRUE(oapp().pass_ok) << name;
        // The check of the shelf comes after the sign-in and sets the flag for the essays, so a
        // change to the essay file shows only after another sign_in_as().
        frame::check_books1(oapp());
    }
    bool offered() {
        bool shown = false;
        run("korvale", [&](yi_lin1b& r) {
            shown = r.Linedit->cmdResBrowse->isVisible();
            EXPECT_EQ(shown, r.browse_offered());
            // When the button is not offered it is hidden, and the strip has to move up: the Edit
            // button then stands at the very top.
            if (!shown) {
                EXPECT_EQ(r.Linedit->cmdEdit->y(), 0);
            }  // the strip closes up
        });
        return shown;
    }
};

}  // namespace

TEST_F(YiLinEditor, TheEssayEditorIsOfferedOnlyToTheEditorWithTheEssaysPresent) {
    add_user("ED");
    sign_in_as("ED", "quill");  // no editor set: nobody is the editor
    EXPECT_FALSE(offered());

    set_editor("ED", "quill");
    sign_in_as("JOHN", "password");
    EXPECT_FALSE(offered());
    sign_in_as("ED", "quill");
    EXPECT_TRUE(offered());

    // The user is still the editor; removing the essay file is the one change. Signing in again
    // makes the program look for the file anew.
    fs::remove(*library::essays_file());
    sign_in_as("ED", "quill");
    EXPECT_FALSE(oapp().glessays);
    EXPECT_FALSE(offered());
}

TEST_F(YiLinEditor, TheEssayEditorWritesMemo1) {
    // Both conditions are set directly, without a sign-in, as this test is about writing the
    // essays and not about who may.
    oapp().gl_editor = oapp().glessays = true;
    const fs::path essays = *library::essays_file();
    const auto before = zdtest::rows_of(essays);
    ASSERT_GE(before.size(), 3u);
    bool edited = false;
    // The script is registered before run(), because the essay form opens from inside the reader's
    // own script, one modal form within the other.
    platform::ModalRunner::script("reswind", [&](platform::Form& f) {
        auto& w = static_cast<library::reswind&>(f);
        EXPECT_EQ(w.lstTitle->count(), static_cast<int>(before.size()));
        EXPECT_EQ(w.lstTitle->item(1)->text().toStdString(), store::rtrim(before[1].text("title1")));
        EXPECT_EQ(w.edtArticle->value(), before[0].text("memo1"));
        // The form opens on entry 0. That entry is left without a change and must keep its text,
        // while entries 1 and 2 are written by the two ways of leaving an entry: choosing another
        // one and closing the form.
        w.lstTitle_Click(1);
        w.edtArticle->set_value("A corrected text.\rSecond line.");
        w.lstTitle_Click(2);  // written before the next entry shows
        EXPECT_EQ(w.edtArticle->value(), before[2].text("memo1"));
        w.edtArticle->set_value("Third, corrected.");
        platform::save_screenshot(w, "reswind");
        w.Command1_Click();  // written before it closes
        edited = true;
    });
    run("korvale", [&](yi_lin1b& r) {
        ASSERT_TRUE(r.browse_offered());
        r.cmdResBrowse_Click();
    });
    EXPECT_TRUE(edited);
    const auto after = zdtest::rows_of(essays);
    EXPECT_EQ(after[1].text("memo1"), "A corrected text.\rSecond line.");
    EXPECT_EQ(after[2].text("memo1"), "Third, corrected.");
    EXPECT_EQ(after[0].text("memo1"), before[0].text("memo1"));
}

// The essays keep a session of their own, so the editor may look at them in the middle of an
// edit and come back to it with nothing typed lost.
TEST_F(YiLinEditor, TheEssayEditorOpensInTheMiddleOfAnEdit) {
    oapp().gl_editor = oapp().glessays = true;
    bool opened = false;
    platform::ModalRunner::script("reswind", [&](platform::Form& f) {
        opened = true;
        static_cast<library::reswind&>(f).Command1_Click();
    });
    std::optional<long long> edited;
    run("korvale", [&](yi_lin1b& r) {
        r.cmdEdit_Click();
        // The record number is kept while the article is still on view, so the stored row can be
        // checked once the reader has closed.
        edited = r.shown();
        r.txtTitle->setText("Typed Before Browsing");
        // Unlike the other buttons that lead away from the article, this one stays enabled during
        // an edit.
        EXPECT_TRUE(r.Linedit->cmdResBrowse->isEnabled());
        r.Linedit->cmdResBrowse->click();
        ASSERT_TRUE(opened);
        EXPECT_TRUE(r.glediton);
        EXPECT_EQ(title_of(r), "Typed Before Browsing");
        // The reader's current area must still be yilin after the essays close, and the Save that
        // follows must reach the article being edited.
        EXPECT_EQ(r.session().selected_alias(), "yilin");
        r.cmdSave_Click();
        EXPECT_NE(row_of(r.lstTitles, "Typed Before Browsing"), -1);
    });
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(store::rtrim(stored("korvale")[static_cast<size_t>(*edited - 1)].text("title")), "Typed Before Browsing");
}

// ---------------------------------------------------------------- from the manager

TEST_F(YiLinReader, TheManagerOpensTheReaderOnTheResourceHeldExclusively) {
    make("tiny", kSmall);
    answer({Press::Yes});
    bool read = false;
    platform::ModalRunner::script("yi_lin0", [&](platform::Form& f) {
        auto& m = static_cast<library::yi_lin0&>(f);
        // The row is looked up by name, as the folder also holds the installed resources and the
        // place of tiny among them is not fixed.
        for (size_t i = 0; i < m.listing().size(); ++i)
            if (m.listing()[i].name == "tiny") m.lstYiLin_Click(static_cast<int>(i));
        m.open_yilin();  // 177
    });
    platform::ModalRunner::script("yi_lin1b", [&](platform::Form& f) {
        auto& r = static_cast<yi_lin1b&>(f);
        read = true;
        EXPECT_EQ(r.lblHeader->text(), "Yi Lin Resource : Tiny");
        EXPECT_EQ(title_of(r), "Yin");
        // The reader holds the file exclusively, so a second open is refused while it is on view.
        EXPECT_THROW(store::Table::open(folder() / "tiny.db"), store::TableBusy);
        EXPECT_TRUE(r.Command1->isEnabled());
        r.Command1_Click();
    });
    ASSERT_TRUE(platform::ModalRunner::open("yi_lin0"));
    EXPECT_TRUE(read);
    EXPECT_EQ(messages(), (std::vector<int>{177}));
    // Here the manager opened both areas, not run(), and it has to close them once the reader is
    // left.
    EXPECT_FALSE(platform::ModalRunner::default_session().used("yilin"));
    EXPECT_FALSE(platform::ModalRunner::default_session().used("c_yilin"));
    EXPECT_TRUE(stored("tiny")[0].deleted);  // compaction keeps the flagged rows
}
