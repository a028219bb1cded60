/*
 * Shows one text of `misc` page by page and, for the Foreword, lists the articles to choose from.
 * The list form puts the chosen record number in `res_whichtext` of the shared application object
 * and opens the viewer, whose Load() checks the number and goes to that record. Init() then hands
 * the text and the page size to the page turner through the same object. Print and the leaving
 * buttons ask a numbered question first and act only on yes.
 */
#include "library/yi_basic.h"
#include "controls/kit.h"
#include "controls/util.h"
#include "library/misc.h"
#include "library/viewer_foot.h"

#include <QFont>

#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/report_rules.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace library {

using controls::q;
using frame::oapp;

ZD_RAISES_MESSAGE(154, Confirmation, "text viewer, Print");
ZD_RAISES_MESSAGE(61, Confirmation, "text viewer, Contents");
ZD_RAISES_MESSAGE(56, Confirmation, "Foreword contents, BooKshelf");

namespace {

// Holds the form's screen while a numbered message is up.
bool ask_locked(QWidget* w, int id) {
    return controls::holding_screen(w, [id] { return frame::ask(id); });
}

}  // namespace

// ---------------------------------------------------------------- the text viewer

std::optional<std::filesystem::path>& yi_basic::print_to_pdf() {
    // One value for the whole program, returned by reference so that a caller can set or clear it;
    // it stays set for later viewers until it is cleared.
    static std::optional<std::filesystem::path> p;
    return p;
}

yi_basic::yi_basic() : controls::yigua("yi_basic", platform::SessionKind::Own) {
    using namespace controls;
    txtTitle1 = box<xtxtlblstd>(this, {.name = "txtTitle1", .place = {30, 36, 580, 30}, .max_length = 60});
    // The title is for reading only. Disabling it would grey the text, so the next call keeps it
    // black.
    txtTitle1->setEnabled(false);
    keep_text_black_when_disabled(txtTitle1);
    QFont tf("DejaVu Serif");
    tf.setPointSize(13);
    tf.setBold(true);
    txtTitle1->setFont(tf);

    const PagedText paged = paged_text(
        this, {.page = {30, 72, 740, 410}, .label = {30, 490, 160, 24}, .turner = {30, 520, 0, 0}, .clipboard = true});
    Edtpage = paged.page;
    Text2 = paged.label;
    Pageturner = paged.turner;

    const ViewerFoot foot = viewer_foot(
        this, "BASIC", "", [this] { cmdPrint_Click(); }, [this] { Cmdcontents_Click(); });
    cmdPrint = foot.print;
    Cmdreference = foot.reference;
    Cmdcontents = foot.contents;
    // Qt stacks later siblings above earlier ones, so this picture is raised once the other
    // controls exist.
    pctClipText->raise();
}

bool yi_basic::Load() {
    controls::yigua::Load();
    const auto file = misc_file();
    if (!file) return false;
    try {
        misc_ = &session().use(*file, "misc");
        const long long n = oapp().res_whichtext;
        // The opener must set `res_whichtext` to 1 up to the record count. Zero, its value after
        // the Foreword has closed a viewer, makes Load() return false without a warning.
        if (n < 1 || n > misc_->table().reccount()) return false;  // no such text: nothing to show
        misc_->go(n);
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The text cannot be read: ") + e.what());
        return false;
    }
    session().select("misc");
    return true;
}

bool yi_basic::Init() {
    auto& a = oapp();
    txtTitle1->set_value(store::rtrim(misc_->text("title1")));
    // open_text() is given only the page control, so the size and the text go into the application
    // object before the call.
    a.edtheight = 28;
    a.edtwidth = 95;
    a.textfield = misc_->text("memo1");
    Pageturner->open_text(Edtpage);
    return true;
}

void yi_basic::cmdPrint_Click() {
    if (!ask_locked(this, 154)) return;
    const auto fields = platform::report_fields(misc_->row());
    // With a PDF path set, the report is written straight to that file and frame::print_layout()
    // is not called. Either way the result stays in `last_print`, and a warning appears only for
    // the Error status.
    if (print_to_pdf()) {
        platform::PrintOptions opt;
        opt.pdf_path = print_to_pdf();
        last_print = platform::print_report("yi_ess2", fields, {}, opt);
    } else {
        last_print = frame::print_layout("yi_ess2", fields, {}, this);
    }
    if (last_print.status == platform::PrintResult::Status::Error)
        platform::Notices::warning("The text could not be printed: " + last_print.error);
}

void yi_basic::Cmdcontents_Click() {
    oapp().gl_conf_yn = false;
    if (ask_locked(this, 61)) release();
}

// ---------------------------------------------------------------- the Foreword contents

yi_opfor2::yi_opfor2() : controls::yigua("yi_opfor2") {
    using namespace controls;
    pctForeword = picture(this, {.name = "pctForeword",
                                 .picture = "bmps\\forword.gif",
                                 .place = {24, 24, 360, 552},
                                 .fit = platform::Fit::Stretch});
    pctForeword->setEnabled(false);
    lblHeading = label<xlblcontents>(this, {.name = "lblHeading",
                                            .text = "Contents",
                                            .place = {410, 36, 360, 44},
                                            .points = 22,
                                            .bold = true,
                                            .align = Qt::AlignCenter});
    std::vector<MenuItem<>> articles;
    // `i` is captured by value, because the click comes long after the loop has ended;
    // lblart_Click() takes 1 to 12. With a pitch of 34 from y 96, the twelfth item starts at 470
    // and ends at 500, above BooKshelf at 520.
    for (int i = 0; i < 12; ++i)
        articles.push_back({.label = lblart[static_cast<size_t>(i)],
                            .name = "lblart" + std::to_string(i + 1),
                            .on_click = [this, i] { lblart_Click(i + 1); }});
    menu(this, {.item = {.place = {430, 96, 340, 30}, .points = 12}, .pitch = 34}, articles);
    for (auto* l : lblart) l->hide();
    Cmdbookshelf1 = button<cmdbookshelf>(
        this, {.name = "Cmdbookshelf1", .place = {694, 520, 76, 52}, .on_click = [this] { Cmdbookshelf1_Click(); }});
    pctClipText->raise();
}

bool yi_opfor2::Load() {
    controls::yigua::Load();
    gnart.fill(0);
    // `misc` may already be open in this session. It is then borrowed and `opened_misc_` stays
    // false, which Unload() needs to know. Failure to find or open the table still returns true,
    // and the later methods check `misc_` for null.
    misc_ = session().find("misc");
    if (!misc_) {
        // The bookcase opens the Foreword without asking whether the book is there: without
        // `misc` the contents stay empty and BooKshelf leads back.
        const auto file = misc_file();
        if (!file) return true;
        try {
            misc_ = &session().use(*file, "misc");
            opened_misc_ = true;
        } catch (const store::StoreError& e) {
            platform::Notices::warning(std::string("The Foreword cannot be read: ") + e.what());
            misc_ = nullptr;
            return true;
        }
    }
    misc_->set_filter(is_foreword_article);
    misc_->go_top();
    return true;
}

bool yi_opfor2::Init() {
    set_contents();
    return true;
}

void yi_opfor2::Unload() {
    if (!misc_) return;
    // An area opened by this form is closed; a borrowed one is left open for its owner and only
    // loses the Foreword filter.
    if (opened_misc_) session().close("misc");
    else misc_->clear_filter();
    misc_ = nullptr;
}

void yi_opfor2::set_contents() {
    for (auto* l : lblart) {
        l->setText("");
        l->hide();
    }
    if (!misc_) return;
    misc_->go_top();
    // Stops at twelve items or at the end of the filtered table, whichever comes first. With three
    // articles, items 4 to 12 stay blank and hidden; a thirteenth article is not listed.
    for (size_t n = 0; n < 12 && !misc_->eof(); ++n, misc_->skip(1)) {
        lblart[n]->setText(q(store::alltrim(misc_->text("title1"))));
        lblart[n]->show();
        gnart[n] = misc_->number("key2");
    }
    misc_->go_top();
}

void yi_opfor2::lblart_Click(int n) {
    if (!misc_ || n < 1 || n > 12) return;
    // Both sides of the comparison come from number("key2") on the same field, so testing doubles
    // for exact equality holds here.
    const double key = gnart[static_cast<size_t>(n - 1)];
    if (!misc_->locate([key](const store::Row& r) { return r.number("key2") == key; })) return;
    auto& a = oapp();
    // The viewer's Load() reads this, so it is set before the form opens. If item 3 is found at
    // record 7, the viewer gets 7, not 3. The reset to 0 afterwards keeps an old choice from being
    // shown by a later opening.
    a.res_whichtext = misc_->recno();
    platform::ModalRunner::open("yi_basic");
    a.res_whichtext = 0;
}

void yi_opfor2::Cmdbookshelf1_Click() {
    if (ask_locked(this, 56)) release();
}

}  // namespace library
