/*
 * Shows one diagram with its paged essay and lets a click switch the picture between two sizes.
 * Load opens `tri` in the form's own session, and Init picks the record, fills the page and places
 * the picture. The size lives in the shared `gnpicturesize`, which tripicture_Click flips and
 * place_picture turns into a rectangle; Unload clears it.
 */
#include "library/yi_tri1.h"
#include "controls/kit.h"
#include "library/viewer_foot.h"

#include <QMouseEvent>

#include "frame/app.h"
#include "frame/handoff_bagua.h"
#include "frame/messages.h"
#include "frame/report_rules.h"
#include "library/bagua_panels.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace library {

using frame::oapp;
using store::alltrim;

namespace {

// The frame around the diagram answers a click as the picture does.
class ClickFrame : public controls::xshpstd {
public:
    using controls::xshpstd::xshpstd;
    // May stay empty: the release handler tests it before calling.
    std::function<void()> onclick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Fires on release, not on press, so moving off the shape before letting go of the left
        // button cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onclick) onclick();
        e->accept();
    }
};

}  // namespace

yi_tri1::yi_tri1() : controls::yibagua("yi_tri1", platform::SessionKind::Own) {
    using namespace controls;
    lbl_heading = label<xlbl>(
        this,
        {.name = "lbl_heading", .place = {262, 26, 504, 30}, .points = 16, .bold = true, .align = Qt::AlignCenter});

    const char* const tip = "The Diagram or Arrangement - (Click to enlarge)";
    auto* frame_shape = shape<ClickFrame>(this, {.name = "obcpctbd1", .tip = tip});
    obcpctbd1 = frame_shape;
    // Set through the ClickFrame pointer, because the member `obcpctbd1` has the base type, which
    // does not declare `onclick`.
    frame_shape->onclick = [this] { tripicture_Click(); };
    tripicture = picture(this, {.name = "tripicture", .tip = tip, .on_click = [this] { tripicture_Click(); }});

    const BaguaFoot foot = bagua_foot(
        this, 236, {262, 60, 504, 420}, "TRIDIAG", "Insert a Reference to this diagram in your NoteBook",
        [this] { cmdPrint_Click(); }, [this] { Cmdcontents1_Click(); });
    cmdPrint = foot.print;
    Edtpage1 = foot.paged.page;
    Text2 = foot.paged.label;
    Pageturner1 = foot.paged.turner;
    Cmdreference1 = foot.reference;
    Cmdcontents1 = foot.contents;
}

bool yi_tri1::Load() {
    controls::yibagua::Load();
    // The session belongs to this form alone, so `tri` is opened without first asking whether it
    // is in use, as yi_tri2::Load must.
    session().use(platform::Paths::table("tri"), "tri");
    session().select("tri");
    return true;
}

bool yi_tri1::Init() {
    auto& app = oapp();
    store::WorkArea& tri = session().area("tri");
    const long long record = app.bagua().tri_whichtext.value_or(9);
    // An unset choice means record 9. A number outside 1 to reccount is ignored and the table
    // stays on the record it already stands on.
    if (record >= 1 && record <= tri.table().reccount()) tri.go(record);
    app.bagua().gnpicturesize = 1;
    app.edtheight = 18;
    app.edtwidth = 95;
    const store::Row& r = tri.row();
    app.textfield = r.text("triess1");
    lbl_heading->setText(QString::fromStdString(alltrim(r.text("tchname1"))));
    Pageturner1->open_text(Edtpage1);
    Text2->set_value(app.gc_current_pagenum);
    place_picture();
    tripicture->set_picture(alltrim(r.text("triname")), platform::Fit::Stretch);
    return true;
}

void yi_tri1::Unload() { oapp().bagua().gnpicturesize.reset(); }

void yi_tri1::place_picture() {
    // An unset size counts as normal.
    const QRect r = oapp().bagua().gnpicturesize.value_or(1) == 2 ? kEnlarged : kNormal;
    obcpctbd1->setGeometry(r);
    tripicture->setGeometry(r);
    // The enlarged rectangle runs from x = 30 to 572 and so covers the text column, which starts
    // at 262; both widgets must come to the front, the picture last so that it lies over its
    // frame.
    obcpctbd1->raise();
    tripicture->raise();
}

void yi_tri1::tripicture_Click() {
    auto& app = oapp();
    app.bagua().gnpicturesize = app.bagua().gnpicturesize.value_or(1) == 1 ? 2 : 1;
    place_picture();
}

void yi_tri1::cmdPrint_Click() {
    if (!ask_holding_screen(this, 151)) return;
    session().select("tri");
    // Straight to the default printer: the layout's rule has no printer dialog.
    last_print = frame::print_layout("tridiag", platform::report_fields(session().area("tri").row()), {}, this);
    if (last_print.status == platform::PrintResult::Status::Error)
        platform::Notices::warning("The diagram could not be printed: " + last_print.error);
}

void yi_tri1::Cmdcontents1_Click() { release(); }

}  // namespace library
