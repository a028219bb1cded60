/*
 * Runs the menu page of the signed-in user's Oracles Diary, with its eleven items, two lists and
 * two default settings. Load opens the tables, and Init fills the page and resets the hand-off
 * values that the forms share. An item or a double-click in a list sets the filter and row of the
 * diary work area; open_viewer then sets the selection flags and runs the viewer on that same work
 * area, so filter and row must be ready before it opens. Afterwards refreshform reads the user's
 * row again, removes the filter and renews the page's texts.
 */
#include "oracle/yi_opdia.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QMouseEvent>
#include <cmath>

#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/handoff_options.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/presence.h"
#include "frame/usertables.h"
#include "gua/gua_table.h"
#include "oracle/diary_queries.h"
#include "platform/form.h"
#include "platform/memory.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace oracle {

using controls::q;
using frame::oapp;
using store::alltrim;
using store::Row;

// The ids declared here are the ones this page asks below: 53 on leaving, 128 when item 10 finds
// no oracle, and 143 when the diary is too small for items 7 and 8.
ZD_RAISES_MESSAGE(53, Confirmation, "diary options menu, back to the bookshelf");
ZD_RAISES_MESSAGE(128, Notice, "diary options menu, no bookmark");
ZD_RAISES_MESSAGE(143, Notice, "diary options menu, too few oracles for indexes or moving lines");

namespace {
constexpr int kMinOracles = 20;  // indexes and the moving-lines selection need this many
}  // namespace

std::string oracle_count_text(long long n) {
    if (n == 0) return "Your Oracles Diary is empty";
    if (n == 1) return "There is 1 oracle recorded in your Diary";
    return std::to_string(n) + " oracles are recorded in your Diary";
}

namespace {
// Both arrays are indexed by the reading number less 1 and must stay in the same order. This one
// supplies the text handed on in gcprefreading, the next one the label on the page.
const char* const kReadings[5] = {"The Translation of the Ze Doza text", "The Transliteration of the Ze Doza text",
                                  "Personal Edition 1 of the Ze Doza text", "Personal Edition 2 of the Ze Doza text",
                                  "Personal Edition 3 of the Ze Doza text"};
const char* const kReadingLabels[5] = {
    "Using the Translation of the Ze Doza text", "Using the Transliteration of the Ze Doza text",
    "Using Personal Edition 1 of the Ze Doza text", "Using Personal Edition 2 of the Ze Doza text",
    "Using Personal Edition 3 of the Ze Doza text"};
const char* const kStyles[4] = {"calligraphic", "block", "handwriting", "line"};
// Keeps the index n - 1 inside the five entries. The 0 that default_reading uses for a missing
// user row is refused here.
bool reading_ok(int n) { return n >= 1 && n <= 5; }
// Turns a stored style of one digit into an index, or -1. With blanks trimmed, " 3 " gives 2,
// while an empty text, "5" and "12" give -1.
int style_index(const std::string& s) {
    const std::string t = alltrim(s);
    return t.size() == 1 && t[0] >= '1' && t[0] <= '4' ? t[0] - '1' : -1;
}
}  // namespace

std::string reading_label(int n) { return reading_ok(n) ? kReadingLabels[n - 1] : ""; }

std::string preferred_reading(int n) { return reading_ok(n) ? kReadings[n - 1] : ""; }

std::string linestyle_label(const std::string& s) {
    const int i = style_index(s);
    return i < 0 ? "" : std::string("Hexagram lines are '") + kStyles[i] + "'";
}

// Gives one line such as "date, question : name"; the bookmark and the last oracle on the page
// both use it.
std::string oracle_line(const Row& r, const std::string& datefmt) {
    return frame::date_text(r.date("date"), datefmt) + ", " + alltrim(r.text("question")) + " : " +
           alltrim(r.text("hchname"));
}

void defaultbox::mouseReleaseEvent(QMouseEvent* e) {
    // A right-click is taken out before the check box sees the release, so it runs its own action
    // without changing the tick.
    if (e->button() == Qt::RightButton) {
        if (onrightclick) onrightclick();
        return;
    }
    controls::xchkstd::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------- the form

yi_opdia::yi_opdia() : controls::yidiaop("yi_opdia") {
    using namespace controls;
    // The user's name, below the page's red rule.
    Label3 = label<xlblcontents>(
        this, {.name = "Label3", .place = {410, 30, 362, 28}, .points = 18, .bold = true, .align = Qt::AlignCenter});
    lbl_oraclenum = label(this, {.name = "lbl_oraclenum", .place = {410, 60, 362, 22}, .align = Qt::AlignCenter});
    lbl_lastoracle = label(this, {.name = "lbl_lastoracle", .place = {410, 84, 362, 40}, .align = Qt::AlignCenter});

    // One-digit numbers are padded with two blanks so that they line up with items 10 and 11.
    static const char* const captions[11] = {
        "  1. Last Oracle cast",    "  2. Last Divination Session",
        "  3. First Oracle cast",   "  4. First Divination Session",
        "  5. List of All Oracles", "  6. List of All Divination Sessions",
        "  7. Indexes of Oracles",  "  8. Oracles with a specified number of Moving Lines",
        "  9. Add a New Oracle",    "10. Find Bookmark Place",
        "11. Back to Bookshelf"};
    std::vector<MenuItem<>> items;
    // Items count from 1 and the label array from 0. The handler copies n, because the loop
    // variable is gone by the time an item is clicked.
    for (int n = 1; n <= 11; ++n)
        items.push_back({.label = lbl_diamenu[static_cast<size_t>(n - 1)],
                         .name = "lbl_diamenu" + std::to_string(n),
                         .text = captions[n - 1],
                         .on_click = [this, n] { lbl_diamenu_Click(n); },
                         .width = n == 10 ? 148 : 0});  // the bookmark stands beside item 10
    // Item n stands at 128 + (n - 1) * 29, which puts item 10 at 389. The bookmark label starts 4
    // pixels above that and at x = 412 + 148 = 560, exactly where the shortened item 10 ends. A
    // change to the pitch or to the width has to be made in both places.
    menu(this, {.item = {.place = {412, 128, 360, 27}, .points = 10}, .pitch = 29}, items);
    // The bookmarked oracle beside item 10.
    lbl_bookmark = label(this, {.name = "lbl_bookmark", .place = {560, 128 + 9 * 29 - 4, 212, 36}, .points = 8});

    lbl_diary_ed = label<xlblmenu>(this, {.name = "lbl_diary_ed",
                                          .place = {420, 458, 280, 24},
                                          .tip = "Click to toggle the Reading used in your Diary ....",
                                          .on_click = [this] { lbl_diary_ed_Click(); }});
    lbl_linestyle =
        label<xlblmenu>(this, {.name = "lbl_linestyle",
                               .place = {420, 486, 280, 24},
                               .tip = "Click with the mouse to toggle the default Line Style in your Diary ....",
                               .on_click = [this] { lbl_linestyle_Click(); }});

    chkDefReading = check<defaultbox>(
        this, {.name = "chkDefReading", .caption = "default", .place = {700, 458, 74, 24}, .on_change = [this] {
                   chkDefReading_InteractiveChange();
               }});
    chkDefReading->onrightclick = [this] { chkDefReading_RightClick(); };
    chkDefLineStyle = check<defaultbox>(
        this, {.name = "chkDefLineStyle", .caption = "default", .place = {700, 486, 74, 24}, .on_change = [this] {
                   chkDefLineStyle_InteractiveChange();
               }});
    chkDefLineStyle->onrightclick = [this] { chkDefLineStyle_RightClick(); };

    cmdlistclose = button(this, {.name = "cmdlistclose",
                                 .caption = "&Cancel List",
                                 .place = {608, 516, 84, 58},
                                 .picture = "icon\\delete.bmp",
                                 .on_click = [this] { cmdlistclose_Click(); }});
    // One button closes either list, so it is shown only together with a list.
    cmdlistclose->hide();

    Cmdbookshelf1 = button<cmdbookshelf>(
        this, {.name = "Cmdbookshelf1", .place = {696, 516, 80, 58}, .on_click = [this] { Cmdbookshelf1_Click(); }});
}

// This page neither opens nor closes the user table; close_tables only selects it again.
store::WorkArea& yi_opdia::yiuser() { return session().area("yiuser"); }

bool yi_opdia::user_row() {
    const auto n = oapp().gn_usernumber;
    auto& u = yiuser();
    // The user number doubles as the row number in this table. A number outside 1 to the row count
    // gives false and leaves the position as it was.
    if (n < 1 || n > u.table().reccount()) return false;
    u.go(n);
    return true;
}

// The page's texts read the user's row that the visit (or the last refresh) has just read;
// every write to it goes through this work area, which reads it again.
bool yi_opdia::on_user_row() {
    const auto n = oapp().gn_usernumber;
    auto& u = yiuser();
    // When the area already stands on the user's row nothing is read again; otherwise user_row
    // moves there and reads it.
    return (n >= 1 && !u.eof() && u.recno() == static_cast<long long>(n)) || user_row();
}

bool yi_opdia::Load() {
    controls::yidiaop::Load();
    auto& app = oapp();
    app.dia_mems_init();
    // The user's name becomes part of the file names: only a name the sign-in accepts.
    const std::string name = alltrim(app.gc_username);
    if (!frame::valid_user_name(name)) {
        platform::Notices::warning("The Oracles Diary cannot be opened: no reader is signed in under a valid name.");
        return false;
    }
    auto& s = session();
    try {
        gua::open_contents_tables(s);
        // Both tables are opened for this visit alone, and the writes made from this page and its
        // forms rely on that.
        s.use(frame::signed_in_table(1), "diary", store::OpenMode::Exclusive);
        s.use(frame::signed_in_table(3), "dindex", store::OpenMode::Exclusive);
    } catch (const store::StoreError& e) {
        // The failure may come after the first table was opened, so whichever is in use is closed
        // before the page refuses to open.
        if (s.used("diary")) s.close("diary");
        if (s.used("dindex")) s.close("dindex");
        platform::Notices::warning(std::string("The Oracles Diary cannot be opened now.\n") + e.what());
        return false;
    }
    opened_tables_ = true;
    s.select("diary");
    return true;
}

void yi_opdia::Build() {
    // The oracle list is read only when item 5 shows it.
    // Both lists lie over the cover, inside its black edge.
    Orlist1 = new orlist(session(), this);
    Orlist1->setObjectName("Orlist1");
    Orlist1->move(24, 24);
    Orlist1->hide();
    // The list hands over an oracle id, not a row number; orlist_DblClick looks the row up.
    Orlist1->ondblclick = [this](long long id) { orlist_DblClick(id); };
}

bool yi_opdia::Init() {
    auto& app = oapp();
    Label3->setText(q(store::proper(alltrim(app.gc_username))));
    if (lstSession) lstSession->clear();
    // Makes item 6 read the sessions afresh on this visit.
    sessions_listed_ = false;
    user_row();
    show_count();  // the diary was just opened: unfiltered, on its first row
    if (app.diary().dia->gn_oracles > 0) {
        bookmark_update();
        update_lastoracle();
    } else {
        lbl_lastoracle->setText("");
        lbl_bookmark->setText("");
    }
    // The selection hand-off, reset on every visit.
    app.divination().gc_idxheader = " ";
    app.divination().gl_diaryidx = false;
    // The menu hand-off is optional and may not exist yet, so it is made before its field is set.
    if (!app.diary().diamenu) app.diary().diamenu.emplace();
    app.diary().diamenu->gl_sessionon = false;
    app.diary().gllineset = false;
    app.diary().gl_idxindiary = false;
    app.diary().lc_message = " ";
    app.divination().gcprefreading = std::string();
    // Tells default_reading to take the user's stored reading instead of the one last used. It
    // must be set before that call, which clears it.
    app.options().gldiaryopening = true;
    default_reading();
    default_linestyle();
    return true;
}

void yi_opdia::Unload() {
    // The lists are emptied while the tables they were read from are still open.
    release_lists();
    close_tables();
    // Only a list of the whole diary leaves much freed memory behind; giving back less costs
    // the next visit its page faults for nothing.
    if (lists_read_) platform::release_free_memory();
    lists_read_ = false;
    auto& app = oapp();
    app.options().gldiaryopening.reset();
    app.options().gclistorder.reset();
}

void yi_opdia::close_tables() {
    auto& s = session();
    // Each table is tested first because this can run twice: the handlers that leave the page call
    // it, and Unload calls it again.
    for (const char* a : {"diary", "dindex"})
        if (s.used(a)) s.close(a);
    if (s.used("yiuser")) s.select("yiuser");
}

// The session list is made when item 6 first reads it.
void yi_opdia::make_session_list() {
    // The widget is made once and belongs to the page; later visits only clear and refill it.
    if (lstSession) return;
    lstSession = new QTreeWidget(this);
    lstSession->setObjectName("lstSession");
    lstSession->setGeometry(24, 400, 352, 174);
    lstSession->setColumnCount(4);
    lstSession->setHeaderLabels({"Date", "Oracles", "Session", ""});
    lstSession->setToolTip("double-click to go to session .....");
    book_list_look(lstSession, {66, 62, 0, 0}, 2);  // the title takes what the others leave
    lstSession->hide();
    connect(lstSession, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it, int) { lstSession_DblClick(lstSession->indexOfTopLevelItem(it)); });
    QWidget::setTabOrder(lstSession, cmdlistclose);  // before the list's buttons, as it stands on the page
}

void yi_opdia::fill_session_list() {
    make_session_list();
    lstSession->clear();
    sessions_listed_ = true;
    lists_read_ = true;
    if (!session().used("diary")) return;
    QList<QTreeWidgetItem*> items;
    // Deleted rows are included only when the session does not hide them, the same rule that the
    // bookmark and last-oracle lookups follow.
    for (const auto& s : oracle::session_rows(diary().table(), !session().hide_deleted)) {
        auto* it = new QTreeWidgetItem;
        it->setText(0, q(frame::date_text(s.date, oapp().gcdatefmt)));
        it->setText(1, q(divnum(s.oracles)));
        it->setText(2, q(store::rtrim(store::pad_right(session_title(s.divnotes), 200))));
        // The visible date follows the user's date format, which need not read back. The item
        // therefore also carries the date in its fixed dtos form, from which lstSession_DblClick
        // restores it.
        it->setData(0, Qt::UserRole, QString::fromStdString(s.date.dtos()));
        items.push_back(it);
    }
    lstSession->addTopLevelItems(items);
}

// What the lists hold goes back when they are hidden or the menu closes.
void yi_opdia::release_lists() {
    if (Orlist1) Orlist1->release_list();
    if (lstSession) lstSession->clear();
    sessions_listed_ = false;
}

// ---------------------------------------------------------------- page texts

void yi_opdia::bookmark_update() {
    // The bookmark is an oracle id, and 0 means that none is set. The field is numeric, so it is
    // rounded to a whole number.
    long long bk = 0;
    if (on_user_row()) bk = std::llround(yiuser().number("diabkmk"));
    const auto& t = diary().table();
    // The search goes by id, so the bookmark survives a change of row numbers. An id that is not
    // found, or is hidden as deleted, shows the same text as no bookmark.
    const auto rec = bk != 0 ? find_oracle(t, bk, !session().hide_deleted) : std::nullopt;
    if (!rec) {
        item(10)->setText(" 10. No Bookmark is placed");
        // Item 10 takes the full width when nothing stands beside it, and 148 pixels below when
        // the bookmarked oracle does.
        item(10)->resize(360, item(10)->height());  // nothing beside it
        lbl_bookmark->setText("");
    } else {
        item(10)->setText(" 10. Bookmark: ");
        item(10)->resize(148, item(10)->height());  // the bookmarked oracle beside it
        lbl_bookmark->setText(q(oracle_line(*rec, oapp().gcdatefmt)));
    }
}

void yi_opdia::update_lastoracle() {
    const std::optional<Row> last = last_oracle(diary().table(), !session().hide_deleted);
    lbl_lastoracle->setText(last ? q(oracle_line(*last, oapp().gcdatefmt)) : QString());
}

void yi_opdia::divs_count() {
    auto& d = diary();
    // The filter goes before the count, so that the number shown is that of the whole diary and
    // not of the last selection.
    d.clear_filter();
    show_count();
    d.go_top();
}

void yi_opdia::show_count() {
    const long long n = diary().count();
    // selection_item compares this number with its minimum, so it has to be renewed whenever
    // oracles may have been added or removed.
    oapp().diary().dia->gn_oracles = static_cast<double>(n);
    for (int i = 1; i <= 10; ++i)
        if (i != 9) item(i)->setEnabled(n > 0);
    lbl_oraclenum->setText(q(oracle_count_text(n)));
}

void yi_opdia::default_reading() {
    auto& app = oapp();
    const bool row = on_user_row();
    const int stored = row ? static_cast<int>(std::lround(yiuser().number("dia_ed"))) : 0;
    // The flag works once: it is cleared as the stored reading is taken over, so that later calls
    // keep the reading the user has switched to.
    if (app.options().gldiaryopening.value_or(false)) {
        app.options().gldiaryopening = false;
        app.gn_dia_ed = stored;
    }
    // An unusable reading falls back to the stored one, and then to 1. With 0 in use and 3 stored
    // the result is 3; with 0 stored it is 1, and the box stays unticked because 1 differs from 0.
    if (!reading_ok(app.gn_dia_ed)) app.gn_dia_ed = reading_ok(stored) ? stored : 1;
    lbl_diary_ed->setText(q(reading_label(app.gn_dia_ed)));
    app.divination().gcprefreading = preferred_reading(app.gn_dia_ed);
    const bool is_default = app.gn_dia_ed == stored;
    chkDefReading->setChecked(is_default);
    chkDefReading->setToolTip(is_default ? QString()
                                         : "Click to set the current Reading as your default, or right-click to reset "
                                           "the Reading to your default....");
}

void yi_opdia::default_linestyle() {
    auto& app = oapp();
    const bool row = on_user_row();
    const std::string stored = row ? alltrim(yiuser().text("dlstyle")) : std::string();
    if (app.options().gldiaryopening.value_or(false)) {
        app.options().gldiaryopening = false;
        app.gc_dlstyle = stored;
    }
    // The same fallback as for the reading: a style outside "1" to "4" is replaced by the stored
    // one, or by "1" when that is unusable too.
    if (style_index(app.gc_dlstyle) < 0) app.gc_dlstyle = style_index(stored) >= 0 ? stored : "1";
    app.gc_dlstyle = alltrim(app.gc_dlstyle);
    lbl_linestyle->setText(q(linestyle_label(app.gc_dlstyle)));
    // Both sides are trimmed by now, so padding in the field cannot make equal styles look
    // different.
    const bool is_default = app.gc_dlstyle == stored;
    chkDefLineStyle->setChecked(is_default);
    chkDefLineStyle->setToolTip(is_default ? QString()
                                           : "Click to set the current Line Style as your default, or right-click to "
                                             "reset the Line Style to your default....");
}

void yi_opdia::refreshform() {
    // The row is read first, because the bookmark and both defaults below are taken from it.
    user_row();  // what the form just closed may have written
    bookmark_update();
    update_lastoracle();
    divs_count();
    default_reading();
    default_linestyle();
}

void yi_opdia::dia_setindex() {
    auto& ix = session().area("dindex");
    // Without an index row the diary keeps the filter and order it has.
    if (ix.table().reccount() == 0) return;
    apply_index(diary(), ix);  // a row of no known kind changes nothing
}

// ---------------------------------------------------------------- the items

void yi_opdia::open_viewer(Selection s) {
    auto& app = oapp();
    if (!app.diary().diamenu) app.diary().diamenu.emplace();
    // The flags are set from one value on each opening, so at most one is true and none remains
    // from an earlier selection. For the whole diary all three are false.
    app.diary().diamenu->gl_sessionon = s == Selection::Session;
    app.divination().gl_diaryidx = s == Selection::Index;
    app.diary().gllineset = s == Selection::Lines;
    session().select("diary");
    platform::ModalRunner::open("yi_diar2");
    // The viewer may have selected another work area, so the diary is made current again for the
    // caller.
    session().select("diary");
}

void yi_opdia::oracle_item(bool last) {
    auto& app = oapp();
    auto& d = diary();
    d.clear_filter();
    last ? d.go_bottom() : d.go_top();
    app.divination().gc_idxheader = "All oracles";
    open_viewer(Selection::Whole);
    refreshform();
}

void yi_opdia::session_item(bool last) {
    auto& app = oapp();
    auto& d = diary();
    d.clear_filter();
    last ? d.go_bottom() : d.go_top();
    // After moving to an end of the diary, this is true only if there is no row to take a date
    // from.
    if (d.eof()) return;
    const store::Date day = d.date("date");
    app.diary().dia->ld_sessiondate = day;
    d.set_filter(diary_filters::date_is(day));
    // Remembers the row, so that leaving the session form without a choice can return to it.
    app.diary().dia->ln_presentry = static_cast<double>(d.recno());
    // Cleared before the form runs, so that a form closed without a choice reads as no selection.
    app.diary().dia->ll_sessionselect = false;
    app.divination().gl_diaryidx = false;
    app.diary().gl_sessindiary = false;
    platform::ModalRunner::open("divsess");
    if (app.diary().dia->ll_sessionselect) {
        open_viewer(Selection::Session);
        refreshform();
        return;
    }
    // Left without a choice: the diary unfiltered, on the session's row.
    d.clear_filter();
    const auto rec = static_cast<long long>(app.diary().dia->ln_presentry);
    // The row number comes back through a shared value, so its range is checked before the move.
    if (rec >= 1 && rec <= d.table().reccount()) d.go(rec);
}

void yi_opdia::selection_item(bool lines) {
    auto& app = oapp();
    // With 19 oracles the message appears and no form is opened; with 20 the form opens.
    if (app.diary().dia->gn_oracles < kMinOracles) {
        frame::ask(143);
        return;
    }
    app.diary().gl_idxindiary = false;
    app.diary().gl_opendiary = false;
    app.divination().gl_diaryidx = false;
    if (lines) app.diary().gllineset = false;
    platform::ModalRunner::open(lines ? "dialines" : "dia_idx");
    // A form that leaves this flag unset counts as not asking for the viewer. The flag is then
    // reset so that it means nothing outside this call.
    const bool view = app.diary().gl_opendiary.value_or(false);
    app.diary().gl_opendiary.reset();
    auto& d = diary();
    if (!view) {
        d.clear_filter();
        return;
    }
    if (lines) {
        app.diary().gllineset = true;
        // Only the rows flagged for the moving-lines selection remain visible. The move to the top
        // comes after the filter, so that it lands on the first of these.
        d.set_filter(diary_filters::line_flagged());
        d.go_top();
    } else {
        dia_setindex();
    }
    open_viewer(lines ? Selection::Lines : Selection::Index);
    refreshform();
}

void yi_opdia::lbl_diamenu_Click(int n) {
    // The state set by show_count is tested here too, so that a call for a disabled item does
    // nothing.
    if (!item(n)->isEnabled()) return;
    auto& app = oapp();
    switch (n) {
        case 1: oracle_item(true); break;
        case 2: session_item(true); break;
        case 3: oracle_item(false); break;
        case 4: session_item(false); break;
        case 5:
            // The filter goes first so that the list covers the whole diary.
            diary().clear_filter();
            diary().go_top();
            Orlist1->build_oracle_list2();
            // Tells Unload that much memory was used and is worth giving back.
            lists_read_ = true;
            Orlist1->show();
            cmdlistclose->show();
            break;
        case 6:
            if (!sessions_listed_) fill_session_list();
            lstSession->show();
            cmdlistclose->show();
            break;
        case 7: selection_item(false); break;
        case 8: selection_item(true); break;
        case 9:
            session().select("diary");
            platform::ModalRunner::open("dia_ent");
            refreshform();
            diary().clear_filter();
            diary().go_top();
            break;
        case 10: {
            // The user's row is read again here, so the jump uses the bookmark as it is stored now
            // and not as the page last showed it.
            const long long bk = user_row() ? std::llround(yiuser().number("diabkmk")) : 0;
            const auto rec = bk != 0 ? find_oracle(diary().table(), bk, !session().hide_deleted) : std::nullopt;
            if (!rec) {
                frame::ask(128);
                return;
            }
            // The filter is removed before the move, because the bookmarked row could lie outside
            // it.
            diary().clear_filter();
            diary().go(rec->recno);
            app.divination().gc_idxheader = "All oracles";
            open_viewer(Selection::Whole);
            refreshform();
            break;
        }
        case 11:
            if (frame::ask(53)) {
                close_tables();
                release();
            }
            break;
        default: break;
    }
}

void yi_opdia::lbl_diary_ed_Click() {
    auto& app = oapp();
    // Goes round 1 to 5: 2 becomes 3 and 5 becomes 1. A value of 0 becomes 1.
    app.gn_dia_ed = app.gn_dia_ed % 5 + 1;
    default_reading();
}

void yi_opdia::lbl_linestyle_Click() {
    auto& app = oapp();
    const int i = style_index(app.gc_dlstyle);
    // The index counts from 0, so style "1" has index 0 and gives 1 % 4 + 1 = 2, while "4" has
    // index 3 and gives 4 % 4 + 1 = 1. An unknown style starts again at "1".
    app.gc_dlstyle = std::to_string((i < 0 ? 0 : i + 1) % 4 + 1);
    default_linestyle();
}

void yi_opdia::store_default(const char* field, const store::Value& v) {
    // The write goes to the row the area stands on, so the user's own row is made current first.
    // Without one nothing is stored.
    if (!user_row()) return;
    try {
        yiuser().replace({{field, v}});
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("Your default could not be stored.\n") + e.what());
    }
}

void yi_opdia::chkDefReading_InteractiveChange() {
    // Only ticking stores the reading; unticking writes nothing, because a default can be replaced
    // but not removed.
    if (chkDefReading->isChecked()) store_default("dia_ed", oapp().gn_dia_ed);
    default_reading();  // ticks the box again when unticking was tried
}

void yi_opdia::chkDefLineStyle_InteractiveChange() {
    if (chkDefLineStyle->isChecked()) store_default("dlstyle", oapp().gc_dlstyle);
    default_linestyle();
}

void yi_opdia::chkDefReading_RightClick() {
    // Sets the one-time flag of the opening again, so that default_reading drops the current
    // reading and goes back to the stored one.
    oapp().options().gldiaryopening = true;
    default_reading();
}

void yi_opdia::chkDefLineStyle_RightClick() {
    oapp().options().gldiaryopening = true;
    default_linestyle();
}

void yi_opdia::orlist_DblClick(long long oracleid) {
    auto& app = oapp();
    Orlist1->hide();
    Orlist1->release_list();
    cmdlistclose->hide();
    auto& d = diary();
    d.clear_filter();
    const auto rec = find_oracle(d.table(), oracleid, !session().hide_deleted);
    // The list is already closed at this point, so an id that is no longer found simply leaves the
    // user on the menu.
    if (!rec) return;
    d.go(rec->recno);
    app.divination().gc_idxheader = "All oracles";
    open_viewer(Selection::Whole);
    refreshform();
    update();
}

void yi_opdia::lstSession_DblClick(int row) {
    // An item that is not at the top level gives a row of -1, which is refused here.
    if (!lstSession || row < 0 || row >= lstSession->topLevelItemCount()) return;
    auto& app = oapp();
    lstSession->hide();
    cmdlistclose->hide();
    const store::Date day =
        store::Date::from_dtos(lstSession->topLevelItem(row)->data(0, Qt::UserRole).toString().toStdString());
    app.diary().dia->ld_sessiondate = day;
    auto& d = diary();
    // The move to the top follows the filter, so the viewer starts on the first oracle of the
    // chosen day.
    d.set_filter(diary_filters::date_is(day));
    d.go_top();
    app.divination().gc_idxheader = "Oracles in divination session on " + frame::date_text(day, app.gcdatefmt);
    open_viewer(Selection::Session);
    refreshform();
}

void yi_opdia::cmdlistclose_Click() {
    Orlist1->hide();
    // The oracle list gives its contents back, while the session list is only hidden and keeps its
    // items.
    Orlist1->release_list();
    if (lstSession) lstSession->hide();
    cmdlistclose->hide();
}

void yi_opdia::Cmdbookshelf1_Click() {
    if (!frame::ask(53)) return;
    auto& t = diary().table();
    try {
        // Tidying needs the diary open, so it comes before close_tables. If it fails the user is
        // warned, and the page closes all the same.
        tidy_diary(t);
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The Oracles Diary could not be tidied; it is unchanged.\n") + e.what());
    }
    close_tables();
    release();
}

}  // namespace oracle
