/*
 * Shows the records of the `gua` area one at a time, in the order of the chosen sequence. The
 * buttons change a piece of state (sequence, speed, text or layout), and gua_updating then redraws
 * the current record from that state. The text passes through the application's shared paging
 * fields, which the page turner works on. cmdStart_Click drives the same redraw in a loop, with a
 * wait after each record, and locks the other choices until it ends. Load must have set gua_
 * before anything is drawn.
 */
#include "reader/gua_seq.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QFont>

#include "frame/app.h"
#include "gua/gua_text.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/paths.h"

namespace reader {

using controls::q;
using frame::oapp;
using store::alltrim;

// One function object for all instances, returned by reference so that it can be replaced from
// outside. It is empty until assigned, and cmdStart_Click then uses platform::timed_wait. A run
// takes its copy at the start, so a replacement made meanwhile counts from the next run.
gua_seq::Wait& gua_seq::wait() {
    static Wait w;
    return w;
}

gua_seq::gua_seq() : controls::yigua("gua_seq") {
    using namespace controls;
    const auto centre = Qt::AlignCenter;
    lblSequence = label(
        this,
        {.name = "lblSequence", .place = {24, 30, 752, 24}, .points = 13, .bold = true, .align = centre, .wrap = true});
    lblHeading = label(this, {.name = "lblHeading",
                              .place = {590, 212, 200, 80},
                              .points = 10,
                              .bold = true,
                              .align = centre,
                              .wrap = true});
    lblFooter =
        label(this, {.name = "lblFooter", .place = {24, 530, 656, 42}, .points = 9, .align = centre, .wrap = true});

    // No place is given here, because textgua_show sets the geometry for both layouts.
    gualines = picture(this, {.name = "gualines"});

    const PagedText paged = paged_text(this, {.page = {24, 58, 556, 240},
                                              .label = {24, 314, 100, 22},
                                              .turner = {130, 300, 140, 52},
                                              .opening = false,
                                              .on_back = [this] { cmdBack_Click(); },
                                              .on_forward = [this] { cmdForward_Click(); }});
    Edtpage = paged.page;
    Text2 = paged.label;
    Text2->setEnabled(false);
    Pageturner = paged.turner;

    buttons(this, {
                      {cmdKingWen,
                       {.name = "cmdKingWen",
                        .caption = "King &Wen",
                        .place = {24, 400, 108, 40},
                        .tip = "The hexagrams in the King Wen sequence",
                        .on_click = [this] { sequence_Click(1); }}},
                      {cmdMaWangDui,
                       {.name = "cmdMaWangDui",
                        .caption = "&Ma Wang-dui",
                        .place = {136, 400, 110, 40},
                        .tip = "The hexagrams in the Ma Wang-dui sequence",
                        .on_click = [this] { sequence_Click(2); }}},
                      {cmdShaoYung,
                       {.name = "cmdShaoYung",
                        .caption = "Shao &Yung",
                        .place = {252, 400, 110, 40},
                        .tip = "The hexagrams in the Shao Yung sequence",
                        .on_click = [this] { sequence_Click(3); }}},
                      {cmdSpeed1,
                       {.name = "cmdSpeed1",
                        .caption = "&1",
                        .place = {400, 400, 40, 40},
                        .tip = "Set runtime of the sequence to 1 [fastest] .....",
                        .on_click = [this] { speed_Click(1); }}},
                      {cmdSpeed2,
                       {.name = "cmdSpeed2",
                        .caption = "&2",
                        .place = {444, 400, 40, 40},
                        .tip = "Set runtime of the sequence to 2 .....",
                        .on_click = [this] { speed_Click(2); }}},
                      {cmdSpeed3,
                       {.name = "cmdSpeed3",
                        .caption = "&3",
                        .place = {488, 400, 40, 40},
                        .tip = "Set runtime of the sequence to 3 [slowest] .....",
                        .on_click = [this] { speed_Click(3); }}},
                      {cmdSpeed0,
                       {.name = "cmdSpeed0",
                        .caption = "&0",
                        .place = {532, 400, 40, 40},
                        .tip = "Set runtime of the sequence to Manual .....",
                        .on_click = [this] { speed_Click(0); }}},
                      {cmdText,
                       {.name = "cmdText",
                        .caption = "&Read Image",
                        .place = {600, 400, 110, 40},
                        .on_click = [this] { cmdText_Click(); }}},
                      {cmdLayout,
                       {.name = "cmdLayout",
                        .caption = "&Gua only",
                        .place = {600, 446, 110, 40},
                        .on_click = [this] { cmdLayout_Click(); }}},
                      {cmdStart,
                       {.name = "cmdStart",
                        .caption = "Start",
                        .place = {400, 470, 172, 46},
                        .on_click = [this] { cmdStart_Click(); }}},
                  });
    QFont sf = cmdStart->font();
    sf.setBold(true);
    cmdStart->setFont(sf);

    Navigate = navigation(this, {24, 470}, [this](NavMove m) { Navigate_Click(m); });

    Cmdcontents = button<cmdcontents>(this, {.place = {700, 514, 72, 60}, .on_click = [this] { Cmdcontents_Click(); }});
    pctClipText->raise();
}

// Uses the session's `gua` when it is already open, so the order and position set here are those
// of the shared area. If the table has to be opened and cannot be found, the form fails to load
// and gua_ stays null.
bool gua_seq::Load() {
    controls::yigua::Load();
    if (!session().used("gua")) {
        const auto file = platform::Paths::find_table("data\\gua.dbf");
        if (!file) return false;
        session().use(*file, "gua");
    }
    gua_ = &session().area("gua");
    return true;
}

bool gua_seq::Init() {
    setenv();
    auto& app = oapp();
    sequence_ = 1;
    gc_sequence = ::gua::sequence_name(1);
    // A filter left on the shared area would drop hexagrams from the show, so it goes before the
    // order is set and the first record sought.
    gua_->clear_filter();
    gua_->set_order(::gua::sequence_order(1));
    gua_->go_top();
    gn_whichtext = 1;
    gn_textgua = 1;
    // Besides the 0.1 second wait this fills gc_footer, which is shown below, and leaves Start
    // enabled and Navigate disabled.
    speed_Click(1);
    app.edtheight = 14;
    app.edtwidth = 80;
    set_sequence_label("Hexagrams are in the ");
    lblFooter->setText(q(gc_footer));
    cmdText->set_caption("&Read Image");
    textgua_show();
    gua_updating();
    return true;
}

// Joins the two parts as they are, so the lead must end in a space and gc_sequence must be set
// beforehand.
void gua_seq::set_sequence_label(const std::string& lead) { lblSequence->setText(q(lead + gc_sequence)); }

// Redraws everything that depends on the current record: lines, heading and first page of text.
// The page size is set on each call because the fields belong to the application and other forms
// change them. gua_ must stand on a record.
void gua_seq::gua_updating() {
    auto& app = oapp();
    app.edtheight = 14;
    app.edtwidth = 80;
    Edtpage->set_value("");
    const store::Row& row = gua_->row();
    yi_icongua = alltrim(row.text("icon"));
    gualines->set_picture(yi_icongua, platform::Fit::Stretch);
    lblHeading->setText(q(::gua::gua_seq_heading(row, sequence_)));
    gc_texts = ::gua::gua_seq_text(row, gn_whichtext, app.point);
    // The order matters: the page turner cuts the text found in app.textfield, and gc_current_page
    // holds the new page only after edtpages_reset.
    app.textfield = gc_texts;
    Pageturner->edtpages_reset();
    Edtpage->set_value(app.gc_current_page);
    // The show writes its own label after a cut; Back and Turn give the page turner's.
    Text2->set_value("1");
    app.edtpagecnt = 1;
    Pageturner->edtpgrefresh();
}

// Common end of Back and Forward. The turner has already moved, so its page is stored first, then
// shown, and the turner's own state is refreshed last.
void gua_seq::show_page() {
    Pageturner->edtpgstore();
    Edtpage->set_value(oapp().gc_current_page);
    Pageturner->edtpgrefresh();
}

void gua_seq::cmdBack_Click() {
    Pageturner->edtpgback();
    show_page();
}

void gua_seq::cmdForward_Click() {
    Pageturner->edtpgforward();
    show_page();
}

// Arranges the controls for gn_textgua without touching the record. In the picture-only layout the
// 300-wide picture at x 250 and the 500-wide heading at x 150 share the centre line x 400, which
// is also that of the sequence label.
void gua_seq::textgua_show() {
    const bool with_text = gn_textgua == 1;
    if (with_text) {
        gualines->setGeometry(612, 60, 145, 145);
        lblHeading->setGeometry(590, 212, 184, 80);
        cmdLayout->set_caption("&Gua only");
    } else {
        gualines->setGeometry(250, 58, 300, 300);  // under the title
        lblHeading->setGeometry(150, 360, 500, 36);
        // The doubled ampersand is Qt's way of showing one; the single one marks the shortcut key.
        cmdLayout->set_caption("&Gua && Texts");
    }
    Edtpage->setVisible(with_text);
    Text2->setVisible(with_text);
    Pageturner->setVisible(with_text);
    // There is no text to switch in the picture-only layout, and during a run the button must stay
    // locked even if the layout is set again.
    cmdText->setEnabled(with_text && !running);
}

void gua_seq::sequence_Click(int sequence) {
    if (sequence < 1 || sequence > 3) return;
    sequence_ = sequence;
    gc_sequence = ::gua::sequence_name(sequence);
    // The order is set before go_top below, so that the show starts at the first hexagram of the
    // new sequence and not of the old one.
    gua_->set_order(::gua::sequence_order(sequence));
    set_sequence_label("Hexagrams are in the ");
    gua_->go_top();
    textgua_show();
    gua_updating();
}

// speed indexes the table and must be 0 to 3; speed 2 gives a wait of 1 second. Manual (0) leaves
// gn_seqwait as it was. Navigate and Start are enabled in turn, never together, so stepping by
// hand and an automatic run exclude each other.
void gua_seq::speed_Click(int speed) {
    static const double waits[4] = {0, 0.1, 1, 3};
    const bool manual = speed == 0;
    if (!manual) gn_seqwait = waits[speed];
    gc_footer = ::gua::gua_seq_footer(speed);
    lblFooter->setText(q(gc_footer));
    Navigate->setEnabled(manual);
    cmdStart->setEnabled(!manual);
}

void gua_seq::cmdText_Click() {
    gn_whichtext = gn_whichtext == 1 ? 2 : 1;
    // The caption names the text the next click brings, not the one on the page: with 1 the
    // Judgement is shown and the button offers the Image.
    cmdText->set_caption(gn_whichtext == 1 ? "&Read Image" : "&Read Judgement");
    gua_updating();
}

void gua_seq::cmdLayout_Click() {
    gn_textgua = gn_textgua == 1 ? 2 : 1;
    textgua_show();
    gua_updating();
}

void gua_seq::Navigate_Click(controls::NavMove move) {
    controls::navigate_move(*gua_, move);
    gua_updating();
}

// Runs the whole sequence within this one call: lock the buttons, show and wait for each record,
// announce the end, then restore. Does nothing in Manual, where Start is disabled, or while a run
// is on.
void gua_seq::cmdStart_Click() {
    if (running || !cmdStart->isEnabled()) return;
    running = true;
    // Navigate is not in the list because it is already disabled whenever Start can be pressed
    // (see speed_Click).
    controls::xcmdstd* const held[] = {cmdStart,  cmdKingWen, cmdMaWangDui, cmdShaoYung, cmdSpeed1,
                                       cmdSpeed2, cmdSpeed3,  cmdSpeed0,    cmdText,     cmdLayout};
    bool was[std::size(held)];
    for (size_t i = 0; i < std::size(held); ++i) {
        // The states are remembered because not all of these need be enabled: in the picture-only
        // layout cmdText is already off and must not come back on.
        was[i] = held[i]->isEnabled();
        held[i]->setEnabled(false);
    }
    set_sequence_label("Hexagrams are running in the ");
    lblFooter->setText("[Press <Spacebar> to cancel]");

    const Wait pause = wait() ? wait() : Wait([](double s) { return platform::timed_wait(s); });
    gua_->go_top();
    // The key that pressed Start (perhaps Space) must not count as the last key of the run.
    platform::Keyboard::clear_buffer();
    // Any value but a space will do. A run cancelled earlier leaves a space here, which would stop
    // the new run after its first hexagram.
    lastkey = 'S';
    Edtpage->clearFocus();
    while (!gua_->eof()) {
        {
            // The hold has its own block so that it ends before the wait begins; the finished
            // hexagram can then be seen during the pause.
            controls::ScreenHold hold(this);
            gua_updating();
        }
        const int key = pause(gn_seqwait);
        // A wait that ran out returns 0 and changes nothing. A key other than Space ends the
        // present wait early and is remembered, but the run goes on with the next hexagram.
        if (key != 0) lastkey = key;
        if (lastkey == ' ') break;
        gua_->skip(1);
    }
    const bool cancelled = lastkey == ' ';
    oapp().gnlastkey = lastkey;

    // After a full run the area stands past its last record, where there is nothing to draw. The
    // last hexagram shown stays on the form until gua_updating below draws the first.
    gua_->go_top();
    lblFooter->setText("");
    lblSequence->setText(q("The " + gc_sequence + (cancelled ? " has been cancelled" : " is finished")));
    // Paints the closing message at once, so that it is on the screen for the two seconds of the
    // pause.
    repaint();
    pause(2);
    gua_updating();

    running = false;
    for (size_t i = 0; i < std::size(held); ++i) held[i]->setEnabled(was[i]);
    cmdText->setEnabled(gn_textgua == 1);
    set_sequence_label("Hexagrams are in the ");
    // gc_footer was not touched by the run's own messages, so the footer of the chosen speed can
    // be put back from it.
    lblFooter->setText(q(gc_footer));
}

}  // namespace reader
