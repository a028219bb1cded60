/*
 * Builds the Ba Gua menus out of labels and pictures, and turns a click on an item into a record
 * number for a viewer. That number travels through the shared `tri_whichtext`, which is set just
 * before the action runs and cleared just after. One `triess` class serves two places: on the
 * contents page its items open the trigram viewer, while inside the fly-out they move the form's
 * `tri` table and call back to the host. The host supplies the callbacks `maincontents` and
 * `readattribessay`, and a click does without either one that is not set.
 */
#include "library/bagua_panels.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QMouseEvent>

#include "frame/app.h"
#include "frame/handoff_bagua.h"
#include "frame/messages.h"
#include "library/bagua.h"
#include "platform/form.h"

namespace library {

using frame::oapp;

namespace {

// Where the panels stand on the contents page.
constexpr QRect kPanelPlace{420, 40, 360, 450};
// Item `i` stands at 56 + 34 * i, so the eighth trigram item is at 294 and the row after it starts
// at 328.
constexpr int kItemTop = 56, kItemStep = 34;

const char* const kHint = "<click on the contents list to select .....>";

// The item's record for one click only: the viewer reads it while it initialises.
template <class F>
void with_record(long long record, F&& f) {
    // The record is there only while `f` runs, so whatever `f` starts must read it before `f`
    // returns.
    oapp().bagua().tri_whichtext = record;
    f();
    oapp().bagua().tri_whichtext.reset();
}

}  // namespace

// The lambda copies `id`, and the answer comes back through `holding_screen`.
bool ask_holding_screen(QWidget* form, int id) {
    return controls::holding_screen(form, [id] { return frame::ask(id); });
}

// ---------------------------------------------------------------- triess

triess::triess(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("triess");
    resize(kPanelPlace.size());
    using namespace controls;
    lbl_heading = label<xlbl>(this, {.name = "lbl_heading",
                                     .text = "Essays & Attributes",
                                     .place = {0, 0, 360, 36},
                                     .points = 18,
                                     .bold = true,
                                     .align = Qt::AlignCenter,
                                     .wrap = true});
    // Eight steps high (272), so that the picture spans the same rows as the eight items beside
    // it.
    PCTGUALIST = picture(
        this, {.name = "PCTGUALIST", .picture = "bmps\\trilist1.gif", .place = {14, kItemTop, 52, 8 * kItemStep}});
    std::vector<MenuItem<>> entries;
    // The index runs over `items`, so `kTrigramMenu` must hold at least as many entries as that
    // array, in the order the items are to appear.
    for (size_t i = 0; i < items.size(); ++i) {
        const TriMenuItem& m = kTrigramMenu[i];
        // The click keeps its own copy of the record. `trigram_goto1` takes no argument and finds
        // the number in `tri_whichtext`, so it has to be called inside `with_record`.
        entries.push_back({items[i], m.name, m.caption,
                           [this, record = m.record] { with_record(record, [this] { trigram_goto1(); }); }});
    }
    menu(this, {.item = {.place = {80, kItemTop, 170, 30}, .points = 12}, .pitch = kItemStep}, entries);
    lblmenu19 = label<xlblmenu>(this, {.name = "lblmenu19",
                                       .text = "9. Main contents page",
                                       .place = {80, kItemTop + 8 * kItemStep + 8, 240, 30},
                                       .points = 12,
                                       .on_click = [this] {
                                           // Calling an empty `std::function` throws, so the click
                                           // does nothing until a host has set the callback.
                                           if (maincontents) maincontents();
                                       }});
    lblhint = label<xlbl>(this, {.name = "lblhint",
                                 .text = kHint,
                                 .place = {10, kItemTop + 9 * kItemStep + 14, 240, 40},
                                 .points = 9,
                                 .italic = true,
                                 .wrap = true});
    // Comes after the labels are made, because it shows or hides two of them through their
    // pointers.
    set_ccaller("OPENER");
    hide();
}

void triess::set_ccaller(const std::string& caller) {
    ccaller = caller;
    // The comparison is exact: any other word is treated like "WITHIN" and hides the heading and
    // the ninth item. The hint and the picture stay in both cases.
    const bool opener = ccaller == "OPENER";
    lbl_heading->setVisible(opener);
    lblmenu19->setVisible(opener);
}

// Moves the panel to the contents page's fixed place, so it suits that host only; `trilist` sets
// the geometry of its own `triess` instead.
void triess::activate() {
    setFrameStyle(QFrame::NoFrame);
    setGeometry(kPanelPlace);
    show();
    raise();
}

void triess::deactivate() { hide(); }

void triess::trigram_goto1() {
    if (ccaller == "OPENER") {
        platform::ModalRunner::open("yi_tri2");
        return;
    }
    auto* form = dynamic_cast<platform::Form*>(window());
    // With no record set this gives 0, which fails the range test below and leaves `tri` where it
    // stands.
    const long long record = oapp().bagua().tri_whichtext.value_or(0);
    if (form) {
        store::WorkArea* tri = form->session().find("tri");
        // Records count from 1: in a table of eight, 1 to 8 move the row, while 0 and 9 do not.
        if (tri && record >= 1 && record <= tri->table().reccount()) tri->go(record);
    }
    // Runs after the move, so that the viewer's hook finds `tri` already on the chosen row.
    if (readattribessay) readattribessay();
    // Hides the fly-out, not the panel itself. The panel's own shown state is kept, so it
    // reappears when the fly-out is next shown.
    if (parentWidget()) parentWidget()->hide();
}

// ---------------------------------------------------------------- tridiag

tridiag::tridiag(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("tridiag");
    resize(kPanelPlace.size());
    using namespace controls;
    lbl_heading = label<xlbl>(this, {.name = "lbl_heading",
                                     .text = "Arrangements & Diagrams",
                                     .place = {0, 0, 360, 36},
                                     .points = 18,
                                     .bold = true,
                                     .align = Qt::AlignCenter,
                                     .wrap = true});
    std::vector<MenuItem<>> entries;
    for (size_t i = 0; i < items.size(); ++i) {
        const TriMenuItem& m = kDiagramMenu[i];
        // Captures the record alone, since opening the diagram viewer needs nothing from the
        // panel.
        entries.push_back({items[i], m.name, m.caption, [record = m.record] {
                               with_record(record, [] { platform::ModalRunner::open("yi_tri1"); });
                           }});
    }
    menu(this, {.item = {.place = {40, kItemTop, 300, 30}, .points = 12}, .pitch = kItemStep}, entries);
    lblmenu28 = label<xlblmenu>(this, {.name = "lblmenu28",
                                       .text = "8. Main contents page",
                                       .place = {40, kItemTop + 7 * kItemStep + 8, 300, 30},
                                       .points = 12,
                                       .on_click = [this] {
                                           if (maincontents) maincontents();
                                       }});
    lblhint = label<xlbl>(this, {.name = "lblhint",
                                 .text = kHint,
                                 .place = {40, kItemTop + 9 * kItemStep + 14, 300, 40},
                                 .points = 9,
                                 .italic = true,
                                 .wrap = true});
    hide();
}

void tridiag::activate() {
    setFrameStyle(QFrame::NoFrame);
    setGeometry(kPanelPlace);
    show();
    raise();
}

void tridiag::deactivate() { hide(); }

// ---------------------------------------------------------------- trilist

trilist::trilist(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("Trilist1");
    setGeometry(0, 0, 280, 599);
    // Without tracking, Qt sends moves only while a button is held, and the fly-out would not hide
    // on a plain hover.
    setMouseTracking(true);
    background = controls::picture(
        this, {.picture = "bmps\\panleft1.gif", .place = {0, 0, 280, 599}, .fit = platform::Fit::Stretch});
    // Moves over the backdrop are moves over the fly-out's own surface.
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape = controls::shape(this, {.place = {8, 50, 258, 460}, .style = QFrame::NoFrame, .clicks_through = true});
    lblview = controls::label<controls::xlbl>(this, {.name = "lblview",
                                                     .text = "View a trigram",
                                                     .place = {20, 20, 240, 28},
                                                     .points = 14,
                                                     .bold = true,
                                                     .align = Qt::AlignCenter,
                                                     .wrap = true});
    lbllist = controls::label<controls::xlbl>(
        this, {.name = "lbllist", .text = "TrigramList", .place = {20, 560, 200, 20}, .points = 8, .wrap = true});
    lbllist->hide();
    TRIESS1 = new triess(this);
    TRIESS1->setObjectName("TRIESS1");
    // Drops the heading and the contents item, and makes item clicks change the trigram on view.
    TRIESS1->set_ccaller("WITHIN");
    TRIESS1->setGeometry(14, 30, 252, 470);
    // The `triess` constructor hides the panel, and a child hidden explicitly stays hidden when
    // its parent is shown, so it must be shown here once.
    TRIESS1->show();
    hide();
}

void trilist::activateit() {
    setGeometry(0, 0, 280, 599);
    TRIESS1->setFrameStyle(QFrame::NoFrame);
    show();
    raise();
}

void trilist::mouseMoveEvent(QMouseEvent* e) {
    // `childAt` skips widgets that are transparent to the mouse, so a point over the backdrop
    // alone counts as bare surface.
    if (!childAt(e->position().toPoint())) hide();
    controls::xcntstd::mouseMoveEvent(e);
}

}  // namespace library
