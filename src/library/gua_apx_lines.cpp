/*
 * Lays out two text boxes side by side and fills them with the same line of two hexagrams when a
 * line button is clicked. Each appendix's click handler reads the start's code from the current
 * row, settles the second code, then calls show_second, build_texts and enable_scrolling. The
 * look-ups share one cursor, `gua`: show_second and build_texts move it to the second row and
 * back, so the next click can take the current row for the start again. The chosen code reaches
 * the reader through `lc_newgua`, which show_second writes and cmd_newgua_Click passes on.
 */
#include "library/gua_apx_lines.h"

#include <QFont>
#include <QScrollBar>

#include <vector>

#include "controls/kit.h"
#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/handoff_reader.h"

namespace library {

using frame::oapp;
using store::alltrim;

namespace {
// Clear of the page's line, with room between the boxes for the line buttons and VII's
// relation strip.
constexpr int kBoxWidth = 306, kLeftX = 24, kRightX = 470, kTop = 194, kBoxHeight = 250;

// Back and Turn under `box`, scrolling it.
controls::pageturner* scroller(QWidget* parent, const char* name, controls::xedtstd* box) {
    // The box must have its place and size by now, because the strip is centred under it. For the
    // left box the strip is 3 + 2 * 68 + 1 = 140 wide, so x is 24 + (306 - 140) / 2 = 107 and y is
    // 194 + 250 + 6 = 450.
    auto* p = new controls::pageturner(parent);
    p->setObjectName(name);
    p->cmdFirstPage->hide();
    p->resize(3 + 2 * 68 + 1, p->height());
    p->move(box->x() + (box->width() - p->width()) / 2, box->y() + box->height() + 6);
    // There is nothing to scroll before the first line click; enable_scrolling switches both on.
    p->cmdBack->setEnabled(false);
    p->cmdForward->setEnabled(false);
    // The click keeps the bare `box` pointer, so the box has to live as long as the strip; with
    // `p` as context the connection ends when the strip does.
    QObject::connect(p->cmdBack, &QToolButton::clicked, p, [box] { scroll_box(box, -1); });
    QObject::connect(p->cmdForward, &QToolButton::clicked, p, [box] { scroll_box(box, +1); });
    return p;
}
}  // namespace

// Builds what II and VII share. The line buttons get no click here: each derived constructor sets
// its own `onclick`.
gua_apx_lines::gua_apx_lines(std::string form_name, const char* title, const char* numeral)
    : gua_apx(std::move(form_name), title, numeral) {
    using namespace controls;
    constexpr Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
    lbl_first = label<xlbl>(this, {.name = "lbl_first",
                                   .text = "First Hexagram",
                                   .place = {kLeftX, 74, kBoxWidth, 22},
                                   .pixels = 14,
                                   .bold = true,
                                   .align = centre});
    lbl_second = label<xlbl>(this, {.name = "lbl_second",
                                    .text = "Second Hexagram",
                                    .place = {kRightX, 74, kBoxWidth, 22},
                                    .pixels = 14,
                                    .bold = true,
                                    .align = centre});
    lbl_hex1details = label<xlbl>(
        this,
        {.name = "lbl_hex1details", .place = {kLeftX, 98, kBoxWidth, 22}, .pixels = 13, .bold = true, .align = centre});
    lbl_hex2details = label<xlbl>(this, {.name = "lbl_hex2details",
                                         .place = {kRightX, 98, kBoxWidth, 22},
                                         .pixels = 13,
                                         .bold = true,
                                         .align = centre});
    pct_firstgua =
        picture(this, {.name = "pct_firstgua", .place = {kLeftX, 124, 64, 64}, .fit = platform::Fit::Stretch});
    pct_secondgua =
        picture(this, {.name = "pct_secondgua", .place = {kRightX, 124, 64, 64}, .fit = platform::Fit::Stretch});
    lc_head1 = label<xlbl>(
        this, {.name = "lc_head1", .place = {kLeftX + 72, 142, kBoxWidth - 72, 24}, .pixels = 13, .align = left});
    lc_head2 = label<xlbl>(
        this, {.name = "lc_head2", .place = {kRightX + 72, 142, kBoxWidth - 72, 24}, .pixels = 13, .align = left});
    edt_firstgua =
        box(this, {.name = "edt_firstgua", .place = {kLeftX, kTop, kBoxWidth, kBoxHeight}, .read_only = true});
    edt_secondgua =
        box(this, {.name = "edt_secondgua", .place = {kRightX, kTop, kBoxWidth, kBoxHeight}, .read_only = true});
    for (auto* e : {edt_firstgua, edt_secondgua}) {
        // Hiding the bars does not stop scrolling from code, so the strips below can still move
        // the text.
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setFocusPolicy(Qt::NoFocus);  // read only, and never the place to type
    }
    Pageturner1 = scroller(this, "Pageturner1", edt_firstgua);
    Pageturner2 = scroller(this, "Pageturner2", edt_secondgua);

    Lines6to11 = new lines6to1(this);
    Lines6to11->setObjectName("Lines6to11");
    // Centred in the gap between the boxes, which runs from 24 + 306 = 330 to 470, so the middle
    // of the buttons falls at x = 400.
    Lines6to11->move((kLeftX + kBoxWidth + kRightX - Lines6to11->width()) / 2, kTop);

    cmd_newgua = button<cmdappxclose>(this, {.name = "cmd_newgua",
                                             .place = {kRightX + 6, 530, kBoxWidth - 12, 40},
                                             .on_click = [this] { cmd_newgua_Click(); }});
    // Cmdclose already exists from the base class; it is only named and placed here, level with
    // cmd_newgua.
    describe(Cmdclose, ButtonSpec{.name = "cmdclose", .place = {kLeftX + 6, 530, kBoxWidth - 12, 40}});
}

// Needs `gua` on the starting hexagram, since the icon comes from the current row.
bool gua_apx_lines::Init() {
    lbl_hex1details->setText(QString::fromStdString(oapp().appendix().lc_guaorigname.value_or(std::string())));
    const std::string icon = alltrim(current().text("icon"));
    pct_firstgua->set_picture(icon, platform::Fit::Stretch);
    pct_secondgua->set_picture(icon, platform::Fit::Stretch);
    // It carries the start's own icon at this point, so it stays hidden until show_second gives it
    // the second hexagram's.
    pct_secondgua->hide();
    lc_head1->setText("Line details");
    lc_head2->setText("Line details");
    cmd_newgua->setText("Corresponding Hexagram");
    cmd_newgua->setEnabled(false);
    refresh_form();
    return true;
}

// Name and icon are read while `gua` stands on the second row, so they must come before the move
// back. When no row has the code, the labels and picture keep what they showed.
void gua_apx_lines::show_second(const std::string& kua) {
    if (go_to(kua)) {
        const std::string name = display_name(current());
        lbl_hex2details->setText(QString::fromStdString(name));
        cmd_newgua->setText(plain_caption(name));
        cmd_newgua->setEnabled(true);
        pct_secondgua->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
        pct_secondgua->show();
    }
    go_to(oapp().appendix().lc_thisgua.value_or(std::string()));
    oapp().appendix().lc_newgua = kua;
}

// Both texts come from current(), so the start's is taken before `gua` moves to `kua`. A reading
// other than 1..4 returns before any move or change.
void gua_apx_lines::build_texts(int line, const std::string& kua) {
    const int reading = oapp().reader().gn_guareading;
    const auto first = line_box_text(current(), reading, line);
    if (!first) return;  // no line texts in this reading: the boxes keep what they held
    edt_firstgua->set_value(*first);
    if (go_to(kua)) edt_secondgua->set_value(line_box_text(current(), reading, line).value_or(std::string()));
    go_to(oapp().appendix().lc_thisgua.value_or(std::string()));
}

void gua_apx_lines::enable_scrolling() {
    for (auto* p : {Pageturner1, Pageturner2}) {
        p->cmdBack->setEnabled(true);
        p->cmdForward->setEnabled(true);
    }
}

// The button is disabled until show_second has found a row, and that same call stores `lc_newgua`,
// so a click finds a code there.
void gua_apx_lines::cmd_newgua_Click() { turn_to(oapp().appendix().lc_newgua.value_or(std::string())); }

namespace {
std::string start_lines(const store::Row& row) {
    std::string code;
    for (int n = 1; n <= 6; ++n) code += alltrim(row.text("l" + std::to_string(n))).substr(0, 1);
    return code;
}
}  // namespace

// ---- Appendix II: the line changed ----

gua_apx2::gua_apx2() : gua_apx_lines("gua_apx2", "Appendix II : Corresponding Line Changes and  Texts", "II") {
    Lines6to11->onclick = [this] { line_click(oapp().gnlineclicked); };
}

// Runs with `gua` on the start and leaves it there.
void gua_apx2::line_click(int line) {
    if (line < 1 || line > 6) return;
    ScreenHold hold(this);
    const std::string start = start_lines(current());
    if (start.size() != 6) return;
    std::string second = start;
    second[static_cast<size_t>(line - 1)] = start[static_cast<size_t>(line - 1)] == '7' ? '8' : '7';
    lc_head1->setText(QString::fromStdString(line_heading(start[static_cast<size_t>(line - 1)], line)));
    lc_head2->setText(QString::fromStdString(line_heading(second[static_cast<size_t>(line - 1)], line)));
    show_second(second);
    build_texts(line, second);
    enable_scrolling();
}

// ---- Appendix VII: a related hexagram ----

gua_apx8::gua_apx8() : gua_apx_lines("gua_apx8", "Appendix VII : Corresponding Lines of the Related Hexagrams", "VII") {
    Cmdclose->setToolTip("Close this Appendix and turn back to the original hexagram");
    cmd_newgua->setToolTip("Close this Appendix and turn to the Related Hexagram");
    Lines6to11->onclick = [this] { line_click(oapp().gnlineclicked); };
    // A line can't be compared before there is a second hexagram; choose_relation enables the
    // buttons.
    for (auto* b : Lines6to11->cmdLine) b->setEnabled(false);
    cmdGuaChoose = controls::button(this, {.name = "cmdGuaChoose",
                                           .caption = "Related Hexagram",
                                           .place = {kLeftX + kBoxWidth + 4, kTop + Lines6to11->height() + 12,
                                                     kRightX - kLeftX - kBoxWidth - 8, 34},
                                           .tip = "Choose a related hexagram for related lines study",
                                           .on_click = [this] {
                                               // The strip covers the line buttons, so it is raised
                                               // above them as well as shown.
                                               Gualinerel->show();
                                               Gualinerel->raise();
                                           }});
    Gualinerel = new gualinerel(this);
    Gualinerel->setObjectName("Gualinerel");
    Gualinerel->move((kLeftX + kBoxWidth + kRightX - Gualinerel->width()) / 2, kTop - 10);
    Gualinerel->setAutoFillBackground(true);  // it stands over the line buttons while open
    Gualinerel->hide();
    Gualinerel->Guarels1->onclick = [this] { choose_relation(); };
}

bool gua_apx8::Init() {
    // Copied while `gua` is on the start, in the order of kRelations, so that a relation's
    // position there also finds its code here.
    for (int i = 0; i < 5; ++i) relation_codes_[i] = alltrim(current().text(kRelations[i].field));
    return gua_apx_lines::Init();
}

// Takes the relation from `gcrelated` and sets the second hexagram for the line clicks that
// follow. An unknown relation returns before the screen changes.
void gua_apx8::choose_relation() {
    static const char* const titles[5] = {"Appendix VII : Corresponding Lines of the Inverted Hexagram",
                                          "Appendix VII : Corresponding Lines of the Opposing Hexagram",
                                          "Appendix VII : Corresponding Lines of the Exchanged Hexagram",
                                          "Appendix VII : Corresponding Lines of the Nuclear Hexagram",
                                          "Appendix VII : Corresponding Lines of the Fu-xi Hexagram"};
    const Relation* rel = relation_of(oapp().appendix().gcrelated);
    if (!rel) return;
    // The distance from the start of kRelations is the index: the third entry gives 2, the
    // "Exchanged" title. `titles` must therefore keep the order of kRelations.
    const auto i = static_cast<size_t>(rel - kRelations);
    ScreenHold hold(this);
    gcsecondgua_ = relation_codes_[i];
    lbl_title->setText(titles[i]);
    show_second(gcsecondgua_);
    // The old texts and headings belong to the relation chosen before, so they are cleared until a
    // line is clicked again.
    edt_firstgua->set_value("");
    edt_secondgua->set_value("");
    lc_head1->setText("");
    lc_head2->setText("");
    for (auto* b : Lines6to11->cmdLine) b->setEnabled(true);
    Gualinerel->hide();
}

void gua_apx8::line_click(int line) {
    if (line < 1 || line > 6 || gcsecondgua_.size() != 6) return;
    ScreenHold hold(this);
    const std::string start = start_lines(current());
    if (start.size() != 6) return;
    lc_head1->setText(QString::fromStdString(line_heading(start[static_cast<size_t>(line - 1)], line)));
    lc_head2->setText(QString::fromStdString(line_heading(gcsecondgua_[static_cast<size_t>(line - 1)], line)));
    show_second(gcsecondgua_);
    build_texts(line, gcsecondgua_);
    enable_scrolling();
}

}  // namespace library
