// The diary viewer's controls, menu and panels.
#include "controls/kit.h"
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

// The order matters in several places: overlays are made after what they cover, members are filled
// before they are used, and build_menu, build_panels and build_catalogue come last because they
// add strips and boxes over the page. The widgets get the viewer or one of its strips as parent,
// and nothing here deletes them.
void yi_diar2::build_controls() {
    using namespace controls;
    // A hot area over the whole 800 by 600 page that reports mouse movement. It is made first and
    // also lowered at the end of build_panels, so it does not take the mouse from the controls
    // lying on it.
    Shape1 = new controls::hotspot(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(0, 0, 800, 600);
    Shape1->setCursor(platform::cursor("bmps\\baton.cur"));
    Shape1->setToolTip(
        "Pass the mouse over the Chinese character (\"shi\") at the top left to activate the menu "
        "selections ...... ");
    Shape1->on_move = [this] { Shape1_MouseMove(); };
    // shi, divination by the yarrow stalks
    lbl_shi = label<xlbl>(this, {.text = "\u7b6e", .place = {24, 26, 56, 56}, .align = Qt::AlignCenter});
    {
        QFont f("Noto Serif CJK SC");
        // Sized in pixels rather than points, so the 44-pixel character fits its 56-pixel square
        // whatever the screen's resolution.
        f.setPixelSize(44);
        f.setBold(true);
        lbl_shi->setFont(f);
        // The palette is copied, changed in one colour and set again, which leaves the label's
        // other colours as they were.
        QPalette p = lbl_shi->palette();
        p.setColor(QPalette::WindowText, QColor(150, 22, 26));
        lbl_shi->setPalette(p);
    }
    // A second hot area exactly over the character. It takes its place from lbl_shi, so the label
    // must be placed first, and being the later child it lies above the label and receives the
    // mouse.
    Shape7 = new controls::hotspot(this);
    Shape7->setObjectName("Shape7");
    Shape7->setGeometry(lbl_shi->geometry());
    Shape7->on_move = [this] { Shape7_MouseMove(); };

    constexpr Qt::Alignment centre = Qt::AlignCenter;
    // The four labels over the page share its left edge and width and follow one another without
    // gaps: 24+22=46, 46+18=64, 64+18=82, 82+32=114. The page starts at 118, so a taller label
    // here means moving everything beneath it.
    lblPageHeading = label(
        this, {.name = "lblPageHeading", .place = {168, 24, 468, 22}, .points = 13, .bold = true, .align = centre});
    lblIdxHeader = label(this, {.name = "lblIdxHeader", .place = {168, 46, 468, 18}, .points = 9, .align = centre});
    lblDate =
        label(this, {.name = "lblDate", .place = {168, 64, 468, 18}, .points = 10, .bold = true, .align = centre});
    lblQuestion = label<xlblclick>(this, {.name = "lblQuestion",
                                          .place = {168, 82, 468, 32},
                                          .align = centre,
                                          .tip = "Click with the mouse to see your notes .....",
                                          .on_click = [this] { lblQuestion_Click(); }});
    // The column to the right of the page starts at x 644, clear of the page's right edge at
    // 168+468=636. Its labels end at 250, CmdHex2 fills 252 to 300, lblReading 302 to 336, and
    // cntPersed starts at 340.
    lblHchname =
        label(this, {.name = "lblHchname", .place = {644, 176, 130, 20}, .points = 11, .bold = true, .align = centre});
    lblHenname = label(this, {.name = "lblHenname", .place = {644, 196, 130, 36}, .points = 9, .align = centre});
    lblHexno = label(this, {.name = "lblHexno", .place = {644, 232, 130, 18}, .points = 9, .align = centre});
    lblReading = label(this, {.name = "lblReading", .place = {644, 302, 130, 34}, .points = 8, .align = centre});

    // The text page, its page label and its turner come from one call and are kept in separate
    // members, because the panels hide and show Edtpage by itself.
    const PagedText paged = paged_text(this, {.page = {168, 118, 468, 372},
                                              .label = {24, 542, 106, 22},
                                              .turner = {136, 522, 0, 0},
                                              .clipboard = true,
                                              .opening = false,
                                              .on_back = [this] { cmdBack_Click(); },
                                              .on_forward = [this] { cmdForward_Click(); }});
    Edtpage = paged.page;
    text2 = paged.label;
    Pageturner = paged.turner;
    // One handler serves the whole navigation group; the NavMove it is given tells which move was
    // asked for.
    Navigate = navigation(this, {352, 522}, [this](NavMove m) { Navigate_Click(m); });
    Cmdcontents1 = button(this, {.name = "Cmdcontents1",
                                 .caption = "&Contents",
                                 .place = {700, 522, 76, 50},
                                 .picture = "icon\\contents.bmp",
                                 .tip = "Close your diary",
                                 .on_click = [this] { Cmdcontents1_Click(); }});

    Cntyao1 = new cntyao(this);
    Cntyao1->setObjectName("Cntyao1");
    Cntyao1->move(662, 30);
    Cntyao1->clplacetips = true;
    CmdHex2 = button(this, {.name = "CmdHex2",
                            .caption = "&=2nd Gua",
                            .place = {672, 252, 86, 48},
                            .picture = "icon\\guadia2.bmp",
                            .tip = "Turn to the second hexagram",
                            .on_click = [this] { CmdHex2_Click(); }});
    Textviewer1 = new textviewer(this);
    Textviewer1->move(24, 492);
    Textviewer1->onclick = [this](const std::string& n) { onclick(n); };
    // The header label fills the strip but for a margin of 2 pixels on each side: 130-4=126 wide
    // and 110-4=106 high. The strip is hidden outright, since Qt would otherwise show it together
    // with the viewer.
    cntPersed =
        shape<xcntmenustrip>(this, {.name = "cntPersed", .place = {644, 340, 130, 110}, .style = QFrame::NoFrame});
    describe(cntPersed->EditHeader, LabelSpec{.place = {2, 2, 126, 106}});
    cntPersed->hide();

    // The fixed height of 190 fits the contents: the column starts at 28, three buttons of 50 with
    // two gaps of 4 take 158, which ends at 186 and leaves 4 below. A fourth button needs a taller
    // strip.
    Diamenurelate = shape<xcntmenustrip>(
        this, {.name = "Diamenurelate", .place = {kMarginPlace.x(), kMarginPlace.y(), kMarginPlace.width(), 190}});
    describe(Diamenurelate->EditHeader, LabelSpec{.text = "RELATED", .place = {4, 4, 134, 20}});
    button_row(Diamenurelate, {.at = {4, 28}, .size = {134, 50}, .gap = 4, .column = true},
               {{cmd_nuclear,
                 {.name = "cmd_nuclear",
                  .caption = "n&Uclear",
                  .picture = "icon\\nuclear.bmp",
                  .on_click = [this] { cmd_nuclear_Click(); }}},
                {cmd_phase,
                 {.name = "cmd_phase",
                  .caption = "&Yang phase",
                  .picture = "icon\\phase.bmp",
                  .on_click = [this] { cmd_phase_Click(); }}},
                {cmdPhaseYin,
                 {.name = "cmdPhaseYin", .caption = "Yin p&Hase", .picture = "icon\\phase.bmp", .on_click = [this] {
                      cmdPhaseYin_Click();
                  }}}});
    Diamenurelate->hide();

    build_menu();
    build_panels();
    build_catalogue();
}

// Builds the main strip from top to bottom and then wires the clicks. The strip stays hidden after
// building; the other strips take its place at the same margin position, which is why their
// handlers hide this one first.
void yi_diar2::build_menu() {
    using namespace controls;
    cntMenuMain = shape<xcntmenustrip>(this, {.name = "cntMenuMain", .place = kMarginPlace});
    cntMenuMain->EditHeader->hide();
    // One under another, each as it is made.
    int y = 4;
    // Places a button at the running `y` and moves `y` on, so the order of the calls is the order
    // on screen. The button is made by the caller because some entries need the right-click type
    // and others the plain one.
    auto add = [&](controls::xcmdstd* b, const char* name, const char* caption, const char* picture, const char* tip) {
        describe(
            b, ButtonSpec{.name = name, .caption = caption, .place = {4, y, 134, 32}, .picture = picture, .tip = tip});
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // 32 for the button and 3 for the gap.
        y += 35;
    };
    cmdopttext = button(cntMenuMain, {.name = "cmdopttext", .caption = "Texts"});
    cmdopttext->hide();  // never visible
    cmd_memo = new xcmdstd(cntMenuMain);
    add(cmd_memo, "cmd_memo", "&Notes", "icon\\write.bmp", "Read & edit your personal notes on this oracle");
    // This type, also used for the index and lines entries, takes a right click as well. That
    // second action goes through its onrightclick callback, while the left click stays an ordinary
    // Qt signal.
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
    // Not made through `add`, because it is of its own type. Ten entries of 35 from a start of 4
    // bring `y` to 354 here.
    Cmdreference1 = button<frame::cmdreference>(cntMenuMain, {.name = "Cmdreference1", .place = {4, y, 134, 32}});
    // The caller is set before the tool tip, because the tip given below has to be the last one
    // set.
    Cmdreference1->set_gcrefcaller("DIARY");
    Cmdreference1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Cmdreference1->setToolTip("Place a reference to this oracle in your Study Diary");  // over the caller's own
    // Fits the strip to its contents: with `y` at 354 the last button ends at 386 and the strip is
    // 390 high, leaving 4 below. A new entry above makes the strip grow by itself.
    cntMenuMain->resize(kMarginPlace.width(), y + 36);
    cntMenuMain->hide();

    // The ten buttons made by `add` are wired here. The viewer is passed as the connection's
    // context, so Qt drops the connection when the viewer is destroyed and the lambda cannot run
    // on a dead object.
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

// The order must stay that of the rows in the table of menu_states, from Notes to Reference,
// because a state and its button are matched by position alone. A new button needs an entry here,
// a row there, an entry in that function's list of own panels, and a larger kMenuButtons.
std::array<QWidget*, kMenuButtons> yi_diar2::menu_buttons() const {
    return {cmd_memo,    cmd_sess, cmd_catal, cmd_index,  cmd_query,    cmd_print,
            cmd_options, cmdbkmk,  cmdRel,    diasetline, Cmdreference1};
}

// Makes the edit strip shared by the notes and query panels, the boxes that take the page's place,
// and the options strip. These parts are hidden here and shown by the handlers of the menu.
void yi_diar2::build_panels() {
    using namespace controls;
    // The height of 360 is provisional; the strip is resized below once the column of buttons is
    // known.
    Diamenuedit = shape<xcntmenustrip>(
        this, {.name = "Diamenuedit", .place = {kMarginPlace.x(), kMarginPlace.y(), kMarginPlace.width(), 360}});
    describe(Diamenuedit->EditHeader, LabelSpec{.place = {4, 4, 134, 34}});
    // One under another in the strip.
    const QRect column = button_row(Diamenuedit, {.at = {4, 42}, .size = {134, 48}, .gap = 4, .column = true},
                                    {{cmd_menu2close,
                                      {.name = "cmd_menu2close",
                                       .caption = "&Close",
                                       .picture = "icon\\contents.bmp",
                                       .tip = "Return to main Diary menu",
                                       .on_click = [this] { cmd_menu2close_Click(); }}},
                                     {cmdEdit,
                                      {.name = "cmdEdit",
                                       .caption = "&Edit",
                                       .picture = "icon\\edit.bmp",
                                       .on_click = [this] { cmdEdit_Click(); }}},
                                     {cmdSave,
                                      {.name = "cmdSave",
                                       .caption = "&Save",
                                       .picture = "icon\\save1.bmp",
                                       .on_click = [this] { cmdSave_Click(); }}},
                                     {cmdRestore,
                                      {.name = "cmdRestore",
                                       .caption = "&Restore",
                                       .picture = "icon\\restore.bmp",
                                       .on_click = [this] { cmdRestore_Click(); }}},
                                     {cmdCancel,
                                      {.name = "cmdCancel",
                                       .caption = "&Cancel",
                                       .picture = "icon\\delete.bmp",
                                       .on_click = [this] { cmdCancel_Click(); }}},
                                     {cmdImport,
                                      {.name = "cmdImport",
                                       .caption = "&Import ",
                                       .picture = "icon\\texts.bmp",
                                       .tip = "Import the oracle texts into your notes .....",
                                       .on_click = [this] { cmdImport_Click(); }}}});
    // The height follows from the rectangle that button_row gives back, with 8 pixels to spare, so
    // a button added to the list needs no new number here.
    Diamenuedit->resize(kMarginPlace.width(), column.y() + column.height() + 8);
    // The strip at rest: Edit and Close on, the other four off. set_edit_strip returns to the same
    // state after a save or a cancel, so the two should be kept alike.
    for (auto* b : {cmdSave, cmdRestore, cmdCancel, cmdImport}) b->setEnabled(false);
    Diamenuedit->hide();

    // Lies 4 pixels outside the page on each side: 168-4=164, 118-4=114, 468+8=476 and 372+8=380.
    // If the page is moved or resized, this frame and the boxes inside it have to follow.
    shp_edtborder = shape(this, {.name = "shp_edtborder",
                                 .place = {164, 114, 476, 380},
                                 .style = QFrame::Box | QFrame::Plain,
                                 .line_width = 2});
    shp_edtborder->hide();
    memo_header = label(this, {.name = "memo_header", .place = {170, 120, 464, 22}, .align = Qt::AlignCenter});
    memo_header->hide();
    // The notes and catalogue boxes fill the same place, so one must be hidden before the other is
    // shown. The two query boxes share that area one above the other: the first ends at 206 and
    // the second starts at 212.
    edt_diamemo = box(this, {.name = "edt_diamemo", .place = {170, 146, 464, 342}, .read_only = true});
    edt_diaquery = box(this, {.name = "edt_diaquery", .place = {170, 146, 464, 60}, .read_only = true});
    txt_diaquery = box(this, {.name = "txt_diaquery", .place = {170, 212, 464, 120}, .read_only = true});
    edt_dia_catal = box(this, {.name = "edt_dia_catal", .place = {170, 146, 464, 342}, .read_only = true});
    for (auto* e : {edt_diamemo, edt_diaquery, txt_diaquery, edt_dia_catal}) e->hide();
    // The pen marks the two boxes the user can edit. It is set on the viewport, since that inner
    // widget covers the text area and has a cursor of its own.
    for (auto* e : {edt_diamemo, txt_diaquery}) e->viewport()->setCursor(platform::cursor("bmps\\pen_l.cur"));

    // Again a provisional height, replaced at the end when the running `y` is known.
    Diamenuoption = shape<xcntmenustrip>(
        this, {.name = "Diamenuoption", .place = {kMarginPlace.x(), kMarginPlace.y(), kMarginPlace.width(), 470}});
    describe(Diamenuoption->EditHeader, LabelSpec{.text = "OPTIONS", .place = {4, 4, 134, 18}});
    int y = 24;
    // Buttons of 24 placed 26 apart. This helper and the two below share `y`, so their calls must
    // stay in the order wanted on screen.
    auto opt = [&](const char* name, const char* caption) {
        auto* b = button(Diamenuoption, {.name = name, .caption = caption, .place = {4, y, 134, 24}});
        y += 26;
        return b;
    };
    // Has the same object name and the same handler as the Close button of the edit strip. The
    // handler tells them apart by whether Diamenuoption is visible, so a search by object name
    // alone may find either one.
    cmd_optclose = opt("cmd_menu2close", "&Close");
    cmd_optclose->setToolTip("Return to main Diary menu");
    auto heading = [&](const char* text) {
        label(Diamenuoption, {.text = text, .place = {4, y, 134, 18}});
        y += 20;
    };
    // The box is read at the moment a style or reading is clicked, so it has to be ticked before
    // the choice, not after it. cmd_options_Click clears both boxes each time the strip is opened.
    auto default_box = [&](const char* name) {
        auto* c = check(Diamenuoption,
                        {.name = name,
                         .caption = "Default",
                         .place = {6, y, 130, 20},
                         .tip = "If checked when you click above, your choice will be stored as the default ......."});
        y += 26;
        return c;
    };
    heading("Line Style");
    Xcmdstd1 = opt("Xcmdstd1", "Calligraphy");
    Xcmdstd2 = opt("Xcmdstd2", "Block");
    Xcmdstd3 = opt("Xcmdstd3", "Hand");
    Xcmdstd4 = opt("Xcmdstd4", "Line");
    chkLineDef = default_box("chkLineDef");
    heading("Reading");
    cmdTrlate = opt("cmdTrlate", "&Translate");
    cmdTrLit = opt("cmdTrLit", "&Literal");
    cmdPersed1 = opt("cmdPersed1", "Personal &1");
    cmdPersed2 = opt("cmdPersed2", "Personal &2");
    cmdPersed3 = opt("cmdPersed3", "Personal &3");
    chkReadDef = default_box("chkReadDef");
    // Counting from 24, the Close button brings `y` to 50, the line styles with their heading and
    // box to 200, and the readings with theirs to 376. The strip therefore ends up 380 high.
    Diamenuoption->resize(kMarginPlace.width(), y + 4);
    Diamenuoption->hide();
    connect(cmd_optclose, &QToolButton::clicked, this, [this] { cmd_menu2close_Click(); });
    // The number is copied into each lambda as it is made, giving 1 to 4 in list order. Capturing
    // the counter by reference would leave the handlers with a dead local. The number becomes the
    // stored line style, so changing the order of the list changes what a saved choice means.
    int style = 1;
    for (auto* b : {Xcmdstd1, Xcmdstd2, Xcmdstd3, Xcmdstd4})
        connect(b, &QToolButton::clicked, this, [this, s = style++] { linestyle_Click(s); });
    // Numbers 1 to 5 in the same way: translation 1, literal 2 and the personal editions 3 to 5,
    // which is the numbering used by diary_reading_name.
    int reading = 1;
    for (auto* b : {cmdTrlate, cmdTrLit, cmdPersed1, cmdPersed2, cmdPersed3})
        connect(b, &QToolButton::clicked, this, [this, r = reading++] { reading_Click(r); });

    // The strips lie over the page's hot area, which lies under everything else.
    Shape1->lower();
}

}  // namespace oracle
