/*
 * Holds what the appendix forms share: names and captions made from a `gua` row, the button strips
 * for related hexagrams and lines, the base form, and the text and scrolling helpers. Load places
 * `gua` on the hexagram in `lc_thisgua`, go_to moves it for look-ups, and Unload closes the table
 * if Load opened it. Results travel through the application object: the strips store the choice
 * there before they call `onclick`, and the form stores where to turn before it releases itself.
 */
#include "library/gua_apx_frame.h"
#include "controls/kit.h"

#include <QFont>
#include <QScrollBar>
#include <vector>

#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "platform/paths.h"

namespace library {

using frame::oapp;
using store::alltrim;

std::string display_name(const store::Row& gua) {
    return alltrim(gua.text("hchname")) + ", " + alltrim(gua.text("henname"));
}
// Extends display_name, so a change to that one shows here too. The parts are parted by commas on
// a single line, unlike three_line_name.
std::string numbered_name(const store::Row& gua) {
    return display_name(gua) + ", [KW" + alltrim(gua.text("hexno")) + "]";
}
std::string step_name(const store::Row& gua) {
    return alltrim(gua.text("hchname")) + " " + alltrim(gua.text("henname"));
}
QString plain_caption(const std::string& text) {
    // A button takes a single "&" as the mark of its shortcut key, so it is doubled to be shown as
    // written: "A & B" becomes "A && B".
    return QString::fromStdString(text).replace("&", "&&").replace('\r', '\n');
}

// The order matters: guarels pairs these rows with its buttons by index.
const Relation kRelations[5] = {{"INVERT", "&Invert", "hexinv"},
                                {"OPPOSITE", "&Opposite", "hexopp"},
                                {"EXCHANGE", "&Exchange", "hexswp"},
                                {"NUCLEAR", "&Nuclear", "hexnuc"},
                                {"FUXI", "Early &Heaven", "hexwot"}};

// Matches the whole word, case included. The result points into the static table and is null for
// an unknown word, so it must be tested before use.
const Relation* relation_of(const std::string& gcrelated) {
    for (const Relation& r : kRelations)
        if (gcrelated == r.word) return &r;
    return nullptr;
}

namespace {
constexpr int kButtonWidth = 110, kButtonHeight = 26;
}  // namespace

guarels::guarels(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    // Members, names and `kRelations` run in parallel: index 2 is `cmdExchange`, "cmdExchange" and
    // "EXCHANGE". A change of order in one must be made in all three.
    controls::xcmdstd** buttons[5] = {&cmdInvert, &cmdOpposite, &cmdExchange, &cmdNuclear, &cmdFuXi};
    const char* names[5] = {"cmdInvert", "cmdOpposite", "cmdExchange", "cmdNuclear", "cmdFuXi"};
    std::vector<controls::RowButton> column;
    for (int i = 0; i < 5; ++i)
        column.push_back({*buttons[i],
                          {.name = names[i],
                           .caption = kRelations[i].caption,
                           .on_click = [this, word = std::string(kRelations[i].word)] {
                               // The word is stored before `onclick` runs, so the handler can read
                               // which button was pressed. It was captured as a copy because the
                               // loop index is gone by then.
                               oapp().appendix().gcrelated = word;
                               if (onclick) onclick();
                           }}});
    const QRect r = controls::button_row(
        this, {.at = {3, 3}, .size = {kButtonWidth, kButtonHeight}, .gap = 2, .column = true}, column);
    resize(controls::around(r));
}

gualinerel::gualinerel(QWidget* parent) : controls::xcntmenustrip(parent) {
    controls::describe(
        EditHeader, controls::LabelSpec{
                        .text = "RELATED HEXAGRAM", .place = {1, 1, kButtonWidth + 10, 18}, .align = Qt::AlignCenter});
    Guarels1 = new guarels(this);
    Guarels1->setObjectName("Guarels1");
    Guarels1->move(2, 20);
    // guarels sizes itself in its constructor, so its height is already known here.
    resize(kButtonWidth + 12, 22 + Guarels1->height());
}

lines6to1::lines6to1(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    std::vector<controls::RowButton> column;  // the top line at the top
    for (int line = 6; line >= 1; --line)
        column.push_back({cmdLine[line - 1],
                          {.name = "cmdLine" + std::to_string(line),
                           .caption = "L&" + std::to_string(line),
                           .on_click = [this, line] {
                               // Stored before `onclick`, which takes no argument and finds the
                               // line here.
                               oapp().gnlineclicked = line;
                               if (onclick) onclick();
                           }}});
    const QRect r =
        controls::button_row(this, {.at = {3, 3}, .size = {40, kButtonHeight}, .gap = 2, .column = true}, column);
    resize(controls::around(r));
}

cmdappxclose::cmdappxclose(QWidget* parent) : controls::xcmdstd(parent) { setToolButtonStyle(Qt::ToolButtonTextOnly); }

gua_apx::gua_apx(std::string form_name, const char* title, const char* numeral, platform::SessionKind kind)
    : controls::yigua(std::move(form_name), kind) {
    lbl_numeral = controls::label<controls::xlbl>(
        this, {.name = "lbl_numeral", .text = numeral, .place = {30, 24, 90, 48}, .align = Qt::AlignCenter});
    QFont big("DejaVu Serif");
    big.setPixelSize(34);
    big.setBold(true);
    lbl_numeral->setFont(big);
    lbl_title = controls::label<controls::xlbl>(
        this, {.name = "lbl_title", .text = title, .place = {130, 32, 640, 32}, .pixels = 18, .bold = true});

    Cmdclose = controls::button<cmdappxclose>(
        this, {.name = "Cmdclose", .place = {250, 530, 300, 40}, .tip = "Close this Appendix", .on_click = [this] {
                   Cmdclose_Click();
               }});
}

// Order matters: `gua_` must be set before go_to, which uses it unchecked, and the name can be
// read once the row is found. A false return means there is no `gua` in the session or no row for
// the code in `lc_thisgua`.
bool gua_apx::Load() {
    controls::yigua::Load();
    auto& app = oapp();
    // Emptied first, so a load that fails leaves no name from an earlier appendix.
    app.appendix().lc_guaorigname = std::string();
    if (session_kind() == platform::SessionKind::Own && !session().used("gua")) {
        session().use(platform::Paths::table("gua"), "gua");
        // Remembers that this form opened the table. Unload closes it on this flag alone and so
        // leaves open a table it found in use.
        opened_gua_ = true;
    }
    gua_ = session().find("gua");
    if (!gua_) return false;  // only ever opened over the reader
    session().select("gua");
    if (!go_to(app.appendix().lc_thisgua.value_or(std::string()))) return false;
    app.appendix().lc_guaorigname = display_name(current());
    return true;
}

// Returns false for an empty or unknown code, and then puts the table back on the row it had. A
// position outside 1 to the record count names no row and is not restored.
bool gua_apx::go_to(const std::string& kua) {
    const std::string code = alltrim(kua);
    if (code.empty()) return false;
    const long long was = gua_->recno();
    const bool found = gua_->locate([&code](const store::Row& r) { return store::equals_whole(r.text("kua"), code); });
    if (!found && was >= 1 && was <= gua_->table().reccount()) gua_->go(was);
    return found;
}

void gua_apx::Unload() {
    if (opened_gua_) session().close("gua");
    opened_gua_ = false;
    // go_to must not be called after this until Load has set the pointer again.
    gua_ = nullptr;
}

void gua_apx::Refresh() { Cmdclose->setText(plain_caption(oapp().appendix().lc_guaorigname.value_or(std::string()))); }

// Leaves on the starting hexagram: the flag and the position of `gua` are set before release(),
// which comes last.
void gua_apx::Cmdclose_Click() {
    oapp().appendix().lc_backto_oldgua = true;
    go_to(oapp().appendix().lc_thisgua.value_or(std::string()));
    release();
}

// The code may be a string the form itself holds, such as a stage's `gua3`, so a trimmed copy is
// stored before release().
void gua_apx::turn_to(const std::string& kua) {
    oapp().appendix().lc_newgua = alltrim(kua);
    oapp().appendix().lc_backto_oldgua = false;
    release();
}

std::string line_heading(char value, int line) {
    static const char* const place[6] = {" in the first place",  " in the second place", " in the third place",
                                         " in the fourth place", " in the fifth place",  " at the top"};
    if (line < 1 || line > 6) return {};
    return std::string(value == '7' ? "A Nine" : "A Six") + place[line - 1];
}

std::optional<std::string> line_box_text(const store::Row& gua, int reading, int line) {
    if (line < 1 || line > 6) return std::nullopt;
    const std::string n = std::to_string(line);
    const std::string cr = "\r";
    switch (reading) {
        case 1: return gua.text("gs2ml" + n);
        case 2: return gua.text("gs2ml" + n) + cr + std::string(18, '_') + cr + "Notes" + cr + gua.text("mlx2" + n);
        case 3: return gua.text("gsml" + n);
        case 4: return gua.text("gsml" + n) + cr + std::string(18, '_') + cr + "Notes" + cr + gua.text("mlx" + n);
        default: return std::nullopt;
    }
}

namespace {
// Where each Turn started, so that Back retraces them: the last Turn before the end of a text
// moves less than a box height. A new text starts a new trail.
class ScrollTrail : public QObject {
public:
    // As a child of the box it is deleted with it, and the object name is how scroll_box finds it
    // again.
    explicit ScrollTrail(controls::xedtstd* box) : QObject(box) {
        setObjectName("scroll_trail");
        connect(box, &QPlainTextEdit::textChanged, this, [this] { starts.clear(); });
    }
    std::vector<int> starts;
};
}  // namespace

void scroll_box(controls::xedtstd* box, int direction) {
    // The class has no Q_OBJECT of its own, so it is looked up as a plain QObject by name and then
    // cast.
    auto* trail = static_cast<ScrollTrail*>(box->findChild<QObject*>("scroll_trail", Qt::FindDirectChildrenOnly));
    if (!trail) trail = new ScrollTrail(box);
    QScrollBar* bar = box->verticalScrollBar();
    const int at = bar->value();
    if (direction > 0) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // A Turn at the end of the text moves nothing and is not recorded, or Back would need an
        // extra press. With a page of 10 and an end at 25, Turns stop at 10, 20 and 25 and the
        // trail holds 0, 10, 20; Back then returns to 20, where a page step would land on 15.
        if (bar->value() != at) trail->starts.push_back(at);
    } else if (!trail->starts.empty() && trail->starts.back() < at) {
        bar->setValue(trail->starts.back());
        trail->starts.pop_back();
    } else {
        // The trail is empty or no longer lies above the present position, as after scrolling by
        // other means. It is dropped and Back moves one plain page.
        trail->starts.clear();
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    }
}

}  // namespace library
