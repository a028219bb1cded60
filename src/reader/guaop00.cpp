/*
 * Runs the contents menu from which the forms of the book are opened. Load opens the tables and
 * keeps pointers to two work areas, and Init then resets the shared reader hand-off, settles the
 * sequence and draws the heading and bookmark lines. The menu handlers set the hand-off values the
 * next form needs, open it by name, and afterwards recompute what may have changed meanwhile. The
 * bookmark flag set while drawing the line also decides whether the bookmark item opens the
 * reader.
 */
#include "reader/guaop00.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <cmath>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "gua/gua_text.h"
#include "platform/form.h"
#include "platform/paths.h"

namespace reader {

using controls::q;
using frame::oapp;
using store::alltrim;

// The ids declared here are those passed to frame::ask below. Only the answer to 55 is acted on;
// 101 and 128 just inform.
ZD_RAISES_MESSAGE(55, Confirmation, "Ze Doza contents, back to the bookshelf");
ZD_RAISES_MESSAGE(101, Notice, "Ze Doza contents, the reader opens at the bookmark");
ZD_RAISES_MESSAGE(128, Notice, "Ze Doza contents, no bookmark");

guaop00::guaop00() : controls::yiguaop("guaop00") {
    using namespace controls;
    lblContents = label<xlblcontents>(this, {.name = "lblContents",
                                             .text = "Contents",
                                             .place = {420, 30, 352, 44},
                                             .points = 22,
                                             .bold = true,
                                             .align = Qt::AlignCenter});
    lblHeading = label(this, {.name = "lblHeading",
                              .text = "Reading and Sequence",
                              .place = {420, 80, 352, 44},
                              .points = 11,
                              .italic = true,
                              .align = Qt::AlignCenter,
                              .wrap = true});
    lblBookmark = label(this, {.name = "lblBookmark",
                               .text = "Bookmark",
                               .place = {420, 128, 352, 44},
                               .align = Qt::AlignCenter,
                               .wrap = true});

    menu(this, {.item = {.place = {440, 196, 332, 30}, .points = 12}, .pitch = 38},
         {{lblIntro, "lblIntro", "    Introduction", [this] { lblIntro_Click(); }},
          {lblItem1, "lblItem1", "1. Read a Particular Hexagram", [this] { lblItem1_Click(); }},
          {lblItem2, "lblItem2", "2. Groups of Hexagrams", [this] { lblItem2_Click(); }},
          {lblItem3, "lblItem3", "3. Sequences of Hexagrams", [this] { lblItem3_Click(); }},
          {lblItem4, "lblItem4", "4. Your Bookmark place", [this] { lblItem4_Click(); }},
          {lblItem5, "lblItem5", "5. Ze Doza Preferences", [this] { lblItem5_Click(); }},
          {lblItem6, "lblItem6", "6. Edit Personal Editions", [this] { lblItem6_Click(); }},
          {lblItem7, "lblItem7", "7. Back to Bookshelf", [this] { lblItem7_Click(); }}});

    Cmdbookshelf1 = button<cmdbookshelf>(
        this, {.name = "Cmdbookshelf1", .place = {692, 514, 80, 60}, .on_click = [this] { lblItem7_Click(); }});
}

bool guaop00::Load() {
    controls::yiguaop::Load();
    ::gua::open_contents_tables(session());
    // Both pointers are null until Load has run. Init and the handlers use them without a test.
    gua_ = &session().area("gua");
    yiuser_ = &session().area("yiuser");
    return true;
}

bool guaop00::Init() {
    auto& app = oapp();
    // The hand-off of the whole chain of forms opened from here, reset on every visit.
    app.reader().gc_guaseq_txt = " ";
    app.reader().gc_gua_footer.clear();
    app.reader().gc_guanum.clear();
    app.reader().gl_guagroup = false;
    app.reader().gl_guabkmkplace = false;
    // Set to an empty string, not to no value: the id exists while this form is open, and Unload
    // takes it away again.
    app.reader().gcgualistid = std::string();

    // The user number serves directly as the record number in `yiuser`. Outside 1 to reccount, for
    // instance 0, no row is read and the sequence already in gc_guaseq stays.
    if (app.gn_usernumber >= 1 && app.gn_usernumber <= yiuser_->table().reccount()) {
        yiuser_->go(app.gn_usernumber);
        // The column is read as a floating-point number; rounding keeps a stored 2 from becoming 1
        // if it arrives as 1.9999.
        app.gc_guaseq = static_cast<int>(std::lround(yiuser_->number("guaseq")));
    }
    if (::gua::sequence_order(app.gc_guaseq).empty()) app.gc_guaseq = 1;  // an unset preference reads as King Wen
    // These come after gc_guaseq has been settled, since the order of `gua` and the heading depend
    // on it. gua_which_sequence also replaces the blank sequence name set above.
    gua_bookmark();
    gua_which_sequence();
    heading();
    return true;
}

void guaop00::Unload() { oapp().reader().gcgualistid.reset(); }

void guaop00::gua_which_sequence() {
    auto& app = oapp();
    app.reader().gc_guaseq_txt = ::gua::sequence_name(app.gc_guaseq);
    const std::string tag = ::gua::sequence_order(app.gc_guaseq);
    // A sequence without an order tag leaves `gua` in the order it already has.
    if (!tag.empty()) gua_->set_order(tag);
}

long long guaop00::user_bookmark() {
    const auto& app = oapp();
    if (app.gn_usernumber < 1 || app.gn_usernumber > yiuser_->table().reccount()) return 0;
    // Moves the record pointer of `yiuser`, so callers cannot count on it staying where it was.
    yiuser_->go(app.gn_usernumber);
    return std::llround(yiuser_->number("guabkmk"));
}

void guaop00::gua_bookmark() {
    auto& app = oapp();
    // 0 stands both for no user row and for no bookmark, and skips the lookup.
    const long long bkmk = user_bookmark();
    // A value that names no hexagram counts as no bookmark.
    const auto rec = bkmk != 0 ? ::gua::find_kua(gua_->table(), std::to_string(bkmk)) : std::nullopt;
    // lblItem4_Click relies on this flag, so it has to be set together with the line the user
    // sees.
    app.reader().gl_guabkmkplace = rec.has_value();
    if (!rec) {
        lblBookmark->setText("Your bookmark is not placed in the Ze Doza.");
    } else {
        const store::Row r = gua_->table().read(*rec);
        // For the names A and B and hexno "01" the line ends in "A, B, [KW01]". The number is
        // hexno whatever sequence is in force.
        lblBookmark->setText(q("Your bookmark is placed at the hexagram " + alltrim(r.text("hchname")) + ", " +
                               alltrim(r.text("henname")) + ", [KW" + alltrim(r.text("hexno")) + "]"));
    }
    // Leaves `gua` on its first record whether or not a bookmark was found.
    gua_->go_top();
}

void guaop00::heading() {
    const auto& app = oapp();
    lblHeading->setText(q(::gua::reading_name(app.gn_gua_ed) + " in the " + ::gua::sequence_name(app.gc_guaseq)));
}

void guaop00::open_sub_form(const char* name) {
    auto& app = oapp();
    // gl_gotogua has a value only while the opened form runs: false at the start, possibly true
    // after a pick in a list panel, and none once open has returned.
    app.reader().gl_gotogua = false;
    platform::ModalRunner::open(name);
    app.reader().gl_gotogua.reset();
}

void guaop00::lblIntro_Click() {
    auto& app = oapp();
    if (!app.glmisc) return;
    // The choice of text applies to this one opening and is set back to 0 afterwards. With glmisc
    // false the item does nothing.
    app.res_whichtext = 1;
    platform::ModalRunner::open("yi_basic");
    app.res_whichtext = 0;
}

void guaop00::lblItem1_Click() {
    oapp().reader().gl_guagroup = false;
    open_sub_form("guaop01");
    // The order of `gua` and the bookmark line are worked out afresh, as the opened form may have
    // changed either.
    gua_which_sequence();
    gua_bookmark();
    refresh_form();
}

void guaop00::lblItem2_Click() {
    oapp().reader().gl_guagroup = true;
    open_sub_form("guaop02");
    gua_which_sequence();
    gua_bookmark();
    refresh_form();
}

void guaop00::lblItem3_Click() {
    open_sub_form("gua_seq");
    gua_which_sequence();
    // The sequence is named in the heading, so it is redrawn here; the bookmark line does not
    // mention the sequence and is left alone.
    heading();
}

void guaop00::lblItem4_Click() {
    auto& app = oapp();
    if (!app.reader().gl_guabkmkplace) {
        frame::ask(128);
        return;
    }
    // The user's row again: a form opened from here may have moved `yiuser`.
    const auto rec = ::gua::find_kua(gua_->table(), std::to_string(user_bookmark()));
    if (!rec) {  // removed since the line was drawn
        // Redrawing clears the flag and corrects the line, so the next click gets the notice from
        // the first test.
        gua_bookmark();
        frame::ask(128);
        return;
    }
    app.reader().gc_guanum = alltrim(gua_->table().read(*rec).text("hexno"));
    frame::ask(101);
    // The footer and the group flag must be in place before the reader opens, along with
    // gc_guanum.
    app.reader().gc_gua_footer = ::gua::one_hexagram_footer(app.reader().gc_guaseq_txt);
    app.reader().gl_guagroup = false;
    platform::ModalRunner::open("gua");
    // Shows a bookmark that was moved or removed while the reader was open.
    gua_bookmark();
}

void guaop00::lblItem5_Click() {
    open_sub_form("guapref1");
    gua_which_sequence();
    heading();
}

void guaop00::lblItem6_Click() { platform::ModalRunner::open("guaeds1"); }

void guaop00::lblItem7_Click() {
    // The form closes only when the question is answered with yes; Cmdbookshelf1 takes the same
    // path.
    if (frame::ask(55)) release();
}

}  // namespace reader
