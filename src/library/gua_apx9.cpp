/*
 * Computes a whole mutation cycle in advance as plain data, then steps a form through it. Load
 * builds the stages from the starting code and Init shows the first; after that gua_mutate moves
 * `gnmutating_` and `row_` together, looks up names and line text in `gua`, and redraws. stage()
 * gives the row on view, or null once the cycle is over, and handlers such as Jump and Print test
 * it before they act. A stage's texts are filled in when it is shown and build on those before it,
 * so stages must be visited in order. The form is left through Cmdclose_Click or turn_to of the
 * base class.
 */
#include "library/gua_apx9.h"

#include <QPalette>

#include "controls/kit.h"
#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/handoff_reader.h"
#include "frame/report_rules.h"
#include "platform/notice.h"

namespace library {

using frame::oapp;
using store::alltrim;

namespace {
// Parts the lines of the texts built here. Text meant for a label or button is changed to newlines
// first, by shown_lines or plain_caption.
const std::string cr = "\r";

// Accepts resting lines only: "787878" passes, while "987878" with its moving line is refused.
// Padding counts towards the length, so the code must be trimmed beforehand, as Load does.
bool is_hexagram_code(const std::string& code) {
    if (code.size() != 6) return false;
    for (char c : code)
        if (c != '7' && c != '8') return false;
    return true;
}

// Labels and buttons break lines where the system's texts hold CR.
QString shown_lines(const std::string& text) { return QString::fromStdString(text).replace('\r', '\n'); }
}  // namespace

std::string ordinal_suffix(int n) {
    // The tens digit decides first, because 11 and 12 occur in the cycle: 12 ends in 2 but has
    // tens 1, so it gives "12th", while 2 gives "2nd".
    const int units = n % 10, tens = (n / 10) % 10;
    if (tens != 1) {
        if (units == 1) return "st";
        if (units == 2) return "nd";
        if (units == 3) return "rd";
    }
    return "th";
}

std::vector<MutationStage> mutation_cycle(const std::string& start) {
    std::vector<MutationStage> cycle;
    if (!is_hexagram_code(start)) return cycle;
    std::string gcgua = start;
    for (int n = 1; n <= 12; ++n) {
        MutationStage s;
        s.mut = n;
        s.line = n <= 6 ? n : n - 6;
        s.cardinal = std::to_string(n) + ordinal_suffix(n) + " mutation";
        // The caption names the stage the next press will bring. After stage 12 the next press
        // ends the cycle in gua_mutate, so there is no number to show.
        s.mutcapt = n < 12 ? "Mutate " + std::to_string(n + 1) : "Mutate X";
        const auto at = static_cast<size_t>(s.line - 1);
        const bool yang = gcgua[at] == '7';
        const char moving = yang ? '9' : '6';
        s.yinyang = yang ? "the yang changes to a yin" : "the yin changes to a yang";
        s.gua = gcgua;
        s.gua2 = gcgua;
        // The moving digit goes into `gua2`, which display_graphic draws. `gua` and `gua3` keep to
        // '7' and '8', the form in which they are looked up and can start another cycle.
        s.gua2[at] = moving;
        s.gua3 = gcgua;
        s.gua3[at] = yang ? '8' : '7';
        s.moveline =
            std::string("a ") + moving + " in the " + std::to_string(s.line) + ordinal_suffix(s.line) + " place";
        // Carries the change forward. Without it each stage would change one line of the start,
        // and the cycle would never come round.
        gcgua = s.gua3;
        cycle.push_back(std::move(s));
    }
    return cycle;
}

// Must run once for each stage, in order, after `guaname` and `guatext` are set. A second call for
// the same stage would put its text into the running texts twice.
void add_stage_texts(MutationTexts& running, MutationStage& stage) {
    const std::string heading = alltrim(stage.cardinal) + ": " + stage.guaname;
    // The ascending text puts this stage last. The CR kept at the end of `running.cum` and the one
    // added here leave an empty line between two stages.
    stage.guacum = running.cum + cr + heading + cr + stage.guatext;
    // The descending text puts this stage first: after stage 3 it reads 3, 2, 1, while `guacum`
    // reads 1, 2, 3.
    stage.guarev = heading + cr + stage.guatext + cr + cr + running.rev;
    running.cum = stage.guacum + cr;
    running.rev = stage.guarev + cr;
}

// `gua3guide` is used only while a stage is on view; with a null `stage` it is ignored, so an old
// name passed in by Refresh does no harm.
std::string mutation_guide(const MutationStage* stage, const std::string& gua3guide) {
    if (!stage)
        return "Hexagram mutated through all 12 stages " + cr + "Press <Mutate> to start again" + cr +
               "lowest lefthand-side button : return to your original hexagram ";
    std::string g = alltrim(stage->yinyang) + cr + "resulting in " + gua3guide + cr +
                    "<Mutate> : perform the next stage of the mutation ";
    // Jump is offered from stage 2, the same limit that cmdJump_Click and Refresh apply through
    // `gnmutating_`. The three have to change together.
    if (stage->mut >= 2) g += cr + "<Jump> : current hexagram for new mutation ";
    return g + cr + "<Back> <Turn> : scroll text up & down " + cr + "bottom left : return to your original hexagram ";
}

// The parts are joined with CR, so the result needs shown_lines for a label or plain_caption for a
// button. A `hexno` of 1 gives "[KW1]" as the last line.
std::string three_line_name(const store::Row& gua) {
    return alltrim(gua.text("hchname")) + cr + alltrim(gua.text("henname")) + cr + "[KW" + alltrim(gua.text("hexno")) +
           "]";
}

// ---- the form ----

namespace {
// The left edges of the three columns and the top edges of the two rows. Most controls are placed
// relative to these, so moving a column means changing one number.
constexpr int kLeft = 30, kMiddle = 200, kRight = 480, kUpper = 80, kLower = 304;
}  // namespace

// Builds the controls only. No table is read here, so names, pictures and stage captions stay
// unset until Init and the first gua_mutate.
gua_apx9::gua_apx9() : gua_apx("gua_apx9", "Appendix VIII : Mutation of the Hexagram", "VIII") {
    lbl_numeral->setGeometry(26, 24, 110, 48);  // "VIII" is the widest numeral
    lbl_title->setGeometry(140, 32, 630, 32);

    // The starting hexagram, and below it the start of a cycle begun by Jump.
    pctGuaOrig = controls::picture(this, {.name = "pctGuaOrig",
                                          .place = {kLeft + 48, kUpper + 2, 64, 64},
                                          .fit = platform::Fit::Stretch,
                                          .tip = "The original hexagram",
                                          .hand = true,
                                          .on_click = [this] { Cmdclose_Click(); }});
    using controls::label;
    using controls::shape;
    using controls::xlbl;
    constexpr Qt::Alignment centre = Qt::AlignCenter;
    // Four lines wrapped.
    lblGuaOrig = label<xlbl>(this, {.name = "lblGuaOrig",
                                    .place = {kLeft, kUpper + 66, 160, 68},
                                    .points = 9,
                                    .bold = true,
                                    .align = centre,
                                    .wrap = true});
    // The frames are frames only: what they hold takes the clicks.
    shpJump = shape(
        this,
        {.name = "shpJump", .place = {kLeft, kUpper + 138, 160, 82}, .style = QFrame::Box, .clicks_through = true});
    pctJump = controls::picture(this, {.name = "pctJump",
                                       .place = {kLeft + 6, kUpper + 155, 48, 48},
                                       .fit = platform::Fit::Stretch,
                                       .tip = "the current \"jump\" hexagram",
                                       .hand = true,
                                       .on_click = [this] {
                                           // The picture leads to the start of the current cycle,
                                           // not to the stage on view. The test on stage() makes a
                                           // click do nothing once the cycle is over.
                                           if (stage()) turn_to(gcmutategua_);
                                       }});
    lblJump = label<xlbl>(
        this,
        {.name = "lblJump", .place = {kLeft + 58, kUpper + 141, 98, 76}, .points = 8, .align = centre, .wrap = true});

    // The stage: its name, the mutating hexagram with its moving line.
    shpMutated = shape(
        this,
        {.name = "shpMutated", .place = {kMiddle, kUpper, 270, 216}, .style = QFrame::Box, .clicks_through = true});
    lblMut = label<xlbl>(this, {.name = "lblMut",
                                .place = {kMiddle + 8, kUpper + 6, 254, 24},
                                .points = 12,
                                .bold = true,
                                .align = centre,
                                .wrap = true});
    lblGuaName = label<xlbl>(this, {.name = "lblGuaName",
                                    .place = {kMiddle + 8, kUpper + 32, 254, 38},
                                    .points = 9,
                                    .align = centre,
                                    .wrap = true});
    Cntyao1 = new frame::cntyao(this);
    Cntyao1->setObjectName("Cntyao1");
    Cntyao1->setFrameShape(QFrame::NoFrame);
    // Centres the drawing in the frame, which is 270 wide.
    Cntyao1->move(kMiddle + (270 - frame::kCntyaoWidth) / 2, kUpper + 74);
    Txtlabel1 =
        controls::box<controls::txtlabel>(this, {.name = "Txtlabel1", .place = {kMiddle + 8, kUpper + 190, 254, 22}});
    Txtlabel1->hide();

    // What it becomes, and the guide.
    pctGua3 = controls::picture(this, {.name = "pctGua3",
                                       .place = {kRight + 10, kUpper + 4, 64, 64},
                                       .fit = platform::Fit::Stretch,
                                       .tip = "the mutating hexagram will change to .....",
                                       .hand = true,
                                       .on_click = [this] {
                                           // The stage is fetched at the click, not captured when
                                           // the control is built, because each press of Mutate
                                           // changes it and Jump replaces the whole vector.
                                           if (const MutationStage* s = stage()) turn_to(s->gua3);
                                       }});
    lblGua3Name = label<xlbl>(this, {.name = "lblGua3Name",
                                     .place = {kRight + 82, kUpper + 4, 208, 64},
                                     .points = 9,
                                     .bold = true,
                                     .align = centre,
                                     .wrap = true});
    edtMutEnd = controls::box(this, {.name = "edtMutEnd", .place = {kRight, kUpper + 76, 290, 140}});
    edtMutEnd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtMutEnd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont guide = edtMutEnd->font();
    guide.setPointSize(8);
    edtMutEnd->setFont(guide);
    // Disabled, the guide takes neither focus nor typing. Its text would then be drawn in the
    // greyed palette, hence the call below that keeps it black.
    edtMutEnd->setEnabled(false);
    controls::keep_text_black_when_disabled(edtMutEnd);

    // The text on view and its scrolling.
    edtViewText = controls::box(this, {.name = "edtViewText", .place = {kLeft, kLower, 440, 156}, .read_only = true});
    edtViewText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtViewText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtViewText->setFocusPolicy(Qt::NoFocus);  // read only, and never the place to type
    Pageturner1 = new controls::pageturner(this);
    Pageturner1->setObjectName("Pageturner1");
    Pageturner1->cmdFirstPage->hide();
    // Shrinks the strip to the two buttons left after the first-page button is hidden: 3 + 136 + 1
    // = 140 wide, which the next line centres under the 440 wide text box.
    Pageturner1->resize(3 + 2 * 68 + 1, Pageturner1->height());
    Pageturner1->move(kLeft + (440 - Pageturner1->width()) / 2, kLower + 160);
    connect(Pageturner1->cmdBack, &QToolButton::clicked, this, [this] { scroll_box(edtViewText, -1); });
    connect(Pageturner1->cmdForward, &QToolButton::clicked, this, [this] { scroll_box(edtViewText, +1); });

    // The views and the commands.
    opgView =
        shape<controls::xcntstd>(this, {.name = "opgView", .place = {kRight, kLower, 290, 36}, .style = QFrame::Box});
    auto* group = new QButtonGroup(opgView);
    const char* const captions[3] = {"&Line", "&Ascend", "&Descend"};
    const char* const tips[3] = {"View line text of current mutation", "View all mutation texts in order",
                                 "View all mutation texts in reverse order"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(captions[i], opgView);
        o->setObjectName(QString("Option%1").arg(i + 1));
        o->setToolTip(tips[i]);
        o->setGeometry(8 + i * 94, 6, 88, 24);
        // The button ids 1, 2 and 3 are the values of the View enum, so the clicked id can go
        // straight to view_Click. Reordering the captions means reordering the enum.
        group->addButton(o, i + 1);
        options[i] = o;
    }
    // `idClicked` answers to clicks and not to setChecked, so Refresh can set the options without
    // coming back into view_Click.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { view_Click(id); });
    cmdMutate = controls::button(this, {.name = "cmdMutate",
                                        .caption = "&Mutate 1",
                                        .place = {kRight, kLower + 44, 140, 48},
                                        .picture = "icon\\gua.bmp",
                                        .tip = "Proceed to the next mutation",
                                        .on_click = [this] { gua_mutate(); }});
    cmdJump = controls::button(this, {.name = "cmdJump",
                                      .caption = "&Jump",
                                      .place = {kRight + 150, kLower + 44, 140, 48},
                                      .picture = "icon\\guajump.bmp",
                                      .tip = "Start a new mutation sequence with the current mutation",
                                      .on_click = [this] { cmdJump_Click(); }});
    Cmd_print1 = controls::button(this, {.name = "Cmd_print1",
                                         .caption = "&Print",
                                         .place = {kRight, kLower + 98, 140, 48},
                                         .picture = "icon\\print.bmp",
                                         .on_click = [this] { Cmd_print1_Click(); }});
    cmdGuide = controls::button(this, {.name = "cmdGuide",
                                       .caption = "hide &Guide",
                                       .place = {kRight + 150, kLower + 98, 140, 48},
                                       .picture = "icon\\guide.bmp",
                                       .tip = "Toggle the guide on and off ....",
                                       .on_click = [this] { cmdGuide_Click(); }});

    // The ways out, the starting hexagram at the bottom left.
    // Room for a name of three lines.
    controls::describe(Cmdclose,
                       controls::ButtonSpec{.place = {kLeft, 518, 220, 56},
                                            .tip = "Close this Appendix and turn back to the original hexagram"});
    cmdMutating = controls::button<cmdappxclose>(
        this, {.name = "cmdMutating",
               .place = {kLeft + 230, 518, 300, 56},
               .tip = "Close this Appendix and turn back to the currently mutating hexagram",
               .on_click = [this] {
                   // Leads to the hexagram before its line changes; `cmdMutated` and `pctGua3`
                   // lead to the one after.
                   if (const MutationStage* s = stage()) turn_to(s->gua);
               }});
    cmdMutated =
        controls::button<cmdappxclose>(this, {.name = "cmdMutated",
                                              .place = {kLeft + 540, 518, 200, 56},
                                              .tip = "Close this Appendix and turn back to the mutated hexagram",
                                              .on_click = [this] {
                                                  if (const MutationStage* s = stage()) turn_to(s->gua3);
                                              }});
}

// Tests both the counter and the row. At the end of a cycle `row_` still points at the last stage,
// and it is `gnmutating_` at 0 that makes the result null. The pointer lies inside `c_mutate_` and
// is lost when Jump assigns a new cycle.
const MutationStage* gua_apx9::stage() const {
    if (gnmutating_ < 1 || row_ >= c_mutate_.size()) return nullptr;
    return &c_mutate_[row_];
}

bool gua_apx9::Load() {
    if (!gua_apx::Load()) return false;
    // Replaces the one-line name the base Load has just stored, so it must come after that call.
    // The base Refresh puts this name on `Cmdclose`.
    oapp().appendix().lc_guaorigname = three_line_name(current());
    gcmutategua_ = alltrim(current().text("kua"));
    c_mutate_ = mutation_cycle(gcmutategua_);
    return !c_mutate_.empty();  // a damaged code in `gua` gives no cycle
}

bool gua_apx9::Init() {
    oapp().gcyaostylecaller = "MUTATE";
    Cntyao1->setdefaultlinestyle();
    lblGuaOrig->setText(shown_lines(oapp().appendix().lc_guaorigname.value_or(std::string())));
    pctGuaOrig->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
    // Opening the form counts as the first press: it comes up on stage 1, with the button already
    // offering "Mutate 2".
    gua_mutate();
    return true;
}

// Moves one stage on, or ends the cycle, or begins it again. While a cycle runs, `row_` is
// `gnmutating_` - 1; the callers that want a fresh start leave `gnmutating_` at 0 and let the
// increment make it 1.
void gua_apx9::gua_mutate() {
    glmutating_ = true;
    ++gnmutating_;
    if (gnmutating_ == 1) {
        row_ = 0;
        // Empties the running texts, or a cycle begun again would add its stages after the twelve
        // of the last run.
        running_ = {};
    } else if (row_ + 1 >= c_mutate_.size()) {
        // Reached by the press after stage 12, when `row_` is 11 and the vector holds 12. The
        // stages are kept, so the next press walks the same cycle from stage 1.
        glmutating_ = false;
        gnmutating_ = 0;
    } else {
        ++row_;
    }
    // Lives until the method returns, so the redrawing and refresh_form at the end fall within it.
    ScreenHold hold(this);
    if (gnmutating_ > 0) {
        MutationStage& s = c_mutate_[row_];
        // The name and line text belong to the hexagram before the change, so they are read before
        // `gua` moves on to `gua3` below.
        go_to(s.gua);
        gcguaname_ = numbered_name(current());
        // Readings without line texts never reach here: the reader offers its appendices in 1..4 only.
        gcguatext_ = line_box_text(current(), oapp().reader().gn_guareading, s.line).value_or(std::string());
        s.guatext = gcguatext_;
        s.guaname = gcguaname_;
        // Needs the name and text stored just above, and must come before mutate_select_view,
        // which may show the joined texts.
        add_stage_texts(running_, s);
        go_to(s.gua3);
        pctGua3->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
        gcgua3name_ = three_line_name(current());
        gcgua3guide_ = numbered_name(current());
        lblGua3Name->setText(shown_lines(gcgua3name_));
        lblGuaName->setText(QString::fromStdString(gcguaname_));
        lblMut->setText(QString::fromStdString(alltrim(s.cardinal)));
        Txtlabel1->set_value(s.moveline);
        mutate_select_view();
        // The look-ups above have left `gua` on the mutated hexagram, so this follows the last use
        // of current().
        back_to_start();
    } else {
        jump_shown_ = false;  // the jump display lasts for the cycle it began
    }
    display_graphic();
    refresh_form();
}

// As in the other appendices, `gua` stands on the starting hexagram between look-ups, so the
// reader finds it there whatever way the form closes.
void gua_apx9::back_to_start() { go_to(oapp().appendix().lc_thisgua.value_or(std::string())); }

// Sets `gcguatext_` to what the chosen view shows. Cmd_print1_Click prints that same string, so
// the view also decides what is printed.
void gua_apx9::mutate_select_view() {
    const MutationStage* s = stage();
    if (!s) return;
    gcguatext_ = gnguatextview_ == Ascend ? s->guacum : gnguatextview_ == Descend ? s->guarev : s->guatext;
    edtViewText->set_value("");
    edtViewText->set_value(gcguatext_);
}

void gua_apx9::display_graphic() {
    // Clearing first means that a finished cycle, with no stage to draw, leaves the figure empty.
    Cntyao1->hide_all();
    // The digits of `gua2` become the line values: '9' - '0' is 9, so the changing line is drawn
    // as moving and the other five as resting 7 or 8.
    if (const MutationStage* s = stage())
        for (int place = 1; place <= 6; ++place)
            Cntyao1->show_line(place, s->gua2[static_cast<size_t>(place - 1)] - '0');
}

void gua_apx9::view_Click(int view) {
    if (view < Line || view > Descend || gnmutating_ < 2) return;  // the options wait for a second stage
    gnguatextview_ = view;
    mutate_select_view();
    refresh_form();
}

// Does nothing at stage 1, where the hexagram on view is already the start of the cycle. From
// "777777" at stage 3, the new cycle starts from "887777".
void gua_apx9::cmdJump_Click() {
    const MutationStage* s = stage();
    if (!s || gnmutating_ < 2) return;
    // Copied before `c_mutate_` is assigned below, since that destroys the stage `s` points to.
    gcmutategua_ = s->gua;
    glmutating_ = false;
    gnmutating_ = 0;
    // The new cycle has one stage at first, so the view returns to the single line text.
    gnguatextview_ = Line;
    c_mutate_ = mutation_cycle(gcmutategua_);
    if (go_to(gcmutategua_)) {
        pctJump->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
        lblJump->setText(QString::fromStdString(numbered_name(current())));
    }
    back_to_start();
    // Set before gua_mutate, whose refresh then shows the jump picture and name with the new stage
    // 1.
    jump_shown_ = true;
    gua_mutate();
}

void gua_apx9::cmdGuide_Click() {
    // 1 means the guide is shown and 2 that it is hidden; Refresh reads it for both the box and
    // the button's caption.
    gnhide_ = gnhide_ == 1 ? 2 : 1;
    refresh_form();
}

void gua_apx9::Cmd_print1_Click() {
    if (!stage()) return;
    // The selected alias is noted here and selected again after printing, so that printing leaves
    // the session's selection as it was. It is empty when there is nothing to restore.
    const std::string was = session().selected_alias();
    // The one row printed: the text on view, under the numbered name of the cycle's start.
    last_print =
        frame::print_layout("guamut1", {{"guatext", gcguatext_}}, {{"gctitlegua", c_mutate_.front().guaname}}, this);
    if (last_print.status == platform::PrintResult::Status::Error)
        platform::Notices::warning("The mutation text could not be printed: " + last_print.error);
    if (!was.empty()) session().select(was);
}

// Derives what is visible, enabled and captioned from the state alone, so handlers change the
// state first and then call refresh_form.
void gua_apx9::Refresh() {
    gua_apx::Refresh();
    const MutationStage* s = stage();
    const bool on = s != nullptr, later = on && gnmutating_ >= 2;
    for (QWidget* w : std::initializer_list<QWidget*>{lblMut, lblGuaName, Cntyao1, shpMutated, pctGua3, lblGua3Name,
                                                      cmdMutated, edtViewText})
        w->setVisible(on);
    // At stage 1 the mutating hexagram is the cycle's start, which `Cmdclose` or the jump picture
    // already leads to, so this exit appears from stage 2.
    cmdMutating->setVisible(later);
    cmdMutated->setText(plain_caption(gcgua3name_));
    cmdMutating->setText(plain_caption(gcguaname_));
    cmdMutate->setText(QString::fromStdString("&" + (on ? s->mutcapt : std::string("Mutate 1"))));
    cmdJump->setEnabled(later);
    // Disabling the container disables the three options in it as well.
    opgView->setEnabled(later);
    for (int i = 0; i < 3; ++i) options[i]->setChecked(gnguatextview_ == i + 1);
    Cmd_print1->setEnabled(on);
    // Back and Turn scroll the text box; with the box hidden there is nothing to scroll.
    Pageturner1->cmdBack->setEnabled(on);
    Pageturner1->cmdForward->setEnabled(on);
    QPalette colours = edtViewText->palette();
    // The colour tells the views apart: dark red for the single line text, dark blue for the
    // joined texts.
    colours.setColor(QPalette::Text, gnguatextview_ == Line ? QColor(128, 0, 0) : QColor(0, 0, 128));
    edtViewText->setPalette(colours);
    edtMutEnd->setVisible(gnhide_ == 1);
    edtMutEnd->set_value(mutation_guide(s, gcgua3guide_));
    cmdGuide->setText(gnhide_ == 1 ? "hide &Guide" : "show &Guide");
    // Both conditions are needed: the flag outlives a single stage, and the display must go when
    // no stage is on view.
    for (QWidget* w : std::initializer_list<QWidget*>{shpJump, pctJump, lblJump}) w->setVisible(on && jump_shown_);
}

}  // namespace library
