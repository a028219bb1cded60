// The diary viewer's controls, menu and panels.
#include "oracle/yi_diar2.h"

#include "frame/dates.h"

#include <QMouseEvent>
#include <QPalette>

#include "frame/app.h"
#include "frame/cmdreference.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "oracle/cntyao.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace oracle {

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
}  // namespace

void yi_diar2::build_controls() {
    using namespace controls;
    Shape1 = new controls::hotspot(this);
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
    Shape7 = new controls::hotspot(this);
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
    lblQuestion = new controls::xlblclick(this);
    lblQuestion->setObjectName("lblQuestion");
    lblQuestion->setGeometry(168, 82, 468, 32);
    lblQuestion->setAlignment(Qt::AlignCenter);
    lblQuestion->setText("");
    lblQuestion->setToolTip("Click with the mouse to see your notes .....");
    lblQuestion->onclick = [this] { lblQuestion_Click(); };
    lblHchname = label("lblHchname", {644, 176, 136, 20}, 11, true);
    lblHenname = label("lblHenname", {644, 196, 136, 36}, 9, false);
    lblHexno = label("lblHexno", {644, 232, 136, 18}, 9, false);
    lblReading = label("lblReading", {644, 302, 136, 34}, 8, false);

    Edtpage = new edtpage(this);
    Edtpage->setGeometry(168, 118, 468, 372);
    text2 = new xtxtlblstd(this);
    text2->setObjectName("text2");
    text2->setGeometry(20, 546, 110, 22);
    Pageturner = new pageturner(this);
    Pageturner->clclipenabled = true;
    Pageturner->cmdFirstPage->hide();
    Pageturner->move(136, 526);
    connect(Pageturner->cmdBack, &QToolButton::clicked, this, [this] { cmdBack_Click(); });
    connect(Pageturner->cmdForward, &QToolButton::clicked, this, [this] { cmdForward_Click(); });
    Navigate = new navigate(this);
    Navigate->move(352, 526);
    Navigate->show();
    connect(Navigate->cmdFirst, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::First); });
    connect(Navigate->cmdLast, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::Last); });
    connect(Navigate->cmdPrevious, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::Previous); });
    connect(Navigate->cmdNext, &QToolButton::clicked, this, [this] { Navigate_Click(NavMove::Next); });
    Cmdcontents1 = button(this, "Cmdcontents1", "&Contents", "icon\\contents.bmp", "Close your diary",
                          {700, 528, 76, 50});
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
    cntPersed->setGeometry(644, 340, 136, 110);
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
    build_catalogue();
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
    cmd_sess = new controls::xcmdright(cntMenuMain);
    add(cmd_sess, "cmd_sess", "&Session", "icon\\dsession.bmp",
        "View the divination sessions. (Right-click to close an open session)");
    cmd_catal = new xcmdstd(cntMenuMain);
    add(cmd_catal, "cmd_catal", "&Catalogue", "icon\\catalogue.bmp", "View the oracle catalogue");
    cmd_index = new controls::xcmdright(cntMenuMain);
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
    diasetline = new controls::xcmdright(cntMenuMain);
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

}  // namespace oracle
