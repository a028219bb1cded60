// The reader's lexicon side: the user's own lexicon file, the strip of characters beside the
// page and the entry shown for the chosen character.
#include "controls/kit.h"
#include "controls/util.h"
#include "reader/gua_form.h"

#include <QToolButton>
#include <algorithm>

#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "platform/paths.h"
#include "reader/charstrip.h"

namespace reader {

using frame::oapp;
using store::alltrim;

namespace {}  // namespace

// Needs both the user's switch and an open area, since open_lexicon can fail and leave the switch
// on with no table. The strip and entry methods ask this before they touch the "yidic" area.
bool gua::lexicon_present() { return oapp().gllexicon && session().used("yidic"); }

// The reader's own copy of the user's lexicon, in entry-number order; none when the book is
// absent or the stem is not a plain name.
void gua::open_lexicon() {
    auto& app = oapp();
    // Closed before the checks below, so that an early return leaves no earlier lexicon open under
    // the alias and lexicon_present() then answers false.
    if (session().used("yidic")) session().close("yidic");
    if (!app.gllexicon) return;
    const auto file = frame::lexicon_file(frame::lexicon_stem(app.gclexed));
    if (!file) return;
    try {
        session().use(*file, "yidic").set_order("num");
    } catch (const store::StoreError&) {
        // set_order can throw after use has succeeded. Closing the half-prepared area keeps a
        // lexicon without its number order from passing as present.
        if (session().used("yidic")) session().close("yidic");
    }
}

void gua::cmd_lexicon_Click() {
    auto& app = oapp();
    if (!lexicon_present()) {
        frame::ask(164);
        return;
    }
    const bool yes = frame::ask(19);
    gua_view_deactivate();
    if (!yes) return;
    // The page size is application-wide and other forms set it for their own text (gua_seq does),
    // so it is kept across the modal form and put back before the text is paged again.
    const int w = app.edtwidth, h = app.edtheight;
    platform::ModalRunner::open("yi_lex1");
    app.edtwidth = w, app.edtheight = h;
    // The choice of lexicon is read again from the user's row after the modal form closes. The
    // user number serves as a record number, so it must lie in 1..reccount; otherwise, or without
    // a deflex field, the present choice stands.
    if (auto* users = session().find("yiuser")) {
        if (app.gn_usernumber >= 1 && app.gn_usernumber <= users->table().reccount() &&
            users->table().has_field("deflex")) {
            users->go(app.gn_usernumber);
            app.gclexed = alltrim(users->text("deflex"));
            app.gclexedname = alltrim(users->text("deflexnm"));
        }
    }
    // Must follow the reading above, because the file is found from app.gclexed. The "gua" area is
    // then selected, as the strip reads its character list from the current area.
    open_lexicon();
    session().select("gua");
    page_text(gc_texts);
}

// ---------------------------------------------------------------- the character strip

void gua::build_strip() {
    using namespace controls;
    // Forty slots in ten rows of four beside the page, in text order, clear of the page's drawn
    // line at x 18-19 (slots over it left the line showing between the rows).
    for (int i = 0; i < strip_slots; ++i) {
        // Slot 6 has i = 5, column 1 and row 1, so it stands at x 60, y 144. Arrays count from 0,
        // while names and clicks count from 1, hence the i + 1 passed to the handler.
        auto* p = picture(this, {.name = "pct_guach" + std::to_string(i + 1),
                                 .place = {24 + (i % 4) * 36, 104 + (i / 4) * 40, 34, 34},
                                 .hand = true,
                                 .on_click = [this, i] { pct_guach_Click(i + 1); }});
        p->hide();
        pct_guach[static_cast<size_t>(i)] = p;
    }
    pct_lexideoentry = picture(this, {.name = "pct_lexideoentry", .place = {172, 104, 96, 96}});
    lbl_lexpmgs = label(this, {.name = "lbl_lexpmgs", .place = {280, 104, 284, 40}});
    lbl_lexpinyin = label(this, {.name = "lbl_lexpinyin", .place = {280, 146, 284, 22}});
    lbl_lexwgiles = label(this, {.name = "lbl_lexwgiles", .place = {280, 170, 284, 22}});
    lbl_lextitle = label(this, {.name = "lbl_lextitle",
                                .text = "Definitions, associated meanings and notes",
                                .place = {172, 284, 392, 22},
                                .bold = true});
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbl_lexpmgs, lbl_lexpinyin, lbl_lexwgiles, lbl_lextitle, pct_lexideoentry})
        w->hide();
    Lexdefconc = new lexdefconc(this);
    Lexdefconc->setObjectName("Lexdefconc");
    Lexdefconc->move(280, 206);
    Lexdefconc->hide();
    connect(Lexdefconc->cmdConc, &QToolButton::clicked, this, [this] { cmdConc_Click(); });
    connect(Lexdefconc->cmdDef, &QToolButton::clicked, this, [this] { cmdDef_Click(); });
}

// Sets the picture of an empty slot and empties the strip. The file named here remains when there
// is no lexicon, when it is too short or when the record's idbmp is blank.
void gua::yicharacters_init() {
    guach0 = "bmps\\yid1081.gif";
    if (lexicon_present()) {
        // The empty slot is record 1081 by its place; a shorter lexicon keeps the file.
        store::WorkArea& lex = session().area("yidic");
        lex.clear_filter();
        if (lex.table().reccount() >= 1081) {
            const std::string p = alltrim(lex.table().read(1081).text("idbmp"));
            if (!p.empty()) guach0 = p;
        }
    }
    gn_lexentry.fill(0);
    guach.fill(guach0);
}

// Fills the strip from the character list of the text named by gc_whichtext; an unknown text or a
// missing field counts as an empty list. With entries 12 and 0 in the first two slots, slot 1 gets
// the picture of entry 12 and slot 2 keeps guach0. Without a lexicon the numbers are still stored,
// but each slot shows guach0.
void gua::gua_char_store1() {
    const ::gua::SegmentFields* sf = ::gua::segment_fields(gc_whichtext);
    const std::string list = sf && current().has(sf->characters) ? current().text(sf->characters) : std::string();
    gn_lexentry = strip_entries(list);
    for (size_t i = 0; i < gn_lexentry.size(); ++i) {
        guach[i] = guach0;
        if (!gn_lexentry[i] || !lexicon_present()) continue;
        const auto entry = lexicon_entry(session().area("yidic").table(), gn_lexentry[i]);
        guach[i] = entry ? alltrim(entry->text("idbmp")) : std::string();  // a number no entry has: no picture
    }
    for (size_t i = 0; i < pct_guach.size(); ++i) pct_guach[i]->set_picture(guach[i], platform::Fit::Stretch);
}

void gua::yi_char_visible() {
    for (auto* p : pct_guach) p->show();
}

void gua::yi_char_invisible() {
    for (auto* p : pct_guach) p->hide();
}

// Goes by the entry numbers and not by the pictures, so it has to run after gua_char_store1 has
// stored the numbers of the new text.
void gua::yi_char_enable() {
    for (size_t i = 0; i < pct_guach.size(); ++i) pct_guach[i]->setEnabled(gn_lexentry[i] != 0);
}

void gua::yi_char_disable() {
    for (auto* p : pct_guach) p->setEnabled(false);
}

// Works from the entry gua_lex_ideochar1 last found, so switching views needs no new search. With
// no entry the text is emptied, or the page would keep the previous character's.
void gua::yidic_defcon_read() {
    if (!shown_entry_) {
        gc_texts.clear();
        return;
    }
    gc_texts = shown_entry_->text(gclexdefcon == "CON" ? "concord" : "mean");
}

void gua::gua_lex_ideochar1() {
    // Slot numbers run from 1: 0 is taken as 1 and 41 as 40, which keeps the index n - 1 inside
    // the array. gn_whichcharacter itself is not changed.
    const int n = std::clamp(gn_whichcharacter, 1, strip_slots);
    const long long num = gn_lexentry[static_cast<size_t>(n - 1)];
    shown_entry_.reset();
    if (num && lexicon_present()) shown_entry_ = lexicon_entry(session().area("yidic").table(), num);
    // Has to follow the search, as it reads shown_entry_. With no entry the fields below come back
    // empty, which leaves the labels with their headings alone.
    yidic_defcon_read();
    const auto field = [this](const char* f) { return shown_entry_ ? alltrim(shown_entry_->text(f)) : std::string(); };
    pct_lexideoentry->set_picture(field("idbmp"), platform::Fit::Stretch);
    lbl_lexpmgs->setText(QString::fromStdString("English Transliteration: " + field("pmgs")));
    lbl_lexpinyin->setText(QString::fromStdString("Pinyin: " + field("pinyin")));
    lbl_lexwgiles->setText(QString::fromStdString("Wade Giles: " + field("wgiles")));
}

void gua::lexed_refresh() {
    controls::ScreenHold hold(this);
    gua_lex_ideochar1();
    page_text(gc_texts);
}

void gua::pct_guach_Click(int slot) {
    if (oapp().reader().gn_guareading != 6 || slot < 1 || slot > strip_slots) return;
    // Tested after the range check, which protects the index. Slots without an entry number are
    // disabled by yi_char_enable, and yi_char_disable turns off the whole strip.
    if (!pct_guach[static_cast<size_t>(slot - 1)]->isEnabled()) return;
    gn_whichcharacter = slot;
    lexed_refresh();
}

void gua::cmdConc_Click() {
    controls::ScreenHold hold(this);
    // The choice outlasts this click: the next character picked also opens at its concordance,
    // until cmdDef_Click changes it.
    gclexdefcon = "CON";
    lbl_lextitle->setText("Concordance, instances of the word in the text");
    yidic_defcon_read();
    page_text(gc_texts);
}

void gua::cmdDef_Click() {
    controls::ScreenHold hold(this);
    gclexdefcon = "DEF";
    lbl_lextitle->setText("Definitions, associated meanings and notes");
    yidic_defcon_read();
    page_text(gc_texts);
}

}  // namespace reader
