/*
 * Shows the diary one date at a time: the oracles of that date, the notes kept on them, and ways
 * to edit, print, list or select such sessions. `divsinsess_store` is the centre: it takes the
 * date of the diary's current row, filters the diary to it and fills `rows_` with the record
 * numbers, which navigation, saving, printing and selecting then use. The notes of a session live
 * on its first row, `rows_.front()`. `set_mode` decides what is visible and enabled. The form
 * works on the opener's `diary` area, so the filter and row it leaves behind matter to whoever
 * opened it.
 */
#include "oracle/divsess.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QHeaderView>

#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/presence.h"
#include "frame/report_rules.h"
#include "oracle/diary_queries.h"
#include "platform/form.h"
#include "platform/notice.h"

// These ids are the ones passed to `frame::ask` and `frame::ask_then` below; a change to one has
// to be made in both places.
ZD_RAISES_MESSAGE(152, Confirmation, "divination sessions, Print");
ZD_RAISES_MESSAGE(202, Confirmation, "divination sessions, Contents with changed notes");

namespace oracle {

using controls::q;
using frame::oapp;
using store::Row;

namespace {
const std::string CR = "\r";

// Creates the diary variables on first use, so callers can read and write through the reference
// without testing for them.
frame::DiaryVars& dia() {
    auto& a = oapp();
    if (!a.diary().dia) a.dia_mems_init();
    return *a.diary().dia;
}

// Shared by the button's construction and `set_mode`, which puts it back after Help has shown its
// own tip.
const char* const kCancelTip = "cancel any changes to your notes";
// Paragraphs are parted by carriage returns, which `build_controls` turns into line feeds before
// the label shows them.
const char* const kHelpText =
    "A divination session is all the queries you asked of the oracle at one sitting: from one to six, or more "
    "when you enter oracles in your diary by hand.\r\r"
    "Beside the notes you keep on single oracles at the diary page, here you can write notes on all the "
    "divinations you conducted at one time.\r\r"
    "You can also limit the diary to the oracles of one session: press <Select> and the diary opens on them alone.\r\r"
    "Moving backwards and forwards here takes you through groups of oracles, one session at a time, whereas the "
    "diary page moves through single oracles.";
}  // namespace

// Runs in the data session of the form that opened it, which is why `Load` can expect `diary` and
// `gua` to be in use already.
divsess::divsess() : controls::yidia("divsess", platform::SessionKind::Opener) { build_controls(); }

void divsess::build_controls() {
    using namespace controls;
    lbl_date = label(this, {.name = "lbl_date", .place = {40, 28, 720, 44}, .points = 11, .bold = true});

    edt_divslist = box(this, {.name = "edt_divslist",
                              .place = {40, 78, 720, 96},
                              .read_only = true,
                              .tip = "Click <Select> to view oracles"});
    edt_divslist->resize(720, edt_divslist->height_for_lines(6));  // six whole lines at its font
    edt_divslist->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    controls::keep_text_black_when_disabled(edt_divslist);

    // The notes box takes what the list leaves, down to 446, where the help panel and session list
    // also end (78 + 368). If six lines need 96 pixels, the list's bottom is 173, `below` is 181,
    // and the notes run from 203 for 243 pixels to 446.
    const int below = edt_divslist->geometry().bottom() + 8;
    lbl_notes =
        label(this, {.name = "lbl_notes", .text = "Notes on this divination session", .place = {40, below, 400, 20}});
    edt_divnotes = box(this, {.name = "edt_divnotes", .place = {40, below + 22, 720, 446 - below - 22}});
    // The box is disabled outside Edit mode, yet its notes are still there to be read.
    controls::keep_text_black_when_disabled(edt_divnotes);

    cntHelp =
        shape<QFrame>(this, {.name = "cntHelp", .place = {120, 78, 560, 368}, .style = QFrame::Box | QFrame::Plain});
    picture(cntHelp, {.picture = "bmps\\pgmgbt2.gif", .place = {1, 1, 558, 366}, .fit = platform::Fit::Stretch});
    // The frame's four lines.
    for (const QRect& r :
         {QRect(20, 54, 520, 2), QRect(20, 346, 520, 2), QRect(18, 54, 2, 294), QRect(540, 54, 2, 294)})
        shape<QFrame>(cntHelp, {.place = r, .style = r.height() == 2 ? QFrame::HLine : QFrame::VLine});
    lblHelpHeading = label(cntHelp, {.name = "lblHelpHeading",
                                     .text = "What is a Divination Session?",
                                     .place = {24, 20, 512, 28},
                                     .points = 11,
                                     .bold = true});
    lblHelpText =
        label(cntHelp, {.name = "lblHelpText", .place = {30, 64, 500, 276}, .align = Qt::AlignLeft | Qt::AlignTop});
    lblHelpText->setText(QString::fromStdString(kHelpText).replace('\r', '\n'));
    cntHelp->hide();

    lstSession = new QTreeWidget(this);
    lstSession->setObjectName("lstSession");
    lstSession->setGeometry(40, 78, 720, 368);
    lstSession->setColumnCount(4);
    lstSession->setHeaderHidden(true);
    lstSession->setRootIsDecorated(false);
    lstSession->setToolTip("double-click to go to session .....");
    const int widths[4] = {80, 80, 370, 0};
    for (int c = 0; c < 4; ++c) lstSession->setColumnWidth(c, widths[c]);
    // Otherwise the fourth column, given no width and no text, would be stretched over the 190
    // pixels that the first three (80 + 80 + 370) leave of 720.
    lstSession->header()->setStretchLastSection(false);
    lstSession->hide();
    connect(lstSession, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it, int) { lstSession_DblClick(lstSession->indexOfTopLevelItem(it)); });

    Navigate = navigation(this, {40, 456}, [this](NavMove m) { Navigate_Click(m); });

    button_row(this, {.at = {40, 526}, .size = {76, 50}, .gap = 4},
               {{cmdEdit,
                 {.name = "cmdEdit",
                  .caption = "&Edit Notes",
                  .picture = "icon\\edit.bmp",
                  .tip = "Edit the notes for this divination session",
                  .on_click = [this] { cmdEdit_Click(); }}},
                {cmdSave,
                 {.name = "cmdSave",
                  .caption = "&Save",
                  .picture = "icon\\save1.bmp",
                  .tip = "Save changes in your notes",
                  .on_click = [this] { cmdSave_Click(); }}},
                {cmdCancel,
                 {.name = "cmdCancel",
                  .caption = "&Cancel",
                  .picture = "icon\\delete.bmp",
                  .tip = kCancelTip,
                  .on_click = [this] { cmdCancel_Click(); }}},
                {cmdPrint,
                 {.name = "cmdPrint",
                  .caption = "&Print",
                  .picture = "icon\\print.bmp",
                  .tip = "Print off this diviation session",
                  .on_click = [this] { cmdPrint_Click(); }}},
                {cmdHelp,
                 {.name = "cmdHelp",
                  .caption = "?",
                  .tip = "What is a divination session?",
                  .on_click = [this] { cmdHelp_Click(); }}},
                {cmdList,
                 {.name = "cmdList",
                  .caption = "lis&T",
                  .picture = "icon\\list.bmp",
                  .tip = "List all Sessions",
                  .on_click = [this] { cmdList_Click(); }}}});
    Cmdselect1 = button<cmdselect>(
        this, {.name = "Cmdselect1", .place = {600, 526, 76, 50}, .on_click = [this] { Cmdselect1_Click(); }});
    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {684, 526, 76, 50}, .on_click = [this] { Cmdcontents1_Click(); }});
}

// Makes the session cursor before `Init` shows anything. Without both tables it returns false and
// creates nothing.
bool divsess::Load() {
    controls::yidia::Load();
    auto& s = session();
    if (!s.used("diary") || !s.used("gua")) return false;  // opened only over the diary's own forms
    create_sesslist_cursor();
    return true;
}

bool divsess::Init() {
    if (oapp().diary().gl_sessindiary) {
        Cmdcontents1->set_caption("Diary");
        Cmdcontents1->setToolTip("Turn back to the Diary Page");
    } else {
        Cmdcontents1->set_caption("&Contents");
        Cmdcontents1->setToolTip("Turn back to the Table of Contents");
    }
    const auto at = static_cast<long long>(dia().ln_presentry);
    auto& d = diary();
    // The remembered row number is used only if it lies within the table; 0, or 120 in a diary of
    // 100 rows, opens the first row instead.
    if (at >= 1 && at <= d.table().reccount()) d.go(at);
    else d.go_top();
    // Any row of a session will do as the starting point: this call finds the date and moves to
    // the session's first row.
    divsinsess_store();
    set_mode(Mode::View);
    return true;
}

// Codes are trimmed both when stored and when looked up, so padding does not matter. If two rows
// share a code the first one read is kept, and a code without a match gives empty names.
GuaName divsess::gua_name(const std::string& kua) {
    if (names_.empty())  // 64 rows, read once; the caller's `gua` keeps its place
        session().area("gua").table().for_each([this](const Row& r) {
            names_.try_emplace(store::alltrim(r.text("kua")),
                               GuaName{r.text("hchname"), r.text("henname"), r.text("hexno")});
        });
    const auto it = names_.find(store::alltrim(kua));
    return it == names_.end() ? GuaName{} : it->second;
}

// Rebuilds the page from the diary's current row. Callers that want another session must first
// clear the filter and move to one of its rows, as `show_session_of` does, because the diary is
// still narrowed to the session shown before.
void divsess::divsinsess_store() {
    auto& app = oapp();
    auto& d = diary();
    // With no current row under the present filter, the whole diary is tried from its top. If that
    // is empty too, `rows_` and the boxes stay as they were.
    if (d.eof() || d.bof()) {
        d.clear_filter();
        d.go_top();
        if (d.eof()) return;
    }
    const store::Date day = d.date("date");
    dia().ld_sessiondate = day;
    d.set_filter(diary_filters::date_is(day));
    const auto rows = session_oracles(d.table(), day);
    rows_.clear();
    std::vector<SessionOracle> list;
    for (const auto& r : rows) {
        rows_.push_back(r.recno);
        list.push_back(
            {r.text("question"), r.text("kua"), r.text("kua2"), gua_name(r.text("kua")), gua_name(r.text("kua2"))});
    }
    // The current row may have been any oracle of the date, the third for instance, but `divnotes`
    // is read below from the current row and belongs to the first.
    if (!rows_.empty()) d.go(rows_.front());
    app.diary().lc_session_divs = session_lines(list);
    edt_divslist->set_value(app.diary().lc_session_divs);
    edt_divnotes->set_value(d.text("divnotes"));
    lbl_date->setText(q(session_heading(day, static_cast<long long>(rows_.size()))));
    // Long questions wrap: fewer oracles may be taller than the box, which then scrolls too.
    const bool scrolls = session_box_scrolls(static_cast<long long>(rows_.size())) ||
                         edt_divslist->text_lines() > edt_divslist->lines_shown();
    // Measured after the text is set, since the count of wrapped lines depends on it. Seven
    // oracles scroll by number; three with long questions scroll once they wrap to more lines than
    // the box shows.
    edt_divslist->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Enabled just for scrolling, as the text is read-only. `set_mode` leaves this state alone, so
    // it holds until another session is shown.
    edt_divslist->setEnabled(scrolls);
    refresh_form();
}

// `diary` is made the selected area again whether or not the cursor had to be rebuilt.
void divsess::create_sesslist_cursor() {
    auto& s = session();
    use_session_list(s);
    s.select("diary");
}

// View enables everything but Save and Cancel. Edit leaves the notes box, Save, Cancel and
// Contents; List leaves Cancel and Contents; Help leaves Cancel alone. A new button needs its
// place here, or it stays enabled in every mode.
void divsess::set_mode(Mode m) {
    mode_ = m;
    const bool view = m == Mode::View, edit = m == Mode::Edit;
    edt_divnotes->setEnabled(edit);
    edt_divnotes->setReadOnly(!edit);
    Navigate->setEnabled(view);
    for (auto* b : Navigate->buttons()) b->setEnabled(view);
    for (auto* b : {cmdEdit, cmdPrint, cmdHelp, cmdList}) b->setEnabled(view);
    Cmdselect1->setEnabled(view);
    cmdSave->setEnabled(edit);
    // Cancel is the way back to View from Edit, Help and List alike.
    cmdCancel->setEnabled(!view);
    Cmdcontents1->setEnabled(m != Mode::Help);
    cntHelp->setVisible(m == Mode::Help);
    lstSession->setVisible(m == Mode::List);
    // The help panel and the list take the place of the two boxes while they show.
    const bool boxes = m == Mode::View || m == Mode::Edit;
    edt_divslist->setVisible(boxes);
    edt_divnotes->setVisible(boxes);
    lbl_notes->setVisible(boxes);
    cmdCancel->setToolTip(m == Mode::Help ? "close this help section" : kCancelTip);
    if (m == Mode::Help) cntHelp->raise();
    if (m == Mode::List) lstSession->raise();
}

// The filter has to go first: `recno` belongs to another date than the one the diary is narrowed
// to.
void divsess::show_session_of(long long recno) {
    auto& d = diary();
    d.clear_filter();
    d.go(recno);
    divsinsess_store();
}

void divsess::Navigate_Click(controls::NavMove move) {
    // In Edit mode a move would overwrite the unsaved text of the notes box.
    if (mode_ != Mode::View) return;
    auto& d = diary();
    const auto& t = d.table();
    switch (move) {
        case controls::NavMove::First:
        case controls::NavMove::Last: {
            // Under the filter, top and bottom would be those of the present session rather than
            // of the diary.
            d.clear_filter();
            move == controls::NavMove::First ? d.go_top() : d.go_bottom();
            if (!d.eof()) divsinsess_store();
            return;
        }
        case controls::NavMove::Previous: {
            if (rows_.empty()) return;
            // Steps in record order on the table itself, past the filter. With rows 5, 6 and 7 on
            // show it looks before 5, finds 4 and shows the whole date of row 4. At the start of
            // the diary nothing is found and the page stays.
            const auto before = t.prev("", rows_.front(), !session().hide_deleted);
            if (before) show_session_of(*before);
            return;
        }
        case controls::NavMove::Next: {
            if (rows_.empty()) return;
            // Starts from the last row of the session, so with 5, 6 and 7 on show it looks after
            // 7; starting from the front would find row 6 of the same session.
            const auto after = t.next("", rows_.back(), !session().hide_deleted);
            if (after) show_session_of(*after);
            return;
        }
    }
}

void divsess::cmdEdit_Click() {
    // The mode comes first, because a disabled box cannot take the focus.
    set_mode(Mode::Edit);
    edt_divnotes->setFocus();
    edt_divnotes->selectAll();
}

// The notes box is a buffer: only Save writes it, in one transaction on the session's first row.
void divsess::cmdSave_Click() { save_notes(); }

// Returns true only when the notes are stored. After a failed write the form stays in Edit with
// the typed text in place, and `Cmdcontents1_Click` relies on the result to decide whether it may
// close.
bool divsess::save_notes() {
    if (rows_.empty()) return false;
    auto& d = diary();
    const std::string notes = edt_divnotes->value();
    try {
        d.table().transaction([&] { d.table().replace(rows_.front(), {{"divnotes", notes}}); });
    } catch (const store::StoreError& e) {
        last_error = e.what();
        platform::Notices::warning(std::string("The notes could not be saved.\n") + e.what());
        return false;
    }
    last_error.clear();
    d.go(rows_.front());
    // Reads the row again after the write to the table, so that `divnotes` on the work area is the
    // saved text; Cancel and the test for changes on leaving compare against it.
    d.refresh();
    create_sesslist_cursor();  // the notes changed the diary: made again
    fill_session_list();
    set_mode(Mode::View);
    return true;
}

// Only Edit has something to undo. From Help or List this just returns to the session that was on
// show.
void divsess::cmdCancel_Click() {
    if (mode_ == Mode::Edit) edt_divnotes->set_value(diary().text("divnotes"));  // what is stored
    set_mode(Mode::View);
}

void divsess::cmdHelp_Click() { set_mode(Mode::Help); }

void divsess::cmdList_Click() {
    fill_session_list();
    set_mode(Mode::List);
    lstSession->setFocus();
}

// Called after a save as well as on opening the list, since the titles come from the first line of
// the notes. Without the cursor the list is left empty.
void divsess::fill_session_list() {
    lstSession->clear();
    auto& s = session();
    if (!s.used("c_sess")) return;
    auto& c = s.area("c_sess");
    // One reading of the cursor, in its order, rather than a move per session.
    QList<QTreeWidgetItem*> items;
    c.table().select({{"date", "sesstit", "divnum"}, {}, {}, !s.hide_deleted, {}}, [&](const Row& r) {
        auto* it = new QTreeWidgetItem;
        it->setText(0, q(frame::date_text(r.date("date"), oapp().gcdatefmt)));
        it->setText(1, q(store::rtrim(r.text("divnum"))));
        it->setText(2, q(store::rtrim(r.text("sesstit"))));
        // The sortable form of the date travels with the item, so a double-click need not parse
        // the displayed text, which follows the user's date format.
        it->setData(0, Qt::UserRole, QString::fromStdString(r.date("date").dtos()));
        items.push_back(it);
        return true;
    });
    // Handing over the items together spares the tree an update per session; from here on it owns
    // them.
    lstSession->addTopLevelItems(items);
    c.go_top();
    s.select("diary");
}

void divsess::lstSession_DblClick(int row) {
    // The index is -1 when the item is not a top-level one.
    if (mode_ != Mode::List || row < 0 || row >= lstSession->topLevelItemCount()) return;
    const store::Date day =
        store::Date::from_dtos(lstSession->topLevelItem(row)->data(0, Qt::UserRole).toString().toStdString());
    auto& d = diary();
    d.clear_filter();
    // The list holds dates, not record numbers, so the first row is looked up at the time of the
    // click.
    const auto first = first_of_date(d.table(), day);
    if (!first) return;
    // Makes this session the place to return to: `Cmdcontents1_Click` goes to `ln_presentry`. The
    // navigation buttons do not move it.
    dia().ln_presentry = static_cast<double>(*first);
    show_session_of(*first);
    set_mode(Mode::View);
}

// Prints by way of the diary: the composed list is stored in `or2texts` of the session's first
// row, and the layout takes its fields from that row. The notes are passed beside them as
// `mdivnotes`.
void divsess::cmdPrint_Click() {
    if (rows_.empty() || !frame::ask(152)) return;
    std::vector<SessionOracle> list;
    auto& t = diary().table();
    for (long long r : rows_) {
        // Reads by record number from the table, which leaves the work area on its row.
        const Row row = t.read(r);
        list.push_back({row.text("question"), row.text("kua"), row.text("kua2"), gua_name(row.text("kua")),
                        gua_name(row.text("kua2"))});
    }
    const std::string text = session_print_text(list);
    auto& d = diary();
    d.go(rows_.front());
    const std::string mdivnotes = session_print_notes(d.text("divnotes"));
    try {
        t.transaction([&] { t.replace(rows_.front(), {{"or2texts", text}}); });
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The session could not be printed.\n") + e.what());
        return;
    }
    // Must come before the fields are collected, or the layout would get the `or2texts` from
    // before the write.
    d.refresh();
    auto fields = platform::report_fields(d.row());
    // Replaces the row's own date with text in the user's format.
    fields["date"] = frame::date_text(d.date("date"), oapp().gcdatefmt);
    last_print = frame::print_layout("divsess", fields, {{"mdivnotes", mdivnotes}}, this);
    // Only an error is reported; any other outcome closes without a message and can be read from
    // `last_print`.
    if (last_print.status == platform::PrintResult::Status::Error)
        platform::Notices::warning("The session could not be printed: " + last_print.error);
}

// Hands the session to the diary page through shared state: the two flags, the date, the heading,
// and the filter with the diary on the session's first row. Unlike Contents, it closes with the
// filter still on.
void divsess::Cmdselect1_Click() {
    auto& app = oapp();
    auto& v = dia();
    if (rows_.empty()) return;
    auto& d = diary();
    d.go(rows_.front());
    v.ll_sessionselect = true;
    if (!app.diary().diamenu) app.diary().diamenu.emplace();
    app.diary().diamenu->gl_sessionon = true;
    v.ld_sessiondate = d.date("date");
    app.divination().gc_idxheader =
        "Oracles in divination session on " + frame::date_text(v.ld_sessiondate, app.gcdatefmt);
    d.set_filter(diary_filters::date_is(v.ld_sessiondate));
    // Placed again after the filter is set, so that the diary opens on the session's first oracle.
    d.go(rows_.front());
    release();
}

void divsess::Cmdcontents1_Click() {
    // Notes changed and not saved are the user's to keep or drop, never dropped unasked.
    if (mode_ == Mode::Edit && edt_divnotes->value() != diary().text("divnotes")) {
        // Separates two ways of not having saved. If the question is declined, `tried` stays
        // false, the text is dropped and the form closes; if saving was tried and failed, the form
        // stays open.
        bool tried = false;
        const bool saved = frame::ask_then(202, [&] {
            tried = true;
            return save_notes();
        });
        if (tried && !saved) return;  // the warning is shown; the text stays for another try
        if (!saved) cmdCancel_Click();
    }
    auto& d = diary();
    // Lifts the session's filter so the diary is whole again, then returns to the row remembered
    // in `ln_presentry`. A number outside the table leaves the diary on the row it is on.
    d.clear_filter();
    const auto at = static_cast<long long>(dia().ln_presentry);
    if (at >= 1 && at <= d.table().reccount()) d.go(at);
    release();
}

}  // namespace oracle
