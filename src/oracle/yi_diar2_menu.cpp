// The diary viewer's notes and query panels, its options, and its bookmark, related,
#include "controls/util.h"
// catalogue and print buttons.
#include "oracle/yi_diar2.h"

#include "frame/dates.h"

#include <QMouseEvent>
#include <QPalette>

#include "frame/app.h"
#include "frame/cmdreference.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_diary.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "oracle/cntyao.h"
#include "oracle/diamenucat.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace oracle {

using controls::q;
using frame::oapp;
using store::alltrim;

namespace {
const std::string CR = "\r";
}  // namespace

// ---------------------------------------------------------------- notes and query

void yi_diar2::clear_panel_flags() {
    auto& f = flags();
    f.gl_noteson = f.gl_queryon = f.gl_catalogueon = f.gl_optionson = false;
}

// Sets the four flags from one value, so no more than one panel is marked open; a value that
// matches none of the four leaves them all off. The handlers call it before showing anything.
void yi_diar2::set_panel(Panel p) {
    clear_panel_flags();
    auto& f = flags();
    f.gl_noteson = p == Panel::Notes;
    f.gl_queryon = p == Panel::Query;
    f.gl_catalogueon = p == Panel::Catalogue;
    f.gl_optionson = p == Panel::Options;
    dia().gl_view_trigger = false;
}

// The caller has already set the flag of its panel. The catalogue is closed first because
// catalogue_close shows the page and hides the frame and header, which the lines after it then
// reverse. It is told to leave the flags alone.
void yi_diar2::show_panel_boxes(bool notes) {
    hide_main_menu();
    Diamenurelate->hide();
    if (Diamenucat->isVisible()) catalogue_close(false);
    Diamenuoption->hide();
    Edtpage->hide();
    edt_dia_catal->hide();
    Diamenuedit->move(kMarginPlace.topLeft());
    Diamenuedit->show();
    Diamenuedit->raise();
    shp_edtborder->show();
    memo_header->show();
    edt_diamemo->setVisible(notes);
    edt_diaquery->setVisible(!notes);
    txt_diaquery->setVisible(!notes);
}

// Loads the stored notes afresh each time, read-only until Edit is pressed. With no oracle in view
// the box is emptied, so notes of an earlier one do not stay there.
void yi_diar2::notes_activate() {
    set_panel(Panel::Notes);
    Diamenuedit->EditHeader->setText("Personal Oracle Notes");
    memo_header->setText("Personal Notes & Reflections on this Oracle");
    edt_diamemo->set_value(on_oracle() ? diary()->text("notes") : std::string());
    edt_diamemo->setReadOnly(true);
    show_panel_boxes(true);
}

// Closes the query panel as well as the notes, as both use the same strip, frame and header.
void yi_diar2::notes_deactivate() {
    // Closed during an edit (F5): the unsaved text is dropped, so the strip comes back at rest.
    if (cmdSave->isEnabled()) set_edit_strip({1, 0, 0, 0, 0, 1});
    Diamenuedit->hide();
    Edtpage->show();
    memo_header->setText("");
    memo_header->hide();
    for (QWidget* w : {static_cast<QWidget*>(txt_diaquery), static_cast<QWidget*>(edt_diaquery),
                       static_cast<QWidget*>(shp_edtborder), static_cast<QWidget*>(edt_diamemo),
                       static_cast<QWidget*>(edt_dia_catal)})
        w->hide();
    edt_diamemo->setReadOnly(true);
    txt_diaquery->setReadOnly(true);
    clear_panel_flags();
}

void yi_diar2::cmd_memo_Click() { notes_activate(); }

void yi_diar2::lblQuestion_Click() {
    // With the notes already open nothing is reloaded, so a click on the question cannot overwrite
    // text being edited.
    if (!flags().gl_noteson) notes_activate();
}

void yi_diar2::F5_KeyPress() {
    if (platform::ModalRunner::current() != this) return;  // a form over the viewer has the keys
    if (flags().gl_noteson) notes_deactivate();
    else notes_activate();
}

void yi_diar2::cmd_query_Click() {
    set_panel(Panel::Query);
    Diamenuedit->EditHeader->setText("Change Oracle Query");
    edt_diaquery->set_value(
        "Enter below the amended text of the oracle query.  Include any key words being used in your indexes if "
        "relevant");
    memo_header->setText("Change the Wording of this Oracle Query");
    txt_diaquery->set_value(on_oracle() ? alltrim(diary()->text("question")) : std::string());
    txt_diaquery->setReadOnly(true);
    show_panel_boxes(false);
}

// The order is Edit, Save, Restore, Cancel, Import, Close. 1 switches a button on, 0 off, and a
// negative number leaves it as it is: {0, 1, 1, 1, -1, 1} in cmdRestore_Click does not touch
// Import.
void yi_diar2::set_edit_strip(const std::array<int, 6>& s) {
    controls::xcmdstd* b[6] = {cmdEdit, cmdSave, cmdRestore, cmdCancel, cmdImport, cmd_menu2close};
    for (size_t i = 0; i < 6; ++i)
        if (s[i] >= 0) b[i]->setEnabled(s[i] == 1);
}

namespace {
// Any panel other than the query gives the notes box, so callers need the right panel flag set
// before they come here.
controls::xedtstd* panel_box(yi_diar2& f) { return f.panel() == Panel::Query ? f.txt_diaquery : f.edt_diamemo; }
}  // namespace

void yi_diar2::cmdEdit_Click() {
    if (!on_oracle()) return;
    // Close is switched off during an edit, so the strip offers Save or Cancel as the ways to
    // finish.
    set_edit_strip({0, 1, 1, 1, 1, 0});
    auto* box = panel_box(*this);
    box->setReadOnly(false);
    box->setFocus();
}

void yi_diar2::cmdSave_Click() {
    auto* box = panel_box(*this);
    const bool query = panel() == Panel::Query;
    const std::string text = box->value();
    // The field is chosen by the open panel, and the text is written untrimmed. After a successful
    // write the box is filled again from the diary, so it shows what was stored rather than what
    // was typed.
    write_current({{query ? "question" : "notes", text}});
    if (!last_error.empty()) return;  // not stored: the text stays in the box, editable
    set_edit_strip({1, 0, 0, 0, 0, 1});
    if (query) {
        dia().lc_thisentry_query = diary()->text("question");
        lblQuestion->setText(q(alltrim(dia().lc_thisentry_query)));
    }
    box->set_value(query ? alltrim(diary()->text("question")) : diary()->text("notes"));
    box->setReadOnly(true);
}

// Puts back the last stored text but stays in the edit, unlike cmdCancel_Click, which loads the
// same text and makes the box read-only again.
void yi_diar2::cmdRestore_Click() {
    set_edit_strip({0, 1, 1, 1, -1, 1});
    auto* box = panel_box(*this);
    const bool query = panel() == Panel::Query;
    if (on_oracle()) box->set_value(query ? alltrim(diary()->text("question")) : diary()->text("notes"));
    box->setReadOnly(false);
    box->setFocus();
}

void yi_diar2::cmdCancel_Click() {
    set_edit_strip({1, 0, 0, 0, 0, 1});
    auto* box = panel_box(*this);
    const bool query = panel() == Panel::Query;
    if (on_oracle()) box->set_value(query ? alltrim(diary()->text("question")) : diary()->text("notes"));
    box->setReadOnly(true);
}

void yi_diar2::cmdImport_Click() {
    if (panel() != Panel::Notes) return;  // the page text goes into the notes only
    // Adds the page text after two line breaks, keeping what the box holds. Nothing is stored
    // until Save; with nothing to import, only the breaks are added.
    edt_diamemo->set_value(edt_diamemo->value() + CR + CR + oapp().diary().gcnotesimport.value_or(""));
}

void yi_diar2::cmd_menu2close_Click() {
    // Two strips share this handler. The options strip is tested first and returns, since it has
    // no edit to drop and no edit strip to put to rest.
    if (Diamenuoption->isVisible()) {
        Diamenuoption->hide();
        Edtpage->show();
        memo_header->setText("");
        memo_header->hide();
        shp_edtborder->hide();
        edt_dia_catal->hide();
        clear_panel_flags();
        return;
    }
    notes_deactivate();
}

// ---------------------------------------------------------------- options

void yi_diar2::cmd_options_Click() {
    // The notes or query panel gives way (its unsaved text dropped): the strip sits beside the page.
    if (Diamenuedit->isVisible()) notes_deactivate();
    // The other panels are closed before set_panel, because closing them clears the flags and
    // would undo the one set for the options.
    if (Diamenucat->isVisible()) catalogue_close();
    set_panel(Panel::Options);
    chkLineDef->setChecked(false);
    chkReadDef->setChecked(false);
    hide_main_menu();
    Diamenuedit->hide();
    Diamenuoption->move(kMarginPlace.topLeft());
    Diamenuoption->show();
    Diamenuoption->raise();
}

void yi_diar2::setlinestyle() {
    auto& app = oapp();
    Edtpage->show();
    app.gcyaostylecaller = "DIARY";
    Cntyao1->setdefaultlinestyle();
    // Without the tick the new style is held in gc_dlstyle but is not written to the user's
    // record.
    if (chkLineDef->isChecked()) write_user_field("dlstyle", app.gc_dlstyle);
    Diamenuoption->hide();
    clear_panel_flags();
}

void yi_diar2::linestyle_Click(int style) {
    if (style < 1 || style > 4) return;
    oapp().gc_dlstyle = std::to_string(style);
    setlinestyle();
}

void yi_diar2::reading_Click(int reading) {
    if (reading < 1 || reading > 5) return;
    auto& app = oapp();
    Diamenuoption->hide();
    Edtpage->show();
    // The new reading is put in place before the oracle is read again and shown, so both calls
    // below run with it already set.
    app.gn_dia_ed = reading;
    if (chkReadDef->isChecked()) write_user_field("dia_ed", reading);
    diary_oracle_read();
    default_reading();
    clear_panel_flags();
}

// ---------------------------------------------------------------- bookmark, related, catalogue, print

void yi_diar2::cmdbkmk_Click() {
    auto& app = oapp();
    auto* d = diary();
    // 0 stands for no oracle to return to, which is why the record number is tested for being
    // above 0 before it is used.
    const long long was = on_oracle() ? d->recno() : 0;
    app.bookmark().gn_whichbkmk = 2;
    // Cleared before the form opens, so that a result left from an earlier visit is not taken for
    // a new one; it is emptied again afterwards.
    app.bookmark().gl_bkmk_find = false;
    hide_main_menu();
    platform::ModalRunner::open("bkmkres");
    if (app.bookmark().gl_bkmk_find.value_or(false) && d) {
        // A bookmark outside the selection leaves the diary past its end: stay on the oracle.
        if ((d->eof() || d->bof()) && was > 0) d->go(was);
        diary_oracle_read();
        refresh_form();
    }
    app.bookmark().gl_bkmk_find.reset();
    // The form may have left another table selected, so the diary is selected again if it is still
    // open.
    if (session().used("diary")) session().select("diary");
}

void yi_diar2::cmdRel_Click() {
    clear_panel_flags();
    dia().gl_view_trigger = false;
    cntMenuMain->hide();
    Diamenurelate->move(kMarginPlace.topLeft());
    Diamenurelate->show();
    Diamenurelate->raise();
}

}  // namespace oracle
