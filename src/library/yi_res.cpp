/*
 * Shows one essay as paged text, with bookmark and print commands that work on the same record.
 * Load opens the essays table in the form's own session and fixes the record number in `recno_`;
 * Init then copies the three title lines into `lines_` and hands the text to the page turner
 * through the shared application object. The bookmark dialog can move the table and change the
 * shared titles, so the commands go back to `recno_` and `lines_` instead of relying on either.
 */
#include "library/yi_res.h"
#include "controls/kit.h"
#include "controls/util.h"
#include "library/viewer_foot.h"

#include <QFont>
#include <tuple>

#include "frame/app.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_essays.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/report_rules.h"
#include "platform/notice.h"

namespace library {

using controls::q;
using frame::oapp;

ZD_RAISES_MESSAGE(154, Confirmation, "essay reader, Print");

yi_res::yi_res() : controls::yigua("yi_res", platform::SessionKind::Own) {
    using namespace controls;
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    lbltit1 = label<xlblcontents>(this, {.name = "lbltit1", .text = " ", .place = {30, 34, 700, 22}, .align = left});
    lbltit2 = label<xlblcontents>(this, {.name = "lbltit2", .text = " ", .place = {30, 56, 700, 22}, .align = left});
    lbtit3 = label<xlblcontents>(this, {.name = "lbtit3", .text = " ", .place = {30, 78, 700, 22}, .align = left});
    // The headings in the essays' serif face.
    for (const auto& [l, points, bold] : {std::tuple{lbltit1, 13, true}, {lbltit2, 12, true}, {lbtit3, 12, false}}) {
        QFont f("DejaVu Serif");
        f.setPointSize(points);
        f.setBold(bold);
        l->setFont(f);
    }

    // The essays never go to the clipboard.
    const PagedText paged =
        paged_text(this, {.page = {30, 106, 740, 378}, .label = {30, 490, 160, 24}, .turner = {30, 520, 0, 0}});
    Edtpage = paged.page;
    Text2 = paged.label;
    Pageturner = paged.turner;
    QFont mono("DejaVu Sans Mono");
    // The page is laid out by a count of characters per line, so columns line up only in a
    // fixed-pitch face; the hint makes Qt look for another such face when this one is absent.
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(11);
    Edtpage->setFont(mono);

    cmdBookmark = button(this, {.name = "cmdBookmark",
                                .caption = "Boo&Kmark",
                                .place = {440, 520, 80, 52},
                                .picture = "icon\\bkmk.bmp",
                                .tip = "Use the Bookmark for the Essays",
                                .on_click = [this] { cmdBookmark_Click(); }});
    const ViewerFoot foot = viewer_foot(
        this, "ESSAY", "Print the Text", [this] { cmdPrint_Click(); }, [this] { Cmdcontents_Click(); });
    cmdPrint = foot.print;
    Cmdreference = foot.reference;
    Cmdcontents = foot.contents;
    // Qt stacks a widget above the siblings made before it, so this one is raised last, when all
    // the others exist.
    pctClipText->raise();
}

bool yi_res::Load() {
    controls::yigua::Load();
    const auto file = essays_file();
    if (!file) return false;
    try {
        res_ = &session().use(*file, "yi_res1");
        recno_ = oapp().res_whichtext;
        // Records count from 1: with 40 essays, 1 to 40 are accepted, while 0 and 41 make Load
        // return false before the table is moved.
        if (recno_ < 1 || recno_ > res_->table().reccount()) return false;  // no such essay: nothing to show
        res_->go(recno_);
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The essay cannot be read: ") + e.what());
        return false;
    }
    session().select("yi_res1");
    return true;
}

bool yi_res::Init() {
    auto& a = oapp();
    // A private copy, taken before any dialog can overwrite the shared titles; an unset title
    // becomes a single blank.
    lines_ = {a.essays().lc_title1.value_or(" "), a.essays().lc_title2.value_or(" "),
              a.essays().lc_title3.value_or(" ")};
    lbltit1->setText(q(lines_.title1));
    lbltit2->setText(q(lines_.title2));
    lbtit3->setText(q(lines_.title3));
    // open_text is given only the page widget, so the height, width and text must already be in
    // the shared fields when it is called.
    a.edtheight = 27;
    a.edtwidth = 95;
    a.textfield = res_->text("memo1");
    Pageturner->open_text(Edtpage);
    return true;
}

// The Reference line names the essay being read, whatever the dialog did with the variables.
void yi_res::publish_lines() {
    auto& a = oapp();
    a.essays().lc_title1 = lines_.title1;
    a.essays().lc_title2 = lines_.title2;
    a.essays().lc_title3 = lines_.title3;
}

void yi_res::cmdBookmark_Click() {
    auto& a = oapp();
    a.bookmark().gn_whichbkmk = 3;
    a.bookmark().gl_bkmk_find = false;
    // Cleared first, so that a true value read after the dialog can only come from this run of it.
    a.essays().glfindbkmk = false;
    // The dialog stores the record the reader's `yi_res1` stands on.
    res_->go(recno_);
    platform::ModalRunner::open("bkmkres");
    publish_lines();
    const bool found = a.essays().glfindbkmk.value_or(false);
    a.bookmark().gl_bkmk_find.reset();
    session().select("yi_res1");
    // A successful Find closes the reader and leaves `glfindbkmk` set, since the form that opened
    // the reader still has to see it.
    if (found) {
        release();
        return;
    }
    // A Find that found nothing leaves the reader on its essay.
    if (res_->recno() != recno_) res_->go(recno_);
}

void yi_res::cmdPrint_Click() {
    setUpdatesEnabled(false);
    const bool yes = frame::ask(154);
    // Painting is switched on again before the answer is tested; otherwise a refusal would return
    // with the form frozen.
    setUpdatesEnabled(true);
    if (!yes) return;
    // Printing takes its fields from the current row, so the table is first put back on the essay
    // being shown.
    res_->go(recno_);
    const auto fields = platform::report_fields(res_->row());
    const platform::ReportValues vars = {{"title1", store::alltrim(lines_.title1)},
                                         {"title2", store::alltrim(lines_.title2)},
                                         {"title3", store::alltrim(lines_.title3)}};
    // The default printer, no dialog; with no printer installed, a PDF and a notice naming it.
    last_print = frame::print_layout("yi_ess1", fields, vars, this);
    if (last_print.status == platform::PrintResult::Status::Error)
        platform::Notices::warning("The essay could not be printed: " + last_print.error);
}

void yi_res::Cmdcontents_Click() { release(); }

}  // namespace library
