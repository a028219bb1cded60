/*
 * Runs a menu of ways to pick one hexagram and open the reader at it. The chosen hexno goes into
 * the shared gc_guanum; several items then pass through confirm_and_read, which asks first, while
 * the trigram key goes straight to open_reader. Two items show a panel over the contents picture
 * instead, and the panels share one place and one close button. Load puts an empty `c_gua` in the
 * session, and Init gives the list panel that session and has it build the real list.
 */
#include "reader/guaop01.h"
#include "controls/kit.h"

#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "gua/gua_text.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace reader {

using frame::oapp;
using store::alltrim;

// 90, 91, 92 and 94 reach frame::ask through confirm_and_read; 93 and 95 are asked directly in
// their handlers.
ZD_RAISES_MESSAGE(94, Confirmation, "Section I, first hexagram");
ZD_RAISES_MESSAGE(92, Confirmation, "Section I, last oracle");
ZD_RAISES_MESSAGE(93, Notice, "Section I, last oracle of an empty diary");
ZD_RAISES_MESSAGE(90, Confirmation, "Section I, random reading");
ZD_RAISES_MESSAGE(91, Confirmation, "Section I, opening meditation");
ZD_RAISES_MESSAGE(95, Confirmation, "Section I, back to the contents");

guaop01::guaop01() : controls::yiguaop("guaop01") {
    using namespace controls;
    lblHeading = label<xlblcontents>(this, {.name = "lblHeading",
                                            .text = "Section I\nChoosing a Particular Hexagram",
                                            .place = {410, 30, 366, 70},
                                            .points = 14,
                                            .bold = true,
                                            .align = Qt::AlignCenter,
                                            .wrap = true});

    menu(this, {.item = {.place = {430, 130, 342, 30}, .points = 12}, .pitch = 40},
         {{lblItem1, "lblItem1", "1. First Hexagram in the Sequence", [this] { lblItem1_Click(); }},
          {lblItem2, "lblItem2", "2. King Wen Number", [this] { lblItem2_Click(); }},
          {lblItem3, "lblItem3", "3. Trigram Key", [this] { lblItem3_Click(); }},
          {lblItem4, "lblItem4", "4. Scrollable List", [this] { lblItem4_Click(); }},
          {lblItem5, "lblItem5", "5. Of the Last Oracle", [this] { lblItem5_Click(); }},
          {lblItem6, "lblItem6", "6. A Random Reading", [this] { lblItem6_Click(); }},
          {lblItem7, "lblItem7", "7. The Opening Meditation (Translation)", [this] { lblItem7_Click(); }},
          {lblItem8, "lblItem8", "8. Back to the Main Contents List", [this] { lblItem8_Click(); }}});

    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {692, 514, 80, 60}, .on_click = [this] { lblItem8_Click(); }});

    cmdlistclose = button(this, {.name = "cmdlistclose",
                                 .caption = "e&Xit List",
                                 .place = {596, 514, 90, 60},
                                 .picture = "icon\\delete.bmp",
                                 .on_click = [this] { cmdlistclose_Click(); }});
    // Visible only while a panel is open: the menu items show it, and cmdlistclose_Click or a pick
    // in the list panel hides it again.
    cmdlistclose->hide();

    // The panels lie over the contents picture.
    Wenenter1 = new wenenter(this);
    Wenenter1->setGeometry(controls::kGuaopContentsPlace);
    // Both panels get the same button.
    Wenenter1->cmdlistclose = cmdlistclose;
    Wenenter1->after_reader = [this] { refresh_form(); };
    Gualist1 = new gualist(this);
    Gualist1->move(controls::kGuaopContentsPlace.topLeft());
    Gualist1->cmdlistclose = cmdlistclose;
    Gualist1->after_reader = [this] { refresh_form(); };
    for (QWidget* panel : {static_cast<QWidget*>(Wenenter1), static_cast<QWidget*>(Gualist1)}) {
        // A Qt child widget does not paint its own background by default, so without this the
        // contents picture would show through the panels.
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, QColor(0xec, 0xde, 0xbc));
        panel->setPalette(p);
    }
}

bool guaop01::Load() {
    controls::yiguaop::Load();
    ::gua::open_contents_tables(session());
    gua_ = &session().area("gua");
    // Bound before the panel fills it.
    session().use(empty_gua_list(), "c_gua");
    // Opening `c_gua` may have moved the selection, so `gua` is selected explicitly. build_list
    // later keeps that selection when it replaces the cursor.
    session().select("gua");
    return true;
}

bool guaop01::Init() {
    auto& app = oapp();
    app.reader().gl_guagroup = false;
    // Without an opening meditation in gc_opmed the item is greyed out.
    lblItem7->setEnabled(!alltrim(app.gc_opmed).empty());
    // Has to come before build_list, which returns at once without a session.
    Gualist1->session = &session();
    // The panel starts in the user's sequence, or in 1 if that number has no order. It is a copy,
    // so the panel's buttons do not alter gc_guaseq.
    Gualist1->ccguaseq = ::gua::sequence_order(app.gc_guaseq).empty() ? 1 : app.gc_guaseq;
    Gualist1->build_list();
    return true;
}

void guaop01::open_reader() {
    oapp().reader().gl_guagroup = false;
    platform::ModalRunner::open("gua");
    refresh_form();
}

// The caller must have put the hexagram in gc_guanum already. If the user declines, that number
// and the footer stay set but no form opens.
void guaop01::confirm_and_read(int message, bool meditation) {
    auto& app = oapp();
    app.reader().gc_gua_footer = ::gua::one_hexagram_footer(app.reader().gc_guaseq_txt);
    if (!frame::ask(message)) return;
    // Set only after the user has agreed, so declining leaves the current reading as it was.
    if (meditation) app.gn_gua_ed = 2;
    open_reader();
}

void guaop01::lblItem1_Click() {
    oapp().reader().gc_guanum = "01";
    confirm_and_read(94);
}

void guaop01::lblItem2_Click() {
    cmdlistclose->set_caption("e&Xit Wen");
    cmdlistclose->show();
    // Both panels lie at the same spot, so the other one has to go before this one opens.
    // lblItem4_Click does the reverse.
    Gualist1->hide();
    Wenenter1->open_panel();
}

void guaop01::lblItem3_Click() {
    auto& app = oapp();
    // Cleared before the form opens, so that leaving `guatkey` without a choice reads as none. The
    // flag is reset afterwards and has no value outside this step.
    app.reader().gl_gua_okay = false;
    platform::ModalRunner::open("guatkey");
    const bool chosen = app.reader().gl_gua_okay.value_or(false);
    app.reader().gl_gua_okay.reset();
    if (!chosen) return;
    const std::string n = alltrim(app.reader().gc_guanum);
    // hexno is two characters wide, so a single digit is padded: "7" becomes "07", while "12" is
    // kept.
    app.reader().gc_guanum = n.size() == 1 ? "0" + n : n;
    open_reader();
}

void guaop01::lblItem4_Click() {
    cmdlistclose->set_caption("e&Xit List");
    cmdlistclose->show();
    Wenenter1->hide();
    Gualist1->open_panel();
}

void guaop01::lblItem5_Click() {
    auto& app = oapp();
    const auto file = frame::find_signed_in_table(1);
    std::string kua;
    long long oracles = 0;
    if (file) {
        // Opening and reading can both throw. The count may already be above 0 when the read
        // fails, which is why the handler sets it back.
        try {
            auto diary = store::Table::open(*file, store::OpenMode::Shared);
            oracles = diary->reccount();  // every row in entry order, none filtered out
            // Record numbers start at 1, so the count is also the number of the last row: of 12
            // rows, record 12 is read.
            if (oracles > 0) kua = alltrim(diary->read(oracles).text("kua"));
        } catch (const store::StoreError&) {
            oracles = 0;  // a diary that cannot be read offers no oracle
        }
    }
    // One notice covers a diary that was not found, one that is empty and one that could not be
    // read.
    if (oracles == 0) {
        frame::ask(93);
        return;
    }
    const auto rec = ::gua::find_kua(gua_->table(), kua);
    if (!rec) return;  // a cast that names no hexagram
    app.reader().gc_guanum = alltrim(gua_->table().read(*rec).text("hexno"));
    confirm_and_read(92);
}

void guaop01::lblItem6_Click() {
    const long long count = gua_->table().reccount();
    // An empty table has no record to draw, so it is caught before the random call.
    if (count < 1) return;
    // Every record equally likely.
    const long long n = platform::Random::uniform(static_cast<int>(count));
    oapp().reader().gc_guanum = alltrim(gua_->table().read(n).text("hexno"));
    confirm_and_read(90);
}

void guaop01::lblItem7_Click() {
    auto& app = oapp();
    const std::string opmed = alltrim(app.gc_opmed);
    // Tested here as well as in Init, since the handler can be called without going through the
    // label.
    if (opmed.empty()) return;
    const auto rec = ::gua::find_kua(gua_->table(), opmed);
    if (!rec) return;
    app.reader().gc_guanum = alltrim(gua_->table().read(*rec).text("hexno"));
    confirm_and_read(91, true);
}

void guaop01::lblItem8_Click() {
    if (!frame::ask(95)) return;
    // gl_gotogua is an optional, so the condition asks whether it holds a value, not whether it is
    // true. A pick made earlier is thereby cancelled, and a flag that was never set stays unset.
    if (oapp().reader().gl_gotogua) oapp().reader().gl_gotogua = false;
    release();
}

void guaop01::cmdlistclose_Click() {
    cmdlistclose->hide();
    Wenenter1->hide();
    Gualist1->hide();
    // The input fields are disabled along with their panels; gualist::open_panel enables lstGua
    // again.
    Wenenter1->txtWen->setEnabled(false);
    Gualist1->lstGua->setEnabled(false);
}

}  // namespace reader
