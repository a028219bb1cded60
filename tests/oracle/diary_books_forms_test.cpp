// The diary's books driven headless over a fixture diary: the sessions form, the moving-lines
// selection, the indexes, and the viewer's catalogue and printout, each opened by name as
// their callers open them; and a shot of each.
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <SQLiteCpp/SQLiteCpp.h>

#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "oracle/dia_idx.h"
#include "oracle/dialines.h"
#include "oracle/diamenucat.h"
#include "oracle/diary_queries.h"
#include "oracle/divsess.h"
#include "yi_diar2_fixture.h"

using namespace diarytest;
using frame::Press;
using oracle::dia_idx;
using oracle::dialines;
using oracle::divsess;

namespace {

// The notes, lists and composed texts checked below break their lines with a lone carriage return,
// so expected strings are joined with this and contain no line feed.
const std::string CR = "\r";
// Labels and buttons give a QString; as std::string they compare directly with the expected
// literals, and a failed check prints readable text.
std::string t(const QString& s) { return s.toStdString(); }

// Adds to the diary fixture a way to open one book from a scripted host form, and readers for what
// that book leaves behind. A test passes its steps as the body of open(), then checks the after_
// fields and the stored tables once open() has returned.
class Books : public Diary {
protected:
    // Opens `form` as its callers do, from a host standing on diary row `at`.
    template <class F>
    void open(const std::string& form, long long at, const std::function<void(F&)>& body) {
        // Two modal levels are needed: the host's script prepares the work areas and shared state,
        // and from inside that script the book is opened by name. The host still owns the areas
        // when the book closes, so they can be examined then.
        platform::Form host("bookhost", platform::SessionKind::Own);
        platform::ModalRunner::script("bookhost", [&](platform::Form& f) {
            auto& s = f.session();
            s.use(platform::Paths::table("gua"), "gua");
            s.use(platform::Paths::table("yiuser"), "yiuser").go(user);
            // The index table is held in exclusive mode for as long as a book is open. The tests
            // therefore call add_index() and indexes() before or after open(), and count rows
            // through the form's own area while inside it.
            s.use(platform::Paths::table("diary\\JOHN3.dbf"), "dindex", store::OpenMode::Exclusive);
            auto& d = s.use(platform::Paths::table("diary\\JOHN1.dbf"), "diary");
            // Zero or a negative row leaves the area wherever opening it put the pointer.
            if (at > 0) d.go(at);
            s.select("diary");
            auto& app = frame::oapp();
            // The shared state has to be ready before the form opens. diamenu is constructed anew
            // on each call, so a flag left in it by an earlier opening cannot satisfy a later
            // check.
            app.dia_mems_init();
            app.diary().diamenu.emplace();
            if (form == "divsess") {
                // The date is read from row `at` before the filter is set, and the filter is then
                // built from it. The sessions form thus starts on an area already narrowed to one
                // date, with the entry row and date also handed over in the shared state.
                const store::Date day = d.date("date");
                d.set_filter(oracle::diary_filters::date_is(day));
                app.diary().dia->ln_presentry = static_cast<double>(at);
                app.diary().dia->ld_sessiondate = day;
                // Cleared here so that a true value after closing can only have been set during
                // this opening.
                app.diary().dia->ll_sessionselect = false;
            } else {
                // Both flags start false, so the tests that expect them true afterwards are seeing
                // what the form's View button did.
                app.diary().gl_opendiary = false;
                app.divination().gl_diaryidx = false;
            }
            // The inner script is registered just before the form is opened by name. The cast is
            // to a reference, so a name that produced another type of form would throw instead of
            // handing the body a null pointer.
            platform::ModalRunner::script(form, [&](platform::Form& v) { body(dynamic_cast<F&>(v)); });
            // A fatal assertion returns from this lambda only. If opening fails, the after_ fields
            // keep their earlier values and the test goes on after open(), so the first failure
            // reported is the one to look at.
            ASSERT_TRUE(platform::ModalRunner::open(form));
            // Read after the book has closed but before the host does, while the position and
            // filter that the book left on the shared area are still in force.
            after_recno = d.recno();
            after_filtered = d.has_filter();
            after_visible.clear();
            // Every row of the table is walked and the area is asked whether it lets the row
            // through, so the list shows the effect of the filter left behind, in table order.
            // With no filter set, nothing is held back by one.
            d.table().for_each([&](const store::Row& r) {
                if (d.visible(r)) after_visible.push_back(r.recno);
            });
        });
        // Both scripts capture by reference, including `body` and `at`, and are run within this
        // call while those are alive. The results are in the after_ fields when it returns.
        platform::ModalRunner::run(host);
    }
    // Opens the table afresh instead of using a form's area, so it reports the marks that were
    // really stored. The result is in table order, and tests compare it with ascending lists of
    // record numbers.
    std::vector<long long> flagged() const {
        std::vector<long long> out;
        store::Table::open(platform::Paths::table("diary\\JOHN1.dbf"))->for_each([&](const store::Row& r) {
            if (r.logical("linefilt")) out.push_back(r.recno);
        });
        return out;
    }
    // Returns copies of the rows, so they stay usable after the table opened here is gone.
    std::vector<store::Row> indexes() const {
        std::vector<store::Row> out;
        store::Table::open(platform::Paths::table("diary\\JOHN3.dbf"))->for_each([&](const store::Row& r) {
            out.push_back(r);
        });
        return out;
    }
    // A failed print becomes a text holding the error, which then shows up in the message of
    // whichever search fails. Expected phrases have to be written in the squeezed form, with the
    // spacing that the helper leaves.
    std::string pdf_of(const platform::PrintResult& r) const {
        return r.ok() ? zdtest::squeezed(zdtest::pdf_text(r.pdf)) : "(not printed: " + r.error + ")";
    }

    // These three describe the most recent open() and are overwritten by the next one, so a test
    // that opens several books must check them between openings.
    long long after_recno = 0;
    bool after_filtered = false;
    std::vector<long long> after_visible;
};

// ---------------------------------------------------------------- sessions

TEST_F(Books, ASessionIsEveryRowOfItsDateWhereverTheRowsStand) {
    // The date D stands on rows 1 and 3 with another date on row 2 between them, so a session
    // collected as a run of neighbouring rows would fail here. The trailing numbers are the record
    // numbers used in the checks.
    add({{2026, 3, 1}, "First of D", "787878", ""});           // 1
    add({{2026, 3, 2}, "Only of E", "978866", ""});            // 2
    add({{2026, 3, 1}, "Entered later for D", "777777", ""});  // 3
    add({{2026, 3, 4}, "Only of F", "888888", ""});            // 4
    open<divsess>("divsess", 1, [&](divsess& f) {
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{1, 3}));
        EXPECT_EQ(t(f.lbl_date->text()), "In the session on Sunday 1 March 2026 the 2 oracles listed below were cast:");
        const std::string lines = f.edt_divslist->value();
        // The first 12 characters are the number and the start of the question of row 1; the next
        // check finds row 3 numbered 2 after a line break, so the numbering follows the session
        // and not the record numbers.
        EXPECT_EQ(lines.substr(0, 12), "1) First of ");
        EXPECT_NE(lines.find(CR + "2) Entered later for D  ["), std::string::npos) << lines;
        // Two short oracles fit in the box, which is enabled only when there is something to
        // scroll.
        EXPECT_FALSE(f.edt_divslist->isEnabled());
        // Next steps by record from the last row of the session, not by date. The session of D
        // ends at row 3, so the step lands on row 4, and E on row 2 is passed over.
        f.Navigate->cmdNext->click();  // from the session's last row: on to row 4
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{4}));
        EXPECT_NE(t(f.lbl_date->text()).find("the following oracle was cast:"), std::string::npos);
        f.Navigate->cmdNext->click();  // the last session: nothing changes
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{4}));
        // Landing on row 3 is enough to bring in row 1 as well: the session is gathered again from
        // the date of the row reached.
        f.Navigate->cmdPrevious->click();  // from row 4 back to row 3: the session of D again
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{1, 3}));
        f.Navigate->cmdPrevious->click();  // the first row: nothing changes, still filtered
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{1, 3}));
        // Trying to go before the first row must not drop the date filter; without it the area
        // would count all four rows.
        EXPECT_EQ(f.session().area("diary").count(), 2);
        f.Navigate->cmdLast->click();
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{4}));
        f.Navigate->cmdFirst->click();
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{1, 3}));
        // Leaves through the select button, which hands the session over. The checks after the
        // form closes look at the flags, the header and the filter that the caller receives.
        f.Cmdselect1->click();
    });
    const auto& app = frame::oapp();
    EXPECT_TRUE(app.diary().dia->ll_sessionselect);
    EXPECT_TRUE(app.diary().diamenu->gl_sessionon);
    // The header handed to the caller writes the date in figures, 01/03/2026, whereas the form's
    // own label spells out the weekday and month.
    EXPECT_EQ(app.divination().gc_idxheader.value_or(""), "Oracles in divination session on 01/03/2026");
    // Here the filter stays on the area after closing and the pointer stands on the first row of
    // the session; leaving by Contents instead removes the filter.
    EXPECT_EQ(after_visible, (std::vector<long long>{1, 3}));
    EXPECT_EQ(after_recno, 1);
}

// The count also serves as the day of May, so the two sessions never mix. The first pass opens on
// row 6 with 6 oracles; the second opens on row 13, yet must show only the 7 rows dated 7 May.
TEST_F(Books, TheOracleBoxScrollsOnlyPastSixOracles) {
    for (int n : {6, 7}) {
        for (int i = 0; i < n; ++i) add({{2026, 5, n}, "Q" + std::to_string(i), "787878", ""});
        open<divsess>("divsess", diary->reccount(), [&](divsess& f) {
            EXPECT_EQ(static_cast<int>(f.session_rows().size()), n);
            EXPECT_EQ(f.edt_divslist->isEnabled(), n == 7) << n;
            EXPECT_EQ(f.edt_divslist->verticalScrollBarPolicy(),
                      n == 7 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            if (n == 7) platform::save_screenshot(f, "divsess");
        });
    }
}

// The session is rows 1 and 3, and the form is opened from row 3. That separates the two rules:
// notes go to the first row of the session, while Contents returns to the row the caller stood on.
TEST_F(Books, NotesAreSavedOnTheFirstRowAndCancelBringsBackWhatIsStored) {
    add({{2026, 3, 1}, "A", "787878", ""});
    add({{2026, 3, 2}, "B", "787878", ""});
    add({{2026, 3, 1}, "C", "787878", ""});
    open<divsess>("divsess", 3, [&](divsess& f) {
        EXPECT_EQ(f.mode(), divsess::Mode::View);
        EXPECT_FALSE(f.edt_divnotes->isEnabled());
        f.cmdEdit->click();
        EXPECT_EQ(f.mode(), divsess::Mode::Edit);
        // Moving to another session is locked while notes are being edited, so typed text cannot
        // end up against the wrong session.
        EXPECT_FALSE(f.Navigate->cmdNext->isEnabled());
        f.edt_divnotes->set_value("Typed and then cancelled");
        f.cmdCancel->click();
        EXPECT_EQ(f.edt_divnotes->value(), "");
        // Checked in the table as well as in the box, since a cancel that only cleared the box
        // could still have written the text.
        EXPECT_EQ(stored(1).text("divnotes"), "");
        f.cmdEdit->click();
        f.edt_divnotes->set_value("A quiet morning" + CR + "Three questions on the move.");
        f.cmdSave->click();
        EXPECT_EQ(f.mode(), divsess::Mode::View);
        // The area c_sess holds one title for each session, taken from the first line of the
        // notes. It must be up to date right after Save: of the two lines typed, only the part
        // before the break appears.
        auto& c = f.session().area("c_sess");
        c.go_top();
        EXPECT_EQ(store::rtrim(c.text("sesstit")), "A quiet morning");
        f.cmdEdit->click();
        f.edt_divnotes->set_value("changed again");
        answer({Press::No});
        f.Cmdcontents1->click();  // not saved: Contents keeps what is stored
    });
    // The text typed after the save was dropped by answering No, so what remains is the saved
    // version, on row 1 and not on row 3.
    EXPECT_EQ(stored(1).text("divnotes"), "A quiet morning" + CR + "Three questions on the move.");
    EXPECT_EQ(stored(3).text("divnotes"), "");
    EXPECT_FALSE(after_filtered);
    EXPECT_EQ(after_recno, 3);
}

// Contents with notes changed and not saved asks: Yes saves them as Save does, No drops them as
// Cancel does; notes left as they were ask nothing.
TEST_F(Books, ContentsWithChangedNotesAsksWhetherToSaveThem) {
    add({{2026, 3, 1}, "A", "787878", ""});
    add({{2026, 3, 1}, "B", "787878", ""});
    // The cases run in order on one diary. The first stores its text, and the other two expect
    // that same text to be still there, so reordering them would change the expected values.
    struct Case {
        const char* what;
        const char* typed;  // nothing: Edit Notes and no change
        std::vector<Press> answers;
        const char* stored;
        // Message numbers expected in the log, in order. For Yes the number 202 is logged twice
        // although a single answer is queued; for No it is logged once.
        std::vector<int> asked;
    } const cases[] = {
        {"Yes saves", "Kept on the way out", {Press::Yes}, "Kept on the way out", {202, 202}},
        {"No drops", "Let go on the way out", {Press::No}, "Kept on the way out", {202}},
        {"unchanged", nullptr, {}, "Kept on the way out", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each case, so the list compared below holds only the messages of
        // this opening.
        frame::message_script().log.clear();
        for (Press p : c.answers) frame::message_script().answers.push_back(p);
        open<divsess>("divsess", 2, [&](divsess& f) {
            f.cmdEdit->click();
            // A null pointer means that editing is entered and the text left alone, which must
            // close the form without a question.
            if (c.typed) f.edt_divnotes->set_value(c.typed);
            f.Cmdcontents1->click();
            EXPECT_TRUE(f.released());
        });
        // The form was opened from row 2, but the notes belong to row 1, the first of the session,
        // so row 1 is the one read back.
        EXPECT_EQ(stored(1).text("divnotes"), c.stored);
        EXPECT_EQ(messages(), c.asked);
        EXPECT_FALSE(after_filtered);
        EXPECT_EQ(after_recno, 2);
    }
}

// Yes, and the diary refuses the write: the form stays in editing with the text.
TEST_F(Books, ContentsAfterARefusedSaveStaysWithTheNotes) {
    add({{2026, 3, 1}, "A", "787878", ""});
    {
        // A separate connection in its own block, closed before the form opens. The row is added
        // first, and the trigger is then stored in the database file itself.
        SQLite::Database db(platform::Paths::table("diary\\JOHN1.dbf").string(), SQLite::OPEN_READWRITE);
        // The trigger acts on updates alone and aborts each one on the records table, whichever
        // connection sends it. That gives the form a failing write at the moment it saves the
        // notes.
        db.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON records "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }
    // The answers are used up in order: Yes for the first press of Contents, which fails to save,
    // and No for the second.
    answer({Press::Yes, Press::No});
    open<divsess>("divsess", 1, [&](divsess& f) {
        f.cmdEdit->click();
        f.edt_divnotes->set_value("Not to be lost");
        f.Cmdcontents1->click();  // 202 Yes, and the write fails
        EXPECT_FALSE(f.released());
        EXPECT_EQ(f.mode(), divsess::Mode::Edit);
        EXPECT_EQ(f.edt_divnotes->value(), "Not to be lost");
        // The failed write is reported exactly once, as a notice and not as a numbered message:
        // the log checked at the end contains just the two questions.
        ASSERT_EQ(platform::Notices::captured().size(), 1u);
        f.Cmdcontents1->click();  // 202 No: dropped
        EXPECT_TRUE(f.released());
    });
    EXPECT_EQ(messages(), (std::vector<int>{202, 202}));
    EXPECT_EQ(stored(1).text("divnotes"), "");
}

// Every line the oracle box holds can be seen: six whole lines fit, and a session whose long
// questions wrap past them scrolls, however few its oracles.
TEST_F(Books, TheOracleBoxShowsEveryLineItHolds) {
    // Long enough to wrap in the box. If each takes two lines, three of them fill the six lines
    // exactly and four need eight, which is why the cases change from not scrolling to scrolling
    // between 3 and 4.
    const std::string long_question =
        "Shall I leave the city for the house by the coast before the winter, or wait for the spring?";
    const struct {
        int oracles;
        bool long_questions, scrolls;
    } cases[] = {{6, false, false}, {3, true, false}, {6, true, true}, {4, true, true}};
    // Each case gets its own day in June. With a shared date the oracles of earlier cases would
    // join the session and spoil the counts.
    int day = 1;
    for (const auto& c : cases) {
        for (int i = 0; i < c.oracles; ++i)
            add({{2026, 6, day}, c.long_questions ? long_question : "Q" + std::to_string(i), "787878", ""});
        // The last record is always one of the rows just added, so the form opens on the session
        // of this case.
        open<divsess>("divsess", diary->reccount(), [&](divsess& f) {
            const auto* box = f.edt_divslist;
            EXPECT_GE(box->lines_shown(), 6);
            EXPECT_EQ(box->isEnabled(), c.scrolls) << c.oracles;
            EXPECT_EQ(box->verticalScrollBarPolicy(), c.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            // Being allowed to scroll is not enough: a maximum above zero proves that some text
            // lies outside the view. In the other cases the text must need no more lines than the
            // box shows.
            if (c.scrolls) EXPECT_GT(box->verticalScrollBar()->maximum(), 0) << c.oracles;
            else EXPECT_LE(box->text_lines(), box->lines_shown()) << c.oracles;
            if (c.oracles == 6 && c.long_questions) platform::save_screenshot(f, "divsess_six_long");
            if (c.oracles == 6 && !c.long_questions) platform::save_screenshot(f, "divsess_six");
        });
        ++day;
    }
}

// Three rows on two dates give two entries in the list. The form is opened from row 1 and left
// from the second session, so the place returned to must follow the choice made here.
TEST_F(Books, TheSessionListGoesToAnySessionAndContentsReturnsThere) {
    add({{2026, 3, 1}, "A", "787878", ""});
    add({{2026, 3, 2}, "B", "787878", ""});
    add({{2026, 3, 2}, "B2", "787878", ""});
    open<divsess>("divsess", 1, [&](divsess& f) {
        f.cmdList->click();
        EXPECT_EQ(f.mode(), divsess::Mode::List);
        ASSERT_EQ(f.lstSession->topLevelItemCount(), 2);
        EXPECT_EQ(t(f.lstSession->topLevelItem(1)->text(1)), "2 oracles");
        EXPECT_FALSE(f.cmdEdit->isEnabled());
        f.cmdHelp->click();  // disabled in list mode
        EXPECT_EQ(f.mode(), divsess::Mode::List);
        platform::save_screenshot(f, "divsess_list");
        // The entry is counted from zero, so 1 is the second session. The double-click handler is
        // called directly, and the form returns to viewing with rows 2 and 3.
        f.lstSession_DblClick(1);
        EXPECT_EQ(f.mode(), divsess::Mode::View);
        EXPECT_EQ(f.session_rows(), (std::vector<long long>{2, 3}));
        f.cmdHelp->click();
        EXPECT_TRUE(f.cntHelp->isVisible());
        // The cancel button serves two purposes: with help open it closes help, and its tip
        // changes to say so. Closing help must put the editing tip back, as checked after the
        // click.
        EXPECT_EQ(t(f.cmdCancel->toolTip()), "close this help section");
        EXPECT_FALSE(f.Cmdcontents1->isEnabled());
        platform::save_screenshot(f, "divsess_help");
        f.cmdCancel->click();
        EXPECT_EQ(t(f.cmdCancel->toolTip()), "cancel any changes to your notes");
        f.Cmdcontents1->click();
    });
    EXPECT_FALSE(after_filtered);
    // The caller was on row 1, but after going to another session Contents leaves the area on the
    // first row of that session, with no filter.
    EXPECT_EQ(after_recno, 2);
}

TEST_F(Books, PrintingASessionWithAndWithoutNotes) {
    // The printer check answers false throughout this test, and printing must still yield a PDF,
    // which is what the checks read.
    platform::set_printer_check([] { return false; });
    add({{2026, 3, 1}, "Shall I move to the coast?", "978866", ""});
    add({{2026, 3, 1}, "What of the new work?", "787878", ""});
    // The cast 978866 gives its first hexagram by reading 9 as 7 and 6 as 8, hence 778888. The
    // second turns the moving lines over, 9 to 8 and 6 to 7, hence 878877, which is looked up
    // further down.
    const auto lin = gua_row("778888"), ji = gua_row("787878");
    platform::PrintResult bare, noted;
    // One answer for each press of Print: the first is refused, the second prints without notes
    // and the third prints after notes were saved.
    answer({Press::No, Press::Yes, Press::Yes});
    open<divsess>("divsess", 1, [&](divsess& f) {
        f.cmdPrint->click();  // No: nothing
        EXPECT_EQ(stored(1).text("or2texts"), "");
        f.cmdPrint->click();
        // Copied straight away, because the next print replaces last_print on the form.
        bare = f.last_print;
        f.cmdEdit->click();
        f.edt_divnotes->set_value("Both on one calm evening.");
        f.cmdSave->click();
        f.cmdPrint->click();
        noted = f.last_print;
        f.Cmdcontents1->click();
    });
    // The question is asked at each press of Print, and saving the notes in between adds nothing
    // to the log.
    EXPECT_EQ(messages(), (std::vector<int>{152, 152, 152}));
    const std::string name1 = store::rtrim(lin.text("hchname")) + ", " + store::rtrim(lin.text("henname"));
    // The whole field on the first row of the session is compared, so spaces and breaks count. A
    // cast with moving lines names a second hexagram after "changing to"; a static one ends "with
    // no moving lines". Read after the print with notes, it still holds only the list of oracles.
    EXPECT_EQ(stored(1).text("or2texts"),
              " " + CR + CR + "         1) \"Shall I move to the coast?\"" + CR + "Oracle received: " + name1 +
                  ", [KW19] changing to " + store::rtrim(gua_row("878877").text("hchname")) + ", " +
                  store::rtrim(gua_row("878877").text("henname")) + ", [KW" + gua_row("878877").text("hexno") + "]" +
                  CR + CR + "         2) \"What of the new work?\"" + CR +
                  "Oracle received: " + store::rtrim(ji.text("hchname")) + ", " + store::rtrim(ji.text("henname")) +
                  ", [KW63] with no moving lines");
    const std::string a = pdf_of(bare), b = pdf_of(noted);
    EXPECT_NE(a.find("1) \"Shall I move to the coast?\""), std::string::npos) << a;
    EXPECT_NE(a.find("with no moving lines"), std::string::npos) << a;
    // An error text would pass this check too; the two searches before it are what prove that the
    // page was printed.
    EXPECT_EQ(a.find("Notes on the Session:"), std::string::npos) << a;
    EXPECT_NE(b.find("Notes on the Session: Both on one calm evening."), std::string::npos) << b;
}

// ---------------------------------------------------------------- moving lines

class MovingLinesForm : public Books {
protected:
    // Oracles with 0, 1, 2, 3, 6 (nines) and 6 (sixes) moving lines, then 0 again.
    void SetUp() override {
        // The base set-up has to run first, as it prepares the diary that the rows are added to.
        Books::SetUp();
        // A digit 6 or 9 is a moving line: 986876 has 9, 6 and 6, so three. The order fixes the
        // record numbers, 1 to 7, on which the expected lists below rely.
        for (const char* v : {"787878", "987878", "986878", "986876", "999999", "666666", "888777"})
            add({{2026, 4, 1}, std::string("Oracle ") + v, v, ""});
    }
};

// All cases run on one diary, so each search must also clear the marks of the one before: after "0
// or more" marks all seven rows, "0 or fewer" must leave none marked.
TEST_F(MovingLinesForm, NumberAndCategoryFlagExactlyTheChosenRows) {
    using C = oracle::MovingChoice;
    // "Fewer" leaves out oracles with no moving lines at all. For 3 it gives rows 2, 3 and 4, with
    // one, two and three lines, but not the static rows 1 and 7; for 0 it therefore gives nothing,
    // while "exactly 0" finds both static rows.
    const struct {
        int n;
        C c;
        std::vector<long long> rows;
        std::string heading;
    } cases[] = {
        {0, C::Exact, {1, 7}, "Oracles with 0 moving lines"},
        {0, C::More, {1, 2, 3, 4, 5, 6, 7}, "Oracles with 0 or more moving lines"},
        {0, C::Fewer, {}, "There are no oracles with 0 or fewer moving lines"},
        {3, C::Fewer, {2, 3, 4}, "Oracles with 3 or fewer moving lines"},
        {3, C::More, {4, 5, 6}, "Oracles with 3 or more moving lines"},
        {6, C::Exact, {5, 6}, "Oracles with 6 moving lines"},
        {4, C::Exact, {}, "There are no oracles with 4 moving lines"},
    };
    for (const auto& c : cases) {
        // A known header is put in place first, so the check below can tell that a search finding
        // nothing leaves it untouched.
        frame::oapp().divination().gc_idxheader = "before";
        open<dialines>("dialines", 1, [&](dialines& f) {
            // Zero is the state the form starts in and is reached without pressing a number;
            // buttons are pressed for 1 to 6.
            if (c.n > 0) f.Lines1to61->line(c.n)->click();
            (c.c == C::Exact ? f.cmdExact : c.c == C::More ? f.cmdMore : f.cmdFewer)->click();
            EXPECT_EQ(t(f.lblLineSet->text()), c.heading);
            EXPECT_EQ(f.Cmdselect1->isEnabled(), !c.rows.empty());
            EXPECT_EQ(f.lst_orlist->isVisible(), !c.rows.empty());
            EXPECT_EQ(f.lst_orlist->topLevelItemCount(), static_cast<int>(c.rows.size()));
        });
        // The body never pressed View, so the marks come from making the choice and not from
        // handing it over.
        EXPECT_EQ(flagged(), c.rows) << c.heading;
        EXPECT_EQ(frame::oapp().divination().gc_idxheader.value_or(""), c.rows.empty() ? "before" : c.heading);
        EXPECT_FALSE(after_filtered);
    }
}

TEST_F(MovingLinesForm, ButtonsFollowTheNumberAndViewHandsTheSelectionBack) {
    // The question has 70 characters and the list is expected to show the first 60. With one
    // moving line, this row joins row 2 in the search for exactly one.
    add({{2026, 4, 2}, std::string(70, 'x'), "987878", ""});  // 8: one moving line, a long question
    answer({Press::No, Press::Yes});
    open<dialines>("dialines", 3, [&](dialines& f) {
        EXPECT_FALSE(f.Cmdselect1->isEnabled());
        EXPECT_EQ(t(f.Cmdcontents1->text()), "&Contents");
        f.Lines1to61->line(1)->click();
        // With 1 chosen, "or fewer" could find no more than "exactly", since static oracles are
        // left out; with 6, the same holds for "or more". The button that would add nothing is
        // disabled in each case.
        EXPECT_FALSE(f.cmdFewer->isEnabled());
        EXPECT_TRUE(f.cmdMore->isEnabled());
        f.Lines1to61->line(6)->click();
        EXPECT_TRUE(f.cmdFewer->isEnabled());
        EXPECT_FALSE(f.cmdMore->isEnabled());
        f.Lines1to61->line(1)->click();
        f.cmdExact->click();
        EXPECT_EQ(t(f.lbl_oracheading->text()), "2 Oracles");
        EXPECT_EQ(t(f.lst_orlist->topLevelItem(1)->text(1)), std::string(60, 'x'));
        // Once a search has been made, the number and the choice are both locked until Reset.
        EXPECT_FALSE(f.Lines1to61->line(2)->isEnabled());
        EXPECT_FALSE(f.cmdExact->isEnabled());
        platform::save_screenshot(f, "dialines");
        f.cmdReset->click();
        EXPECT_TRUE(f.Lines1to61->line(2)->isEnabled());
        // Reset gives back the numbers but not the choices: a number has to be pressed again
        // before a search can be made.
        EXPECT_FALSE(f.cmdExact->isEnabled());
        EXPECT_FALSE(f.lst_orlist->isVisible());
        f.Lines1to61->line(2)->click();
        f.cmdExact->click();
        EXPECT_EQ(t(f.lbl_oracheading->text()), "One oracle");
        // The first answer is No, so the form stays open with its selection and View can be
        // pressed again.
        f.Cmdselect1->click();  // No
        f.Cmdselect1->click();
    });
    EXPECT_EQ(messages(), (std::vector<int>{144, 144}));
    EXPECT_TRUE(frame::oapp().diary().gl_opendiary.value_or(false));
    EXPECT_TRUE(frame::oapp().diary().gllineset);
    // The selection is handed back as marks on the rows, together with the flag gllineset, and not
    // as a filter: the area is left unfiltered and, although the form was opened from row 3, on
    // row 1.
    EXPECT_EQ(flagged(), (std::vector<long long>{3}));
    EXPECT_FALSE(after_filtered);
    EXPECT_EQ(after_recno, 1);
}

// ---------------------------------------------------------------- indexes

class IndexesForm : public Books {
protected:
    void SetUp() override {
        Books::SetUp();
        add({{2026, 1, 10}, "Money for the house", "787878", ""});                        // 1 static Ji Ji
        add({{2026, 1, 11}, "money, once more", "987878", ""});                           // 2 Ji Ji changing
        add({{2026, 1, 12}, "A 100% \"certain\" plan?", "778888", ""});                   // 3 static Lin
        add({{2026, 1, 12}, "The house by the sea, and the boats in it", "987878", ""});  // 4
        add({{2026, 1, 14}, "Travel", "678878", ""});                                     // 5: kua 878878, kua2 778878
    }
    // Writes an index directly to the table, so a form opened afterwards finds it there without
    // going through the entry boxes.
    void add_index(const store::Values& v) {
        store::Table::open(platform::Paths::table("diary\\JOHN3.dbf"))->append(v);
    }
};

TEST_F(IndexesForm, EachKindSelectsItsOracles) {
    // In 987878 the first line moves from 9 to 8, so its second hexagram is 887878. Rows 2 and 4
    // have that cast, which makes them the related oracles of 887878 and also cast oracles of
    // 787878.
    const auto ji = gua_row("787878"), second = gua_row("887878");
    const struct {
        // Subject searches treat the text literally. If the percent sign acted as a wildcard,
        // searching for it would return all five rows instead of row 3.
        store::Values index;
        std::vector<long long> rows;
    } cases[] = {
        {oracle::subject_index("Money"), {1}},  // letter case counts
        {oracle::subject_index("oney"), {1, 2}},
        {oracle::subject_index("100% \"certain\""), {3}},  // quote and percent are plain text
        {oracle::subject_index("%"), {3}},
        {oracle::subject_index("house by"), {4}},
        {oracle::hexagram_index(false, ji), {1, 2, 4}},
        {oracle::hexagram_index(true, gua_row("787878")), {}},  // the static oracle is not related
        {oracle::hexagram_index(true, second), {2, 4}},
        {oracle::period_index({2026, 1, 11}, {2026, 1, 12}, "DMY"), {2, 3, 4}},  // both bounds included
        {oracle::period_index({2026, 1, 12}, {2026, 1, 12}, "DMY"), {3, 4}},     // one day
        {oracle::period_index({2026, 1, 13}, {2026, 1, 13}, "DMY"), {}},
    };
    for (const auto& c : cases) {
        // The index is built in memory from the same values that would be stored, so the selection
        // is tested without the form or the index table.
        store::Row ix;
        for (const auto& [k, v] : c.index) ix.values[k] = v;
        const auto rows = oracle::index_oracles(*diary, ix);
        // Separates a selection that could not be made from one that found nothing: an empty list
        // is a valid result and is expected in two of the cases.
        ASSERT_TRUE(rows);
        std::vector<long long> got;
        for (const auto& r : *rows) got.push_back(r.recno);
        EXPECT_EQ(got, c.rows) << ix.text("title");
    }
}

// One session's oracles and a period index are read through the diary's date index, however
// many oracles the diary holds.
TEST_F(IndexesForm, DateSelectionsGoThroughTheDateIndex) {
    store::Row period;
    for (const auto& [k, v] : oracle::period_index({2026, 1, 11}, {2026, 1, 17}, "DMY")) period.values[k] = v;
    const store::Filter selections[] = {oracle::diary_filters::date_is({2026, 1, 12}),
                                        *oracle::diary_filters::index(period)};
    for (const auto& f : selections)
        for (bool deleted : {true, false}) {
            const std::string plan = diary->query_plan(f, deleted);
            // The opening bracket matters. SQLite prints the constrained columns in brackets after
            // the index name when it searches by them; a scan that merely follows the index order
            // has none and would not match.
            EXPECT_NE(plan.find("INDEX _ix_date ("), std::string::npos) << plan;
        }
    // Rows 3 and 4 share 12 January, and the first is wanted. The period from 11 to 17 January
    // takes rows 2 to 5, which makes four.
    EXPECT_EQ(oracle::first_of_date(*diary, {2026, 1, 12}), 3);
    EXPECT_EQ(oracle::count_period(*diary, {2026, 1, 11}, {2026, 1, 17}), 4);
}

// Follows one index from an empty table through a refused subject to a stored one, checking that
// the count shown, the button captions and the stored row agree on the subject as the box
// shortened it.
TEST_F(IndexesForm, MakingASubjectIndexCountsWhatItLaterSelects) {
    open<dia_idx>("dia_idx", 1, [&](dia_idx& f) {
        EXPECT_EQ(t(f.lbl_idxheading->text()), "There are no Indexes for your oracles diary");
        EXPECT_FALSE(f.Cmdselect1->isEnabled());
        EXPECT_FALSE(f.cmd_delete->isEnabled());
        EXPECT_TRUE(f.shp_new->isVisible());
        EXPECT_FALSE(f.pct_new->isVisible());
        platform::save_screenshot(f, "dia_idx_none");
        f.cmd_newsub->click();
        EXPECT_EQ(t(f.txt_newsubj->text()), "******");
        EXPECT_FALSE(f.Cmdcontents1->isEnabled());
        f.txt_newsubj->setText("MONEY");  // only in another letter case: refused
        f.cmd_save->click();
        // Save still being enabled is the sign of a refusal: the entry stays open with the text.
        // After a successful save the button is disabled.
        EXPECT_TRUE(f.cmd_save->isEnabled());
        f.txt_newsubj->clear();
        f.txt_newsubj->insert("The house by the sea, and the boats in it");  // the box takes 21
        // The first 21 characters run up to and including the comma. This shortened text is what
        // is searched for, shown and stored, and it still finds row 4 because it is part of that
        // question.
        EXPECT_EQ(t(f.txt_newsubj->text()), "The house by the sea,");
        platform::save_screenshot(f, "dia_idx_new");
        f.cmd_save->click();
        EXPECT_FALSE(f.cmd_save->isEnabled());
        EXPECT_EQ(t(f.lbl_idxheading->text()), "There is one index for your oracles diary");
        EXPECT_EQ(t(f.lbl_oracheading->text()), "One oracle on the subject of : The house by the sea,");
        EXPECT_EQ(t(f.Cmdselect1->text()), "&View The house by the sea,");
        EXPECT_TRUE(f.Cmdselect1->isEnabled());
        platform::save_screenshot(f, "dia_idx");
    });
    const auto ix = indexes();
    ASSERT_EQ(ix.size(), 1u);
    EXPECT_EQ(store::rtrim(ix[0].text("subject")), "The house by the sea,");
    EXPECT_EQ(store::rtrim(ix[0].text("title")), "on the subject of The house by the sea,");
}

// Refused entries must store nothing. Of the numbers "7" and "07" are both accepted, giving two
// indexes for the same hexagram, and the one valid period brings the total to three.
TEST_F(IndexesForm, TheNumberBoxAndThePeriodRefuseWithNothingStored) {
    const struct {
        const char* typed;
        bool stored;
    } numbers[] = {{"7", true}, {"07", true}, {"65", false}, {"00", false}, {"", false}, {"ab", false}};
    open<dia_idx>("dia_idx", 1, [&](dia_idx& f) {
        const auto count = [&f] { return f.session().area("dindex").table().reccount(); };
        for (const auto& c : numbers) {
            const long long before = count();
            f.cmd_newgua->click();
            // Each new entry starts again from 00, which is itself refused if saved as it stands.
            EXPECT_EQ(t(f.txt_newgua->text()), "00");
            f.txt_newgua->setText(c.typed);
            f.cmd_save->click();
            EXPECT_EQ(count(), before + (c.stored ? 1 : 0)) << '"' << c.typed << '"';
            // A refusal leaves the entry open, so it is cancelled before the next number is tried;
            // an accepted one has already closed it.
            if (!c.stored) f.cmd_canc->click();
        }
        // Refused in turn for dates in the wrong order, a day that does not exist, text that is
        // not a date, and a valid day on which no oracle was cast.
        const struct {
            const char* from;
            const char* to;
        } periods[] = {{"12/01/2026", "11/01/2026"},
                       {"31/02/2026", "01/03/2026"},
                       {"ab", "12/01/2026"},
                       {"13/01/2026", "13/01/2026"}};
        for (const auto& p : periods) {
            f.cmd_newdate->click();
            f.txt_datefrom->setText(p.from);
            f.txt_dateto->setText(p.to);
            f.cmd_save->click();
            EXPECT_TRUE(f.cmd_save->isEnabled()) << p.from << " " << p.to;
            f.cmd_canc->click();
        }
        f.cmd_newdate->click();
        // The explanation shows the pattern with colons, while the dates typed here with slashes
        // are accepted.
        EXPECT_NE(f.edt_new->value().find("'dd:mm:yyyy'"), std::string::npos);
        f.txt_datefrom->setText("12/01/2026");
        // A period may start and end on the same day; this one covers rows 3 and 4.
        f.txt_dateto->setText("12/01/2026");
        f.cmd_save->click();
        EXPECT_EQ(t(f.lbl_idxheading->text()), "There are 3 Indexes for your oracles diary");
        EXPECT_EQ(f.lst_indexlist->currentRow(), 0);  // the first index, not the new one
    });
    const auto ix = indexes();
    ASSERT_EQ(ix.size(), 3u);
    const store::Row seventh = store::Table::open(platform::Paths::table("gua"))->read(7);  // "7" is hexagram 07
    EXPECT_EQ(store::rtrim(ix[0].text("title")), "Cast hexagram : " + store::alltrim(seventh.text("hchname")) + ", " +
                                                     store::alltrim(seventh.text("henname")));
    EXPECT_EQ(store::rtrim(ix[1].text("kua")), store::alltrim(seventh.text("kua")));
    EXPECT_EQ(store::rtrim(ix[2].text("title")), "in the period : 12/01/2026 to 12/01/2026");
    EXPECT_EQ(ix[2].date("date1"), (store::Date{2026, 1, 12}));
}

// The answers go to three presses of Delete: No keeps the index, and each Yes removes the one
// selected. The second half adds a new index and leaves through View.
TEST_F(IndexesForm, DeletingTheLastIndexReturnsToTheEmptyStateAndViewHandsAnIndexBack) {
    add_index(oracle::subject_index("oney"));
    add_index(oracle::hexagram_index(false, gua_row("787878")));
    answer({Press::No, Press::Yes, Press::Yes});
    open<dia_idx>("dia_idx", 1, [&](dia_idx& f) {
        EXPECT_EQ(t(f.lbl_oracheading->text()), "2 oracles on the subject of : oney");
        f.lst_indexlist->setCurrentRow(1);
        // The caption follows the selected index, so it shows what the next press will delete.
        EXPECT_EQ(t(f.cmd_delete->text()), "&Delete " + store::alltrim(gua_row("787878").text("hchname")));
        f.cmd_delete->click();  // No
        f.cmd_delete->click();
        EXPECT_EQ(t(f.lbl_idxheading->text()), "There is one index for your oracles diary");
        // Nothing is selected by hand before this press: after a deletion the form must itself
        // stand on the index that remains.
        f.cmd_delete->click();
        EXPECT_EQ(t(f.lbl_idxheading->text()), "There are no Indexes for your oracles diary");
        EXPECT_FALSE(f.Cmdselect1->isEnabled());
        // A widget reports focus only while its window is active, which a headless run may not
        // give, so the check applies only when the window is active.
        EXPECT_TRUE(f.cmd_newsub->hasFocus() || !f.isActiveWindow());
    });
    EXPECT_EQ(messages(), (std::vector<int>{140, 140, 140}));
    EXPECT_TRUE(indexes().empty());

    add_index(oracle::hexagram_index(true, gua_row("887878")));
    // The log still holds the three deletions; it is emptied so that the question asked by View
    // can be checked alone.
    frame::message_script().log.clear();
    answer({Press::Yes});
    open<dia_idx>("dia_idx", 1, [&](dia_idx& f) {
        EXPECT_EQ(t(f.lbl_oracheading->text()).substr(0, 10), "2 oracles ");
        f.Cmdselect1->click();
    });
    EXPECT_EQ(messages(), (std::vector<int>{141}));
    EXPECT_TRUE(frame::oapp().diary().gl_opendiary.value_or(false));
    EXPECT_TRUE(frame::oapp().divination().gl_diaryidx.value_or(false));
    // View leaves the index as a filter on the area, so rows 2 and 4 are what the caller sees at
    // once. The moving-lines form differs: it hands back marks and no filter.
    EXPECT_EQ(after_visible, (std::vector<long long>{2, 4}));
}

// ---------------------------------------------------------------- the viewer's catalogue and printout

// The moving-lines and index pages carry the viewer's page heading: its size, weight and place.
TEST_F(Books, EveryDiaryPageHasTheViewersHeading) {
    standard_diary();
    // The font and alignment are copied out of the viewer, so they can still be compared after it
    // has closed and the other two forms are opened.
    QFont viewer;
    Qt::Alignment align;
    view(1, [&](oracle::yi_diar2& v) {
        viewer = v.lblPageHeading->font();
        align = v.lblPageHeading->alignment();
    });
    const auto same = [&](const QLabel* heading) {
        EXPECT_EQ(heading->font().pointSize(), viewer.pointSize()) << t(heading->text());
        EXPECT_EQ(heading->font().bold(), viewer.bold()) << t(heading->text());
        EXPECT_EQ(heading->alignment(), align) << t(heading->text());
    };
    open<dialines>("dialines", 1, [&](dialines& f) { same(f.lblPageHeading); });
    open<dia_idx>("dia_idx", 1, [&](dia_idx& f) { same(f.lblPageHeading); });
}

// The oracle in view is row 1, cast as 978866 with first hexagram 778888, and row 5 has the same
// hexagram with no moving lines. Each search is checked by the text it writes into the catalogue
// box.
TEST_F(Books, TheCatalogueListsEarlierOccasionsOfTheHexagramInView) {
    standard_diary();  // 1: 978866 (kua 778888), 2: static 787878, 3: all nines, 4: 777787
    add({{2026, 12, 23}, "Lin again, still", "778888", ""});  // 5
    view(1, [&](oracle::yi_diar2& v) {
        v.cmd_catal->click();
        EXPECT_TRUE(v.Diamenucat->isVisible());
        EXPECT_FALSE(v.Edtpage->isVisible());
        EXPECT_EQ(t(v.memo_header->text()), "Catalogue of Previous Oracles with this Hexagram");
        EXPECT_FALSE(v.Diamenucat->cmdIndex->isEnabled());
        // The explanation is read before any search, while its box is still disabled: ink on the page.
        EXPECT_FALSE(v.edt_dia_catal->isEnabled());
        // The darkest pixel of the box must be well towards black, so that text greyed out by the
        // disabled state would not pass as readable.
        EXPECT_LT(zdtest::darkest_grey(*v.edt_dia_catal->viewport()), 80);
        // The count includes the oracle in view: rows 1 and 5 give two occasions, listed by date.
        v.Diamenucat->cmdHex1->click();
        EXPECT_EQ(v.edt_dia_catal->value(), "You have received this hexagram in divination on 2 occasions" + CR + " " +
                                                CR + " 20/12/2026: Shall I move to the coast?" + CR +
                                                " 23/12/2026: Lin again, still");
        v.Diamenucat->cmdStatic->click();  // not the oracle in view, which moves
        EXPECT_EQ(v.edt_dia_catal->value(),
                  "You have only received this hexagram in static form in divination on this "
                  "particular occasion." +
                      CR + " " + CR + " 23/12/2026: Lin again, still");
        // The third digit of 978866 is 8, so the third line does not move in the oracle in view;
        // no other row matches either, and the answer is one sentence without a list.
        v.Diamenucat->Lines1to61->line(3)->click();
        EXPECT_EQ(v.edt_dia_catal->value(),
                  "You have not received the third line of this hexagram in divination before.");
        // The searches must not move the viewer off its oracle, since closing the catalogue shows
        // that page again.
        EXPECT_EQ(v.session().area("diary").recno(), 1);
        // Pending events are handled first, so that the picture shows the catalogue as last
        // updated.
        QApplication::processEvents();
        platform::save_screenshot(v, "yi_diar2_catalogue");
        v.Diamenucat->cmd_menu2close->click();
        EXPECT_FALSE(v.Diamenucat->isVisible());
        EXPECT_TRUE(v.Edtpage->isVisible());
        EXPECT_FALSE(frame::oapp().diary().diamenu->gl_catalogueon);
    });
}

// Printing composes the texts for the printout and must then put the page back. The viewer is
// turned forward before the print that goes ahead, so showing page one again is a real change.
TEST_F(Books, PrintingTheOracleInViewComposesBothPartsAndShowsPageOneAgain) {
    platform::set_printer_check([] { return false; });
    standard_diary();
    platform::PrintResult moving, nines;
    std::string p1, p2, page;
    answer({Press::No, Press::Yes, Press::Yes});
    view(1, [&](oracle::yi_diar2& v) {
        const std::string first_page = v.Edtpage->value();
        v.cmd_print->click();  // No
        EXPECT_EQ(stored(1).text("or2texts"), "");
        v.Pageturner->cmdForward->click();
        v.cmd_print->click();
        moving = v.last_print;
        // Read while the viewer is still on row 1, after the refused print was seen to leave the
        // field empty.
        p2 = stored(1).text("or2texts");
        page = v.Edtpage->value();
        EXPECT_EQ(page, first_page);
        v.Navigate->cmdNext->click();
        v.Navigate->cmdNext->click();  // the six nines
        v.cmd_print->click();
        nines = v.last_print;
    });
    EXPECT_EQ(messages(), (std::vector<int>{105, 105, 105}));
    const auto lin = gua_row("778888");
    // The second part: the second hexagram's judgement, then the personal notes.
    EXPECT_EQ(p2.substr(0, 2), "  ");
    // The notes follow the judgement after two breaks and a rule of 23 underscores, the exact
    // layout that the second part must keep.
    EXPECT_NE(p2.find(CR + CR + std::string(23, '_') + CR + "Personal notes on the oracle" + CR + "First thoughts."),
              std::string::npos);
    // Composing the printout must not leave its text in the page field: the field starts with the
    // hexagram's own text, of which the first 20 characters are compared.
    EXPECT_EQ(stored(1).text("ortexts").substr(0, 20),
              store::alltrim(lin.text("gs2tuan")).substr(0, 20));  // the page again
    const std::string a = pdf_of(moving), b = pdf_of(nines);
    EXPECT_NE(a.find("Notes on the Tuan of the cast hexagram..."), std::string::npos) << a;
    EXPECT_NE(a.find("Nine in the first place"), std::string::npos) << a;
    EXPECT_NE(a.find("On the Tuan of the second hexagram..."), std::string::npos) << a;
    EXPECT_NE(a.find("Personal notes on the oracle First thoughts."), std::string::npos) << a;
    EXPECT_NE(a.find("Translation of texts with notes"), std::string::npos) << a;
    // Six nines are read as 777777 and all turn over to 888888, so the printout must name the
    // second as the one changed to.
    const auto qian = gua_row("777777"), kun = gua_row("888888");
    EXPECT_NE(b.find("All nines"), std::string::npos) << b;
    // The expected text goes through the same squeezing as the PDF text, otherwise differences in
    // spacing alone could fail the search.
    EXPECT_NE(b.find(zdtest::squeezed(store::alltrim(qian.text("gs2ml7")).substr(0, 30))), std::string::npos) << b;
    EXPECT_NE(b.find("changing to " + store::alltrim(kun.text("hchname"))), std::string::npos) << b;
}

}  // namespace

namespace {

// The store's filters take exactly the rows the books' rules take.
TEST_F(MovingLinesForm, StoreFiltersTakeTheRowsOfTheRules) {
    // These rows reach 778888 in three ways: 978866 starts from it and changes, 668888 changes
    // into it as both sixes become sevens, and 778888 is static.
    add({{2026, 4, 3}, "Lin changing", "978866", ""});
    add({{2026, 4, 3}, "into Lin", "668888", ""});
    add({{2026, 4, 3}, "Lin static", "778888", ""});
    // Applies the rule to each row in plain code, giving the result that the store's filter must
    // reproduce. The lists are compared whole, so a missing row, an extra row or another order
    // fails.
    const auto by_rule = [&](const std::function<bool(const store::Row&)>& p) {
        std::vector<long long> v;
        diary->for_each([&](const store::Row& r) {
            if (p(r)) v.push_back(r.recno);
        });
        return v;
    };
    const auto by_filter = [&](const store::Filter& f) {
        std::vector<long long> v;
        for (const auto& r : diary->select({{"date"}, f, {}, true, {}})) v.push_back(r.recno);
        return v;
    };
    using C = oracle::MovingChoice;
    // Runs all 21 pairs of number and choice, including zero with "fewer", where both sides must
    // agree on how static oracles are treated.
    for (int n = 0; n <= 6; ++n)
        for (C c : {C::Exact, C::More, C::Fewer})
            EXPECT_EQ(by_filter(oracle::diary_filters::moving(n, c)), by_rule([&](const store::Row& r) {
                          return oracle::moving_chosen(oracle::moving_count(r), n, c);
                      }))
                << n << " " << static_cast<int>(c);
    // The ten names are those that catalogue_search() is given here; each must be known to it,
    // because the result is dereferenced without a check.
    for (const char* b : {"CMDHEX1", "CMDEXACT", "CMDSTATIC", "CMDHEX2", "CMDLINE1", "CMDLINE2", "CMDLINE3", "CMDLINE4",
                          "CMDLINE5", "CMDLINE6"}) {
        const auto s = *oracle::catalogue_search(b);
        // Each pair is a first hexagram and the cast it comes from: 978866 reads as 778888, and
        // 986878 as 787878. Both casts have moving lines.
        for (const auto& [x, e] : {std::pair<std::string, std::string>{"778888", "978866"}, {"787878", "986878"}})
            EXPECT_EQ(by_filter(oracle::diary_filters::catalogue(s, x, e)),
                      by_rule([&](const store::Row& r) { return oracle::catalogue_matches(s, x, e, r); }))
                << b << " " << x;
    }
}

}  // namespace

namespace {

// The viewer opens the real forms by name and shows what they hand back.
TEST_F(Books, TheViewerShowsWhatEachBookHandsBack) {
    standard_diary();  // 1 and 2 on 20/12/2026
    // Sixteen rows are added after the standard four, so the next one is number 21, far from row
    // 4, with which it shares the word searched for below.
    add_plain(16);
    add({{2026, 12, 24}, "Again the garden", "777787", ""});  // 21
    // The scripts are registered under the form names before the viewer opens. When a viewer
    // button opens one of these books, its script does the user's part and leaves through View.
    platform::ModalRunner::script("divsess", [](platform::Form& f) { dynamic_cast<divsess&>(f).Cmdselect1->click(); });
    platform::ModalRunner::script("dialines", [](platform::Form& f) {
        auto& l = dynamic_cast<dialines&>(f);
        l.Lines1to61->line(6)->click();
        l.cmdExact->click();
        l.Cmdselect1->click();
    });
    platform::ModalRunner::script("dia_idx", [](platform::Form& f) {
        auto& x = dynamic_cast<dia_idx&>(f);
        // Opened from the viewer, the return button reads "Diary"; in the moving-lines test above,
        // opened from the host, that form's button reads "&Contents".
        EXPECT_EQ(t(x.Cmdcontents1->text()), "Diary");
        x.cmd_newsub->click();
        x.txt_newsubj->setText("garden");
        x.cmd_save->click();
        x.Cmdselect1->click();
    });
    answer({Press::Yes, Press::Yes, Press::Yes, Press::Yes});  // 147, 144, 148, 141
    view(2, [&](oracle::yi_diar2& v) {
        auto& d = v.session().area("diary");
        v.cmd_sess->click();
        EXPECT_EQ(t(v.lblIdxHeader->text()), "Oracles in divination session on 20/12/2026");
        // The viewer was on row 2; the session of that date has rows 1 and 2, and the viewer moves
        // to the first of them.
        EXPECT_EQ(d.count(), 2);
        EXPECT_EQ(d.recno(), 1);
        v.cmd_sess->rightclick();
        v.diasetline->click();
        EXPECT_EQ(t(v.lblIdxHeader->text()), "Oracles with 6 moving lines");
        // Row 3 is outside the session just shown, so finding it proves that the earlier selection
        // no longer limits the area.
        EXPECT_EQ(d.recno(), 3);
        EXPECT_EQ(d.count(), 1);
        v.diasetline->rightclick();
        v.cmd_index->click();
        EXPECT_EQ(t(v.lblIdxHeader->text()), "oracles on the subject of : garden");
        // The new subject index finds rows 4 and 21, and the viewer stands on the first. Had the
        // moving-lines selection stayed in force, neither would appear.
        EXPECT_EQ(d.count(), 2);
        EXPECT_EQ(d.recno(), 4);
    });
    EXPECT_EQ(messages(), (std::vector<int>{147, 144, 148, 141}));
}

}  // namespace
