/*
 * Keeps the signed-in user's diary, in which one table record is one page and the record number is
 * the page number. Load() finds and opens the table, Init() sees to it that there is a first page,
 * show_page() sets the labels and Refresh() fills the box. Typing marks the entry dirty;
 * flush_entry() writes it after a pause, and Navigate, Add, Delete, List and Close try it before
 * going on. It writes only while the record still holds the text last read, so `read_page_` and
 * `read_entry_` must follow each load and save.
 */
#include "library/yi_dnote.h"
#include "controls/kit.h"
#include "controls/util.h"

#include "frame/dates.h"

#include <QFont>
#include <QHeaderView>

#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/usertables.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace library {

using controls::NavMove;
using controls::q;
using frame::oapp;

ZD_RAISES_MESSAGE(54, Confirmation, "Study Notebook, Close and BooKshelf");
ZD_RAISES_MESSAGE(111, Confirmation, "Study Notebook, Delete");

std::string dnote_long_date(const store::Date& d) { return frame::long_date(d); }

// Lines are separated by a carriage return alone. The text opens with one, and each of the four
// sentences is followed by two, which leaves a blank line between them.
std::string dnote_welcome_text() {
    const std::string cr = "\r";
    std::string s = cr;
    for (const char* line : {"This is your Study Diary and Notebook",
                             "You can write in your ideas about the hexagrams and their texts on these pages",
                             "You can automatically reference other books and volumes on the Bookshelf.",
                             "You can keep track of where you are, how your studies are progressing ....."})
        s += std::string(line) + cr + cr;
    return s;
}

// ---------------------------------------------------------------- the list panel

dnotelist::dnotelist(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("dnotelist");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    lbl_kingwentitle = controls::label(
        this,
        {.name = "lbl_kingwentitle", .text = "List of Entries ", .place = {8, 6, 300, 22}, .points = 11, .bold = true});
    lbl_kingwentitle->setEnabled(false);
    controls::keep_text_black_when_disabled(lbl_kingwentitle);
    lstdnote = new QTreeWidget(this);
    lstdnote->setObjectName("lstdnote");
    // The first column takes the date and the second the entry's first line, as fill_list()
    // supplies them. With 210 of the 584 pixels given to the date, about 374 remain for the text.
    lstdnote->setColumnCount(2);
    lstdnote->setHeaderHidden(true);
    lstdnote->setRootIsDecorated(false);
    lstdnote->setUniformRowHeights(true);
    lstdnote->setColumnWidth(0, 210);
    lstdnote->setGeometry(8, 32, 584, 344);
    resize(600, 384);
}

// ---------------------------------------------------------------- the form

yi_dnote::yi_dnote() : controls::yidia("yi_dnote", platform::SessionKind::Own) {
    using namespace controls;
    lbldnotetitle =
        label(this, {.name = "lbldnotetitle", .text = "Study Diary & Notebook", .place = {30, 34, 560, 34}});
    lbldnotetitle->setTextFormat(Qt::PlainText);
    QFont tf("DejaVu Serif");
    tf.setPointSize(17);
    tf.setBold(true);
    lbldnotetitle->setFont(tf);

    // Lines the user reads only: the page label's class, disabled with black text.
    txtdnotepage = box<xtxtlblstd>(this, {.name = "txtdnotepage", .place = {30, 74, 110, 24}});
    txtdnotedate = box<xtxtlblstd>(this, {.name = "txtdnotedate", .place = {148, 74, 260, 24}});

    Edit1 = box(this, {.name = "Edit1", .place = {30, 106, 600, 384}});
    Edit1->viewport()->setCursor(Qt::IBeamCursor);
    QFont ef("DejaVu Sans Mono");
    ef.setStyleHint(QFont::Monospace);
    ef.setPointSize(10);
    Edit1->setFont(ef);
    connect(Edit1, &QPlainTextEdit::textChanged, this, [this] {
        // Refresh() fills the box under `loading_`; without this test, merely showing a page would
        // mark it dirty and start a save.
        if (loading_) return;
        dirty_ = true;
        save_timer_.start();
    });
    save_timer_.setSingleShot(true);
    // start() on a running timer begins the wait again, so the save comes 400 ms after the last
    // change, not after the first.
    save_timer_.setInterval(400);
    connect(&save_timer_, &QTimer::timeout, this, [this] { flush_entry(); });

    Dnotelist1 = new dnotelist(this);
    Dnotelist1->setObjectName("Dnotelist1");
    // The same rectangle as Edit1: the list takes the place of the text, and Refresh() shows one
    // and hides the other.
    Dnotelist1->setGeometry(30, 106, 600, 384);
    Dnotelist1->hide();
    connect(Dnotelist1->lstdnote, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { lstdnote_Click(Dnotelist1->lstdnote->indexOfTopLevelItem(item)); });

    Navigate = navigation(this, {30, 506}, [this](NavMove m) { Navigate_Click(m); });
    Navigate->setObjectName("Navigate");

    // cmdList and CMDLISTCLOSE share one place, as do cmdClose and Cmdbookshelf1 below. Refresh()
    // decides which of a pair is visible, so a new condition there must not show both.
    buttons(this, {
                      {cmdEntNew,
                       {.name = "cmdEntNew",
                        .caption = "&Add",
                        .place = {638, 106, 68, 56},
                        .picture = "icon\\add02.bmp",
                        .on_click = [this] { cmdEntNew_Click(); }}},
                      {cmdEntDel,
                       {.name = "cmdEntDel",
                        .caption = "&Delete",
                        .place = {708, 106, 68, 56},
                        .picture = "icon\\del1.bmp",
                        .on_click = [this] { cmdEntDel_Click(); }}},
                      {cmdList,
                       {.name = "cmdList",
                        .caption = "&List",
                        .place = {646, 170, 68, 56},
                        .picture = "icon\\list.bmp",
                        .tip = "List Study Diary entries .....",
                        .on_click = [this] { cmdList_Click(); }}},
                      {CMDLISTCLOSE,
                       {.name = "CMDLISTCLOSE",
                        .caption = "e&Xit List",
                        .place = {646, 170, 68, 56},
                        .picture = "icon\\delete.bmp",
                        .on_click = [this] { CMDLISTCLOSE_Click(); }}},
                      {cmdClose,
                       {.name = "cmdClose",
                        .caption = "&Close",
                        .place = {700, 510, 76, 60},
                        .picture = "icon\\contents.bmp",
                        .tip = "Close the Study Notebook .....",
                        .on_click = [this] { close_Click(); }}},
                  });
    Cmdbookshelf1 = button<cmdbookshelf>(
        this, {.name = "Cmdbookshelf1", .place = {700, 510, 76, 60}, .on_click = [this] { close_Click(); }});
    pctClipText->raise();
}

// Only the timer is stopped here; the last attempt to save belongs to Unload().
yi_dnote::~yi_dnote() { save_timer_.stop(); }

// Zero means that there is no page to work on: no table open, or a position before the first or
// past the last record. Callers test for n > 0 before they read fields.
long long yi_dnote::page() const { return dnotes_ && !dnotes_->eof() && !dnotes_->bof() ? dnotes_->recno() : 0; }

bool yi_dnote::open_shared() {
    try {
        // The work area is a new one after each opening, so position and selection have to be set
        // again by the caller. On failure `dnotes_` is null, which the handlers check first.
        dnotes_ = &session().use(file_, "dnotes", store::OpenMode::Shared);
        return true;
    } catch (const store::StoreError& e) {
        dnotes_ = nullptr;
        platform::Notices::warning(std::string("The Study Notebook cannot be opened: ") + e.what());
        return false;
    }
}

bool yi_dnote::Load() {
    controls::yidia::Load();
    const std::string name = store::alltrim(oapp().gc_username);
    if (!frame::valid_user_name(name)) return false;  // no user: no notebook to open
    const auto found = frame::find_signed_in_table(2);
    if (!found) {
        platform::Notices::warning("The Study Notebook of " + name + " cannot be found.");
        return false;
    }
    // The path is kept because Init() and cmdEntDel_Click() close the table and open it again.
    file_ = *found;
    return open_shared();
}

bool yi_dnote::Init() {
    gndnotesnum = 0;
    glviewlist = false;
    try {
        // The list is made before the welcome page is added, so a new notebook starts with a count
        // of 0. That makes no difference to the List button, which needs more than six.
        dnote_create_list();
        if (dnotes_->table().reccount() == 0) {
            // An empty notebook gets a dated welcome page, so there is a page 1 to show; one with
            // pages opens at its last.
            dnotes_->append({{"date", store::Date::today()}, {"entry", dnote_welcome_text()}});
            dnotes_->go_top();
        } else {
            dnotes_->go_bottom();
        }
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The Study Notebook cannot be read: ") + e.what());
        return false;
    }
    // The upgrade works on the file by its path, so the shared area is closed first and `dnotes_`
    // cleared. Reopening gives a fresh area, hence the second go_bottom().
    if (!dnotes_->table().has_field("title")) {
        session().close("dnotes");
        dnotes_ = nullptr;
        try {
            frame::dnote_upgrade(file_);
        } catch (const store::StoreError&) {
            // Nothing reads `title`: the notebook works without it and gains it at a later opening.
        }
        if (!open_shared()) return false;
        dnotes_->go_bottom();
    }
    session().select("dnotes");
    show_page();
    return true;
}

void yi_dnote::Unload() {
    save_timer_.stop();
    // The result is not looked at: at this point the form is going, and a refusal could no longer
    // keep it open.
    flush_entry();
}

// True means that nothing is left to save, either because the text was written or because there
// was nothing to write. False leaves `dirty_` set and the text in the box, and callers that would
// leave the page must stop.
bool yi_dnote::flush_entry() {
    save_timer_.stop();
    if (!dirty_) return true;
    // With no current record there is nowhere to write, so the mark is dropped and the caller may
    // go on.
    if (!dnotes_ || dnotes_->eof() || dnotes_->bof()) {
        dirty_ = false;
        return true;
    }
    try {
        const std::string typed = Edit1->value();
        const long long n = dnotes_->recno();
        bool changed = false;
        // Read, compared and written under one write lock, so no other save comes between.
        dnotes_->table().transaction([&] {
            // Two things block the write: the area stands on another record than the one in the
            // box, or the stored entry differs from the one read. If page 3 was read as "a" and
            // now holds "b", the typed text is not written. The record number is compared first,
            // so the entry is read only when the page matches.
            changed = n != read_page_ || dnotes_->table().read(n).text("entry") != read_entry_;
            if (!changed) dnotes_->replace({{"entry", typed}});
        });
        if (changed) {
            // The timer tries again after each pause in typing, so `warned_` limits the message to
            // one for a run of failures. A successful save clears it.
            if (!warned_)
                platform::Notices::warning(
                    "This page of your Study Notebook was changed elsewhere after you opened it, so what you typed "
                    "was not saved over it. Your text stays on the screen: copy what you need before you leave "
                    "the page.");
            warned_ = true;
            return false;
        }
        // The typed text is now what the table holds. Without this update the next save would take
        // this one for a change made elsewhere.
        read_entry_ = typed;
        dirty_ = false;
        warned_ = false;
        return true;
    } catch (const store::StoreError& e) {
        if (!warned_)
            platform::Notices::warning(std::string("What you wrote could not be saved in your Study Notebook: ") +
                                       e.what());
        warned_ = true;
        return false;
    }
}

void yi_dnote::show_page() {
    const long long n = page();
    // Without a page both labels are emptied, and the date field is not read.
    txtdnotepage->set_value(n > 0 ? "Page " + std::to_string(n) : "");
    txtdnotedate->set_value(n > 0 ? dnote_long_date(dnotes_->date("date")) : "");
    refresh_form();
}

void yi_dnote::Refresh() {
    // A page whose typed text could not be written keeps it in the box.
    if (!dirty_ || flush_entry()) {
        if (page() > 0) {
            try {
                dnotes_->refresh();  // another copy may have written it since
            } catch (const store::StoreError&) {
            }
        }
        // This pair is what flush_entry() compares with, so it is taken at the same moment as the
        // text put in the box. If the refresh above failed, the entry as the area still holds it
        // is used.
        read_page_ = page();
        read_entry_ = read_page_ > 0 ? dnotes_->text("entry") : std::string();
        loading_ = true;
        Edit1->set_value(read_entry_);
        loading_ = false;
    }
    const bool list = glviewlist;
    const bool bookshelf = oapp().gcnotebookcaller == "BOOKSHELF";
    cmdEntNew->setEnabled(!list);
    cmdEntDel->setEnabled(!list);
    // Six pages or fewer can be turned through without a list; the button appears from the
    // seventh.
    cmdList->setVisible(gndnotesnum > 6 && !list);
    CMDLISTCLOSE->setVisible(list);
    cmdClose->setVisible(!bookshelf);
    Cmdbookshelf1->setVisible(bookshelf);
    for (auto* b : Navigate->buttons()) b->setEnabled(!list);
    Edit1->setVisible(!list);
    Dnotelist1->setVisible(list);
    if (list) Dnotelist1->raise();
}

void yi_dnote::Navigate_Click(NavMove move) {
    // The save has to come before the move, because flush_entry() writes to the area's current
    // record. If it fails, the page stays and the typed text with it.
    if (!dnotes_ || !flush_entry()) return;
    controls::navigate_move(*dnotes_, move);
    show_page();
}

void yi_dnote::cmdEntNew_Click() {
    if (!dnotes_ || !flush_entry()) return;
    try {
        // The new page starts with an empty entry and today's date. If it cannot be added, the
        // user is warned and show_page() shows the record the area stands on.
        dnotes_->append({{"date", store::Date::today()}, {"entry", std::string()}});
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The new page could not be added to your Study Notebook: ") + e.what());
    }
    show_page();
    Edit1->setFocus();
}

void yi_dnote::cmdEntDel_Click() {
    if (!dnotes_ || !flush_entry()) return;
    // The number is taken now, since closing the area below loses the position.
    const long long n = page();
    if (n <= 1) {  // page 1 stays, without a word
        refresh_form();
        return;
    }
    const bool yes = controls::holding_screen(this, [] { return frame::ask(111); });
    if (yes) {
        // The page goes at once: marked and packed on the table held exclusively, as one step.
        // When the table cannot be had exclusively nothing is changed.
        session().close("dnotes");
        dnotes_ = nullptr;
        bool removed = false;
        try {
            // An exclusive opening cannot succeed while this form still has the table open shared,
            // which is why the area was closed first. `t` lives only inside this block and is gone
            // before open_shared() is called.
            auto t = store::Table::open(file_, store::OpenMode::Exclusive);
            t->transaction([&] {
                // Packing closes the gap, so later pages move down by one: with page 3 of 5
                // deleted, page 4 becomes 3 and page 5 becomes 4.
                t->mark_deleted(n);
                t->pack();
            });
            removed = true;
        } catch (const store::StoreError& e) {
            platform::Notices::warning(std::string("The page could not be deleted: ") + e.what());
        }
        // Without the table there is no page to return to, so the form closes; open_shared() has
        // already given the warning.
        if (!open_shared()) {
            release();
            return;
        }
        session().select("dnotes");
        // After a deletion the last page is shown. Otherwise the form goes back to page n, or to
        // the last page if the table has become shorter meanwhile: n of 5 with 4 records gives 4.
        if (removed) dnotes_->go_bottom();
        else dnotes_->go(std::min(n, dnotes_->table().reccount()));
    }
    show_page();
}

void yi_dnote::dnote_create_list() {
    // The alias is freed before it is used again, because List makes a new cursor at each click.
    // Needs `dnotes_` open, and ends with "dnotes" selected again.
    if (session().used("c_dnotelist")) session().close("c_dnotelist");
    c_dnotelist_ = frame::dnote_list_cursor(dnotes_->table());
    gndnotesnum = static_cast<int>(c_dnotelist_->reccount());
    session().use(c_dnotelist_, "c_dnotelist");
    session().select("dnotes");
}

void yi_dnote::fill_list() {
    QTreeWidget* l = Dnotelist1->lstdnote;
    l->clear();
    // Rows are added in cursor order, and lstdnote_Click() counts on row 0 being page 1. The tree
    // widget takes ownership of the items, and clear() above deletes the earlier ones.
    c_dnotelist_->for_each([l](const store::Row& r) {
        l->addTopLevelItem(new QTreeWidgetItem({q(r.text("datestr")), q(r.text("line1"))}));
    });
}

void yi_dnote::cmdList_Click() {
    if (!dnotes_ || !flush_entry()) return;
    try {
        // Made after the flush, so the text just typed is already in the table the list is built
        // from. If it fails, the page view stays as it was.
        dnote_create_list();
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The list of pages cannot be made: ") + e.what());
        return;
    }
    fill_list();
    glviewlist = true;
    refresh_form();
    // The button just clicked has been hidden in the same place, so the focus goes to the one that
    // replaces it.
    CMDLISTCLOSE->setFocus();
}

void yi_dnote::lstdnote_Click(int row) {
    // indexOfTopLevelItem() gives -1 for an item that is not at the top level.
    if (!dnotes_ || row < 0) return;
    const long long n = row + 1;
    // Row 4 is page 5. If the table has become shorter since the list was made, the position is
    // left alone and the current page is shown.
    if (n <= dnotes_->table().reccount()) dnotes_->go(n);
    glviewlist = false;
    show_page();
}

void yi_dnote::CMDLISTCLOSE_Click() {
    // The position in the table was not touched while the list was up, so the same page comes
    // back.
    glviewlist = false;
    refresh_form();
}

void yi_dnote::close_Click() {
    // Typed text that cannot be written holds the form once, with its warning; asked again,
    // the notebook closes as the table stands.
    if (!flush_entry() && !close_refused_) {
        // At the next request flush_entry() is tried once more, but a second failure no longer
        // stops the question below.
        close_refused_ = true;
        return;
    }
    const bool yes = controls::holding_screen(this, [] { return frame::ask(54); });
    if (yes) release();
}

}  // namespace library
