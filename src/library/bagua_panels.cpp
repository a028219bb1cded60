/*
 * Builds the menus from which a reader picks a trigram or a diagram, and carries the choice to the
 * viewer. A click puts its record number in the shared `tri_whichtext`, runs the action and clears
 * the number again, so the action has to read it before it returns. On the contents page the
 * action opens a viewer form; inside the fly-out it moves the `tri` work area and calls back into
 * the form that holds the panel. Hosts fill in the callbacks, and an empty one is skipped.
 */
#include "library/bagua_panels.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QMouseEvent>

#include "frame/app.h"
#include "frame/messages.h"
#include "library/bagua.h"
#include "platform/form.h"

namespace library {

using frame::oapp;

namespace {

// Where the panels stand on the contents page.
constexpr QRect kPanelPlace{420, 40, 360, 450};
constexpr int kItemTop = 56, kItemStep = 34;


controls::xlbl* label(QWidget* parent, const char* name, const char* text, QRect r, int points, bool bold,
                      bool italic = false) {
    return controls::label<controls::xlbl>(
        parent,
        {.name = name, .text = text, .place = r, .points = points, .bold = bold, .italic = italic, .wrap = true});
}

controls::xlblmenu* menu_item(QWidget* parent, const char* name, const char* caption, QRect r) {
    return controls::label<controls::xlblmenu>(parent, {.name = name, .text = caption, .place = r, .points = 12});
}

const char* const kHint = "<click on the contents list to select .....>";

// The item's record for one click only: the viewer reads it while it initialises.
template <class F>
void with_record(long long record, F&& f) {
    oapp().tri_whichtext = record;
    f();
    oapp().tri_whichtext.reset();
}

}  // namespace

bool ask_holding_screen(QWidget* form, int id) {
    return controls::holding_screen(form, [id] { return frame::ask(id); });
}

// ---------------------------------------------------------------- triess

triess::triess(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("triess");
    resize(kPanelPlace.size());
    lbl_heading = label(this, "lbl_heading", "Essays & Attributes", {0, 0, 360, 36}, 18, true);
    lbl_heading->setAlignment(Qt::AlignCenter);
    // The picture is 8 * 34 = 272 pixels high, from y 56 to 328, so it spans the same eight rows
    // as the items beside it.
    PCTGUALIST = controls::picture(
        this, {.name = "PCTGUALIST", .picture = "bmps\\trilist1.gif", .place = {14, kItemTop, 52, 8 * kItemStep}});
    for (size_t i = 0; i < items.size(); ++i) {
        const TriMenuItem& m = kTrigramMenu[i];
        items[i] = menu_item(this, m.name, m.caption, {80, kItemTop + static_cast<int>(i) * kItemStep, 170, 30});
        const long long record = m.record;
        items[i]->onclick = [this, record] { with_record(record, [this] { trigram_goto1(); }); };
    }
    lblmenu19 = menu_item(this, "lblmenu19", "9. Main contents page", {80, kItemTop + 8 * kItemStep + 8, 240, 30});
    lblmenu19->onclick = [this] {
        if (maincontents) maincontents();
    };
    lblhint = label(this, "lblhint", kHint, {10, kItemTop + 9 * kItemStep + 14, 240, 40}, 9, false, true);
    // Has to follow the creation of the heading and lblmenu19, since it sets the visibility of
    // both.
    set_ccaller("OPENER");
    hide();
}

// The word is compared whole and in this case, so anything but "OPENER" gives the fly-out's look
// and, in trigram_goto1, its behaviour.
void triess::set_ccaller(const std::string& caller) {
    ccaller = caller;
    const bool opener = ccaller == "OPENER";
    lbl_heading->setVisible(opener);
    lblmenu19->setVisible(opener);
}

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
    // A missing choice becomes 0, which fails the range test below and leaves `tri` where it
    // stands; the essay is then shown for the current record.
    const long long record = oapp().tri_whichtext.value_or(0);
    if (form) {
        store::WorkArea* tri = form->session().find("tri");
        if (tri && record >= 1 && record <= tri->table().reccount()) tri->go(record);
    }
    if (readattribessay) readattribessay();
    // In the fly-out the parent is the trilist, so the whole list goes; the panel itself is not
    // hidden and reappears when the list is next shown.
    if (parentWidget()) parentWidget()->hide();
}

// ---------------------------------------------------------------- tridiag

tridiag::tridiag(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("tridiag");
    resize(kPanelPlace.size());
    lbl_heading = label(this, "lbl_heading", "Arrangements & Diagrams", {0, 0, 360, 36}, 18, true);
    lbl_heading->setAlignment(Qt::AlignCenter);
    for (size_t i = 0; i < items.size(); ++i) {
        const TriMenuItem& m = kDiagramMenu[i];
        items[i] = menu_item(this, m.name, m.caption, {40, kItemTop + static_cast<int>(i) * kItemStep, 300, 30});
        const long long record = m.record;
        items[i]->onclick = [record] { with_record(record, [] { platform::ModalRunner::open("yi_tri1"); }); };
    }
    lblmenu28 = menu_item(this, "lblmenu28", "8. Main contents page", {40, kItemTop + 7 * kItemStep + 8, 300, 30});
    lblmenu28->onclick = [this] {
        if (maincontents) maincontents();
    };
    // Placed by nine rows although this menu has fewer, which puts the hint at y 376, level with
    // the one on the trigram panel.
    lblhint = label(this, "lblhint", kHint, {40, kItemTop + 9 * kItemStep + 14, 300, 40}, 9, false, true);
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
    // Without tracking Qt reports moves only while a button is held, and mouseMoveEvent could not
    // hide the list on a plain move.
    setMouseTracking(true);
    background = controls::picture(this, {.picture = "bmps\\panleft1.gif", .place = {0, 0, 280, 599},
                                          .fit = platform::Fit::Stretch});
    // Moves over the backdrop are moves over the fly-out's own surface.
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape = new controls::xshpstd(this);
    shape->setGeometry(8, 50, 258, 460);
    shape->setFrameStyle(QFrame::NoFrame);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblview = label(this, "lblview", "View a trigram", {20, 20, 240, 28}, 14, true);
    lblview->setAlignment(Qt::AlignCenter);
    lbllist = label(this, "lbllist", "TrigramList", {20, 560, 200, 20}, 8, false);
    lbllist->hide();
    TRIESS1 = new triess(this);
    TRIESS1->setObjectName("TRIESS1");
    TRIESS1->set_ccaller("WITHIN");
    TRIESS1->setGeometry(14, 30, 252, 470);
    // The triess constructor ends hidden, so it is shown here once; it still appears only together
    // with the list around it.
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
    // childAt passes over hidden children and those transparent for the mouse, so the backdrop and
    // shape count as bare surface, while a visible label or the trigram panel keeps the list open.
    if (!childAt(e->position().toPoint())) hide();
    controls::xcntstd::mouseMoveEvent(e);
}

}  // namespace library
