/*
 * Runs the moving-lines selection and carries the user's choice back through the shared
 * application state. A line button sets the number, a category button writes and lists the
 * selection, and View or Contents sets the flags that tell the caller how the form ended. A
 * selection that finds oracles locks the choice until Reset, so that the number, the heading and
 * the list keep describing the same set. The diary must already be open in the session when the
 * form loads.
 */
#include "oracle/dialines.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QHeaderView>

#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/presence.h"
#include "oracle/diary_queries.h"
#include "oracle/orlist.h"
#include "platform/form.h"
#include "platform/notice.h"

// These numbers are the ones passed to frame::ask in Cmdselect1_Click and Cmdcontents1_Click, so a
// changed number has to be changed in both places.
ZD_RAISES_MESSAGE(144, Confirmation, "moving-lines selection, View");
ZD_RAISES_MESSAGE(145, Confirmation, "moving-lines selection, Contents (close)");

namespace oracle {

using controls::q;
using frame::oapp;

dialines::dialines() : controls::yidia("dialines", platform::SessionKind::Opener) { build_controls(); }

void dialines::build_controls() {
    using namespace controls;
    lblPageHeading = label<xlblcontents>(this, {.name = "lblPageHeading",
                                                .text = "Oracles diary - oracles with moving lines",
                                                .place = {40, 26, 720, 26},
                                                .points = 13,
                                                .bold = true,
                                                .align = Qt::AlignCenter});
    edt_explain = box(this, {.name = "edt_explain", .place = {40, 58, 720, 72}, .read_only = true});
    edt_explain->setEnabled(false);
    edt_explain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt greys the text of a disabled box. The explanation is there to be read, so its text is
    // kept black.
    controls::keep_text_black_when_disabled(edt_explain);
    edt_explain->set_value(
        "You can restrict the study of your oracles to those which received a certain number of moving lines: "
        "exactly that number, that number or more, or fewer.\r"
        "Once you have made your choice, the oracles of that category are listed below.\r"
        "Pressing <View> will then open your Diary.....");

    lblNumber = label(this, {.name = "lblNumber", .text = "Number of moving lines:", .place = {40, 140, 260, 20}});
    Lines1to61 = new lines1to6(this, false, 40, 36);
    Lines1to61->setObjectName("Lines1to61");
    Lines1to61->move(40, 162);
    // For n = 3 the caption is "&3", where the ampersand marks the digit as the button's mnemonic.
    for (int n = 1; n <= 6; ++n) Lines1to61->line(n)->set_caption(QString("&%1").arg(n));
    Lines1to61->onclick = [this] { Lines1to61_onclick(); };

    // With a width of 84 and a gap of 6 the three buttons stand at x = 336, 426 and 516, clear of
    // Reset at 676.
    button_row(this, {.at = {336, 162}, .size = {84, 42}, .gap = 6},
               {{cmdExact,
                 {.name = "cmdExact",
                  .caption = "e&Xact",
                  .tip = "oracles with exactly this number of moving lines",
                  .on_click = [this] { diary_moving_select(MovingChoice::Exact); }}},
                {cmdMore,
                 {.name = "cmdMore",
                  .caption = "or &More",
                  .tip = "oracles with this number of moving lines or more",
                  .on_click = [this] { diary_moving_select(MovingChoice::More); }}},
                {cmdFewer,
                 {.name = "cmdFewer",
                  .caption = "or &Fewer",
                  .tip = "oracles with one up to this number of moving lines",
                  .on_click = [this] { diary_moving_select(MovingChoice::Fewer); }}}});
    cmdReset = button(this, {.name = "cmdReset",
                             .caption = "&Reset",
                             .place = {676, 162, 84, 42},
                             .tip = "choose another number of moving lines",
                             .on_click = [this] { cmdReset_Click(); }});

    lblLineSet = label(this, {.name = "lblLineSet", .place = {40, 216, 720, 24}, .bold = true});
    lblLineSet->hide();
    lbl_oracheading = label(this, {.name = "lbl_oracheading", .place = {40, 244, 620, 20}});
    lbl_oracheading->hide();
    lst_orlist = oracle_list(this, {40, 266, 620, 250}, 420);  // room for the 60 characters shown

    Cmdselect1 = button<cmdselect>(this, {.name = "Cmdselect1",
                                          .caption = "&View",
                                          .place = {600, 526, 76, 50},
                                          .tip = "View only oracles with the specified moving lines",
                                          .on_click = [this] { Cmdselect1_Click(); }});
    Cmdcontents1 = button<cmdcontents>(this, {.name = "Cmdcontents1",
                                              .place = {684, 526, 76, 50},
                                              .tip = "Close without restricting moving lines .....",
                                              .on_click = [this] { Cmdcontents1_Click(); }});
}

bool dialines::Load() {
    controls::yidia::Load();
    // The form opens no table itself: the answer is false when the caller's session has no `diary`
    // in use.
    return session().used("diary");
}

bool dialines::Init() {
    auto& app = oapp();
    Cmdcontents1->set_caption(app.diary().gl_idxindiary ? "&Diary" : "&Contents");
    app.diary().gnmovingnum = 0;
    Lines1to61->set_buttons_enabled(true);
    for (auto* b : {cmdExact, cmdMore, cmdFewer, cmdReset}) b->setEnabled(true);
    // View waits for a selection that found something; select_lines is what enables it.
    Cmdselect1->setEnabled(false);
    return true;
}

// The clicked line arrives through the shared gnlineclicked and becomes the number for the next
// selection. Categories that would add nothing are switched off: after a click on 6 there is no
// "or more", after a click on 1 no "or fewer".
void dialines::Lines1to61_onclick() {
    auto& app = oapp();
    app.diary().gnmovingnum = app.gnlineclicked;
    const MovingButtons b = moving_buttons(app.diary().gnmovingnum);
    cmdExact->setEnabled(b.exact);
    cmdMore->setEnabled(b.more);
    cmdFewer->setEnabled(b.fewer);
}

// Writes the selection for the current number and shows its result. The oracles found come back
// from the write itself, so the list shown is the set that was chosen.
void dialines::diary_moving_select(MovingChoice c) {
    auto& app = oapp();
    auto& d = diary();
    d.clear_filter();
    std::vector<store::Row> chosen;
    try {
        chosen = write_moving_selection(d.table(), app.diary().gnmovingnum, c);
    } catch (const store::StoreError& e) {
        last_error = e.what();
        platform::Notices::warning(std::string("The selection could not be written to the diary.\n") + e.what());
        // Leaving here keeps the headings, the list and the buttons as they were; only last_error
        // and the lifted filter tell of the attempt.
        return;
    }
    last_error.clear();
    d.go_top();
    // With nothing found the category buttons stay as they are and View is not enabled, so another
    // category can be tried without Reset. The shared gc_idxheader is not touched either.
    if (chosen.empty()) {
        lblLineSet->setText(q(moving_none_heading(app.diary().gnmovingnum, c)));
    } else {
        select_lines(chosen);
        // For the number 3 and More this is "Oracles with 3 or more moving lines". It is kept in
        // shared state as well as on the label, so it outlives this form.
        app.divination().gc_idxheader = moving_heading(app.diary().gnmovingnum, c);
        lblLineSet->setText(q(*app.divination().gc_idxheader));
    }
    d.go_top();
    lblLineSet->show();
    refresh_form();
}

// Locks the number and the categories while a selection is on show, leaving Reset, View and
// Contents as the ways on.
void dialines::select_lines(const std::vector<store::Row>& rows) {
    cmdReset->setEnabled(true);
    Cmdselect1->setEnabled(true);
    for (auto* b : {cmdExact, cmdMore, cmdFewer}) b->setEnabled(false);
    Lines1to61->set_buttons_enabled(false);
    fill_oracle_list(lst_orlist, rows, 60);
    lbl_oracheading->setText(q(moving_list_heading(static_cast<long long>(rows.size()))));
    lbl_oracheading->show();
    lst_orlist->show();
}

// Undoes the display and the locks of select_lines. The category buttons stay off until a line is
// clicked, because Lines1to61_onclick decides which of them suit the number. Nothing is written to
// the diary here, so the flags of the last selection remain in its records.
void dialines::cmdReset_Click() {
    for (auto* b : {cmdReset, cmdExact, cmdMore, cmdFewer}) b->setEnabled(false);
    Cmdselect1->setEnabled(false);
    lbl_oracheading->clear();
    lst_orlist->hide();
    lbl_oracheading->hide();
    lblLineSet->clear();
    lblLineSet->hide();
    Lines1to61->set_buttons_enabled(true);
    diary().clear_filter();
}

// A refused confirmation changes nothing and leaves the form open. Otherwise the flags are set
// before release(), so that they are in place when control goes back to the caller, which applies
// its own filter to the unfiltered diary.
void dialines::Cmdselect1_Click() {
    if (!frame::ask(144)) return;
    auto& app = oapp();
    app.divination().gl_diaryidx = false;
    app.diary().gllineset = true;
    app.diary().gl_opendiary = true;
    diary().clear_filter();
    diary().go_top();
    release();
}

// The counterpart of View: gl_opendiary and gllineset are both cleared, so a selection already
// written is not reported as chosen.
void dialines::Cmdcontents1_Click() {
    if (!frame::ask(145)) return;
    auto& app = oapp();
    app.diary().gl_opendiary = false;
    app.diary().gllineset = false;
    diary().clear_filter();
    release();
}

}  // namespace oracle
