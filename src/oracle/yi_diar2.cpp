#include "oracle/yi_diar2.h"

#include "frame/dates.h"

#include <QMouseEvent>
#include <QPalette>

#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "oracle/cntyao.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "reader/cmdreference.h"
#include "reader/gua_form.h"
#include "reader/gua_table.h"

ZD_RAISES_MESSAGE(62, Confirmation, "diary viewer, Divination (close) inside a divination session");
ZD_RAISES_MESSAGE(63, Confirmation, "diary viewer, Contents (close)");
ZD_RAISES_MESSAGE(143, Notice, "diary viewer, Index or Lines with fewer than 20 oracles");
ZD_RAISES_MESSAGE(146, Confirmation, "diary viewer, right-click on Index");
ZD_RAISES_MESSAGE(147, Confirmation, "diary viewer, right-click on Session");
ZD_RAISES_MESSAGE(148, Confirmation, "diary viewer, right-click on Lines");

namespace oracle {

using frame::oapp;
using store::alltrim;
using store::equals_whole;

namespace {

const std::string CR = "\r";

QString q(const std::string& s) { return QString::fromStdString(s); }

class ScreenLock {
public:
    explicit ScreenLock(QWidget* w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~ScreenLock() { w_->setUpdatesEnabled(was_); }

private:
    QWidget* w_;
    bool was_;
};

frame::DiaryVars& dia() {
    auto& a = oapp();
    if (!a.dia) a.dia_mems_init();
    return *a.dia;
}
frame::NuclearVars& nuc() {
    auto& a = oapp();
    if (!a.nuc) a.nuc.emplace();
    return *a.nuc;
}
frame::DiaryMenuFlags& flags() {
    auto& a = oapp();
    if (!a.diamenu) a.diamenu.emplace();
    return *a.diamenu;
}

const char* const kHeadings[6] = {
    "Oracles Diary - the cast hexagram",           "Oracles Diary - the second hexagram",
    "Oracles Diary - the nuclear (cast) hexagram", "Oracles Diary - the YANG phase (cast) hexagram",
    "Oracles Diary - the YIN phase (cast) hexagram", "Oracles Diary - the nuclear (second) hexagram"};

const char* const kAllOracles = "All oracles";

std::string trimmed(const reader::Fields& g, const std::string& field) { return alltrim(g(field)); }

// The page text's place words (the first two end with a full stop, the other four not).
const char* const kPagePlace[6] = {"at the beginning.",  "in the second place.", "in the third place",
                                   "in the fourth place", "in the fifth place",   "at the top"};
// The segment's place words, each with a trailing blank.
const char* const kSegPlace[6] = {"in the first place ",  "in the second place ", "in the third place ",
                                  "in the fourth place ", "in the fifth place ",  "at the top "};
const char* const kSegNotes[6] = {" Notes on the first line...", " Notes on the second line...",
                                  " Notes on the third line...", " Notes on the fourth line...",
                                  " Notes on the fifth line...", " Notes on the top line..."};

// Both builders with moving lines join T and seven pieces, each one blank unless filled.
std::string join_moving(const std::string& t, const std::array<std::string, 7>& l) {
    std::string s = t;
    for (const auto& piece : l) s += piece;
    return alltrim(s);
}

}  // namespace

// ---------------------------------------------------------------- the oracle's texts

int line_value(const std::string& field) {
    const std::string v = alltrim(field);
    return v.size() == 1 && v[0] >= '6' && v[0] <= '9' ? v[0] - '0' : 0;
}
bool value_moves(int value) { return value == 6 || value == 9; }

std::string nuclear_code(const std::string& code) {
    if (code.size() < 5) return std::string();
    return code.substr(1, 3) + code.substr(2, 3);
}

std::string yang_phase(const std::array<int, 6>& values) {
    std::string s;
    for (int v : values) s += value_moves(v) ? '7' : '8';
    return s;
}
std::string yin_phase(const std::array<int, 6>& values) {
    std::string s;
    for (int v : values) s += value_moves(v) ? '8' : '7';
    return s;
}

std::string entry_date(const store::Date& d) { return frame::long_date(d); }

std::string diary_reading_name(int gn_dia_ed) {
    switch (gn_dia_ed) {
        case 1: return "The Translation of the Ze Doza text";
        case 2: return "The Transliteration of the Ze Doza text";
        case 3: return "Personal Edition 1 of the Ze Doza text";
        case 4: return "Personal Edition 2 of the Ze Doza text";
        case 5: return "Personal Edition 3 of the Ze Doza text";
        default: return std::string();
    }
}

Movers movers_of(const std::array<int, 6>& values, const std::string& kua3) {
    Movers m;
    m.value = values;
    const std::string k = alltrim(kua3);
    m.all_nines = k == "999999";
    m.all_sixes = k == "666666";
    if (!m.all_nines && !m.all_sixes)
        for (size_t i = 0; i < 6; ++i) m.moves[i] = value_moves(values[i]);
    return m;
}

std::string diary_translation(const reader::Fields& g, const Movers& m, const std::string& point) {
    std::array<std::string, 7> l;
    l.fill(" ");
    for (size_t i = 0; i < 6; ++i)
        if (m.moves[i])
            l[i] = point + (m.value[i] == 6 ? " Six " : " Nine ") + kPagePlace[i] + CR +
                   trimmed(g, "gs2ml" + std::to_string(i + 1)) + CR + CR;
    if (m.all_nines || m.all_sixes)
        l[6] = point + (m.all_nines ? " All nines " : " All sixes ") + CR + trimmed(g, "gs2ml7") + CR + CR;
    return join_moving(trimmed(g, "gs2tuan") + CR + CR, l);
}

std::string diary_transliteration(const reader::Fields& g, const Movers& m, const std::string& point) {
    std::array<std::string, 7> l;
    l.fill(" ");
    for (size_t i = 0; i < 6; ++i)
        if (m.moves[i]) l[i] = point + " " + trimmed(g, "gsml" + std::to_string(i + 1)) + CR + CR;
    if (m.all_nines || m.all_sixes) l[6] = point + " " + trimmed(g, "gsml7");
    return join_moving(trimmed(g, "gstuan") + CR + CR, l);
}

std::string diary_trans2(const reader::Fields& g) {
    return alltrim(trimmed(g, "gs2tuan") + CR + CR + trimmed(g, "gs2hsuan"));
}
std::string diary_translit2(const reader::Fields& g) {
    return alltrim(trimmed(g, "gstuan") + CR + CR + trimmed(g, "gshsuan"));
}
std::string diary_persed(const reader::Fields& g, int edition) {
    if (edition < 1 || edition > 3) return std::string();
    return trimmed(g, "ed" + std::to_string(edition) + "txt");
}

std::optional<std::string> diary_segment_text(const reader::Fields& g, int reading, const std::string& name,
                                              const std::array<int, 6>& values, const std::string& point) {
    if (reading != 1 && reading != 2) return std::nullopt;
    const bool tr = reading == 1;
    if (name == "CMDSTRUCTURE") return alltrim("Notes on the structure of the hexagram" + CR + trimmed(g, "structx"));
    if (name == "CMDTUAN")  // the two texts as stored
        return point + "The Judgement: " + CR + g(tr ? "gs2tuan" : "gstuan") + CR + CR +
               " Notes on the Tuan of the cast hexagram..." + CR + g(tr ? "tuan2x" : "tuanx");
    if (name == "CMDIMAGE")
        return alltrim(point + "The Image" + CR + trimmed(g, tr ? "gs2hsuan" : "gshsuan") + CR + CR +
                       " Notes on the Image..." + CR + trimmed(g, tr ? "hsuan2x" : "hsuanx"));
    const std::string all = values[5] == 6 ? " All Sixes " : " All Nines ";
    if (name == "CMDLINEALL")
        return alltrim(point + (tr ? all + CR + trimmed(g, "gs2ml7") : trimmed(g, "gsml7")) + CR + CR + " Notes on " +
                       all + " ..." + CR + trimmed(g, tr ? "mlx27" : "mlx7"));
    if (name.size() == 8 && name.rfind("CMDLINE", 0) == 0 && name[7] >= '1' && name[7] <= '6') {
        const int n = name[7] - '0';
        const size_t i = static_cast<size_t>(n - 1);
        const std::string no = std::to_string(n);
        std::string head = point;
        if (tr) head += std::string(values[i] == 6 ? " Six " : " Nine ") + kSegPlace[i] + CR;
        return alltrim(head + trimmed(g, (tr ? "gs2ml" : "gsml") + no) + CR + CR + kSegNotes[i] + CR +
                       trimmed(g, (tr ? "mlx2" : "mlx") + no));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the main menu's rule

std::array<bool, kMenuButtons> menu_states(DiaryView view, Selection sel, bool indivsession, Panel open) {
    // Columns: cast whole, session, index, lines; second view; divination cast, divination second.
    // 'P': on unless the button's own panel is open.
    static const char* const rule[kMenuButtons] = {
        "PPPPPPP",  // Notes
        "1100000",  // Session
        "P000000",  // Catalogue
        "1010000",  // Index
        "PPPP000",  // Query
        "1111000",  // Print
        "PPPP0P0",  // Options
        "1111010",  // bookMark
        "1111100",  // Related
        "1001000",  // Lines
        "1111010",  // Reference
    };
    static const Panel own[kMenuButtons] = {Panel::Notes, Panel::None, Panel::Catalogue, Panel::None,
                                            Panel::Query, Panel::None, Panel::Options,   Panel::None,
                                            Panel::None,  Panel::None, Panel::None};
    std::array<bool, kMenuButtons> on{};
    if (view != DiaryView::Cast && view != DiaryView::Second) return on;
    size_t col = 0;
    if (indivsession) col = view == DiaryView::Cast ? 5 : 6;
    else if (view == DiaryView::Second) col = 4;
    else col = static_cast<size_t>(sel);
    for (size_t b = 0; b < kMenuButtons; ++b) {
        const char c = rule[b][col];
        on[b] = c == '1' || (c == 'P' && open != own[b]);
    }
    return on;
}

std::optional<IndexRule> index_rule(const store::Row& r) {
    const std::string type = store::upper(alltrim(r.text("type")));
    const std::string subject = alltrim(r.text("subject")), title = alltrim(r.text("title")),
                      kua = alltrim(r.text("kua"));
    IndexRule rule;
    if (type == "SUB") {
        rule.filter = [subject](const store::Row& d) { return d.text("question").find(subject) != std::string::npos; };
        rule.gc_idxheader = "oracles on the subject of : " + subject;
        rule.lc_message = " on the subject of : " + subject;
        return rule;
    }
    if (type == "HEX")
        rule.filter = [kua](const store::Row& d) { return equals_whole(d.text("kua"), kua); };
    else if (type == "GUA")
        rule.filter = [kua](const store::Row& d) {
            return equals_whole(d.text("kua2"), kua) && !equals_whole(d.text("kua"), d.text("kua2"));
        };
    else if (type == "DAT") {
        const store::Date from = r.date("date1"), to = r.date("date2");
        rule.filter = [from, to](const store::Row& d) { return !(d.date("date") < from) && !(to < d.date("date")); };
    } else
        return std::nullopt;
    rule.gc_idxheader = "oracles " + title;
    rule.lc_message = " " + title;
    return rule;
}

// ---------------------------------------------------------------- small controls

void xcmdright::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && rect().contains(e->position().toPoint())) {
        rightclick();
        e->accept();
        return;
    }
    controls::xcmdstd::mouseReleaseEvent(e);
}

void xlblclick::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) click();
    controls::xlblstd::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------- the form

yi_diar2::yi_diar2() : controls::yidia("yi_diar2", platform::SessionKind::Opener) { build_controls(); }
yi_diar2::~yi_diar2() = default;

namespace {
controls::xcmdstd* button(QWidget* parent, const char* name, const char* caption, const char* picture,
                          const char* tip, QRect r) {
    auto* b = new controls::xcmdstd(parent);
    b->setObjectName(name);
    b->set_caption(caption);
    if (*picture) b->set_picture(picture);
    if (*tip) b->setToolTip(tip);
    b->setGeometry(r);
    return b;
}
// The one place in the left margin where every strip is shown.
constexpr QRect kMarginPlace{12, 96, 150, 420};
}  // namespace

void yi_diar2::build_controls() {
    using namespace controls;
    Shape1 = new reader::hotspot(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(0, 0, 800, 600);
    Shape1->setCursor(platform::cursor("bmps\\baton.cur"));
    Shape1->setToolTip("Pass the mouse over the Chinese character (\"shi\") at the top left to activate the menu "
                       "selections ...... ");
    Shape1->on_move = [this] { Shape1_MouseMove(); };
    lbl_shi = new xlbl(this);
    lbl_shi->setText(QString::fromUtf8("\u7b6e"));  // shi, divination by the yarrow stalks
    lbl_shi->setGeometry(22, 26, 56, 56);
    lbl_shi->setAlignment(Qt::AlignCenter);
    {
        QFont f("Noto Serif CJK SC");
        f.setPixelSize(44);
        f.setBold(true);
        lbl_shi->setFont(f);
        QPalette p = lbl_shi->palette();
        p.setColor(QPalette::WindowText, QColor(150, 22, 26));
        lbl_shi->setPalette(p);
    }
    Shape7 = new reader::hotspot(this);
    Shape7->setObjectName("Shape7");
    Shape7->setGeometry(lbl_shi->geometry());
    Shape7->on_move = [this] { Shape7_MouseMove(); };

    auto label = [this](const char* name, QRect r, int points, bool bold) {
        auto* l = new xlblstd(this);
        l->setObjectName(name);
        l->setText("");
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSize(points);
        f.setBold(bold);
        l->setFont(f);
        return l;
    };
    lblPageHeading = label("lblPageHeading", {168, 24, 468, 22}, 13, true);
    lblIdxHeader = label("lblIdxHeader", {168, 46, 468, 18}, 9, false);
    lblDate = label("lblDate", {168, 64, 468, 18}, 10, true);
    lblQuestion = new xlblclick(this);
    lblQuestion->setObjectName("lblQuestion");
    lblQuestion->setGeometry(168, 82, 468, 32);
    lblQuestion->setAlignment(Qt::AlignCenter);
    lblQuestion->setText("");
    lblQuestion->setToolTip("Click with the mouse to see your notes .....");
    lblQuestion->onclick = [this] { lblQuestion_Click(); };
    lblHchname = label("lblHchname", {644, 176, 146, 20}, 11, true);
    lblHenname = label("lblHenname", {644, 196, 146, 36}, 9, false);
    lblHexno = label("lblHexno", {644, 232, 146, 18}, 9, false);
    lblReading = label("lblReading", {644, 302, 146, 34}, 8, false);

    Edtpage = new edtpage(this);
    Edtpage->setGeometry(168, 118, 468, 372);
    {
        QFont mono("DejaVu Sans Mono");
        mono.setPixelSize(10);
        Edtpage->setFont(mono);
    }
    text2 = new xtxtlblstd(this);
    text2->setObjectName("text2");
    text2->setGeometry(20, 546, 110, 22);
    Pageturner = new pageturner(this);
    Pageturner->clclipenabled = true;
    Pageturner->cmdFirstPage->hide();
    Pageturner->move(136, 532);
    connect(Pageturner->cmdBack, &QToolButton::clicked, this, [this] { cmdBack_Click(); });
    connect(Pageturner->cmdForward, &QToolButton::clicked, this, [this] { cmdForward_Click(); });
    Navigate = new navigate(this);
    Navigate->move(352, 532);
    Navigate->show();
    connect(Navigate->cmdFirst, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::First); });
    connect(Navigate->cmdLast, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::Last); });
    connect(Navigate->cmdPrevious, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::Previous); });
    connect(Navigate->cmdNext, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::Next); });
    Cmdcontents1 = button(this, "Cmdcontents1", "&Contents", "icon\\contents.bmp", "Close your diary",
                          {704, 532, 76, 50});
    connect(Cmdcontents1, &QToolButton::clicked, this, [this] { Cmdcontents1_Click(); });

    Cntyao1 = new cntyao(this);
    Cntyao1->setObjectName("Cntyao1");
    Cntyao1->move(662, 30);
    Cntyao1->clplacetips = true;
    CmdHex2 = button(this, "CmdHex2", "&=2nd Gua", "icon\\guadia2.bmp", "Turn to the second hexagram",
                     {672, 252, 86, 48});
    connect(CmdHex2, &QToolButton::clicked, this, [this] { CmdHex2_Click(); });
    Textviewer1 = new textviewer(this);
    Textviewer1->move(20, 494);
    Textviewer1->onclick = [this](const std::string& n) { onclick(n); };
    cntPersed = new xcntmenustrip(this);
    cntPersed->setObjectName("cntPersed");
    cntPersed->setFrameShape(QFrame::NoFrame);
    cntPersed->setGeometry(644, 340, 146, 110);
    cntPersed->EditHeader->setGeometry(2, 2, 142, 106);
    cntPersed->hide();

    Diamenurelate = new xcntmenustrip(this);
    Diamenurelate->setObjectName("Diamenurelate");
    Diamenurelate->setGeometry(kMarginPlace.x(), kMarginPlace.y(), kMarginPlace.width(), 190);
    Diamenurelate->EditHeader->setText("RELATED");
    Diamenurelate->EditHeader->setGeometry(4, 4, 142, 20);
    cmd_nuclear = button(Diamenurelate, "cmd_nuclear", "n&Uclear", "icon\\nuclear.bmp", "", {8, 28, 134, 50});
    cmd_phase = button(Diamenurelate, "cmd_phase", "&Yang phase", "icon\\phase.bmp", "", {8, 82, 134, 50});
    cmdPhaseYin = button(Diamenurelate, "cmdPhaseYin", "Yin p&Hase", "icon\\phase.bmp", "", {8, 136, 134, 50});
    connect(cmd_nuclear, &QToolButton::clicked, this, [this] { cmd_nuclear_Click(); });
    connect(cmd_phase, &QToolButton::clicked, this, [this] { cmd_phase_Click(); });
    connect(cmdPhaseYin, &QToolButton::clicked, this, [this] { cmdPhaseYin_Click(); });
    Diamenurelate->hide();

    build_menu();
    build_panels();
}

void yi_diar2::build_menu() {
    using namespace controls;
    cntMenuMain = new xcntmenustrip(this);
    cntMenuMain->setObjectName("cntMenuMain");
    cntMenuMain->setGeometry(kMarginPlace);
    cntMenuMain->EditHeader->hide();
    int y = 4;
    auto add = [&](controls::xcmdstd* b, const char* name, const char* caption, const char* picture,
                   const char* tip) {
        b->setObjectName(name);
        b->set_caption(caption);
        b->set_picture(picture);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (*tip) b->setToolTip(tip);
        b->setGeometry(4, y, 142, 32);
        y += 35;
    };
    cmdopttext = new xcmdstd(cntMenuMain);
    cmdopttext->setObjectName("cmdopttext");
    cmdopttext->set_caption("Texts");
    cmdopttext->hide();  // never visible
    cmd_memo = new xcmdstd(cntMenuMain);
    add(cmd_memo, "cmd_memo", "&Notes", "icon\\write.bmp", "Read & edit your personal notes on this oracle");
    cmd_sess = new xcmdright(cntMenuMain);
    add(cmd_sess, "cmd_sess", "&Session", "icon\\dsession.bmp",
        "View the divination sessions. (Right-click to close an open session)");
    cmd_catal = new xcmdstd(cntMenuMain);
    add(cmd_catal, "cmd_catal", "&Catalogue", "icon\\catalogue.bmp", "View the oracle catalogue");
    cmd_index = new xcmdright(cntMenuMain);
    add(cmd_index, "cmd_index", "&Index", "icon\\dindex.bmp",
        "View your index of oracles (right-click to close an index)");
    cmd_query = new xcmdstd(cntMenuMain);
    add(cmd_query, "cmd_query", "&Query", "icon\\qmark.bmp", "Change the wording of your query");
    cmd_print = new xcmdstd(cntMenuMain);
    add(cmd_print, "cmd_print", "&Print", "icon\\print.bmp", "Print this oracle");
    cmd_options = new xcmdstd(cntMenuMain);
    add(cmd_options, "cmd_options", "&Options", "icon\\options.bmp", "View & select options for your display");
    cmdbkmk = new xcmdstd(cntMenuMain);
    add(cmdbkmk, "cmdbkmk", "book&Mark", "icon\\bkmk.bmp", "View your Diary bookmark");
    cmdRel = new xcmdstd(cntMenuMain);
    add(cmdRel, "cmdRel", "&Related", "icon\\nuclear.bmp", "View hexagrams related to your oracle hexagram");
    diasetline = new xcmdright(cntMenuMain);
    add(diasetline, "diasetline", "&Lines", "icon\\gua.bmp",
        "View oracles with a specified number of moving lines. (Right-click to view all)");
    Cmdreference1 = new reader::cmdreference(cntMenuMain);
    Cmdreference1->setObjectName("Cmdreference1");
    Cmdreference1->set_gcrefcaller("DIARY");
    Cmdreference1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Cmdreference1->setToolTip("Place a reference to this oracle in your Study Diary");
    Cmdreference1->setGeometry(4, y, 142, 32);
    cntMenuMain->resize(kMarginPlace.width(), y + 36);
    cntMenuMain->hide();

    connect(cmd_memo, &QToolButton::clicked, this, [this] { cmd_memo_Click(); });
    connect(cmd_sess, &QToolButton::clicked, this, [this] { cmd_sess_Click(); });
    cmd_sess->onrightclick = [this] { cmd_sess_RightClick(); };
    connect(cmd_catal, &QToolButton::clicked, this, [this] { cmd_catal_Click(); });
    connect(cmd_index, &QToolButton::clicked, this, [this] { cmd_index_Click(); });
    cmd_index->onrightclick = [this] { cmd_index_RightClick(); };
    connect(cmd_query, &QToolButton::clicked, this, [this] { cmd_query_Click(); });
    connect(cmd_print, &QToolButton::clicked, this, [this] { cmd_print_Click(); });
    connect(cmd_options, &QToolButton::clicked, this, [this] { cmd_options_Click(); });
    connect(cmdbkmk, &QToolButton::clicked, this, [this] { cmdbkmk_Click(); });
    connect(cmdRel, &QToolButton::clicked, this, [this] { cmdRel_Click(); });
    connect(diasetline, &QToolButton::clicked, this, [this] { diasetline_Click(); });
    diasetline->onrightclick = [this] { diasetline_RightClick(); };
}

std::array<QWidget*, kMenuButtons> yi_diar2::menu_buttons() const {
    return {cmd_memo, cmd_sess, cmd_catal, cmd_index, cmd_query, cmd_print, cmd_options, cmdbkmk, cmdRel, diasetline,
            Cmdreference1};
}

void yi_diar2::build_panels() {
    using namespace controls;
    Diamenuedit = new xcntmenustrip(this);
    Diamenuedit->setObjectName("Diamenuedit");
    Diamenuedit->setGeometry(kMarginPlace.x(), kMarginPlace.y(), kMarginPlace.width(), 360);
    Diamenuedit->EditHeader->setGeometry(4, 4, 142, 34);
    int y = 42;
    auto strip_button = [&](QWidget* parent, const char* name, const char* caption, const char* picture,
                            const char* tip) {
        auto* b = button(parent, name, caption, picture, tip, {8, y, 134, 48});
        y += 52;
        return b;
    };
    cmd_menu2close = strip_button(Diamenuedit, "cmd_menu2close", "&Close", "icon\\contents.bmp",
                                  "Return to main Diary menu");
    cmdEdit = strip_button(Diamenuedit, "cmdEdit", "&Edit", "icon\\edit.bmp", "");
    cmdSave = strip_button(Diamenuedit, "cmdSave", "&Save", "icon\\save1.bmp", "");
    cmdRestore = strip_button(Diamenuedit, "cmdRestore", "&Restore", "icon\\restore.bmp", "");
    cmdCancel = strip_button(Diamenuedit, "cmdCancel", "&Cancel", "icon\\delete.bmp", "");
    cmdImport = strip_button(Diamenuedit, "cmdImport", "&Import ", "icon\\texts.bmp",
                             "Import the oracle texts into your notes .....");
    Diamenuedit->resize(kMarginPlace.width(), y + 4);
    for (auto* b : {cmdSave, cmdRestore, cmdCancel, cmdImport}) b->setEnabled(false);
    Diamenuedit->hide();
    connect(cmd_menu2close, &QToolButton::clicked, this, [this] { cmd_menu2close_Click(); });
    connect(cmdEdit, &QToolButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdSave, &QToolButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdRestore, &QToolButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(cmdCancel, &QToolButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdImport, &QToolButton::clicked, this, [this] { cmdImport_Click(); });

    shp_edtborder = new xshpstd(this);
    shp_edtborder->setObjectName("shp_edtborder");
    shp_edtborder->setGeometry(164, 114, 476, 380);
    shp_edtborder->setFrameStyle(QFrame::Box | QFrame::Plain);
    shp_edtborder->setLineWidth(2);
    shp_edtborder->hide();
    memo_header = new xlblstd(this);
    memo_header->setObjectName("memo_header");
    memo_header->setGeometry(170, 120, 464, 22);
    memo_header->setAlignment(Qt::AlignCenter);
    memo_header->hide();
    auto box = [this](const char* name, QRect r) {
        auto* e = new xedtstd(this);
        e->setObjectName(name);
        e->setGeometry(r);
        e->setReadOnly(true);
        e->hide();
        return e;
    };
    edt_diamemo = box("edt_diamemo", {170, 146, 464, 342});
    edt_diaquery = box("edt_diaquery", {170, 146, 464, 60});
    txt_diaquery = box("txt_diaquery", {170, 212, 464, 120});
    edt_dia_catal = box("edt_dia_catal", {170, 146, 464, 342});
    for (auto* e : {edt_diamemo, txt_diaquery}) e->viewport()->setCursor(platform::cursor("bmps\\pen_l.cur"));

    Diamenuoption = new xcntmenustrip(this);
    Diamenuoption->setObjectName("Diamenuoption");
    Diamenuoption->setGeometry(kMarginPlace.x(), kMarginPlace.y(), kMarginPlace.width(), 470);
    Diamenuoption->EditHeader->setText("OPTIONS");
    Diamenuoption->EditHeader->setGeometry(4, 4, 142, 18);
    y = 24;
    auto opt = [&](const char* name, const char* caption) {
        auto* b = button(Diamenuoption, name, caption, "", "", {8, y, 134, 24});
        y += 26;
        return b;
    };
    cmd_optclose = opt("cmd_menu2close", "&Close");
    cmd_optclose->setToolTip("Return to main Diary menu");
    auto heading = [&](const char* text) {
        auto* l = new xlblstd(Diamenuoption);
        l->setText(text);
        l->setGeometry(8, y, 134, 18);
        y += 20;
    };
    auto check = [&](const char* name) {
        auto* c = new xchkstd(Diamenuoption);
        c->setObjectName(name);
        c->setText("Default");
        c->setToolTip("If checked when you click above, your choice will be stored as the default .......");
        c->setGeometry(10, y, 130, 20);
        y += 26;
        return c;
    };
    heading("Line Style");
    Xcmdstd1 = opt("Xcmdstd1", "Calligraphy");
    Xcmdstd2 = opt("Xcmdstd2", "Block");
    Xcmdstd3 = opt("Xcmdstd3", "Hand");
    Xcmdstd4 = opt("Xcmdstd4", "Line");
    chkLineDef = check("chkLineDef");
    heading("Reading");
    cmdTrlate = opt("cmdTrlate", "&Translate");
    cmdTrLit = opt("cmdTrLit", "&Literal");
    cmdPersed1 = opt("cmdPersed1", "Personal &1");
    cmdPersed2 = opt("cmdPersed2", "Personal &2");
    cmdPersed3 = opt("cmdPersed3", "Personal &3");
    chkReadDef = check("chkReadDef");
    Diamenuoption->resize(kMarginPlace.width(), y + 4);
    Diamenuoption->hide();
    connect(cmd_optclose, &QToolButton::clicked, this, [this] { cmd_menu2close_Click(); });
    int style = 1;
    for (auto* b : {Xcmdstd1, Xcmdstd2, Xcmdstd3, Xcmdstd4})
        connect(b, &QToolButton::clicked, this, [this, s = style++] { linestyle_Click(s); });
    int reading = 1;
    for (auto* b : {cmdTrlate, cmdTrLit, cmdPersed1, cmdPersed2, cmdPersed3})
        connect(b, &QToolButton::clicked, this, [this, r = reading++] { reading_Click(r); });

    // The strips lie over the page's hot area, which lies under everything else.
    Shape1->lower();
}

// ---------------------------------------------------------------- tables

store::WorkArea* yi_diar2::diary() { return session().find("diary"); }
store::WorkArea* yi_diar2::gua() { return session().find("gua"); }
bool yi_diar2::on_oracle() {
    auto* d = diary();
    return d && !d->eof() && !d->bof() && d->recno() >= 1;
}

void yi_diar2::write_current(const store::Values& v) {
    if (!on_oracle()) return;  // never into another row
    try {
        diary()->replace(v);
        last_error.clear();
    } catch (const store::StoreError& e) {
        last_error = e.what();
        platform::Notices::warning(e.what());
    }
}

bool yi_diar2::write_user_field(const std::string& field, const store::Value& v) {
    auto& app = oapp();
    try {
        std::shared_ptr<store::Table> t;
        if (auto* u = session().find("yiuser")) t = u->table_ptr();
        else t = store::Table::open(platform::Paths::table("yiuser"));
        if (app.gn_usernumber < 1 || app.gn_usernumber > t->reccount()) return false;
        if (!equals_whole(alltrim(t->read(app.gn_usernumber).text("pass1")), alltrim(app.gc_username))) return false;
        t->replace(app.gn_usernumber, {{field, v}});
        if (auto* u = session().find("yiuser"); u && u->recno() == app.gn_usernumber) u->refresh();
        return true;
    } catch (const store::StoreError& e) {
        last_error = e.what();
        platform::Notices::warning(e.what());
        return false;
    }
}

// ---------------------------------------------------------------- life cycle

bool yi_diar2::Load() {
    controls::yidia::Load();
    auto& s = session();
    try {
        if (!s.used("gua")) {
            s.use(platform::Paths::table("gua"), "gua");
            opened_gua_ = true;
        }
    } catch (const store::StoreError& e) {
        platform::Notices::warning(e.what());
        return false;
    }
    return true;
}

bool yi_diar2::Init() {
    auto& app = oapp();
    app.gcyaostylecaller = "DIARY";
    Cntyao1->setdefaultlinestyle();
    auto& f = flags();
    f.gl_noteson = f.gl_queryon = f.gl_catalogueon = f.gl_printon = f.gl_optionson = f.gl_indexon = false;
    f.gl_textson = true;
    app.edtheight = 25;
    app.edtwidth = 70;
    app.gn_whichgua = 1;
    app.lc_first_gua = " ";
    nuc().lc_guaphyang = " ";
    nuc().lc_guaphyin = " ";
    nuc().gl_guanuc1 = nuc().gl_guanuc2 = false;
    dia().gl_view_trigger = false;
    app.gcnotesimport = std::string();
    if (app.gl_indivsession) {
        try {
            if (auto* u = session().find("yiuser"); u && u->recno() == app.gn_usernumber && !u->eof())
                app.gn_dia_ed = static_cast<int>(u->number("dia_ed"));
            else {
                auto t = store::Table::open(platform::Paths::table("yiuser"));
                if (app.gn_usernumber >= 1 && app.gn_usernumber <= t->reccount())
                    app.gn_dia_ed = static_cast<int>(t->read(app.gn_usernumber).number("dia_ed"));
            }
        } catch (const store::StoreError&) {
            // the reading in force stays
        }
    }
    if (app.gn_dia_ed < 1 || app.gn_dia_ed > 5) app.gn_dia_ed = 1;
    if (!app.gcprefreading) app.gcprefreading = std::string();
    if (auto* d = diary(); d && d->recno() == 0 && !d->eof()) d->go_top();
    diary_oracle_read();
    lblPageHeading->setText(kHeadings[0]);
    lblIdxHeader->setText(q(app.gc_idxheader.value_or(kAllOracles)));
    in_divsession();
    show_view(DiaryView::Cast);
    return true;
}

void yi_diar2::Activate() {
    platform::HotKeys::arm(Qt::Key_F5, [this] { F5_KeyPress(); });
}

void yi_diar2::Unload() {
    platform::HotKeys::disarm(Qt::Key_F5);
    oapp().gcnotesimport.reset();
    if (opened_gua_ && session().used("gua")) session().close("gua");
    if (session().used("diary")) session().select("diary");
}

// ---------------------------------------------------------------- reading an oracle

void yi_diar2::diary_oracle_read() {
    ScreenLock lock(this);
    auto& d = dia();
    auto& n = nuc();
    if (on_oracle()) {
        const store::Row& r = diary()->row();
        d.lc_thisentry_date = entry_date(r.date("date"));
        d.lc_thisentry_query = r.text("question");
        d.lc_thisentry_gua = alltrim(r.text("kua"));
        d.lc_thisentry_gua2 = alltrim(r.text("kua2"));
        d.lc_thisentry_gua3 = alltrim(r.text("kua3"));
        for (size_t i = 0; i < 6; ++i) values_[i] = line_value(r.text("l" + std::to_string(i + 1)));
    } else {
        // An empty selection: nothing to show, nothing to write.
        d.lc_thisentry_date.clear();
        d.lc_thisentry_query.clear();
        d.lc_thisentry_gua.clear();
        d.lc_thisentry_gua2.clear();
        d.lc_thisentry_gua3.clear();
        values_.fill(0);
    }
    n.lc_guanuc1 = nuclear_code(d.lc_thisentry_gua);
    n.lc_guanuc2 = nuclear_code(d.lc_thisentry_gua2);
    dia_phase_gua();
    dia_lines_moving();
    dia_lines_graphic();
    lcreader = "WITHMOVER";
    store_reading();
    pageturner_methods();
    set_page_labels();
}

void yi_diar2::dia_phase_gua() {
    if (!on_oracle()) {
        nuc().lc_guaphyang = nuc().lc_guaphyin = " ";
        return;
    }
    nuc().lc_guaphyang = yang_phase(values_);
    nuc().lc_guaphyin = yin_phase(values_);
}

void yi_diar2::dia_lines_moving() {
    auto& d = dia();
    bool* move[6] = {&d.ll_dl1move, &d.ll_dl2move, &d.ll_dl3move, &d.ll_dl4move, &d.ll_dl5move, &d.ll_dl6move};
    controls::xcmdstd* line[6] = {Textviewer1->cmdLine1, Textviewer1->cmdLine2, Textviewer1->cmdLine3,
                                  Textviewer1->cmdLine4, Textviewer1->cmdLine5, Textviewer1->cmdLine6};
    for (size_t i = 0; i < 6; ++i) {
        *move[i] = false;
        line[i]->setEnabled(false);
    }
    Textviewer1->cmdLineAll->setEnabled(false);
    const Movers m = movers_of(values_, d.lc_thisentry_gua3);
    if (m.all_nines || m.all_sixes) {
        Textviewer1->cmdLineAll->setEnabled(true);
    } else {
        for (size_t i = 0; i < 6; ++i)
            if (m.moves[i]) {
                *move[i] = true;
                line[i]->setEnabled(true);
            }
    }
    CmdHex2->setEnabled(on_oracle() && d.lc_thisentry_gua != d.lc_thisentry_gua2);
    const bool moving = d.lc_thisentry_gua3.find_first_of("69") != std::string::npos;
    cmd_phase->setEnabled(moving);
    cmdPhaseYin->setEnabled(moving);
}

void yi_diar2::store_reading() {
    auto& app = oapp();
    auto& d = dia();
    for (auto* b : {Textviewer1->cmdStructure, Textviewer1->cmdTuan, Textviewer1->cmdImage, Textviewer1->cmdTexts})
        b->setEnabled(true);
    std::string text;
    d.lc_hchname.clear();
    d.lc_henname.clear();
    d.lc_hexno.clear();
    store::WorkArea* g = gua();
    if (g && !d.lc_thisentry_gua.empty() && reader::locate_kua(*g, d.lc_thisentry_gua)) {
        const store::Row& row = g->row();
        const reader::Fields f = reader::fields_of(row);
        d.lc_hchname = alltrim(row.text("hchname"));
        d.lc_henname = alltrim(row.text("henname"));
        d.lc_hexno = "[KW" + alltrim(row.text("hexno")) + "]";
        const bool with = lcreader == "WITHMOVER";
        const Movers m = movers_of(values_, d.lc_thisentry_gua3);
        switch (app.gn_dia_ed) {
            case 1: text = with ? diary_translation(f, m, app.point) : diary_trans2(f); break;
            case 2: text = with ? diary_transliteration(f, m, app.point) : diary_translit2(f); break;
            default:
                text = diary_persed(f, app.gn_dia_ed - 2);
                d.lc_henname = alltrim(row.text("ed" + std::to_string(app.gn_dia_ed - 2) + "hen"));
                break;
        }
    }
    d.lc_diary_texts = text;
    write_current({{"ortexts", text}});
    app.gcnotesimport = text;
    cntPersed->hide();
    if (app.gn_dia_ed >= 3) {
        for (auto* b : Textviewer1->buttons()) b->setEnabled(false);
        const bool cast = app.gn_whichgua == 1 && !nuc().gl_guanuc1;
        cntPersed->EditHeader->setText(
            cast && d.lc_thisentry_gua3.find_first_of("69") != std::string::npos
                ? "You should read only those lines texts which are designated as \"moving\""
                : "No moving lines texts are to be considered ");
        cntPersed->show();
    }
}

void yi_diar2::pageturner_methods() {
    auto& app = oapp();
    app.textfield = on_oracle() ? diary()->text("ortexts") : dia().lc_diary_texts;
    Pageturner->edtpages_reset();
    app.edtpagecnt = 1;
    Pageturner->edtpgstore();
    Edtpage->set_value(app.gc_current_page);
    Pageturner->edtpgrefresh();
}

void yi_diar2::set_page_labels() {
    const auto& app = oapp();
    const auto& d = dia();
    text2->set_value(app.gc_current_pagenum);
    lblHchname->setText(q(d.lc_hchname));
    lblHenname->setText(q(d.lc_henname));
    lblHexno->setText(q(d.lc_hexno));
    lblDate->setText(q(d.lc_thisentry_date));
    lblQuestion->setText(q(alltrim(d.lc_thisentry_query)));
    lblReading->setText(q(app.gcprefreading.value_or("")));
}

void yi_diar2::default_reading() {
    auto& app = oapp();
    app.gcprefreading = diary_reading_name(app.gn_dia_ed);
    lblReading->setText(q(*app.gcprefreading));
}

void yi_diar2::in_divsession() {
    if (oapp().gl_indivsession) {
        Cmdcontents1->set_caption("&Divination");
        Cmdcontents1->setToolTip("Return to your divination session");
        default_reading();
    } else {
        Cmdcontents1->set_caption("&Contents");
        Cmdcontents1->setToolTip("Close your diary");
    }
}

// ---------------------------------------------------------------- pictures

void yi_diar2::yao_graphic_invisible() { Cntyao1->hide_all(); }

void yi_diar2::dia_lines_graphic() {
    yao_graphic_invisible();
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, v);
}
void yi_diar2::dia_lines_graphic2() {
    yao_graphic_invisible();
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, v == 6 || v == 7 ? 7 : 8);
}
void yi_diar2::dia_nuc1_graphic() {
    yao_graphic_invisible();
    static const int from[6] = {2, 3, 4, 3, 4, 5};
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(from[p - 1] - 1)]) Cntyao1->show_line(p, v == 6 || v == 8 ? 8 : 7);
}
void yi_diar2::dia_nuc2_graphic() {
    yao_graphic_invisible();
    const std::string& code = nuc().lc_guanuc2;
    for (int p = 1; p <= 6 && code.size() == 6; ++p) Cntyao1->show_line(p, code[size_t(p - 1)] == '8' ? 8 : 7);
}
void yi_diar2::dia_phase_graphic() {
    yao_graphic_invisible();
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, value_moves(v) ? 7 : 8);
}
void yi_diar2::dia_phaseyin_graphic() {
    yao_graphic_invisible();
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, value_moves(v) ? 8 : 7);
}

// ---------------------------------------------------------------- views

DiaryView yi_diar2::view() const { return derived_; }

void yi_diar2::dia_gua2cmdactivate() {
    for (auto* b : {Textviewer1->cmdLine1, Textviewer1->cmdLine2, Textviewer1->cmdLine3, Textviewer1->cmdLine4,
                    Textviewer1->cmdLine5, Textviewer1->cmdLine6, Textviewer1->cmdLineAll})
        b->setEnabled(false);
    for (auto* b : {static_cast<QWidget*>(cmd_sess), static_cast<QWidget*>(cmd_catal), static_cast<QWidget*>(cmd_index),
                    static_cast<QWidget*>(cmd_query), static_cast<QWidget*>(cmd_print), static_cast<QWidget*>(cmdbkmk),
                    static_cast<QWidget*>(Cmdreference1)})
        b->setEnabled(false);
    for (auto* b : {Navigate->cmdFirst, Navigate->cmdPrevious, Navigate->cmdNext, Navigate->cmdLast}) b->setEnabled(false);
    Cmdcontents1->setEnabled(false);
    cmd_nuclear->setEnabled(true);
    cmd_phase->setEnabled(false);
    cmdPhaseYin->setEnabled(false);
}

void yi_diar2::dia_gua2cmddeactivate() {
    for (auto* b : {Navigate->cmdFirst, Navigate->cmdPrevious, Navigate->cmdNext, Navigate->cmdLast}) b->setEnabled(true);
    Cmdcontents1->setEnabled(true);
    cmd_nuclear->setEnabled(true);
}

void yi_diar2::show_view(DiaryView v) {
    derived_ = v;
    lblPageHeading->setText(kHeadings[static_cast<int>(v)]);
    switch (v) {
        case DiaryView::Cast:
            CmdHex2->set_caption("&=2nd Gua");
            CmdHex2->setToolTip("Turn to the second hexagram");
            break;
        case DiaryView::Nuclear2:
            CmdHex2->set_caption("&=2nd Gua");
            CmdHex2->setToolTip("Return to the second hexagram");
            break;
        default:
            CmdHex2->set_caption("&=1st Gua");
            CmdHex2->setToolTip("Return to the cast hexagram");
            break;
    }
}

void yi_diar2::CmdHex2_Click() {
    ScreenLock lock(this);
    auto& app = oapp();
    auto& d = dia();
    auto& n = nuc();
    const DiaryView v = view();
    if (v == DiaryView::Cast) {
        app.gn_whichgua = 2;
        app.lc_first_gua = d.lc_thisentry_gua;
        d.lc_thisentry_gua = d.lc_thisentry_gua2;
        dia_lines_graphic2();
        lcreader = "NOMOVER";
        store_reading();
        dia_gua2cmdactivate();
        show_view(DiaryView::Second);
    } else if (v == DiaryView::Nuclear2) {
        n.gl_guanuc2 = false;
        d.lc_thisentry_gua = d.lc_thisentry_gua2;
        dia_lines_graphic2();
        lcreader = "NOMOVER";
        store_reading();
        show_view(DiaryView::Second);
    } else {
        app.gn_whichgua = 1;
        n.gl_guanuc1 = false;
        n.gl_guanuc2 = false;
        d.lc_thisentry_gua = app.lc_first_gua;
        dia_lines_moving();
        dia_lines_graphic();
        lcreader = "WITHMOVER";
        derived_ = DiaryView::Cast;
        store_reading();
        dia_gua2cmddeactivate();
        show_view(DiaryView::Cast);
    }
    CmdHex2->setEnabled(view() != DiaryView::Cast || d.lc_thisentry_gua != d.lc_thisentry_gua2);
    pageturner_methods();
    set_page_labels();
}

void yi_diar2::cmd_nuclear_Click() {
    ScreenLock lock(this);
    auto& app = oapp();
    auto& d = dia();
    auto& n = nuc();
    Diamenurelate->hide();
    hide_main_menu();
    if (app.gn_whichgua == 2) {
        n.gl_guanuc2 = true;
        d.lc_thisentry_gua = n.lc_guanuc2;
        show_view(DiaryView::Nuclear2);
        dia_nuc2_graphic();
    } else {
        n.gl_guanuc1 = true;
        app.lc_first_gua = d.lc_thisentry_gua;
        d.lc_thisentry_gua = n.lc_guanuc1;
        dia_gua2cmdactivate();
        show_view(DiaryView::Nuclear1);
        dia_nuc1_graphic();
    }
    lcreader = "NOMOVER";
    store_reading();
    CmdHex2->setEnabled(true);
    pageturner_methods();
    set_page_labels();
}

void yi_diar2::cmd_phase_Click() { show_phase(nuc().lc_guaphyang, DiaryView::YangPhase, &yi_diar2::dia_phase_graphic); }

void yi_diar2::cmdPhaseYin_Click() { show_phase(nuc().lc_guaphyin, DiaryView::YinPhase, &yi_diar2::dia_phaseyin_graphic); }

// The yang and yin phases: the phase hexagram in view, read without moving lines.
void yi_diar2::show_phase(const std::string& code, DiaryView view, void (yi_diar2::*graphic)()) {
    ScreenLock lock(this);
    auto& d = dia();
    Diamenurelate->hide();
    hide_main_menu();
    nuc().gl_guanuc1 = true;
    oapp().lc_first_gua = d.lc_thisentry_gua;
    d.lc_thisentry_gua = code;
    dia_gua2cmdactivate();
    show_view(view);
    (this->*graphic)();
    lcreader = "NOMOVER";
    store_reading();
    CmdHex2->setEnabled(true);
    pageturner_methods();
    set_page_labels();
}

// ---------------------------------------------------------------- segments

void yi_diar2::onclick(const std::string& lcclickname) {
    auto& app = oapp();
    auto& d = dia();
    store::WorkArea* g = gua();
    if (!g || g->eof()) return;
    std::string text;
    if (lcclickname == "CMDTEXTS") {
        const reader::Fields f = reader::fields_of(g->row());
        const bool cast = view() == DiaryView::Cast;
        const Movers m = movers_of(values_, d.lc_thisentry_gua3);
        if (app.gn_dia_ed == 1) text = cast ? diary_translation(f, m, app.point) : diary_trans2(f);
        else if (app.gn_dia_ed == 2) text = cast ? diary_transliteration(f, m, app.point) : diary_translit2(f);
        else return;
    } else {
        const auto t = diary_segment_text(reader::fields_of(g->row()), app.gn_dia_ed, lcclickname, values_, app.point);
        if (!t) return;
        text = *t;
    }
    ScreenLock lock(this);
    d.lc_diary_texts = text;
    d.lc_dltxt = text;
    write_current({{"ortexts", text}});
    app.gcnotesimport = text;
    pageturner_methods();
}

// ---------------------------------------------------------------- the main menu

Selection yi_diar2::selection() const {
    const auto& app = oapp();
    if (app.diamenu && app.diamenu->gl_sessionon) return Selection::Session;
    if (app.gl_diaryidx.value_or(false)) return Selection::Index;
    if (app.gllineset) return Selection::Lines;
    return Selection::Whole;
}

Panel yi_diar2::panel() const {
    const auto& f = oapp().diamenu;
    if (!f) return Panel::None;
    if (f->gl_noteson) return Panel::Notes;
    if (f->gl_queryon) return Panel::Query;
    if (f->gl_catalogueon) return Panel::Catalogue;
    if (f->gl_optionson) return Panel::Options;
    return Panel::None;
}

void yi_diar2::cntmenumain_activate() {
    const auto on = menu_states(view(), selection(), oapp().gl_indivsession, panel());
    const auto buttons = menu_buttons();
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(on[i]);
    cmdopttext->hide();
}

void yi_diar2::Shape7_MouseMove() {
    const DiaryView v = view();
    if (v != DiaryView::Cast && v != DiaryView::Second) return;
    if (dia().gl_view_trigger && cntMenuMain->isVisible()) return;
    cntMenuMain->move(kMarginPlace.topLeft());
    cntmenumain_activate();
    cntMenuMain->show();
    cntMenuMain->raise();
    dia().gl_view_trigger = true;
}

void yi_diar2::Shape1_MouseMove() {
    if (!cntMenuMain->isVisible() && !Diamenurelate->isVisible()) return;
    hide_main_menu();
    Diamenurelate->hide();
}

void yi_diar2::hide_main_menu() {
    cntMenuMain->hide();
    dia().gl_view_trigger = false;
}

void yi_diar2::Navigate_Click(controls::NavMove move) {
    if (view() != DiaryView::Cast) return;
    auto* d = diary();
    if (!d) return;
    ScreenLock lock(this);
    controls::navigate_move(*d, move);
    diary_oracle_read();
    refresh_form();
}

void yi_diar2::cmdBack_Click() {
    Pageturner->edtpgback();
    Pageturner->edtpgstore();
    Edtpage->set_value(oapp().gc_current_page);
    text2->set_value(oapp().gc_current_pagenum);
    Pageturner->edtpgrefresh();
}

void yi_diar2::cmdForward_Click() {
    Pageturner->edtpgforward();
    Pageturner->edtpgstore();
    Edtpage->set_value(oapp().gc_current_page);
    text2->set_value(oapp().gc_current_pagenum);
    Pageturner->edtpgrefresh();
}

void yi_diar2::Cmdcontents1_Click() {
    if (view() != DiaryView::Cast) return;
    if (!frame::ask(oapp().gl_indivsession ? 62 : 63)) return;
    if (auto* d = diary()) {
        const long long at = on_oracle() ? d->recno() : 0;
        d->clear_filter();
        if (at > 0) d->go(at);
    }
    release();
}

// ---------------------------------------------------------------- selections

void yi_diar2::after_selection_form(bool chosen, long long back_to) {
    auto* d = diary();
    if (chosen) {
        if (d && d->recno() == 0) d->go_top();
        diary_oracle_read();
        lblIdxHeader->setText(q(oapp().gc_idxheader.value_or(kAllOracles)));
        refresh_form();
        return;
    }
    lblIdxHeader->setText(kAllOracles);
    if (d) {
        d->clear_filter();
        if (back_to >= 1 && back_to <= d->table().reccount()) d->go(back_to);
    }
}

void yi_diar2::cmd_sess_Click() {
    auto* d = diary();
    if (!d || !platform::FormRegistry::has("divsess")) return;
    auto& app = oapp();
    auto& v = dia();
    hide_main_menu();
    flags().gl_sessionon = true;
    v.ld_sessiondate = on_oracle() ? d->date("date") : store::Date{};
    const store::Date day = v.ld_sessiondate;
    const long long at = on_oracle() ? d->recno() : 0;
    d->set_filter([day](const store::Row& r) { return r.date("date") == day; });
    if (at > 0) d->go(at);
    v.ln_presentry = static_cast<double>(at);
    app.ll_todiarypage = false;
    v.ll_sessionselect = false;
    v.ln_selectentry = 0;
    app.gl_sessindiary = true;
    platform::ModalRunner::open("divsess");
    app.gl_sessindiary = false;
    flags().gl_sessionon = dia().ll_sessionselect;
    after_selection_form(dia().ll_sessionselect, at);
}

void yi_diar2::cmd_index_Click() {
    auto& app = oapp();
    if (dia().gn_oracles < 20) {
        frame::ask(143);
        return;
    }
    auto* d = diary();
    if (!d || !platform::FormRegistry::has("dia_idx")) return;
    app.gl_idxindiary = true;
    app.gl_opendiary = false;
    app.gl_diaryidx = false;
    app.gn_thisdiaentry = on_oracle() ? d->recno() : 0;
    hide_main_menu();
    platform::ModalRunner::open("dia_idx");
    app.gl_idxindiary = false;
    const bool view_chosen = app.gl_opendiary.value_or(false);
    if (view_chosen) {
        app.gl_diaryidx = true;
        dia_setindex();
    }
    after_selection_form(view_chosen, app.gn_thisdiaentry);
}

void yi_diar2::dia_setindex() {
    auto& app = oapp();
    auto* d = diary();
    auto* idx = session().find("dindex");
    if (!d || !idx || idx->eof() || idx->bof()) return;
    const store::Row& r = idx->row();
    const auto rule = index_rule(r);
    if (!rule) return;
    app.lc_type = alltrim(r.text("type"));
    app.lc_subject = alltrim(r.text("subject"));
    app.lc_title = alltrim(r.text("title"));
    app.lc_gua = alltrim(r.text("kua"));
    app.gd_datefrom = r.date("date1");
    app.gd_dateto = r.date("date2");
    d->set_filter(rule->filter);
    app.lc_message = rule->lc_message;
    app.gc_idxheader = rule->gc_idxheader;
    d->go_top();
}

void yi_diar2::diasetline_Click() {
    auto& app = oapp();
    if (dia().gn_oracles < 20) {
        frame::ask(143);
        return;
    }
    auto* d = diary();
    if (!d || !platform::FormRegistry::has("dialines")) return;
    app.gl_idxindiary = true;
    app.gl_opendiary = false;
    app.gl_diaryidx = false;
    app.gn_thisdiaentry = on_oracle() ? d->recno() : 0;
    hide_main_menu();
    platform::ModalRunner::open("dialines");
    app.gl_idxindiary = false;
    const bool view_chosen = app.gl_opendiary.value_or(false);
    if (view_chosen) {
        app.gllineset = true;
        d->set_filter([](const store::Row& r) { return r.logical("linefilt"); });
        d->go_top();
    }
    after_selection_form(view_chosen, app.gn_thisdiaentry);
}

void yi_diar2::clear_selection(Selection kind, int confirmation) {
    if (selection() != kind) {
        lblIdxHeader->setText(kAllOracles);
        return;
    }
    if (!frame::ask(confirmation)) return;
    auto& app = oapp();
    if (auto* d = diary()) {
        const long long at = on_oracle() ? d->recno() : 0;
        d->clear_filter();
        if (at > 0) d->go(at);
    }
    lblIdxHeader->setText(kAllOracles);
    switch (kind) {
        case Selection::Session: flags().gl_sessionon = false; break;
        case Selection::Index: app.gl_diaryidx = false; break;
        case Selection::Lines: app.gllineset = false; break;
        case Selection::Whole: break;
    }
    if (cntMenuMain->isVisible()) cntmenumain_activate();
}

void yi_diar2::cmd_sess_RightClick() { clear_selection(Selection::Session, 147); }
void yi_diar2::cmd_index_RightClick() { clear_selection(Selection::Index, 146); }
void yi_diar2::diasetline_RightClick() { clear_selection(Selection::Lines, 148); }

// ---------------------------------------------------------------- notes and query

void yi_diar2::clear_panel_flags() {
    auto& f = flags();
    f.gl_noteson = f.gl_queryon = f.gl_catalogueon = f.gl_optionson = false;
}

void yi_diar2::set_panel(Panel p) {
    clear_panel_flags();
    auto& f = flags();
    f.gl_noteson = p == Panel::Notes;
    f.gl_queryon = p == Panel::Query;
    f.gl_catalogueon = p == Panel::Catalogue;
    f.gl_optionson = p == Panel::Options;
    dia().gl_view_trigger = false;
}

void yi_diar2::show_panel_boxes(bool notes) {
    hide_main_menu();
    Diamenurelate->hide();
    Diamenuoption->hide();
    Edtpage->hide();
    edt_dia_catal->hide();
    Diamenuedit->move(kMarginPlace.topLeft());
    Diamenuedit->show();
    Diamenuedit->raise();
    shp_edtborder->show();
    memo_header->show();
    edt_diamemo->setVisible(notes);
    edt_diaquery->setVisible(!notes);
    txt_diaquery->setVisible(!notes);
}

void yi_diar2::notes_activate() {
    set_panel(Panel::Notes);
    Diamenuedit->EditHeader->setText("Personal Oracle Notes");
    memo_header->setText("Personal Notes & Reflections on this Oracle");
    edt_diamemo->set_value(on_oracle() ? diary()->text("notes") : std::string());
    edt_diamemo->setReadOnly(true);
    show_panel_boxes(true);
}

void yi_diar2::notes_deactivate() {
    // Closed during an edit (F5): the unsaved text is dropped, so the strip comes back at rest.
    if (cmdSave->isEnabled()) set_edit_strip({1, 0, 0, 0, 0, 1});
    Diamenuedit->hide();
    Edtpage->show();
    memo_header->setText("");
    memo_header->hide();
    for (QWidget* w : {static_cast<QWidget*>(txt_diaquery), static_cast<QWidget*>(edt_diaquery),
                       static_cast<QWidget*>(shp_edtborder), static_cast<QWidget*>(edt_diamemo),
                       static_cast<QWidget*>(edt_dia_catal)})
        w->hide();
    edt_diamemo->setReadOnly(true);
    txt_diaquery->setReadOnly(true);
    clear_panel_flags();
}

void yi_diar2::cmd_memo_Click() { notes_activate(); }

void yi_diar2::lblQuestion_Click() {
    if (!flags().gl_noteson) notes_activate();
}

void yi_diar2::F5_KeyPress() {
    if (platform::ModalRunner::current() != this) return;  // a form over the viewer has the keys
    if (flags().gl_noteson) notes_deactivate();
    else notes_activate();
}

void yi_diar2::cmd_query_Click() {
    set_panel(Panel::Query);
    Diamenuedit->EditHeader->setText("Change Oracle Query");
    edt_diaquery->set_value(
        "Enter below the amended text of the oracle query.  Include any key words being used in your indexes if "
        "relevant");
    memo_header->setText("Change the Wording of this Oracle Query");
    txt_diaquery->set_value(on_oracle() ? alltrim(diary()->text("question")) : std::string());
    txt_diaquery->setReadOnly(true);
    show_panel_boxes(false);
}

void yi_diar2::set_edit_strip(const std::array<int, 6>& s) {
    controls::xcmdstd* b[6] = {cmdEdit, cmdSave, cmdRestore, cmdCancel, cmdImport, cmd_menu2close};
    for (size_t i = 0; i < 6; ++i)
        if (s[i] >= 0) b[i]->setEnabled(s[i] == 1);
}

namespace {
controls::xedtstd* panel_box(yi_diar2& f) { return f.panel() == Panel::Query ? f.txt_diaquery : f.edt_diamemo; }
}  // namespace

void yi_diar2::cmdEdit_Click() {
    if (!on_oracle()) return;
    set_edit_strip({0, 1, 1, 1, 1, 0});
    auto* box = panel_box(*this);
    box->setReadOnly(false);
    box->setFocus();
}

void yi_diar2::cmdSave_Click() {
    auto* box = panel_box(*this);
    const bool query = panel() == Panel::Query;
    const std::string text = box->value();
    write_current({{query ? "question" : "notes", text}});
    if (!last_error.empty()) return;  // not stored: the text stays in the box, editable
    set_edit_strip({1, 0, 0, 0, 0, 1});
    if (query) {
        dia().lc_thisentry_query = diary()->text("question");
        lblQuestion->setText(q(alltrim(dia().lc_thisentry_query)));
    }
    box->set_value(query ? alltrim(diary()->text("question")) : diary()->text("notes"));
    box->setReadOnly(true);
}

void yi_diar2::cmdRestore_Click() {
    set_edit_strip({0, 1, 1, 1, -1, 1});
    auto* box = panel_box(*this);
    const bool query = panel() == Panel::Query;
    if (on_oracle()) box->set_value(query ? alltrim(diary()->text("question")) : diary()->text("notes"));
    box->setReadOnly(false);
    box->setFocus();
}

void yi_diar2::cmdCancel_Click() {
    set_edit_strip({1, 0, 0, 0, 0, 1});
    auto* box = panel_box(*this);
    const bool query = panel() == Panel::Query;
    if (on_oracle()) box->set_value(query ? alltrim(diary()->text("question")) : diary()->text("notes"));
    box->setReadOnly(true);
}

void yi_diar2::cmdImport_Click() {
    if (panel() != Panel::Notes) return;  // the page text goes into the notes only
    edt_diamemo->set_value(edt_diamemo->value() + CR + CR + oapp().gcnotesimport.value_or(""));
}

void yi_diar2::cmd_menu2close_Click() {
    if (Diamenuoption->isVisible()) {
        Diamenuoption->hide();
        Edtpage->show();
        memo_header->setText("");
        memo_header->hide();
        shp_edtborder->hide();
        edt_dia_catal->hide();
        clear_panel_flags();
        return;
    }
    notes_deactivate();
}

// ---------------------------------------------------------------- options

void yi_diar2::cmd_options_Click() {
    // The notes or query panel gives way (its unsaved text dropped): the strip sits beside the page.
    if (Diamenuedit->isVisible()) notes_deactivate();
    set_panel(Panel::Options);
    chkLineDef->setChecked(false);
    chkReadDef->setChecked(false);
    hide_main_menu();
    Diamenuedit->hide();
    Diamenuoption->move(kMarginPlace.topLeft());
    Diamenuoption->show();
    Diamenuoption->raise();
}

void yi_diar2::setlinestyle() {
    auto& app = oapp();
    Edtpage->show();
    app.gcyaostylecaller = "DIARY";
    Cntyao1->setdefaultlinestyle();
    if (chkLineDef->isChecked()) write_user_field("dlstyle", app.gc_dlstyle);
    Diamenuoption->hide();
    clear_panel_flags();
}

void yi_diar2::linestyle_Click(int style) {
    if (style < 1 || style > 4) return;
    oapp().gc_dlstyle = std::to_string(style);
    setlinestyle();
}

void yi_diar2::reading_Click(int reading) {
    if (reading < 1 || reading > 5) return;
    auto& app = oapp();
    Diamenuoption->hide();
    Edtpage->show();
    app.gn_dia_ed = reading;
    if (chkReadDef->isChecked()) write_user_field("dia_ed", reading);
    diary_oracle_read();
    default_reading();
    clear_panel_flags();
}

// ---------------------------------------------------------------- bookmark, related, catalogue, print

void yi_diar2::cmdbkmk_Click() {
    auto& app = oapp();
    auto* d = diary();
    const long long was = on_oracle() ? d->recno() : 0;
    app.gn_whichbkmk = 2;
    app.gl_bkmk_find = false;
    hide_main_menu();
    platform::ModalRunner::open("bkmkres");
    if (app.gl_bkmk_find.value_or(false) && d) {
        // A bookmark outside the selection leaves the diary past its end: stay on the oracle.
        if ((d->eof() || d->bof()) && was > 0) d->go(was);
        diary_oracle_read();
        refresh_form();
    }
    app.gl_bkmk_find.reset();
    if (session().used("diary")) session().select("diary");
}

void yi_diar2::cmdRel_Click() {
    clear_panel_flags();
    dia().gl_view_trigger = false;
    cntMenuMain->hide();
    Diamenurelate->move(kMarginPlace.topLeft());
    Diamenurelate->show();
    Diamenurelate->raise();
}

// The catalogue and the printout come with their own form; until it is built these do nothing.
void yi_diar2::cmd_catal_Click() {
    if (!platform::FormRegistry::has("dia_catal")) return;
    hide_main_menu();
    platform::ModalRunner::open("dia_catal");
}

void yi_diar2::cmd_print_Click() {
    if (!platform::FormRegistry::has("dia_print")) return;
    platform::ModalRunner::open("dia_print");
}

ZD_REGISTER_FORM("yi_diar2", yi_diar2);

}  // namespace oracle
