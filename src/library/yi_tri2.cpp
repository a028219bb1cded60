/*
 * Shows one trigram with its pictures, its names and either its essay or its list of attributes.
 * The shared `gcattess` says which text is wanted; the Essay and Attributes buttons change it and
 * call readattribessay, which redraws everything from the current row of `tri`. Init sets the
 * mode, the record and the page size before the first such call. The table lies in a session
 * shared with the caller, so `opened_tri_` remembers whether this form has to close it.
 */
#include "library/yi_tri2.h"
#include "controls/kit.h"
#include "controls/util.h"
#include "library/viewer_foot.h"

#include "frame/app.h"
#include "frame/handoff_bagua.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/report_rules.h"
#include "library/bagua.h"
#include "library/bagua_panels.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace library {

using controls::q;
using frame::oapp;
using store::alltrim;

ZD_RAISES_MESSAGE(151, Confirmation, "Ba Gua trigram viewer and diagram viewer, print");

yi_tri2::yi_tri2() : controls::yibagua("yi_tri2") {
    using namespace controls;
    mtrhead1 = label<xlbl>(this, {.name = "mtrhead1",
                                  .text = "The Trigram",
                                  .place = {200, 26, 566, 30},
                                  .points = 16,
                                  .bold = true,
                                  .align = Qt::AlignCenter});

    guaname = picture(
        this,
        {.name = "guaname", .place = {30, 60, 150, 150}, .tip = "The Chinese character for the \"gua\" or trigram"});
    gualines = picture(this, {.name = "gualines", .place = {40, 226, 130, 110}, .tip = "The \"gua\" or trigram"});

    // The supplied book is not edited from its viewer: the names are read only.
    const char* const name_tip = "The romanised name of the \"gua\" or trigram";
    const char* const attribute_tip = "The name of the \"gua\" or trigram in translation";
    // The frame is drawn by a separate shape 4 pixels larger on every side (26 against 30, 158
    // against 150), because the text boxes have their own frames switched off below.
    shpname1 = shape(this, {.place = {26, 356, 158, 32}, .tip = name_tip});
    txttchname1 =
        box<QLineEdit>(this, {.name = "txttchname1", .place = {30, 360, 150, 24}, .read_only = true, .tip = name_tip});
    shpattrib1 = shape(this, {.place = {26, 394, 158, 32}, .tip = attribute_tip});
    txttattrib1 = box<QLineEdit>(
        this, {.name = "txttattrib1", .place = {30, 398, 150, 24}, .read_only = true, .tip = attribute_tip});
    for (QLineEdit* e : {txttchname1, txttattrib1}) {
        e->setAlignment(Qt::AlignCenter);
        e->setFrame(false);
        QFont f = e->font();
        f.setPointSize(11);
        f.setBold(true);
        e->setFont(f);
    }

    // Along the foot, left of the page turner.
    button_row(this, {.at = {24, 530}, .size = {72, 46}},
               {{cmdEssay,
                 {.name = "cmdEssay",
                  .caption = "&Essay",
                  .place = {0, 0, 70, 0},
                  .picture = "icon\\essay.bmp",
                  .tip = "Show Essay on the trigram",
                  .on_click = [this] { cmdEssay_Click(); }}},
                {cmdAttributes,
                 {.name = "cmdAttributes",
                  .caption = "&Attributes",
                  .picture = "icon\\attr1.bmp",
                  .tip = "Show Attributes of the trigram",
                  .on_click = [this] { cmdAttributes_Click(); }}},
                {cmdList, {.name = "cmdList", .caption = "&List", .picture = "icon\\list.bmp", .on_click = [this] {
                               cmdList_Click();
                           }}}});
    const BaguaFoot foot = bagua_foot(
        this, 238, {200, 60, 566, 420}, "TRIESS", "Insert a Reference to this trigram in your NoteBook",
        [this] { cmdPrint_Click(); }, [this] { Cmdcontents1_Click(); });
    cmdPrint = foot.print;
    Edtpage1 = foot.paged.page;
    Text2 = foot.paged.label;
    Pageturner1 = foot.paged.turner;
    Cmdreference1 = foot.reference;
    Cmdcontents1 = foot.contents;

    Trilist1 = new trilist(this);
    // Lets the list's panel redraw this viewer through the same method the buttons use, so a
    // choice there keeps the current essay or attributes mode.
    Trilist1->TRIESS1->readattribessay = [this] { readattribessay(); };
}

store::WorkArea& yi_tri2::tri() { return session().area("tri"); }

bool yi_tri2::Load() {
    controls::yibagua::Load();
    // The caller may already have `tri` open; it is then used as it stands, and `opened_tri_`
    // stays false so that Unload leaves it open.
    if (!session().used("tri")) {
        session().use(platform::Paths::table("tri"), "tri");
        opened_tri_ = true;
    }
    session().select("tri");
    return true;
}

bool yi_tri2::Init() {
    auto& app = oapp();
    // Must come before readattribessay, which reads it: the viewer starts on the essay.
    app.bagua().gcattess = "ESSAY";
    const long long record = app.bagua().tri_whichtext.value_or(1);
    // Only a number from 1 to reccount moves the table; any other leaves it where it stands. When
    // the caller had `tri` open, this moves the caller's record too, as the work area is the same
    // one.
    if (record >= 1 && record <= tri().table().reccount()) tri().go(record);
    app.edtheight = 19;
    app.edtwidth = 95;
    readattribessay();
    return true;
}

void yi_tri2::Unload() {
    oapp().bagua().gcattess.reset();
    // Closing a table that the caller opened would take it away from a form still using it.
    if (opened_tri_) session().close("tri");
}

// The namespace is spelled out because the member of the same name hides the free function here.
void yi_tri2::trimems1() { mtriatt = library::trimems1(tri().row()); }

void yi_tri2::readattribessay() {
    auto& app = oapp();
    {
        // Holds the screen while text, heading and pictures change, so that the old trigram and
        // the new are not seen mixed. The inner block ends the hold before the form is refreshed.
        controls::ScreenHold hold(this);
        const store::Row& r = tri().row();
        if (app.bagua().gcattess.value_or("ESSAY") == "ATTRIB") {
            trimems1();
            app.textfield = mtriatt;
            mtrhead1->setText("List of Attributes");
        } else {
            app.textfield = r.text("triess1");
            mtrhead1->setText("The Trigram");
        }
        // The text must be in `textfield` by now, since open_text receives only the page; the page
        // label is read afterwards, once the text has been opened.
        Pageturner1->open_text(Edtpage1);
        Text2->set_value(app.gc_current_pagenum);
        gualines->set_picture(alltrim(r.text("trilines")), platform::Fit::Stretch);
        guaname->set_picture(alltrim(r.text("triname")), platform::Fit::Proportional);
        // Trailing blanks would count in the width of the centred line and push the name off
        // centre.
        txttchname1->setText(q(store::rtrim(r.text("tchname1"))));
        txttattrib1->setText(q(store::rtrim(r.text("tattrib1"))));
    }
    refresh_form();
    update();
}

void yi_tri2::cmdEssay_Click() {
    oapp().bagua().gcattess = "ESSAY";
    readattribessay();
}

void yi_tri2::cmdAttributes_Click() {
    oapp().bagua().gcattess = "ATTRIB";
    readattribessay();
}

void yi_tri2::cmdList_Click() { Trilist1->activateit(); }

void yi_tri2::cmdPrint_Click() {
    // A refusal returns here, so `last_print` keeps the result of the last confirmed print.
    if (!ask_holding_screen(this, 151)) return;
    session().select("tri");
    const store::Row& r = tri().row();
    // The essay is printed whatever is on the screen, with its prologue first.
    last_print = frame::print_layout("triess1", platform::report_fields(r), {{"mguatxt", mguatxt(r)}}, this);
    if (last_print.status == platform::PrintResult::Status::Error)
        platform::Notices::warning("The trigram could not be printed: " + last_print.error);
}

void yi_tri2::Cmdcontents1_Click() { release(); }

}  // namespace library
