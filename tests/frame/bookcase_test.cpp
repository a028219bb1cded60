#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <QLabel>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "bookcase_fixture.h"
#include "frame/app.h"
#include "frame/bookcase.h"
#include "frame/default1.h"
#include "frame/main_window.h"
#include "frame/messages.h"
#include "frame/opmed1.h"
#include "frame/opseq.h"
#include "frame/presence.h"
#include "frame/seqpanel.h"
#include "frame/signin.h"
#include "frame/start.h"
#include "frame/tables.h"
#include "frame/usertables.h"
#include "frame/yi_about2.h"
#include "frame/yi_term.h"
#include "platform/form.h"
#include "platform/notice.h"

namespace fs = std::filesystem;
using frame::oapp;
using frame::Press;
using frame::yi_base3;
namespace shelf = frame::shelf;

// ---------------------------------------------------------------- pure parts

TEST(BookcaseStatus, TextsOfTheBooksWithTheirEditionDates) {
    // All six edition dates get the same text, so each expected line differs by its title and
    // spacing alone. The spacing counts: the Yi title has one space before the bracket, the other
    // five dated titles have two. Diary, About, Notes and Yi Lin show no date even though every
    // date is set.
    frame::yi_app a;
    a.gcguadate = a.gcbaguadate = a.gclexdate = a.gcessdate = a.gcmiscdate = a.gcglossdate = "05/03/2021";
    EXPECT_EQ(frame::status_text(shelf::Yi, a), "The Ze Doza Texts, Readings and Notes [05/03/2021]");
    EXPECT_EQ(frame::status_text(shelf::BaGua, a), "Ba Gua, The Eight Trigrams  [05/03/2021]");
    EXPECT_EQ(frame::status_text(shelf::Lexicon, a), "The Ze Doza Lexicon of Chinese Textual Terms  [05/03/2021]");
    EXPECT_EQ(frame::status_text(shelf::Essays, a), "A Collection of Essays and Researches  [05/03/2021]");
    EXPECT_EQ(frame::status_text(shelf::Forword, a), "A Foreword, and other Miscellaneous Articles  [05/03/2021]");
    EXPECT_EQ(frame::status_text(shelf::Gloss, a), "A Glossary of Terms in the Ze Doza  [05/03/2021]");
    EXPECT_EQ(frame::status_text(shelf::Diary, a), "Your Diary of Oracles");
    EXPECT_EQ(frame::status_text(shelf::About, a), "About this program");
    EXPECT_EQ(frame::status_text(shelf::Notes, a), "Your Study Notebook");
    EXPECT_EQ(frame::status_text(shelf::YiLin, a), "Yi Lin, Forest of Changes");
    EXPECT_EQ(frame::status_text(10, a), "Available at the website .....");
    EXPECT_EQ(frame::status_text(11, a), "Click to leave the ze doza bookshelf .....");
}

TEST(BookcaseHover, ABookGrowsOncePerEntryAndTheOtherReturnsFirst) {
    frame::shelf_hover h;
    std::array<QRect, shelf::book_count> places{};
    // The recorded places are the shelf's own rectangles, so growth and return can be checked in
    // exact pixels without a form.
    for (size_t i = 0; i < places.size(); ++i) places[i] = shelf::book_rect[i];
    h.store_books_coordinates(places);
    EXPECT_TRUE(h.glonbackground);
    EXPECT_TRUE(h.book_enter(shelf::Yi));
    const QRect r = shelf::book_rect[shelf::Yi];
    // Growth is 3 pixels on every side: left and top move back by 3, width and height gain 6. A
    // book 100 wide would become 106 wide around the same centre.
    EXPECT_EQ(h.current[shelf::Yi], QRect(r.left() - 3, r.top() - 3, r.width() + 6, r.height() + 6));
    EXPECT_FALSE(h.glonbackground);
    // The second entry returns false and the width stays at 6 more than recorded. Without that
    // guard each pointer move inside the book would enlarge it again, to 12, then 18.
    EXPECT_FALSE(h.book_enter(shelf::Yi));  // further moves inside change nothing
    EXPECT_EQ(h.current[shelf::Yi].width(), r.width() + 6);
    EXPECT_TRUE(h.book_enter(shelf::Diary));  // straight onto another book
    EXPECT_EQ(h.current[shelf::Yi], r);
    EXPECT_EQ(h.hovered(), shelf::Diary);
    EXPECT_TRUE(h.nobook_enter());  // the empty shelf resets, grows nothing
    EXPECT_EQ(h.current, h.recorded);
    // Index 10 is the empty shelf. It counts as hovered although no book is enlarged, so the
    // geometry is back at rest while hovered() is not yet -1.
    EXPECT_EQ(h.hovered(), 10);
    EXPECT_TRUE(h.exit_enter());  // the exit picture does not reset
    // Entering the exit sets a flag of its own but clears none, so the empty shelf at 10 is still
    // the one reported. It takes reset_books() to bring the answer to -1.
    EXPECT_EQ(h.hovered(), 10);
    h.reset_books();
    EXPECT_EQ(h.hovered(), -1);
}

TEST(BookcaseSettings, StartCountAndInstallDateOnAFirstAndASecondStart) {
    bktest::TempFolder dir;
    // The table starts without a record, so the first check_fuxi has to add one before it can
    // count the start; the record count of 1 below proves that it did.
    auto t = store::Table::create(dir.path() / "fu_xi.db",
                                  {{store::FieldDef::num("opening", 8), store::FieldDef::date("date"),
                                    store::FieldDef::logical("openfast"), store::FieldDef::logical("openslow"),
                                    store::FieldDef::logical("cliptext"), store::FieldDef::chr("website", 80)},
                                   {}});
    store::DataSession s;
    auto& fuxi = s.use(t, "fuxi");
    frame::yi_app a;
    frame::check_fuxi(fuxi, a);
    ASSERT_EQ(t->reccount(), 1);
    // the about box of a new installation has an address to open
    EXPECT_EQ(store::alltrim(t->read(1).text("website")), frame::website_placeholder);
    EXPECT_TRUE(a.glnewinstall);
    EXPECT_EQ(t->read(1).number("opening"), 1);
    EXPECT_EQ(t->read(1).date("date"), store::Date::today());
    // The count is left at 1, so the next check raises it to 2 and no longer sees a new
    // installation. The date of 2020 differs from today, which makes any overwriting of the
    // install date visible.
    t->replace(1, {{"date", store::Date{2020, 1, 2}}, {"openslow", true}, {"cliptext", true}});
    // The record was changed through the table, not through the work area, so the work area is
    // refreshed before check_fuxi reads from it.
    fuxi.refresh();
    frame::check_fuxi(fuxi, a);
    EXPECT_FALSE(a.glnewinstall);
    EXPECT_TRUE(a.glopenslow);
    EXPECT_FALSE(a.glopenfast);
    EXPECT_TRUE(a.glcliptexton);
    EXPECT_EQ(t->read(1).number("opening"), 2);
    EXPECT_EQ(t->read(1).date("date"), (store::Date{2020, 1, 2}));  // the install date stays

    // A shut-down with no user makes the next start a new installation again.
    auto users = store::Table::create(dir.path() / "yiuser.db", frame::supplied_yiuser_def());
    // The user table is still empty here, so the count returns to 0 and the date is blanked. The
    // next check_fuxi counts from 0 to 1 and reports a new installation, although a user has been
    // added meanwhile: that decision follows the count, not the user table.
    frame::reset_when_no_user(*users, fuxi);
    EXPECT_EQ(t->read(1).number("opening"), 0);
    EXPECT_TRUE(t->read(1).date("date").empty());
    users->append({{"pass1", "ANN"}});
    frame::check_fuxi(fuxi, a);
    EXPECT_TRUE(a.glnewinstall);
    frame::reset_when_no_user(*users, fuxi);
    EXPECT_EQ(t->read(1).number("opening"), 1);  // with a user, nothing is reset
}

// A damaged install date is not made today's without a word: it stays as stored, and says so.
TEST(BookcaseSettings, ABadInstallDateIsKeptAndNamedOnStandardError) {
    bktest::TempFolder dir;
    auto t = store::Table::create(dir.path() / "fu_xi.db", frame::supplied_fu_xi_def());
    t->append({{"opening", 5}});
    // The test gives up its handle before the file is changed through a second connection, and the
    // block below closes that connection before the table is opened again. The reopened table
    // therefore reads the altered text from the file.
    t.reset();
    {
        SQLite::Database db((dir.path() / "fu_xi.db").string(), SQLite::OPEN_READWRITE);
        // Plain SQL puts in a text that the typed date field would not take from a store::Date. In
        // 20251341 the month would be 13 and the day 41, so it has the eight digits of a date but
        // names no day.
        db.exec("UPDATE records SET date = '20251341'");
    }
    t = store::Table::open(dir.path() / "fu_xi.db");
    store::DataSession s;
    auto& fuxi = s.use(t, "fuxi");
    EXPECT_EQ(frame::install_date_state(fuxi), frame::InstallDate::Unreadable);
    frame::yi_app a;
    testing::internal::CaptureStderr();
    frame::check_fuxi(fuxi, a);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("(\"20251341\") is not a calendar day"), std::string::npos) << err;
    // The stored text is compared rather than the date value, since this shows that the damaged
    // characters were left as they were. The count still goes from 5 to 6.
    EXPECT_EQ(t->stored_text(1, "date"), "20251341");
    EXPECT_EQ(t->read(1).number("opening"), 6);  // the start still counts
    // An empty date is a different state from an unreadable one: once it is stored, the same
    // record is reported as Blank instead of Unreadable.
    t->replace(1, {{"date", store::Date{}}});
    fuxi.refresh();
    EXPECT_EQ(frame::install_date_state(fuxi), frame::InstallDate::Blank);
}

// ---------------------------------------------------------------- the form and the road

namespace {

// A stand-in for a book: counts its openings.
class FakeBook : public platform::Form {
public:
    explicit FakeBook(std::string name) : platform::Form(std::move(name)) {}
    static inline std::vector<std::string> opened;
    // Both members are static because the forms are made by a factory out of the test's reach.
    // They outlive a test, and a hook may capture the fixture, so SetUp empties both before any
    // form opens.
    static inline std::function<void(const std::string&)> on_open;  // what the book does

protected:
    bool Init() override {
        opened.push_back(form_name());
        if (on_open) on_open(form_name());
        release();
        return true;
    }
};

class Bookcase : public bktest::FrameTables {
protected:
    void SetUp() override {
        FrameTables::SetUp();
        fs::create_directories(fs::path(ZD_BUILD_DIR) / "shots");
        yi_base3::splash_seconds = 0;
        FakeBook::opened.clear();
        FakeBook::on_open = nullptr;
        // Empty scripts let the opening animation and the meditation end at once. Tests that care
        // about either one replace its script or its form.
        platform::ModalRunner::script("opseq", [](platform::Form&) {});
        platform::ModalRunner::script("opmed1", [](platform::Form&) {});
    }
    void TearDown() override {
        fakes.clear();  // the forms registered before come back for the tests that follow
        FrameTables::TearDown();
    }
    void fake(const char* name) {
        fakes.emplace_back(name, [name] { return std::make_unique<FakeBook>(name); });
    }
    // The sign-in of a new user on a new installation.
    static void create_user(const char* name, const char* pass) {
        platform::ModalRunner::script("pass1b", [name, pass](platform::Form& f) {
            auto& s = static_cast<frame::pass1b&>(f);
            s.txtnewpassname->setText(name);
            // Setting the text from code does not leave the field as a user would, so the field's
            // check is called by hand. The name is settled before the password, the order in which
            // a user fills in the form.
            s.txtnewpassname_Valid();
            s.txtnewpassword->setText(pass);
            s.txtnewpassword_Valid();
        });
    }
    static void sign_in(const char* name, const char* pass) {
        platform::ModalRunner::script("pass1b", [name, pass](platform::Form& f) {
            auto& s = static_cast<frame::pass1b&>(f);
            // The button is clicked only when the form is not yet in its existing-user state. The
            // account must already be in the user table, with its password stored as a hash,
            // before this script runs.
            if (!s.gluser) s.cmduser_Click();
            s.txtpassname->setText(name);
            s.txtpassname_Valid();
            s.txtpassword->setText(pass);
            s.txtpassword_Valid();
        });
    }
    // Runs the bookcase with `body` after its first display.
    void run_bookcase(const std::function<void(yi_base3&)>& body) {
        yi_base3 form;
        // The script holds the body by reference, which is sound because run() finishes before
        // this function returns. If the sign-in or the meditation shuts the program down, the body
        // is never called, so a test that expects it to run must not rely on silence alone.
        platform::ModalRunner::script("yi_base3", [&](platform::Form& f) { body(static_cast<yi_base3&>(f)); });
        platform::ModalRunner::run(form);
    }
    // A pointer move delivered to the form's own window, as the window system does; moving the
    // cursor instead would reach whatever window an earlier test left at that place.
    static void pointer_to(QWidget* w, QPoint p) {
        // The point is given in the control's own coordinates and converted to those of its
        // window. A window handle exists only once the window has been created, so this is for use
        // while the form is on display.
        QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), p));
    }
    static void shot(QWidget& w, const char* name) {
        w.grab().save(QString::fromStdString((fs::path(ZD_BUILD_DIR) / "shots" / name).string()));
    }
    std::vector<int> ids() const {
        std::vector<int> v;
        // The log keeps every message in the order it was raised, those of the sign-in included.
        // Tests interested in later steps clear it first.
        for (const auto& m : frame::message_script().log) v.push_back(m.id);
        return v;
    }
    std::vector<zdtest::FormStandIn> fakes;  // each restores what was registered before
};

}  // namespace

TEST_F(Bookcase, TheWholeRoadFirstStartNewUserBookcaseExit) {
    create_user("JOHN", "secret");
    bool shown = false;
    platform::ModalRunner::script("yi_base3", [&](platform::Form& f) {
        auto& b = static_cast<yi_base3&>(f);
        shown = b.isVisible() && b.pct_yi->isVisible() && b.pct_diary->isVisible();
        EXPECT_FALSE(oapp().yi_entry);
        EXPECT_EQ(oapp().gc_username, "JOHN");
        shot(b, "bookcase.png");
        b.Yiexit1_Click();  // message 6, answered Yes
        EXPECT_TRUE(b.shut_down());
        EXPECT_TRUE(oapp().glcntfuxi);  // the splash covered the bookcase
        EXPECT_TRUE(b.released());
    });
    // One Yes is enough for four messages: 4, 10 and 2 take no answer from the queue, so it is
    // still there when the exit asks message 6. With the queue empty the exit would be answered No
    // and the form would stay open.
    frame::message_script().answers = {Press::Yes};
    frame::start_failure_report() = [](const std::string& m) { ADD_FAILURE() << m; };
    EXPECT_EQ(frame::yi_fuxi(), 0);  // the program ended
    EXPECT_TRUE(shown);
    EXPECT_EQ(ids(), (std::vector<int>{4, 10, 2, 6}));
    auto fuxi = store::Table::open(data("fu_xi"));
    EXPECT_EQ(fuxi->read(1).number("opening"), 1);
    EXPECT_EQ(fuxi->read(1).date("date"), store::Date::today());
    EXPECT_EQ(store::Table::open(data("yiuser"))->reccount(), 1);
    EXPECT_TRUE(oapp().gc_username.empty());  // released by the shut-down
}

TEST_F(Bookcase, AnAbandonedSignInShowsNoBookAndResetsTheNewInstallation) {
    platform::ModalRunner::script("pass1b", [](platform::Form& f) {
        auto& s = static_cast<frame::pass1b&>(f);
        s.cmdCancel_Click();  // 9: Yes
        s.cmdExit_Click();    // 6: Yes
    });
    // The first Yes confirms the cancelling (9), the second the exit (6). No user was created, so
    // the shut-down puts the opening count back to 0 and blanks the install date.
    frame::message_script().answers = {Press::Yes, Press::Yes};
    yi_base3 form;
    bool script_ran = false;
    platform::ModalRunner::script("yi_base3", [&](platform::Form&) { script_ran = true; });
    platform::ModalRunner::run(form);
    EXPECT_TRUE(form.shut_down());
    EXPECT_FALSE(script_ran);
    EXPECT_FALSE(form.pct_yi->isVisible());
    auto fuxi = store::Table::open(data("fu_xi"));
    EXPECT_EQ(fuxi->read(1).number("opening"), 0);
    EXPECT_TRUE(fuxi->read(1).date("date").empty());
}

TEST_F(Bookcase, BooksAskTheirMessageAndOpenOnlyOnYes) {
    fake("guaop00");
    fake("yi_about2");
    fake("yi_dnote");
    create_user("ANN", "pw");
    // The answers go to the first Yi click, the second Yi click and the notebook. The about box
    // asks nothing and uses none up, and the last two questions meet an empty queue, which counts
    // as No. Hence five logged messages but three opened books.
    frame::message_script().answers = {Press::No, Press::Yes, Press::Yes};
    run_bookcase([&](yi_base3& b) {
        frame::message_script().log.clear();
        b.book_Click(shelf::Yi);  // 16: No
        EXPECT_TRUE(FakeBook::opened.empty());
        b.book_Click(shelf::Yi);                         // 16: Yes
        QTest::mouseClick(b.pct_about, Qt::LeftButton);  // a real click; no question
        b.book_Click(shelf::Notes);                      // 21: Yes
        EXPECT_EQ(oapp().gcnotebookcaller, "BOOKSHELF");
        b.book_Click(shelf::Diary);  // 17: no answer left, so No
        b.PCT_ORACLE_Click();        // 15: no answer left, so No
    });
    EXPECT_EQ(FakeBook::opened, (std::vector<std::string>{"guaop00", "yi_about2", "yi_dnote"}));
    EXPECT_EQ(ids(), (std::vector<int>{16, 16, 21, 17, 15}));
}

TEST_F(Bookcase, AFlaggedBookOpensAfterItsMessageOnlyWhileItsTableIsThere) {
    struct Case {
        int book;
        const char* file;
        const char* form;
        int message;
    } const cases[] = {
        {shelf::BaGua, "data/tri.db", "yi_optri0", 18},
        {shelf::Lexicon, "data/yidic.lex", "yi_lex1", 19},
        {shelf::Essays, "data/yi_res1.db", "yi_opres", 20},
        {shelf::YiLin, "yilin/korvale.db", "yi_lin0", 28},
    };
    for (const Case& c : cases) fake(c.form);
    fake("guaop00");
    // The files go before the bookcase starts, so its first check finds every one of these books
    // absent.
    for (const Case& c : cases) fs::remove(root() / c.file);  // each absent at first
    // The lexicon changes the user's lexicon; the bookcase reads it again when it closes.
    FakeBook::on_open = [this](const std::string& form) {
        if (form == "yi_lex1")
            store::Table::open(data("yiuser"))->replace(1, {{"deflex", "mylex"}, {"deflexnm", "My Lexicon"}});
    };
    create_user("ANN", "pw");
    run_bookcase([&](yi_base3& b) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.form);
            frame::message_script().log.clear();
            FakeBook::opened.clear();
            b.book_Click(c.book);  // absent: nothing, not even the question
            EXPECT_TRUE(FakeBook::opened.empty());
            EXPECT_TRUE(ids().empty());
            fs::create_directories((root() / c.file).parent_path());
            std::ofstream(root() / c.file) << "x";
            frame::check_books1(oapp());  // noticed at the next check
            frame::message_script().answers = {Press::No, Press::Yes};
            b.book_Click(c.book);
            EXPECT_TRUE(FakeBook::opened.empty());
            b.book_Click(c.book);
            EXPECT_EQ(FakeBook::opened, std::vector<std::string>{c.form});
            EXPECT_EQ(ids(), (std::vector<int>{c.message, c.message}));
        }
        EXPECT_EQ(oapp().gclexed, "mylex");
        EXPECT_EQ(oapp().gclexedname, "My Lexicon");
        // With confirmations and messages off a book opens at once, without a dialog.
        oapp().gl_sconf = oapp().gl_smess = false;
        frame::message_script().log.clear();
        FakeBook::opened.clear();
        b.book_Click(shelf::Yi);
        EXPECT_EQ(FakeBook::opened, std::vector<std::string>{"guaop00"});
        // The message is still logged when confirmations are off, but marked as shown without a
        // dialog, and no answer is needed for the book to open.
        ASSERT_EQ(frame::message_script().log.size(), 1u);
        EXPECT_FALSE(frame::message_script().log[0].dialog);
    });
}

TEST_F(Bookcase, AbsentBooksShowTheirMissingPictureOrNotAvailable) {
    fake("yi_optri0");
    fake("yi_opfor2");
    fake("yi_term");
    fs::remove(data("aterms"));
    fs::remove(data("misc"));
    fs::remove(data("tri"));
    create_user("ANN", "pw");
    run_bookcase([&](yi_base3& b) {
        EXPECT_FALSE(oapp().glbagua);
        EXPECT_FALSE(b.pct_bagua->isVisible());
        EXPECT_TRUE(b.pctBaGuaMiss->isVisible());
        // Exactly one of the two lexicon pictures must be visible. The comparison holds whether or
        // not this installation has a lexicon file.
        EXPECT_TRUE(b.pctLexMiss->isVisible() != b.pct_lexicon->isVisible());
        frame::message_script().log.clear();
        b.book_Click(shelf::BaGua);
        b.book_Click(shelf::Gloss);
        b.book_Click(shelf::Forword);
    });
    EXPECT_TRUE(FakeBook::opened.empty());
    EXPECT_TRUE(ids().empty());
    // Three clicks give two notices: the Ba Gua has a picture for its absence and stays silent,
    // while the glossary and the foreword answer with the timed text. None of them asks its
    // question.
    EXPECT_EQ(platform::Notices::captured(),
              (std::vector<std::string>{"timed: NOT AVAILABLE", "timed: NOT AVAILABLE"}));
}

TEST_F(Bookcase, HoverGrowsTheBookAndTheStatusLineNamesIt) {
    create_user("ANN", "pw");
    run_bookcase([&](yi_base3& b) {
        EXPECT_FALSE(b.Cntmessage1->isVisible());
        b.book_MouseMove(shelf::Yi);
        const QRect r = shelf::book_rect[shelf::Yi];
        EXPECT_EQ(b.pct_yi->geometry(), r.adjusted(-3, -3, 3, 3));
        EXPECT_TRUE(b.Cntmessage1->isVisible());
        EXPECT_EQ(b.Cntmessage1->lblMessage->text().toStdString(), frame::status_text(shelf::Yi, oapp()));
        shot(b, "bookcase_hover.png");
        pointer_to(b.pct_notes, QPoint(10, 10));  // the pointer itself
        EXPECT_EQ(b.pct_yi->geometry(), r);
        EXPECT_EQ(b.last_status, "Your Study Notebook");
        b.pct_close_MouseMove();
        EXPECT_TRUE(b.Yiexit1->isVisible());
        b.Yiexit1_MouseMove();
        EXPECT_EQ(b.last_status, "Your Study Notebook");  // the first flag set still wins
        pointer_to(&b, QPoint(600, 330));                 // the bare back of the shelf
        EXPECT_FALSE(b.Cntmessage1->isVisible());
        EXPECT_FALSE(b.Yiexit1->isVisible());
        EXPECT_TRUE(b.pct_close->isVisible());
        EXPECT_TRUE(b.hover.glonbackground);
        // The move over the background hid the exit panel, so it is shown again by hand. With no
        // book flag left set, its own text now reaches the status line, unlike a few lines above.
        b.Yiexit1->show();
        b.Yiexit1_MouseMove();
        EXPECT_EQ(b.last_status, "Click to leave the ze doza bookshelf .....");
        // A sequence panel keeps its title in the status line while books are hovered.
        b.background_MouseMove();
        b.cmdGuaRun_MouseEnter();
        b.book_MouseMove(shelf::Diary);
        EXPECT_EQ(b.last_status, "The 4 primary nuclear hexagrams");
        shot(b, "bookcase_sequence.png");
    });
}

TEST_F(Bookcase, DatesFollowTheInstallationsOrderAfterASwitch) {
    create_user("ANN", "pw");
    run_bookcase([&](yi_base3& b) {
        const std::string dmy = frame::date_text(store::Date::today(), "DMY");
        b.book_MouseMove(shelf::Yi);
        EXPECT_EQ(b.last_status, "The Ze Doza Texts, Readings and Notes [" + dmy + "]");
        b.background_MouseMove();
        b.pct_pref_MouseMove();
        ASSERT_TRUE(b.Default1->isVisible());
        EXPECT_FALSE(b.pct_pref->isVisible());
        shot(b, "bookcase_preferences.png");
        b.Default1->chkdateMDY->setChecked(true);
        // Setting the check mark from code does not run the panel's handler, so it is called
        // directly. On a day such as 3 March both orders give the same text, and then the check of
        // gcdatefmt alone proves the switch.
        b.Default1->chkdateMDY_InteractiveChange();  // the panel's "Dates as Month Day Year"
        EXPECT_EQ(oapp().gcdatefmt, "MDY");
        b.book_MouseMove(shelf::Notes);
        b.background_MouseMove();
        EXPECT_FALSE(b.Default1->isVisible());
        EXPECT_TRUE(b.pct_pref->isVisible());
        b.book_MouseMove(shelf::Yi);
        EXPECT_EQ(b.last_status,
                  "The Ze Doza Texts, Readings and Notes [" + frame::date_text(store::Date::today(), "MDY") + "]");
    });
}

TEST_F(Bookcase, OnlyTheEditorSeesTheHiddenEditingButton) {
    {
        auto t = store::Table::open(data("fu_xi"));
        if (t->reccount() == 0) t->append({{"opening", 1}, {"date", store::Date::today()}});
        // An opening count of 5 keeps this from being a new installation. The block closes both
        // tables before the bookcase opens them.
        t->replace(1, {{"editname", "ED"}, {"editpass", frame::password::hash("quill")}, {"opening", 5}});
        auto users = store::Table::open(data("yiuser"));
        // EDDY has the editor's password and a name that begins with the editor's name. A
        // comparison of the first letters only would let this user in, so the case proves that the
        // whole name has to match.
        for (const char* n : {"ED", "EDDY"}) {
            users->append({{"pass1", n}, {"pass3", frame::password::hash("quill")}, {"opmed", false}});
            frame::create_user_tables(root(), n);
        }
    }
    const struct {
        const char* name;
        bool editor;
    } cases[] = {{"ED", true}, {"EDDY", false}};
    for (const auto& c : cases) {
        sign_in(c.name, "quill");
        frame::message_script().answers = {Press::Yes};  // 3 (Open)
        run_bookcase([&](yi_base3& b) {
            EXPECT_EQ(b.cmdYiEdit->isVisible(), c.editor) << c.name;
            EXPECT_EQ(b.cmdYiEdit->isEnabled(), c.editor) << c.name;
        });
    }
}

TEST_F(Bookcase, TheMeditationLeftByItsExitSetsUpTheBooksThenShutsDown) {
    create_user("ANN", "pw");  // a new user wants the meditation
    // Clearing removes the empty meditation script of SetUp, but also the sign-in script
    // registered just above. That is why the sign-in and the animation are scripted again.
    platform::ModalRunner::clear_scripts();
    create_user("ANN", "pw");
    platform::ModalRunner::script("opseq", [](platform::Form&) {});
    bool meditation = false;
    platform::ModalRunner::script("opmed1", [&](platform::Form& f) {
        meditation = true;
        static_cast<frame::opmed1&>(f).cmdmed_close_Click();
    });
    frame::message_script().answers = {Press::Yes};  // 6
    yi_base3 form;
    bool script_ran = false;
    platform::ModalRunner::script("yi_base3", [&](platform::Form&) { script_ran = true; });
    platform::ModalRunner::run(form);
    EXPECT_TRUE(meditation);
    EXPECT_EQ(ids(), (std::vector<int>{4, 10, 2, 6}));
    EXPECT_TRUE(form.shut_down());
    EXPECT_FALSE(script_ran);
    EXPECT_EQ(store::Table::open(data("yiuser"))->reccount(), 1);
    EXPECT_EQ(store::Table::open(data("fu_xi"))->read(1).number("opening"), 1);  // a user exists: no reset
}

TEST_F(Bookcase, TheOpeningAnimationPlaysOnANewInstallationOrASlowOpeningOnly) {
    fake("opseq");
    {
        auto users = store::Table::open(data("yiuser"));
        users->append({{"pass1", "ANN"}, {"pass3", frame::password::hash("pw")}, {"opmed", false}});
        frame::create_user_tables(root(), "ANN");
        auto t = store::Table::open(data("fu_xi"));
        if (t->reccount() == 0) t->append({{"opening", 0}});
    }
    const struct {
        int opening;
        bool slow, plays;
    } cases[] = {{0, false, true}, {4, false, false}, {4, true, true}};
    for (const auto& c : cases) {
        // The start adds 1 before the decision: 0 becomes 1 and counts as new, 4 becomes 5 and
        // does not. The third case plays with the same count of 4 because the slow opening is
        // asked for.
        store::Table::open(data("fu_xi"))->replace(1, {{"opening", c.opening}, {"openslow", c.slow}});
        FakeBook::opened.clear();
        sign_in("ANN", "pw");
        frame::message_script().answers = {Press::Yes};  // 3 (Open)
        run_bookcase([](yi_base3&) {});
        EXPECT_EQ(!FakeBook::opened.empty(), c.plays) << c.opening << " " << c.slow;
    }
}

// A book opened and closed finds the shelf at rest: no sequence panel running, the preferences
// panel closed over the notebook's picture, the status line empty.
TEST_F(Bookcase, OpeningABookLeavesNoPanelBehind) {
    create_user("ANN", "pw");
    fake("yi_dnote");
    run_bookcase([&](yi_base3& b) {
        b.cmdGuaRun_MouseEnter();
        const int running = oapp().gnguarun;
        ASSERT_TRUE(b.panels->panel(running)->seq_cal->isActive());
        b.pct_pref_MouseMove();
        ASSERT_TRUE(b.Default1->isVisible());
        b.book_MouseMove(shelf::Notes);
        ASSERT_TRUE(b.Cntmessage1->isVisible());
        frame::message_script().answers.push_back(frame::Press::Yes);
        b.book_Click(shelf::Notes);
        ASSERT_EQ(FakeBook::opened, std::vector<std::string>{"yi_dnote"});
        for (int n = 1; n <= 6; ++n) EXPECT_FALSE(b.panels->panel(n)->seq_cal->isActive()) << n;
        EXPECT_FALSE(oapp().glactivated);
        EXPECT_FALSE(b.Default1->isVisible());
        EXPECT_FALSE(b.Cntmessage1->isVisible());
        EXPECT_TRUE(b.last_status.empty());
        // Over the notebook's picture the click reaches the notebook, not the panel.
        const QPoint centre = b.pct_notes->geometry().center();
        // childAt returns the topmost visible child at the point. A preferences panel left open
        // over the notebook would be returned instead and would take the user's click.
        EXPECT_EQ(b.childAt(centre), b.pct_notes);
    });
}

namespace {

// What a user can see and reach of the shelf: every visible control with its place and whether
// it takes the pointer, the status line, and the hover state behind them.
std::vector<std::string> shelf_state(yi_base3& b) {
    std::vector<std::string> s;
    for (QWidget* w : b.findChildren<QWidget*>()) {
        // Separate windows are left out because they have no place on the shelf. Visibility is
        // asked relative to the bookcase, so a control inside a hidden panel is skipped as well.
        if (w->isWindow() || !w->isVisibleTo(&b)) continue;
        const QRect r(w->mapTo(&b, QPoint(0, 0)), w->size());
        std::string line = w->objectName().toStdString() + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) +
                           " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
        if (!w->isEnabled()) line += " disabled";
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
            line += " \"" + l->text().toStdString() + "\"";
        s.push_back(line);
    }
    // Raising a control changes its position among its parent's children, so the lines are sorted
    // to make two states comparable. A difference in stacking alone therefore goes unnoticed here.
    // The flags below are added after the sort, in a fixed order.
    std::sort(s.begin(), s.end());
    for (size_t i = 0; i < b.hover.hover.size(); ++i)
        if (b.hover.hover[i]) s.push_back("hover " + std::to_string(i));
    if (!b.hover.glonbackground) s.push_back("not at rest");
    if (oapp().glactivated) s.push_back("sequence panel active");
    if (!b.last_status.empty()) s.push_back("status " + b.last_status);
    return s;
}

// Two moves over the bare back of the shelf: a move to where the pointer already is is no move.
void bare_background(yi_base3& b) {
    for (const QPoint p : {QPoint(700, 300), QPoint(710, 306)}) QTest::mouseMove(b.windowHandle(), p);
}

}  // namespace

// Whatever the pointer met on the way, the shelf a user comes back to (past the bare
// background, or from a book) is the one a fresh shelf shows.
TEST_F(Bookcase, EveryWayBackLeavesTheShelfAsAFreshOne) {
    create_user("ANN", "pw");
    fake("yi_dnote");
    struct Case {
        const char* name;
        std::function<void(yi_base3&)> meet;
    };
    const Case panels[] = {
        {"preferences", [](yi_base3& b) { b.pct_pref_MouseMove(); }},
        {"preferences widened",
         [](yi_base3& b) {
             b.pct_pref_MouseMove();
             // A widened panel has more to undo than an open one: coming back must restore its
             // narrow size as well as hide it.
             b.Default1->cmdExpand->click();
         }},
        {"exit panel",
         [](yi_base3& b) {
             b.pct_close_MouseMove();
             b.Yiexit1_MouseMove();
         }},
        {"sequence panels", [](yi_base3& b) { b.cmdGuaRun_MouseEnter(); }},
        {"tai ji", [](yi_base3& b) { b.pct_divine_MouseMove(); }},
        {"empty shelf", [](yi_base3& b) { b.shpnobook_MouseMove(); }},
        {"a book", [](yi_base3& b) { b.book_MouseMove(shelf::Diary); }},
    };
    const std::pair<const char*, std::function<void(yi_base3&)>> ways_back[] = {
        {"the bare background", [](yi_base3& b) { bare_background(b); }},
        {"a book opened and closed",
         [](yi_base3& b) {
             b.book_MouseMove(shelf::Notes);
             // Each round adds exactly the one Yes that the notebook's question uses up, so no
             // answer is left to slip into the next round.
             frame::message_script().answers.push_back(frame::Press::Yes);
             b.book_Click(shelf::Notes);
         }},
    };
    run_bookcase([&](yi_base3& b) {
        bare_background(b);
        const auto fresh = shelf_state(b);
        // The resting state itself is tested once, by the preferences picture at its place. An
        // empty or wrong snapshot would otherwise agree with later ones and prove nothing.
        ASSERT_NE(std::find(fresh.begin(), fresh.end(), "pct_pref 40,446 120x110"), fresh.end());
        for (const auto& c : panels)
            for (const auto& [way, back] : ways_back) {
                SCOPED_TRACE(std::string(c.name) + ", back by " + way);
                c.meet(b);
                // The step must have changed something, or the return to the fresh state would be
                // no achievement. All 7 encounters are paired with both ways back, 14 rounds on
                // one and the same form.
                ASSERT_NE(shelf_state(b), fresh);
                back(b);
                EXPECT_EQ(shelf_state(b), fresh);
                // The exit drawer then names itself, not the book last opened.
                b.pct_close_MouseMove();
                b.Yiexit1_MouseMove();
                EXPECT_EQ(b.last_status, "Click to leave the ze doza bookshelf .....");
                // Opening the exit drawer disturbed the shelf again, so it is brought to rest
                // before the next round, which compares against the same fresh state.
                bare_background(b);
            }
    });
}
