/*
 * Builds the hexagram reader's window and turns its menu, navigation and segment clicks into text
 * on the page. Load opens the tables and settles sequence, reading and lexicon; Init then places
 * the record by the hand-off and draws. The current record of gua_ is the hexagram shown: handlers
 * move it, then call gua_update to assemble the text, which page_text passes to the paging fields
 * shared through oapp(). menu_reading_cmd enables the buttons that suit the reading and
 * resolve_keys deals out the access keys again. Forms opened on top share that state, so handlers
 * reselect "gua" or restore page sizes after them.
 */
#include "reader/gua_form.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "gua/gua_facts.h"
#include "gua/gua_table.h"
#include "gua/gua_text.h"
#include "gua/sequences.h"
#include "platform/hotkeys.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "reader/charstrip.h"

namespace reader {

using frame::oapp;
using store::alltrim;
using store::equals_whole;

// ---------------------------------------------------------------- hot spots

// ---------------------------------------------------------------- the form

std::optional<std::filesystem::path>& gua::print_to_pdf() {
    // One setting shared by all readers and kept until it is changed; cmd_print_Click copies it
    // into the print options each time.
    static std::optional<std::filesystem::path> p;
    return p;
}

gua::gua() : controls::yigua("gua", platform::SessionKind::Own) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    build_controls();
}

gua::~gua() = default;

// Creation order matters here, because among sibling widgets the later one lies on top; the
// raise() calls at the end settle the strips, which have to cover controls made after them.
void gua::build_controls() {
    using namespace controls;
    // Made before the other controls here, so they lie above it. It spans the whole 800 by 600
    // area and notices the mouse once it has left them, which is what closes an open menu strip.
    Shape1 = new hotspot(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(0, 0, 800, 600);
    Shape1->setCursor(platform::cursor("bmps\\baton.cur"));
    Shape1->setToolTip(
        "Pass the mouse over the Chinese character (\"yi\") at the top left to activate the menu "
        "selections ...... ");
    Shape1->on_move = [this] { Shape1_MouseMove(); };
    // The character yi at the top left, under its hot spot, above the strips' place.
    lbl_yi = label<xlbl>(this, {.text = "\u6613", .place = {24, 26, 52, 52}, .align = Qt::AlignCenter});
    {
        QFont yi("Noto Serif CJK SC");
        yi.setPixelSize(42);
        yi.setBold(true);
        lbl_yi->setFont(yi);
        QPalette p = lbl_yi->palette();
        p.setColor(QPalette::WindowText, QColor(150, 22, 26));
        lbl_yi->setPalette(p);
    }
    // Takes the geometry of lbl_yi and is made after it, so the mouse over the character reaches
    // this hot spot and opens the command strip.
    Shape2 = new controls::hotspot(this);
    Shape2->setGeometry(lbl_yi->geometry());
    Shape2->on_move = [this] { Shape2_MouseMove(); };

    // Under the page's red rule; the segment title stands beside the page, under the pictures.
    // The Reference button reads the page title and the footer by name.
    const auto centre = Qt::AlignCenter;
    lbl_guaheading = label(this, {.place = {168, 27, 468, 24}, .points = 13, .bold = true, .align = centre});
    lbl_guaheading->setMouseTracking(true);
    lbl_pagetitle = label(this, {.name = "lbl_pagetitle", .place = {168, 51, 468, 18}, .points = 10, .align = centre});
    lbl_texttitle = label(
        this, {.place = {642, 244, 128, 64}, .points = 10, .bold = true, .align = Qt::AlignHCenter | Qt::AlignTop});
    lbl_gua_footer = label(this, {.name = "lbl_gua_footer", .place = {24, 518, 140, 56}, .points = 8, .align = centre});

    const PagedText paged = paged_text(this, {.page = {168, 101, 468, 421},
                                              .label = {168, 538, 100, 22},
                                              .turner = {276, 522, 140, 52},
                                              .clipboard = true,
                                              .opening = false,
                                              .on_back = [this] { cmdBack_Click(); },
                                              .on_forward = [this] { cmdForward_Click(); }});
    Edtpage = paged.page;
    Text2 = paged.label;
    Pageturner = paged.turner;

    gualines = picture(this, {.place = {660, 110, 84, 84}});
    Ruler1 = new ruler(gualines->size(), this);
    Ruler1->move(748, 110);
    // Has the same size and place as the gualines picture, so pointing at a line of the hexagram
    // means pointing at the mover's button for it.
    Placemover1 = new placemover(gualines->size(), this);
    Placemover1->move(gualines->pos());
    Placemover1->tooltip_name = [this](int n) { return line_tooltip(n); };
    // Goes to the hexagram that differs in line n: from "777777" with n = 1 it looks for "877777".
    // When the search finds nothing, the page is not redrawn.
    Placemover1->change = [this](int n) {
        const std::string code = changed_code(alltrim(current().text("kua")), n);
        controls::ScreenHold hold(this);
        if (!gua_area().locate([&code](const store::Row& r) { return equals_whole(r.text("kua"), code); })) return;
        gua_update();
        menu_reading_cmd();
        refresh_form();
    };
    guaname = picture(this, {.place = {660, 200, 84, 36}});

    Navigate = navigation(this, {424, 522}, [this](NavMove m) { Navigate_Click(m); });
    Textviewer1 = new textviewer(this);
    Textviewer1->move(168, 69);
    Textviewer1->cmdTexts->show();
    Textviewer1->onclick = [this](const std::string& name) { onclick(name); };

    Cmdcontents = button<cmdcontents>(this, {.place = {700, 530, 0, 0}, .on_click = [this] { Cmdcontents_Click(); }});

    Gua_menu = new gua_menu(this);
    Gua_menu->setObjectName("Gua_menu");
    Gua_menu->Cmdreference1->gua_view_deactivate = [this] { gua_view_deactivate(); };
    Gua_menu_appx = new gua_menu_appx(this);
    Gua_menu_appx->setObjectName("Gua_menu_appx");
    Guamenureading = new guamenureading(this);
    Guamenureading->setObjectName("Guamenureading");
    // The three strips share one spot, so showing one means hiding the others. The filled
    // background keeps the controls beneath from showing through.
    for (QWidget* s : {static_cast<QWidget*>(Gua_menu), static_cast<QWidget*>(Gua_menu_appx),
                       static_cast<QWidget*>(Guamenureading)}) {
        s->move(24, 80);
        s->setAutoFillBackground(true);
    }
    connect(Gua_menu->cmd_reading, &QToolButton::clicked, this, [this] { cmd_reading_Click(); });
    connect(Gua_menu->cmd_appndx, &QToolButton::clicked, this, [this] { cmd_appndx_Click(); });
    connect(Gua_menu->cmd_lexicon, &QToolButton::clicked, this, [this] { cmd_lexicon_Click(); });
    connect(Gua_menu->cmd_bkmk, &QToolButton::clicked, this, [this] { cmd_bkmk_Click(); });
    connect(Gua_menu->cmd_oracle, &QToolButton::clicked, this, [this] { cmd_oracle_Click(); });
    connect(Gua_menu->cmd_print, &QToolButton::clicked, this, [this] { cmd_print_Click(); });
    // The notebook reference comes with the Study Notebook; until then it only closes the strip.
    int reading = 1;
    // Buttons are numbered from 1 in the order of the strip, and that number is the reading passed
    // to reading_Click; reordering the buttons would change which reading each one opens. The
    // number is copied into r so that each handler keeps its own.
    for (auto* b : Guamenureading->buttons) {
        const int r = reading++;
        connect(b, &QToolButton::clicked, this, [this, r] { reading_Click(r); });
    }
    const std::pair<xcmdstd*, const char*> appendices[] = {
        {Gua_menu_appx->cmd_appdxchange, "gua_apx1"}, {Gua_menu_appx->cmd_appdxcompare, "gua_apx2"},
        {Gua_menu_appx->cmd_appdxRelate, "gua_apx4"}, {Gua_menu_appx->cmd_appdxsingle, "gua_apx6"},
        {Gua_menu_appx->cmd_appdxfuxi, "gua_apx7"},   {Gua_menu_appx->cmd_appdxyaorel, "gua_apx8"},
        {Gua_menu_appx->cmd_appdxMutate, "gua_apx9"}};
    for (const auto& [b, name] : appendices) {
        const std::string form = name;
        connect(b, &QToolButton::clicked, this, [this, form] { appendix_Click(form); });
    }
    connect(Gua_menu_appx->cmd_appdxtrigram, &QToolButton::clicked, this, [this] { cmd_appdxtrigram_Click(); });
    build_strip();
    // The menu strips open over the character strip.
    for (QWidget* w : std::initializer_list<QWidget*>{Gua_menu, Gua_menu_appx, Guamenureading}) w->raise();
    pctClipText->raise();
}

// gua_ is null until Load has opened the hexagram table, so neither this nor current() may be
// called earlier.
store::WorkArea& gua::gua_area() { return *gua_; }
const store::Row& gua::current() const { return gua_->row(); }

// Only the hexagram table is required; without it Load fails. The user table is optional, and
// without it the lexicon settings in oapp() stay as they are. Sequence and reading are brought
// into range first, since later steps use them as they stand.
bool gua::Load() {
    controls::yigua::Load();
    auto& app = oapp();
    const auto file = platform::Paths::find_table("data\\gua.dbf");
    if (!file) return false;
    gua_ = &session().use(*file, "gua");
    if (const auto users = platform::Paths::find_table("data\\yiuser.dbf")) session().use(*users, "yiuser");
    session().select("gua");

    // Sequences run from 1 to 3; any other number, such as 0, becomes 1, and the corrected value
    // is written back for the other forms.
    if (app.gc_guaseq < 1 || app.gc_guaseq > 3) app.gc_guaseq = 1;
    gua_->set_order(::gua::sequence_tag(app.gc_guaseq));
    app.reader().gc_guaseq_txt = ::gua::sequence_text(app.gc_guaseq);

    gclexdefcon = "DEF";
    gl_view_trigger = false;
    app.reader().gn_guareading = app.gn_gua_ed;
    if (app.reader().gn_guareading < 1 || app.reader().gn_guareading > 9) app.reader().gn_guareading = 1;
    if (auto* users = session().find("yiuser")) {
        // User numbers are record numbers counted from 1. The check keeps go() within the table
        // when nobody is signed in or the number is larger than the table.
        if (app.gn_usernumber >= 1 && app.gn_usernumber <= users->table().reccount()) {
            users->go(app.gn_usernumber);
            if (app.gllexicon && users->table().has_field("deflex")) {
                app.gclexed = alltrim(users->text("deflex"));
                app.gclexedname = alltrim(users->text("deflexnm"));
            }
        }
    }
    open_lexicon();
    // Asked only after open_lexicon has run. Readings 5 and 6 cannot be shown without a lexicon,
    // so reading 1 takes their place and note tells the caller why.
    if ((app.reader().gn_guareading == 5 || app.reader().gn_guareading == 6) && !lexicon_present()) {
        note = "The default reading needs the lexicon; the Translation is shown.";
        app.reader().gn_guareading = 1;
    }
    // Opening the other tables may leave another work area selected, so the hexagram table is
    // selected again before Init.
    session().select("gua");
    return true;
}

// The group's order and filter go on before the search, so a wanted number is looked for among the
// members only. If the group holds 3 and 5 and the hand-off asks for 12, the first member is shown
// and note says so.
bool gua::Init() {
    auto& app = oapp();
    auto& area = gua_area();
    if (app.reader().gl_guagroup) {
        const GroupSpec g = group_spec(app.reader(), app.gc_guaseq);
        area.set_order(g.order);
        area.set_filter(g.members);
        area.go_top();
        // Standing at the end straight after go_top means that the filter lets no row through.
        if (area.eof()) {  // nothing meets the group: read the whole sequence instead
            note = "The group has no member; the whole sequence is shown.";
            area.clear_filter();
            area.set_order(::gua::sequence_tag(app.gc_guaseq));
        }
    }
    const std::string wanted = alltrim(app.reader().gc_guanum);
    area.go_top();
    if (!wanted.empty() &&
        !area.locate([&wanted](const store::Row& r) { return equals_whole(r.text("hexno"), wanted); })) {
        note = "Hexagram " + wanted + " is not among the hexagrams shown; the first of them is shown.";
        area.go_top();
    }
    // In group mode the hand-off takes the number of the hexagram really shown. A note left by
    // Load or by an empty group also leads here, but if the wanted number was found the row
    // already bears it.
    if (app.reader().gl_guagroup && (wanted.empty() || !note.empty()))
        app.reader().gc_guanum = alltrim(area.text("hexno"));

    controls::ScreenHold hold(this);
    // The character strip is set up before gua_update, which fills, shows or hides it according to
    // the reading.
    yicharacters_init();
    menu_reading_cmd();
    write_page_title();
    gua_update();
    lbl_gua_footer->setText(QString::fromStdString(app.reader().gc_gua_footer));
    Pageturner->edtpgstore();
    return true;
}

// F12 goes through the application's hot keys while the reader is open; it acts only while
// the reader is the form on top (not under a bookmark dialog or an appendix).
void gua::Activate() {
    platform::HotKeys::arm(Qt::Key_F12, [this] {
        if (platform::ModalRunner::current() == this) F12_KeyPress();
    });
}

void gua::Unload() {
    // The hot key's handler holds a pointer to this form, so it has to be taken away before the
    // form is gone.
    platform::HotKeys::disarm(Qt::Key_F12);
    oapp().point = " ";
}

void gua::write_page_title() {
    lbl_pagetitle->setText(QString::fromStdString(::gua::page_title(oapp().reader().gn_guareading)));
}

// Sets the page size in rows and columns together with the box on screen. It has to run before the
// text is assembled, because gua_text wraps to app.edtwidth. Reading 6 gets 13 rows instead of 25,
// as its box starts lower down to leave room for the lexicon panel.
void gua::gua_reading_objects() {
    auto& app = oapp();
    lbl_texttitle->setText("");
    if (app.reader().gn_guareading == 5) {
        app.edtheight = 25, app.edtwidth = 60;
        Edtpage->setGeometry(168, 101, 400, 421);
    } else if (app.reader().gn_guareading == 6) {
        app.edtheight = 13, app.edtwidth = 60;
        Edtpage->setGeometry(168, 310, 400, 214);  // clear of the page turner below
    } else {
        app.edtheight = 25, app.edtwidth = 80;
        Edtpage->setGeometry(168, 101, 468, 421);
    }
    const bool panel = app.reader().gn_guareading == 6;
    for (QWidget* w :
         std::initializer_list<QWidget*>{pct_lexideoentry, lbl_lexpmgs, lbl_lexpinyin, lbl_lexwgiles, lbl_lextitle})
        w->setVisible(panel);
}

// Redraws everything that depends on the current record or the reading. Call it after moving the
// record or changing gn_guareading; it moves nothing itself. Which buttons are enabled is left to
// menu_reading_cmd, so callers run both.
void gua::gua_update() {
    controls::ScreenHold hold(this);
    auto& app = oapp();
    const store::Row& row = current();
    const ::gua::Fields f = ::gua::fields_of(row);
    gualines->set_picture(alltrim(f("icon")), platform::Fit::Stretch);
    guaname->set_picture("c:\\ze_doza\\bmps\\ygunm" + alltrim(f("hexno")) + ".gif", platform::Fit::Stretch);
    Edtpage->set_value("");
    lbl_guaheading->setText(QString::fromStdString(::gua::gua_heading(f, app.gc_guaseq)));
    lbl_guaheading->setToolTip(QString::fromStdString(::gua::gua_heading_tooltip(f, app.gc_guaseq)));
    gua_reading_objects();
    const int reading = app.reader().gn_guareading;
    // A redraw goes back to the opening segment of the reading: the structure for reading 4, the
    // judgement for 5 and 6. The other readings have no segments and use 0.
    gc_whichtext = reading == 4 ? ::gua::kStructure : (reading == 5 || reading == 6) ? ::gua::kJudgement : 0;
    const ::gua::Assembled a = ::gua::gua_text(f, reading, gc_whichtext, app.edtwidth, app.point);
    gc_texts = a.text;
    if (reading >= 4 && reading <= 6) lbl_texttitle->setText(QString::fromStdString(a.segment_title));
    if (reading == 5) {
        yi_char_visible();
        yi_char_disable();
        gua_char_store1();
    } else if (reading == 6) {
        // The slots are filled before the first character is chosen, since the lexicon entry is
        // looked up from a slot. page_text comes after the branches, so it pages what gc_texts
        // holds once they are done.
        gua_char_store1();
        gn_whichcharacter = 1;
        gua_lex_ideochar1();
        yi_char_visible();
        yi_char_enable();
    } else {
        yi_char_invisible();
    }
    page_text(gc_texts);
    refresh_form();
}

// The page box shows the heading sign (character 16) as a pointer; the text itself keeps it.
static std::string for_display(std::string page) {
    // The loop ends because the pointer sign, three bytes in UTF-8, does not itself contain
    // character 16.
    for (size_t at; (at = page.find('\x10')) != std::string::npos;) page.replace(at, 1, "\u25BA");
    return page;
}

// Starts a new text at page 1. The text goes into app.textfield before the pages are reset, and
// the current page is read back only after that; in the other order the box would still show the
// previous text.
void gua::page_text(const std::string& text) {
    auto& app = oapp();
    app.textfield = text;
    Pageturner->edtpages_reset();
    Edtpage->set_value(for_display(app.gc_current_page));
    app.edtpagecnt = 1;
    Pageturner->edtpgstore();
    Pageturner->edtpgrefresh();
}

// Shared by both page buttons: the turner has already moved its page count, edtpgstore brings the
// matching page into gc_current_page, and the box then takes it from there.
void gua::show_page() {
    Pageturner->edtpgstore();
    Edtpage->set_value(for_display(oapp().gc_current_page));
    Pageturner->edtpgrefresh();
}

void gua::cmdBack_Click() {
    Pageturner->edtpgback();
    show_page();
}

void gua::cmdForward_Click() {
    Pageturner->edtpgforward();
    show_page();
}

// Enables what the reading allows. Reading 4 has all segment buttons, 5 and 6 have them without
// Structure and Texts, and the rest have none. It also depends on the current hexagram, so it has
// to run after a move as well as after a change of reading.
void gua::menu_reading_cmd() {
    auto& app = oapp();
    const int reading = app.reader().gn_guareading;
    const bool qian_kun = ::gua::has_all_lines(current().text("kua"));
    Navigate->setEnabled(true);
    for (auto* b : {Navigate->cmdFirst, Navigate->cmdLast, Navigate->cmdPrevious, Navigate->cmdNext})
        b->setEnabled(true);
    Pageturner->setEnabled(true);
    Textviewer1->setEnabled(true);
    const auto& tv = *Textviewer1;
    const bool segments4 = reading == 4, segments56 = reading == 5 || reading == 6;
    tv.cmdStructure->setEnabled(segments4);
    tv.cmdTexts->setEnabled(segments4);
    for (auto* b :
         {tv.cmdTuan, tv.cmdImage, tv.cmdLine1, tv.cmdLine2, tv.cmdLine3, tv.cmdLine4, tv.cmdLine5, tv.cmdLine6})
        b->setEnabled(segments4 || segments56);
    // The "all lines" segment exists just for hexagrams that pass has_all_lines, so this button
    // can change state from one hexagram to the next within the same reading.
    tv.cmdLineAll->setEnabled((segments4 || segments56) && qian_kun);
    Gua_menu->cmd_appndx->setEnabled(reading <= 4);
    Gua_menu->cmd_lexicon->setEnabled(reading == 3 || reading == 4);
    Gua_menu->cmd_oracle->setEnabled(!segments56);
    // In group mode the trigram appendix alone stays open; the others can send the reader to
    // another hexagram, which the group's filter may not hold. For readings 5 and 6 this is
    // skipped, as the appendix command itself is off.
    if (!segments56 && app.reader().gl_guagroup) {
        for (auto* b : Gua_menu_appx->buttons) b->setEnabled(b == Gua_menu_appx->cmd_appdxtrigram);
    }
    resolve_keys();
}

void gua::gua_reading_set() {
    controls::ScreenHold hold(this);
    gua_view_deactivate();
    menu_reading_cmd();
    write_page_title();
    gua_update();
}

// The mouse reports many moves over the character; gl_view_trigger lets the first one open the
// strip and ignores the rest. The flag stays set while the reading or appendix strip has taken the
// command strip's place, so passing over the character again does not swap them back.
void gua::gua_view_activate() {
    if (gl_view_trigger) return;
    gl_view_trigger = true;
    // One strip at a time: the reading and appendix strips lie where the command strip opens.
    Guamenureading->hide();
    Gua_menu_appx->hide();
    Gua_menu->show();
    Gua_menu->raise();
    const int r = oapp().reader().gn_guareading;
    // Readings 5 and 6 have no printout. The button is set here, when the strip opens, rather than
    // in menu_reading_cmd.
    Gua_menu->cmd_print->setEnabled(r != 5 && r != 6);
    resolve_keys();
}

void gua::gua_view_deactivate() {
    if (!gl_view_trigger) return;
    gl_view_trigger = false;
    Gua_menu->hide();
    Gua_menu_appx->hide();
    resolve_keys();
}

void gua::Shape2_MouseMove() {
    Gua_menu->move(24, 80);
    gua_view_activate();
}

// Hides all three strips itself, because gua_view_deactivate returns at once when the flag is not
// set and does not touch the reading strip. A strip opened with F12 is such a case.
void gua::Shape1_MouseMove() {
    gua_view_deactivate();
    Gua_menu_appx->hide();
    Guamenureading->hide();
    Gua_menu->hide();
    resolve_keys();
}

// Opens the reading strip without setting gl_view_trigger, so the mouse can still open the command
// strip afterwards.
void gua::F12_KeyPress() {
    Gua_menu->hide();
    Guamenureading->move(24, 80);
    Guamenureading->show();
    Guamenureading->raise();
    resolve_keys();
    // The click at row 30, column 30 that follows the key.
    platform::click_at(*this, QPoint(30, 30));
}

// The menus are set after the move, since the "all lines" button depends on the hexagram arrived
// at.
void gua::Navigate_Click(controls::NavMove move) {
    controls::ScreenHold hold(this);
    controls::navigate_move(gua_area(), move);
    gua_update();
    menu_reading_cmd();
    refresh_form();
}

// Turns a button name into a segment number and shows that segment: "CMDLINE3" gives 7. Names are
// compared exactly, in capitals, and an unknown name does nothing.
void gua::onclick(const std::string& lcclickname) {
    static const std::pair<const char*, int> segments[] = {
        {"CMDSTRUCTURE", 1}, {"CMDTEXTS", 2}, {"CMDTUAN", 3},  {"CMDIMAGE", 4},  {"CMDLINE1", 5},   {"CMDLINE2", 6},
        {"CMDLINE3", 7},     {"CMDLINE4", 8}, {"CMDLINE5", 9}, {"CMDLINE6", 10}, {"CMDLINEALL", 11}};
    int segment = 0;
    for (const auto& [name, n] : segments)
        if (lcclickname == name) segment = n;
    if (!segment) return;
    controls::ScreenHold hold(this);
    auto& app = oapp();
    const ::gua::Fields f = ::gua::fields_of(current());
    gc_whichtext = segment;
    int reading = app.reader().gn_guareading;
    // Structure is always assembled as reading 4. Only the local copy changes; gn_guareading keeps
    // the reader's choice.
    if (segment == ::gua::kStructure) reading = 4;
    if (reading != 4 && reading != 5 && reading != 6) return;
    if (reading == 5 || reading == 6) gua_char_store1();
    const ::gua::Assembled a = ::gua::gua_text(f, reading, segment, app.edtwidth, app.point);
    if (reading != 6) gc_texts = a.text;  // reading 6 shows a lexicon entry
    lbl_texttitle->setText(QString::fromStdString(a.segment_title));
    if (reading == 6) {
        gn_whichcharacter = 1;
        gua_lex_ideochar1();
        yi_char_enable();
    }
    page_text(gc_texts);
    refresh_form();
}

// A refused question leaves the reader open and unchanged; otherwise the saved point is blanked
// and the form is released.
void gua::Cmdcontents_Click() {
    if (!frame::ask(95)) return;
    oapp().point = " ";
    release();
}

void gua::cmd_reading_Click() {
    Gua_menu->hide();
    Guamenureading->move(24, 80);
    Guamenureading->show();
    Guamenureading->raise();
    resolve_keys();
}

void gua::cmd_appndx_Click() {
    Gua_menu->hide();
    Gua_menu_appx->move(24, 80);
    Gua_menu_appx->show();
    Gua_menu_appx->raise();
    resolve_keys();
}

// The lexicon is checked before the reading is stored, so a refusal leaves page, title and buttons
// matching the old reading.
void gua::reading_Click(int reading) {
    if ((reading == 5 || reading == 6) && !lexicon_present()) {
        frame::ask(164);
        return;
    }
    oapp().reader().gn_guareading = reading;
    gua_reading_set();
}

// gl_bkmk_find carries the answer: it is false before the dialog opens, and true afterwards means
// that a bookmark was chosen and the page must be redrawn. The reset at the end clears the answer,
// so that it does not outlive this visit.
void gua::cmd_bkmk_Click() {
    auto& app = oapp();
    app.bookmark().gn_whichbkmk = 1;
    app.bookmark().gl_bkmk_find = false;
    platform::ModalRunner::open("bkmkres");
    session().select("gua");
    gua_area().refresh();
    if (app.bookmark().gl_bkmk_find.value_or(false)) {
        gua_update();
        menu_reading_cmd();
        refresh_form();
    }
    app.bookmark().gl_bkmk_find.reset();
}

std::optional<store::Row> gua::lookup_kua(const std::string& code) const { return ::gua::kua_row(gua_->table(), code); }

// Names the hexagram that a click on this place would lead to: for "777777" and place 1 that is
// the row coded "877777". If no row has the code the tooltip is empty.
std::string gua::line_tooltip(int lnplace) const {
    const auto r = lookup_kua(changed_code(alltrim(current().text("kua")), lnplace));
    if (!r) return "";
    return alltrim(r->text("hchname")) + ", " + alltrim(r->text("henname"));
}

// Shows the diary's past oracles for this hexagram in the page box. A missing diary and a diary
// without a match end alike, in message 102, while a store error gives a warning; in these cases
// the page stays as it was.
void gua::cmd_oracle_Click() {
    auto& app = oapp();
    std::vector<::gua::OracleLine> oracles;
    if (const auto file = frame::find_signed_in_table(1)) {
        try {
            // Read only here: a shared opening never stands in the way of the diary's own forms.
            const auto diary = store::Table::open(*file, store::OpenMode::Shared);
            oracles = ::gua::hexagram_oracles(*diary, gua_->table(), current().text("kua"));
        } catch (const store::StoreError& e) {
            platform::Notices::warning(e.what());
            return;
        }
    }
    session().select("gua");
    if (oracles.empty()) {
        frame::ask(102);
        return;
    }
    controls::ScreenHold hold(this);
    // Only the shared text is replaced. gc_texts keeps the reading's own text, which page_text can
    // put back.
    app.textfield = ::gua::oracle_history_text(oracles, app.point, app.gcdatefmt);
    Pageturner->edtpages_reset();
    Edtpage->set_value(for_display(app.gc_current_page));
    Text2->set_value("1");
    app.edtpagecnt = 1;
    Pageturner->edtpgrefresh();
    lbl_texttitle->setText(::gua::kOracleHistoryTitle);
}

void gua::cmd_print_Click() {
    if (!frame::ask(104)) return;
    const store::Row& row = current();
    const ::gua::PrintJob job =
        ::gua::print_job(::gua::fields_of(row), oapp().reader().gn_guareading, oapp().gc_guaseq);
    // An empty layout means that this reading has nothing to print, so no print job is started.
    if (job.layout.empty()) return;
    print_values = ::gua::gua_print_values(::gua::fields_of(row));
    platform::PrintOptions opt;
    opt.pdf_path = print_to_pdf();
    opt.parent = this;
    last_print = platform::print_report(job.layout, platform::report_fields(row), job.variables, opt);
    if (last_print.status == platform::PrintResult::Status::Error) platform::Notices::warning(last_print.error);
}

// ---------------------------------------------------------------- appendix hand-off

// A turning appendix works on the reader's own `gua` and answers through the hand-off: back to
// the hexagram it started from, or on to `lc_newgua`.
void gua::appendix_Click(const std::string& form_name) {
    auto& app = oapp();
    controls::ScreenHold hold(this);
    // A copy, not a reference: the appendix moves the record of the same work area, and the code
    // is needed afterwards to find the way back.
    const std::string kua = current().text("kua");
    app.appendix().lc_thisgua = kua;
    app.appendix().lc_backto_oldgua = true;
    if (!app.appendix().lc_newgua) app.appendix().lc_newgua = std::string();  // declared, never cleared
    gua_view_deactivate();
    Gua_menu_appx->hide();
    platform::ModalRunner::open(form_name);
    session().select("gua");
    const auto is = [](const std::string& code) {
        return [code](const store::Row& r) { return equals_whole(r.text("kua"), code); };
    };
    // The appendix asks for a turn by setting lc_backto_oldgua to false. A value left true or
    // removed altogether counts as "go back".
    const bool turn = !app.appendix().lc_backto_oldgua.value_or(true);
    // A code that names no hexagram leaves the reader where it started.
    if (turn && gua_area().locate(is(app.appendix().lc_newgua.value_or(std::string())))) {
        gua_update();
        menu_reading_cmd();
        refresh_form();
        return;
    }
    // Reached when no turn was asked for or the new code was not found. The page still shows this
    // hexagram, so putting the record back is enough and nothing is redrawn.
    gua_area().locate(is(kua));
}

// Appendix III pages through the shared paging set in a data session of its own; the reader
// takes back its page sizes and its own text afterwards and never turns.
void gua::cmd_appdxtrigram_Click() {
    auto& app = oapp();
    if (!app.glbagua) {
        frame::ask(165);
        return;
    }
    // The appendix uses the same page size fields, so they are saved here and restored before
    // page_text; otherwise the reader's text would be paged to the appendix's measure.
    const int w = app.edtwidth, h = app.edtheight;
    {
        controls::ScreenHold hold(this);
        app.appendix().lc_thisgua = current().text("kua");
        gua_view_deactivate();
        Gua_menu_appx->hide();
        platform::ModalRunner::open("gua_apx5");
    }
    app.edtwidth = w, app.edtheight = h;
    page_text(gc_texts);
}

// Any gap, such as no user table, a number out of range or no "ruler" field, means no ruler.
bool gua::ruler_wanted() {
    auto* users = session().find("yiuser");
    const auto n = oapp().gn_usernumber;
    if (!users || n < 1 || n > users->table().reccount() || !users->table().has_field("ruler")) return false;
    users->go(n);  // reads the row as it stands now
    return users->logical("ruler");
}

// Does nothing until the hexagram table is open, as current() would have no row to give.
void gua::Refresh() {
    if (!gua_) return;
    if (ruler_wanted()) {
        Ruler1->read_gua_ruler(current().has("rulers") ? current().text("rulers") : std::string());
        Ruler1->show();
    } else {
        Ruler1->hide();
    }
    // The mover's search runs through gua_area, which in group mode carries the group's filter, so
    // the mover is not offered there.
    Placemover1->setVisible(Placemover1->moverenabled && !oapp().reader().gl_guagroup);
    Placemover1->raise();
    Lexdefconc->setVisible(oapp().reader().gn_guareading == 6);
}

// Lists the buttons by their claim to an access key, open strips first and Contents last. It has
// to run again whenever a strip opens or closes or buttons are enabled or disabled, or the keys
// would follow the former state.
void gua::resolve_keys() {
    std::vector<controls::xcmd*> order;
    for (reader_strip* s : {static_cast<reader_strip*>(Guamenureading), static_cast<reader_strip*>(Gua_menu_appx),
                            static_cast<reader_strip*>(Gua_menu)})
        if (s->isVisibleTo(this))
            for (auto* b : s->buttons) order.push_back(b);
    for (auto* b : {Navigate->cmdFirst, Navigate->cmdLast, Navigate->cmdPrevious, Navigate->cmdNext})
        order.push_back(b);
    order.push_back(Pageturner->cmdBack);
    order.push_back(Pageturner->cmdForward);
    for (auto* b : Textviewer1->buttons()) order.push_back(b);
    // In the Lexical Chinese reading Conc takes C before Contents.
    if (Lexdefconc->isVisibleTo(this)) {
        order.push_back(Lexdefconc->cmdConc);
        order.push_back(Lexdefconc->cmdDef);
    }
    order.push_back(Cmdcontents);
    // Disabled buttons give up their keys.
    std::vector<controls::xcmd*> usable, idle;
    // Splitting keeps the order within both halves: from A, B (disabled), C the list becomes A, C,
    // B, so B gets a key only after the usable buttons have had their turn.
    for (auto* b : order) (b->isEnabled() ? usable : idle).push_back(b);
    usable.insert(usable.end(), idle.begin(), idle.end());
    resolve_access_keys(usable);
}

}  // namespace reader
