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
std::string numbered_name(const store::Row& gua) {
    return display_name(gua) + ", [KW" + alltrim(gua.text("hexno")) + "]";
}
std::string step_name(const store::Row& gua) {
    return alltrim(gua.text("hchname")) + " " + alltrim(gua.text("henname"));
}
QString plain_caption(const std::string& text) {
    return QString::fromStdString(text).replace("&", "&&").replace('\r', '\n');
}

const Relation kRelations[5] = {{"INVERT", "&Invert", "hexinv"},
                                {"OPPOSITE", "&Opposite", "hexopp"},
                                {"EXCHANGE", "&Exchange", "hexswp"},
                                {"NUCLEAR", "&Nuclear", "hexnuc"},
                                {"FUXI", "Early &Heaven", "hexwot"}};

const Relation* relation_of(const std::string& gcrelated) {
    for (const Relation& r : kRelations)
        if (gcrelated == r.word) return &r;
    return nullptr;
}

namespace {
constexpr int kButtonWidth = 110, kButtonHeight = 26;

controls::xcmdstd* strip_button(QWidget* parent, const QString& name, const char* caption, int top) {
    auto* b = new controls::xcmdstd(parent);
    b->setObjectName(name);
    b->set_caption(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setGeometry(3, top, kButtonWidth, kButtonHeight);
    return b;
}
}  // namespace

guarels::guarels(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    controls::xcmdstd** buttons[5] = {&cmdInvert, &cmdOpposite, &cmdExchange, &cmdNuclear, &cmdFuXi};
    const char* names[5] = {"cmdInvert", "cmdOpposite", "cmdExchange", "cmdNuclear", "cmdFuXi"};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = strip_button(this, names[i], kRelations[i].caption, 3 + i * (kButtonHeight + 2));
        const std::string word = kRelations[i].word;
        QObject::connect(*buttons[i], &QToolButton::clicked, this, [this, word] {
            oapp().appendix().gcrelated = word;
            if (onclick) onclick();
        });
    }
    resize(kButtonWidth + 6, 5 * (kButtonHeight + 2) + 4);
}

gualinerel::gualinerel(QWidget* parent) : controls::xcntmenustrip(parent) {
    EditHeader->setText("RELATED HEXAGRAM");
    EditHeader->setAlignment(Qt::AlignCenter);
    EditHeader->setGeometry(1, 1, kButtonWidth + 10, 18);
    Guarels1 = new guarels(this);
    Guarels1->setObjectName("Guarels1");
    Guarels1->move(2, 20);
    resize(kButtonWidth + 12, 22 + Guarels1->height());
}

lines6to1::lines6to1(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    constexpr int w = 40;
    for (int line = 6; line >= 1; --line) {
        const QString caption = QString("L&%1").arg(line);
        auto* b = strip_button(this, QString("cmdLine%1").arg(line), caption.toUtf8().constData(),
                               3 + (6 - line) * (kButtonHeight + 2));
        b->resize(w, kButtonHeight);
        cmdLine[line - 1] = b;
        QObject::connect(b, &QToolButton::clicked, this, [this, line] {
            oapp().gnlineclicked = line;
            if (onclick) onclick();
        });
    }
    resize(w + 6, 6 * (kButtonHeight + 2) + 4);
}

cmdappxclose::cmdappxclose(QWidget* parent) : controls::xcmdstd(parent) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

gua_apx::gua_apx(std::string form_name, const char* title, const char* numeral, platform::SessionKind kind)
    : controls::yigua(std::move(form_name), kind) {
    lbl_numeral = new controls::xlbl(this);
    lbl_numeral->setObjectName("lbl_numeral");
    lbl_numeral->setText(numeral);
    lbl_numeral->setAlignment(Qt::AlignCenter);
    QFont big("DejaVu Serif");
    big.setPixelSize(34);
    big.setBold(true);
    lbl_numeral->setFont(big);
    lbl_numeral->setGeometry(30, 24, 90, 48);
    lbl_title = controls::label<controls::xlbl>(
        this, {.name = "lbl_title", .text = title, .place = {130, 32, 640, 32}, .pixels = 18, .bold = true});

    Cmdclose = new cmdappxclose(this);
    Cmdclose->setObjectName("Cmdclose");
    Cmdclose->setToolTip("Close this Appendix");
    Cmdclose->setGeometry(250, 530, 300, 40);
    connect(Cmdclose, &QToolButton::clicked, this, [this] { Cmdclose_Click(); });
}

bool gua_apx::Load() {
    controls::yigua::Load();
    auto& app = oapp();
    app.appendix().lc_guaorigname = std::string();
    if (session_kind() == platform::SessionKind::Own && !session().used("gua")) {
        session().use(platform::Paths::table("gua"), "gua");
        opened_gua_ = true;
    }
    gua_ = session().find("gua");
    if (!gua_) return false;  // only ever opened over the reader
    session().select("gua");
    if (!go_to(app.appendix().lc_thisgua.value_or(std::string()))) return false;
    app.appendix().lc_guaorigname = display_name(current());
    return true;
}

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
    gua_ = nullptr;
}

void gua_apx::Refresh() { Cmdclose->setText(plain_caption(oapp().appendix().lc_guaorigname.value_or(std::string()))); }

void gua_apx::Cmdclose_Click() {
    oapp().appendix().lc_backto_oldgua = true;
    go_to(oapp().appendix().lc_thisgua.value_or(std::string()));
    release();
}

void gua_apx::turn_to(const std::string& kua) {
    oapp().appendix().lc_newgua = alltrim(kua);
    oapp().appendix().lc_backto_oldgua = false;
    release();
}

std::string line_heading(char value, int line) {
    static const char* const place[6] = {" in the first place", " in the second place", " in the third place",
                                         " in the fourth place", " in the fifth place", " at the top"};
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
    explicit ScrollTrail(controls::xedtstd* box) : QObject(box) {
        setObjectName("scroll_trail");
        connect(box, &QPlainTextEdit::textChanged, this, [this] { starts.clear(); });
    }
    std::vector<int> starts;
};
}  // namespace

void scroll_box(controls::xedtstd* box, int direction) {
    auto* trail = static_cast<ScrollTrail*>(box->findChild<QObject*>("scroll_trail", Qt::FindDirectChildrenOnly));
    if (!trail) trail = new ScrollTrail(box);
    QScrollBar* bar = box->verticalScrollBar();
    const int at = bar->value();
    if (direction > 0) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        if (bar->value() != at) trail->starts.push_back(at);
    } else if (!trail->starts.empty() && trail->starts.back() < at) {
        bar->setValue(trail->starts.back());
        trail->starts.pop_back();
    } else {
        trail->starts.clear();
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    }
}

}  // namespace library
