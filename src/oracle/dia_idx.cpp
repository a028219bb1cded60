/*
 * Lets the user browse the saved indexes of an oracle diary, make new ones by subject, hexagram or
 * period, delete one, or go back to the diary with one chosen. Rows of the dindex table fill the
 * upper list, and choosing a row moves the table to that record, applies it to the diary and lists
 * the matching oracles below. Making an index swaps that lower list for an entry panel until Save
 * or Cancel ends it. The chosen kind, the number of indexes and the answer for the caller are kept
 * in the application's shared diary and divination state. Load must have found diary and dindex
 * open before Init or any click handler runs.
 */
#include "oracle/dia_idx.h"
#include "controls/kit.h"
#include "controls/util.h"

#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/presence.h"
#include "oracle/diary_books.h"
#include "oracle/diary_queries.h"
#include "oracle/orlist.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

// These three numbers are the ones passed to frame::ask in the Delete, View and Contents handlers
// below, so a change has to be made in both places.
ZD_RAISES_MESSAGE(140, Confirmation, "diary indexes, Delete");
ZD_RAISES_MESSAGE(141, Confirmation, "diary indexes, View");
ZD_RAISES_MESSAGE(142, Confirmation, "diary indexes, Contents (close)");

namespace oracle {

using controls::q;
using frame::oapp;
using store::alltrim;

namespace {
// Shared because opening the help gives the Cancel button another tip, and idx_newidxdone puts
// this one back.
const char* const kCancelTip = "cancel making this new index";
}  // namespace

dia_idx::dia_idx() : controls::yidia("dia_idx", platform::SessionKind::Opener) { build_controls(); }

void dia_idx::build_controls() {
    using namespace controls;
    lblPageHeading = label<xlblcontents>(this, {.name = "lblPageHeading",
                                                .text = "Oracles diary - Indexes",
                                                .place = {40, 26, 720, 26},
                                                .points = 13,
                                                .bold = true,
                                                .align = Qt::AlignCenter});
    lbl_idxheading = label(this, {.name = "lbl_idxheading", .place = {40, 58, 420, 22}, .bold = true});
    lst_indexlist = new QListWidget(this);
    lst_indexlist->setObjectName("lst_indexlist");
    lst_indexlist->setGeometry(40, 82, 420, 150);
    // Qt reports row -1 when the list has no current item, and there is then no index to show.
    connect(lst_indexlist, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) show_index(row);
    });
    // A double click shows the same index again, but with the wide setting of the oracle list.
    connect(lst_indexlist, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { show_index(lst_indexlist->row(it), true); });

    lblNew = label(this, {.name = "lblNew", .text = "New", .place = {480, 58, 100, 22}});
    // The kinds of index are 1 subject, 2 hexagram, 3 period, 5 second hexagram; 4 is the help.
    button_row(this, {.at = {480, 82}, .size = {68, 50}, .gap = 4},
               {{cmd_newsub,
                 {.name = "cmd_newsub",
                  .caption = "Sub&Ject",
                  .picture = "icon\\subject.bmp",
                  .tip = "make a new index on a subject in your queries",
                  .on_click = [this] { idx_newidx(1); }}},
                {cmd_newgua,
                 {.name = "cmd_newgua",
                  .caption = "&Hexagram",
                  .picture = "icon\\gua.bmp",
                  .tip = "make a new index on a hexagram received as an oracle",
                  .on_click = [this] { idx_newidx(2); }}},
                {cmd_NewGua2,
                 {.name = "cmd_NewGua2",
                  .caption = "&Rel. gua",
                  .picture = "icon\\second.bmp",
                  .tip = "make a new index on a second or changed hexagram received as an oracle",
                  .on_click = [this] { idx_newidx(5); }}},
                {cmd_newdate,
                 {.name = "cmd_newdate",
                  .caption = "&Period",
                  .place = {0, 0, 64, 0},
                  .picture = "icon\\period.bmp",
                  .tip = "make a new index for oracles within a period of time",
                  .on_click = [this] { idx_newidx(3); }}}});
    // The help goes through the same panel as a new index, as kind 4, which has no entry box and
    // cannot be saved.
    cmd_help = button(this, {.name = "cmd_help",
                             .caption = "?",
                             .place = {480, 140, 68, 40},
                             .tip = "What is an Index?",
                             .on_click = [this] { idx_newidx(4); }});

    lbl_oracheading = label(this, {.name = "lbl_oracheading", .place = {40, 242, 720, 20}});
    // The heading and this list cover the same area as the panel below: both end at 516 (264 + 252
    // and 242 + 274). That is why one is hidden while the other is in use.
    lst_orlist = oracle_list(this, {40, 264, 720, 252}, 480);

    // The panel where a new index is made.
    shp_new =
        shape<QFrame>(this, {.name = "shp_new", .place = {40, 242, 720, 274}, .style = QFrame::Box | QFrame::Plain});
    pct_new = picture(
        shp_new,
        {.name = "pct_new", .picture = "bmps\\pgmgbt2.gif", .place = {1, 1, 718, 272}, .fit = platform::Fit::Stretch});
    // The first two are the top and bottom lines and the last two the left and right ones; the
    // loop picks the frame style by that order, so keep horizontals first. The right line stands
    // at 699, the last pixel of a line that starts at 20 and is 680 wide.
    const QRect lines[4] = {{20, 40, 680, 1}, {20, 252, 680, 1}, {20, 40, 1, 213}, {699, 40, 1, 213}};
    for (size_t i = 0; i < 4; ++i)
        ln_new[i] = shape<QFrame>(shp_new, {.place = lines[i], .style = i < 2 ? QFrame::HLine : QFrame::VLine});
    lbl_new = label(shp_new, {.name = "lbl_new", .place = {20, 10, 680, 26}, .bold = true});
    edt_new = box(shp_new, {.name = "edt_new", .place = {24, 48, 672, 160}, .read_only = true});
    edt_new->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edt_new->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edt_new->setFocusPolicy(Qt::NoFocus);
    controls::keep_text_black_when_disabled(edt_new);
    // The subject box takes no more than is stored, so what is counted now is what is selected later.
    txt_newsubj = box<QLineEdit>(
        shp_new,
        {.name = "txt_newsubj", .place = {24, 216, 300, 28}, .max_length = static_cast<int>(kIndexSubjectWidth)});
    // The subject, hexagram and first date boxes share one position, so at most one of them may be
    // visible. All start hidden, and idx_newidx shows those of the chosen kind.
    txt_newgua = box<QLineEdit>(shp_new, {.name = "txt_newgua", .place = {24, 216, 48, 28}, .max_length = 2});
    connect(txt_newgua, &QLineEdit::editingFinished, this, [this] { txt_newgua_LostFocus(); });
    txt_datefrom = box<QLineEdit>(shp_new, {.name = "txt_datefrom", .place = {24, 216, 130, 28}, .max_length = 10});
    txt_dateto = box<QLineEdit>(shp_new, {.name = "txt_dateto", .place = {172, 216, 130, 28}, .max_length = 10});
    for (auto* e : {txt_newsubj, txt_newgua, txt_datefrom, txt_dateto}) e->hide();
    shp_new->hide();

    buttons(this, {
                      {cmd_save,
                       {.name = "cmd_save",
                        .caption = "&Save",
                        .place = {40, 526, 76, 50},
                        .picture = "icon\\save1.bmp",
                        .tip = "save the new index",
                        .on_click = [this] { cmd_save_Click(); }}},
                      {cmd_canc,
                       {.name = "cmd_canc",
                        .caption = "&Cancel",
                        .place = {120, 526, 76, 50},
                        .picture = "icon\\delete.bmp",
                        .tip = kCancelTip,
                        .on_click = [this] { cmd_canc_Click(); }}},
                      {cmd_delete,
                       {.name = "cmd_delete",
                        .caption = "&Delete",
                        .place = {216, 526, 170, 50},
                        .picture = "icon\\del1.bmp",
                        .tip = "Delete this index from your diary",
                        .on_click = [this] { cmd_delete_Click(); }}},
                  });
    Cmdselect1 = button<cmdselect>(this, {.name = "Cmdselect1",
                                          .caption = "&View",
                                          .place = {400, 526, 170, 50},
                                          .tip = "View only oracles of this index in your diary",
                                          .on_click = [this] { Cmdselect1_Click(); }});
    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {684, 526, 76, 50}, .on_click = [this] { Cmdcontents1_Click(); }});
}

// Refuses to open unless the session already holds the diary and its indexes. The hexagram table
// is opened here if nobody has done so, and own_gua_ remembers that, so that Unload closes it just
// in that case.
bool dia_idx::Load() {
    controls::yidia::Load();
    auto& s = session();
    if (!s.used("diary") || !s.used("dindex")) return false;
    if (!s.used("gua")) {
        try {
            s.use(platform::Paths::table("gua"), "gua");
            own_gua_ = true;
        } catch (const store::StoreError& e) {
            platform::Notices::warning(std::string("The hexagram table cannot be opened.\n") + e.what());
            return false;
        }
    }
    return true;
}

// Resets the shared state first and fills the form last, because idx_count sets the number of
// indexes and decides which buttons are usable. The caption of the closing button depends on
// whether the form was reached from the diary.
bool dia_idx::Init() {
    auto& app = oapp();
    app.diary().gn_idxnum = 0;
    app.diary().gn_whichtext = 0;
    gc_guanum = 0;
    if (app.diary().gl_idxindiary) {
        Cmdcontents1->set_caption("Diary");
    } else {
        Cmdcontents1->set_caption("&Contents");
    }
    cmd_save->setEnabled(false);
    cmd_canc->setEnabled(false);
    idx_count();
    return true;
}

// Closes the hexagram table if this form opened it and leaves the diary as the selected area for
// whoever uses the session next.
void dia_idx::Unload() {
    auto& s = session();
    if (own_gua_ && s.used("gua")) s.close("gua");
    if (s.used("diary")) s.select("diary");
}

// Adds the titles in table order, so that list row n is the record n steps below the top;
// show_index depends on this. Signals are blocked because show_index would move dindex while this
// loop is walking through it.
void dia_idx::fill_index_list() {
    const QSignalBlocker block(lst_indexlist);
    lst_indexlist->clear();
    auto& ix = dindex();
    for (ix.go_top(); !ix.eof(); ix.skip()) lst_indexlist->addItem(q(store::rtrim(ix.text("title"))));
    ix.go_top();
}

// Brings the whole form in line with the dindex table after opening, saving or deleting. With no
// index left it disables what needs one and shows the help text in an unframed panel; otherwise it
// selects the first row.
void dia_idx::idx_count() {
    auto& app = oapp();
    auto& ix = dindex();
    app.diary().gn_idxnum = ix.count();
    ix.go_top();
    lbl_idxheading->setText(q(index_count_heading(app.diary().gn_idxnum)));
    fill_index_list();
    const bool some = app.diary().gn_idxnum > 0;
    lst_indexlist->setEnabled(some);
    cmd_delete->setEnabled(some);
    Cmdselect1->setEnabled(some);  // nothing to hand back without an index
    lbl_oracheading->setVisible(some);
    lst_orlist->setVisible(some);
    if (!some) {
        cmd_delete->set_caption("&Delete");
        Cmdselect1->set_caption("&View");
        show_panel(false);
        lbl_new->setText(q(index_panel_heading(4)));
        edt_new->set_value(index_panel_text(4, app.gcdatefmt));
        return;
    }
    shp_new->hide();
    lst_indexlist->setFocus();
    {
        // The signal is held back here because show_index(0) is called directly below, which also
        // works when row 0 was already current.
        const QSignalBlocker block(lst_indexlist);
        lst_indexlist->setCurrentRow(0);
    }
    show_index(0);
}

// Leaves dindex standing on the record of the chosen row, and cmd_delete_Click deletes the record
// it finds there. For row 2, for example, it goes to the top and skips 2 records, reaching the
// third.
void dia_idx::show_index(int row, bool wide) {
    if (row < 0 || row >= lst_indexlist->count()) return;
    auto& ix = dindex();
    ix.go_top();
    if (row > 0) ix.skip(row);
    auto& d = diary();
    std::vector<store::Row> rows;
    // If the index cannot be applied or gives no result, rows stays empty and the list and its
    // heading show zero oracles instead of those of the previous index.
    if (apply_index(d, ix)) {
        if (auto found = index_oracles(d.table(), ix.row())) rows = std::move(*found);
    }
    fill_oracle_list(lst_orlist, rows, wide ? 80 : 60);
    lbl_oracheading->setText(q(index_oracles_heading(static_cast<long long>(rows.size()), oapp().diary().lc_message)));
    const std::string subject = alltrim(ix.text("subject"));
    cmd_delete->set_caption(q("&Delete " + subject));
    Cmdselect1->set_caption(q("&View " + subject));
}

// Raises the panel above the controls it overlaps. The entry boxes are hidden every time, so a
// caller that needs one must show it after this call.
void dia_idx::show_panel(bool framed) {
    shp_new->show();
    shp_new->raise();
    pct_new->setVisible(framed);
    shp_new->setFrameStyle(framed ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    for (auto* l : ln_new) l->setVisible(framed);
    for (auto* e : {txt_newsubj, txt_newgua, txt_datefrom, txt_dateto}) e->hide();
}

// Opens the panel for one kind and stores that kind for cmd_save_Click. The hexagram number goes
// back to 0, so that one left from an earlier entry cannot be saved. The index list and the other
// buttons are disabled, which leaves Save and Cancel as the way out and keeps the current index in
// place meanwhile.
void dia_idx::idx_newidx(int whichtext) {
    auto& app = oapp();
    app.diary().gn_whichtext = whichtext;
    gc_guanum = 0;
    lbl_oracheading->hide();
    lst_orlist->hide();
    show_panel(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Cmdcontents1, Cmdselect1, cmd_help, cmd_newsub, cmd_newgua,
                                                      cmd_NewGua2, cmd_newdate, cmd_delete, lst_indexlist})
        w->setEnabled(false);
    cmd_save->setEnabled(whichtext != 4);
    cmd_canc->setEnabled(true);
    cmd_canc->setToolTip(whichtext == 4 ? "close this help section" : kCancelTip);
    lbl_new->setText(q(index_panel_heading(whichtext)));
    edt_new->set_value(index_panel_text(whichtext, app.gcdatefmt));
    switch (whichtext) {
        case 1:
            // The filler text is selected, so the first key typed replaces it.
            txt_newsubj->setText("******");
            txt_newsubj->show();
            txt_newsubj->setFocus();
            txt_newsubj->selectAll();
            break;
        case 2:
        case 5:
            txt_newgua->setText("00");
            txt_newgua->show();
            txt_newgua->setFocus();
            txt_newgua->selectAll();
            break;
        case 3: {
            // Both boxes start with today in the user's date format, the same format idx_newperiod
            // reads them with, so an untouched entry means a period of one day.
            const std::string today = frame::date_text(store::Date::today(), app.gcdatefmt);
            txt_datefrom->setText(q(today));
            txt_dateto->setText(q(today));
            txt_datefrom->show();
            txt_dateto->show();
            txt_datefrom->setFocus();
            txt_datefrom->selectAll();
            break;
        }
        default: break;
    }
}

// Closes the panel after Save as well as after Cancel. It relies on gn_idxnum being up to date:
// with indexes present the lists come back, with none idx_count restores the empty form and
// disables Cmdselect1 again, which the loop has just enabled.
void dia_idx::idx_newidxdone() {
    shp_new->hide();
    for (auto* e : {txt_newsubj, txt_newgua, txt_datefrom, txt_dateto}) e->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Cmdcontents1, Cmdselect1, cmd_help, cmd_newsub, cmd_newgua,
                                                      cmd_NewGua2, cmd_newdate})
        w->setEnabled(true);
    cmd_save->setEnabled(false);
    cmd_canc->setEnabled(false);
    cmd_canc->setToolTip(kCancelTip);
    const bool some = oapp().diary().gn_idxnum > 0;
    if (some) {
        lst_indexlist->setEnabled(true);
        cmd_delete->setEnabled(true);
        lbl_oracheading->show();
        lst_orlist->show();
    } else {
        idx_count();
    }
}

// Text that gives no number becomes 0, which idx_newgua refuses as outside 1 to 64.
void dia_idx::txt_newgua_LostFocus() {
    const auto n = parse_guanum(txt_newgua->text().toStdString());
    gc_guanum = n.value_or(0);
}

// Writes one index record in a transaction of its own. A store error is shown, kept in last_error
// and returned as false, so the panel stays open with the entry still in it.
bool dia_idx::append_index(const store::Values& v) {
    auto& t = dindex().table();
    try {
        t.transaction([&] { t.append(v); });
    } catch (const store::StoreError& e) {
        last_error = e.what();
        platform::Notices::warning(std::string("The index could not be saved.\n") + e.what());
        return false;
    }
    last_error.clear();
    return true;
}

// Saves a subject index if at least one oracle matches. The filter on the diary is cleared after
// counting, and with a count of 0 the cursor goes back to the box and nothing is stored.
bool dia_idx::idx_newsubj() {
    const std::string subject = alltrim(txt_newsubj->text().toStdString());
    auto& d = diary();
    // An empty subject is in every query: it would select the whole diary, so it is refused too.
    const long long n = subject.empty() ? 0 : count_subject(d.table(), subject);
    d.clear_filter();
    if (n == 0) {
        txt_newsubj->setFocus();
        return false;
    }
    return append_index(subject_index(subject));
}

bool dia_idx::idx_newgua(bool related) {
    // Reads the box again, because Save can be triggered by its shortcut key while the cursor is
    // still in the box, before editingFinished has been sent.
    txt_newgua_LostFocus();
    if (gc_guanum < 1 || gc_guanum > 64) {
        txt_newgua->setFocus();
        return false;
    }
    // The hexagram number is used directly as the record number, so the table must be in hexagram
    // order: entry 23 reads record 23. The check against reccount keeps a shorter table from being
    // read past its end.
    auto& g = session().area("gua").table();
    if (gc_guanum > g.reccount()) {
        txt_newgua->setFocus();
        return false;
    }
    return append_index(hexagram_index(related, g.read(gc_guanum)));
}

bool dia_idx::idx_newperiod() {
    auto& app = oapp();
    const auto from = parse_typed_date(txt_datefrom->text().toStdString(), app.gcdatefmt);
    const auto to = parse_typed_date(txt_dateto->text().toStdString(), app.gcdatefmt);
    // The cursor goes to the first box that does not hold a date.
    if (!from || !to) {
        (from ? txt_dateto : txt_datefrom)->setFocus();
        return false;
    }
    auto& d = diary();
    // A period that ends before it begins counts as 0 without a search: from the 10th to the 3rd
    // is refused, while from the 10th to the 10th is a valid single day.
    const long long n = *to < *from ? 0 : count_period(d.table(), *from, *to);
    d.clear_filter();
    if (n == 0) {
        txt_datefrom->setFocus();
        return false;
    }
    return append_index(period_index(*from, *to, app.gcdatefmt));
}

// Passes the entry to the method for the kind stored by idx_newidx. If nothing was stored, the
// panel stays open for a correction.
void dia_idx::cmd_save_Click() {
    bool stored = false;
    switch (oapp().diary().gn_whichtext) {
        case 1: stored = idx_newsubj(); break;
        case 2: stored = idx_newgua(false); break;
        case 5: stored = idx_newgua(true); break;
        case 3: stored = idx_newperiod(); break;
        default: return;
    }
    if (!stored) return;
    // Counted before idx_newidxdone, which reads this number: after the first index it goes from 0
    // to 1, and the lists are shown again. idx_count then refills the list so that the new title
    // appears.
    oapp().diary().gn_idxnum = dindex().count();
    idx_newidxdone();
    idx_count();
}

void dia_idx::cmd_canc_Click() { idx_newidxdone(); }

void dia_idx::cmd_delete_Click() {
    auto& ix = dindex();
    // Without a current record the question is not even asked.
    if (ix.eof() || ix.bof() || !frame::ask(140)) return;
    // The record number is taken before the transaction, while dindex still stands on the chosen
    // index. Marking and packing share one transaction, so that a failure between them does not
    // leave the record merely marked.
    const long long at = ix.recno();
    auto& t = ix.table();
    try {
        t.transaction([&] {
            t.mark_deleted(at);
            t.pack();
        });
    } catch (const store::StoreError& e) {
        last_error = e.what();
        platform::Notices::warning(std::string("The index could not be deleted.\n") + e.what());
        return;
    }
    last_error.clear();
    idx_count();
    // After the last index is gone the list and the Delete button are disabled, so the focus moves
    // to a button that still works.
    if (oapp().diary().gn_idxnum == 0) cmd_newsub->setFocus();
}

// Both flags are set before release(), so they are in place when the form ends. The diary's filter
// is left alone here, unlike in Cmdcontents1_Click.
void dia_idx::Cmdselect1_Click() {
    if (!frame::ask(141)) return;
    auto& app = oapp();
    app.divination().gl_diaryidx = true;
    app.diary().gl_opendiary = true;
    release();
}

// Leaves without choosing an index, so the filter is removed and the diary shows all its oracles
// again.
void dia_idx::Cmdcontents1_Click() {
    if (!frame::ask(142)) return;
    oapp().diary().gl_opendiary = false;
    diary().clear_filter();
    release();
}

}  // namespace oracle
