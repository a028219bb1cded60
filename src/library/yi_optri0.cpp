/*
 * Builds the contents page of the Ba Gua book and switches it between a list of four items and two
 * panels on the same form. The shared `gnmenumode` records which is showing: Load sets it to 1, an
 * item that opens a panel sets 2, main_contents brings back 1 and Unload clears it. Refresh
 * chooses the corner button from that value, so the handlers store the mode before they call
 * refresh_form.
 */
#include "library/yi_optri0.h"
#include "controls/kit.h"

#include "frame/app.h"
#include "frame/handoff_bagua.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "library/bagua_panels.h"
#include "platform/form.h"

namespace library {

using frame::oapp;

ZD_RAISES_MESSAGE(52, Confirmation, "Ba Gua contents, back to the bookshelf");

yi_optri0::yi_optri0() : controls::yibagua("yi_optri0") {
    using namespace controls;
    pcttriop = picture(this, {.name = "pcttriop",
                              .picture = "bmps\\triop1.gif",
                              .place = {20, 20, 360, 560},
                              .fit = platform::Fit::Stretch});
    pcttriop->setEnabled(false);
    lblcont0 = label<xlblcontents>(this, {.name = "lblcont0",
                                          .text = "Contents",
                                          .place = {420, 40, 352, 44},
                                          .points = 22,
                                          .bold = true,
                                          .align = Qt::AlignCenter});

    menu(this, {.item = {.place = {460, 140, 300, 30}, .points = 13}, .pitch = 46},
         {{lblmenu01, "lblmenu01", "1. Introduction", [this] { lblmenu01_Click(); }},
          {lblmenu02, "lblmenu02", "2. Essays & Attributes", [this] { lblmenu02_Click(); }},
          {lblmenu03, "lblmenu03", "3. Diagrams & Arrangements", [this] { lblmenu03_Click(); }},
          {lblmenu04, "lblmenu04", "4. Close Ba Gua", [this] { lblmenu04_Click(); }}});

    Cmdbookshelf1 = button<cmdbookshelf>(
        this, {.name = "Cmdbookshelf1", .place = {700, 530, 0, 0}, .on_click = [this] { Cmdbookshelf1_Click(); }});
    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {700, 530, 0, 0}, .on_click = [this] { Cmdcontents1_Click(); }});
    // Both buttons stand at (700, 530), so only one may be visible. The form opens on the list,
    // where the bookshelf button belongs, and Refresh swaps them later.
    Cmdcontents1->hide();

    TRIESS1 = new triess(this);
    TRIESS1->setObjectName("TRIESS1");
    TRIESS1->set_ccaller("OPENER");
    TRIESS1->maincontents = [this] { main_contents(); };
    Tridiag1 = new tridiag(this);
    Tridiag1->setObjectName("Tridiag1");
    Tridiag1->maincontents = [this] { main_contents(); };
}

bool yi_optri0::Load() {
    controls::yibagua::Load();
    oapp().bagua().gnmenumode = 1;
    return true;
}

void yi_optri0::Unload() { oapp().bagua().gnmenumode.reset(); }

void yi_optri0::Refresh() {
    // An unset mode counts as 1, so a refresh before Load or after Unload still shows the
    // bookshelf button alone.
    const int mode = oapp().bagua().gnmenumode.value_or(1);
    Cmdbookshelf1->setVisible(mode == 1);
    Cmdcontents1->setVisible(mode == 2);
}

void yi_optri0::show_list(bool on) {
    // The labels have different pointer types and a braced list in a range-for needs a single one,
    // hence the casts to QWidget*.
    for (QWidget* w :
         {static_cast<QWidget*>(lblcont0), static_cast<QWidget*>(lblmenu01), static_cast<QWidget*>(lblmenu02),
          static_cast<QWidget*>(lblmenu03), static_cast<QWidget*>(lblmenu04)})
        w->setVisible(on);
}

void yi_optri0::lblmenu01_Click() {
    auto& app = oapp();
    if (!app.glmisc) return;
    app.res_whichtext = 2;  // the Ba Gua introduction in `misc`
    platform::ModalRunner::open("yi_basic");
    // Zero is no record number, and yi_res::Load turns away anything below 1, so the choice made
    // here does not linger after the dialog.
    app.res_whichtext = 0;
}

void yi_optri0::lblmenu02_Click() {
    show_list(false);
    oapp().bagua().gnmenumode = 2;
    refresh_form();
    TRIESS1->activate();
}

void yi_optri0::lblmenu03_Click() {
    show_list(false);
    oapp().bagua().gnmenumode = 2;
    refresh_form();
    Tridiag1->activate();
}

void yi_optri0::lblmenu04_Click() { release(); }

void yi_optri0::Cmdbookshelf1_Click() {
    if (ask_holding_screen(this, 52)) release();
}

void yi_optri0::main_contents() {
    oapp().bagua().gnmenumode = 1;
    // Both panels are closed without asking which was open, so one path serves either panel's
    // callback and the Cmdcontents1 button.
    TRIESS1->deactivate();
    Tridiag1->deactivate();
    show_list(true);
    refresh_form();
}

void yi_optri0::Cmdcontents1_Click() { main_contents(); }

}  // namespace library
