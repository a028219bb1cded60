/*
 * Runs the divination session screen: up to six queries are typed in, a hexagram is cast line by
 * line for a query, and the result goes to the user's diary. The constructor builds the panels and
 * button strips once, and the divs_menu functions then show, hide and enable them to move between
 * screens. Casting passes through shared members: a draw gives a line value, place_line files it
 * under the current place and steps on, and complete_cast turns the six values into codes, stores
 * them and leads on to identification. The order matters, because the storing and naming steps
 * read the codes that cast_yao_guastore leaves behind.
 */
#include "oracle/yi_divs.h"
#include "controls/kit.h"

#include <QEvent>
#include <algorithm>

#include "controls/util.h"
#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_divination.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace oracle {

using controls::q;

using frame::oapp;
using store::alltrim;

ZD_RAISES_MESSAGE(60, Confirmation, "divination session, BooKshelf");
ZD_RAISES_MESSAGE(70, Confirmation, "divination session, Okay of the query");
ZD_RAISES_MESSAGE(81, Notice, "divination session, an empty query");
ZD_RAISES_MESSAGE(75, Confirmation, "divination session, Cancel of the query");
ZD_RAISES_MESSAGE(76, Confirmation, "divination session, Rephrase");
ZD_RAISES_MESSAGE(71, Confirmation, "divination session, interrUpt");
ZD_RAISES_MESSAGE(72, Confirmation, "divination session, Identify");
ZD_RAISES_MESSAGE(73, Confirmation, "divination session, Session");
ZD_RAISES_MESSAGE(74, Confirmation, "divination session, Texts");
ZD_RAISES_MESSAGE(78, Confirmation, "divination session, Read");
ZD_RAISES_MESSAGE(77, Confirmation, "divination session, Notes");
ZD_RAISES_MESSAGE(79, Confirmation, "divination session, Save of the notes");
ZD_RAISES_MESSAGE(80, Confirmation, "divination session, Cancel of the notes");
// Notes can exist before there is an oracle to attach them to. They wait in notes_waiting_ until
// cast_yao_diarystore passes them to store_oracle with the next oracle.
ZD_RAISES_MESSAGE(200, Notice, "divination session, notes waiting for the first oracle");
ZD_RAISES_MESSAGE(201, Confirmation, "divination session, BooKshelf with notes waiting");

namespace {

// The panels lie over the session page, and a plain child widget does not paint its own background
// in Qt. Without the auto fill the query labels and page text would show through.
void opaque(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0xec, 0xde, 0xbc));
    w->setPalette(p);
}

// A page the session shows: read only, without frame or scroll bars, on the panel's ground.
class reading_box : public controls::xedtstd {
public:
    explicit reading_box(QWidget* parent) : controls::xedtstd(parent) {
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);  // passes the focus on at once
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        controls::keep_text_black_when_disabled(this);
        QPalette p = palette();
        // A text box paints its ground from the Base role, not from Window as the panels do, so
        // the same colour is set here under another role. Change it together with the one in
        // opaque.
        p.setColor(QPalette::Base, QColor(0xec, 0xde, 0xbc));
        setPalette(p);
    }
};

// Indexed from zero and used for two things: the number of the next query on the session page and
// the place of the next line while casting. Entry 2, "third", therefore serves both query 3 and
// place 3.
const char* const ordinals[6] = {"first", "second", "third", "fourth", "fifth", "sixth"};
const char* const query_headings[6] = {"First Oracle in your Session", "Second Oracle in your Session",
                                       "Third Oracle in your Session", "Fourth Oracle in your Session",
                                       "Fifth Oracle in your Session", "Sixth and last Oracle in your Session"};
const char* const show_guide = "show &Guide";
const char* const hide_guide = "hide &Guide";
// Widths of the guide text. At 400 it ends at x 414 and leaves room for the marker at 448 and the
// picture at 470; at 545 it runs to 559 and would lie across both, so they are hidden before it is
// widened.
constexpr int kGuideSmallWidth = 400, kGuideWideWidth = 545;

}  // namespace

// ---------------------------------------------------------------- panels

divquery::divquery(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("Divquery");
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    resize(620, 300);
    opaque(this);
    using controls::label;
    // Created without text: divs_menu_query fills in the heading for the query about to be
    // written.
    lblQheader = label(this, {.name = "lblQheader",
                              .place = {16, 10, 588, 28},
                              .points = 13,
                              .bold = true,
                              .align = Qt::AlignCenter,
                              .wrap = true});
    label(this, {.text = "Writing down the text of your Query",
                 .place = {16, 44, 588, 22},
                 .points = 11,
                 .bold = true,
                 .wrap = true});
    label(this, {.text = "Use this time to focus on the subject and nature of your query.  Think about the wording of "
                         "your query.  Remember that questions with too many elements are confusing when the oracle is "
                         "being interpreted.",
                 .place = {16, 70, 588, 60},
                 .points = 10,
                 .wrap = true});
    label(this, {.text = "Make sure if you are using key words (for inclusion into indexes) that you spell them "
                         "correctly.  Please use no more than 80 characters in your query .....",
                 .place = {16, 134, 588, 44},
                 .points = 10,
                 .wrap = true});
    label(this, {.text = "Enter your query in the space below .....",
                 .place = {16, 190, 588, 22},
                 .points = 10,
                 .bold = true,
                 .wrap = true});
    // The length the box accepts comes from kQuestionChars, while the instructions above spell out
    // their figure in words. A change to one needs a change to the other.
    txt_query = controls::box<QLineEdit>(
        this, {.name = "txt_query", .place = {16, 218, 588, 30}, .max_length = kQuestionChars, .one_line = true});
}

divq2::divq2(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("Divq2");
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    resize(620, 190);
    opaque(this);
    lblQheader = controls::label(this, {.name = "lblQheader",
                                        .text = "Casting the Hexagram",
                                        .place = {14, 8, 590, 24},
                                        .points = 12,
                                        .bold = true,
                                        .wrap = true});
    edt_identpage =
        controls::box<reading_box>(this, {.name = "edt_identpage", .place = {14, 36, kGuideSmallWidth, 146}});
    pctPlace = controls::picture(this, {.name = "pctPlace",
                                        .picture = "bmps\\place.gif",
                                        .place = {470, 48, 110, 126},
                                        .fit = platform::Fit::Stretch});
    shpPos = controls::shape(this, {.name = "shpPos", .place = {0, 0, 12, 12}, .style = QFrame::NoFrame});
    shpPos->setStyleSheet("background-color: #96161a; border-radius: 6px;");
    point_at(1);
}

// Moves the marker beside the picture of the six places, which fill up from the bottom. The
// picture is 126 pixels high, so a place takes 21: place 1 gives y 158 and place 6 gives 158 - 105
// = 53. Numbers outside 1..6 are clamped, so a count that has run past the sixth line still leaves
// the marker at the top.
void divq2::point_at(int place) { shpPos->move(448, 158 - 21 * (std::clamp(place, 1, 6) - 1)); }

divnotes::divnotes(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("Divnotes1");
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    resize(620, 220);
    opaque(this);
    lblHeader = controls::label(this, {.text = "Notes on this Divination Session",
                                       .place = {14, 8, 590, 24},
                                       .points = 12,
                                       .bold = true,
                                       .wrap = true});
    edt_sess_notes = controls::box(this, {.name = "edt_sess_notes", .place = {14, 40, 592, 168}});
    // The notes start locked, matching the Save button, which also starts disabled. The text is
    // kept black so that locked notes stay readable.
    edt_sess_notes->setEnabled(false);
    controls::keep_text_black_when_disabled(edt_sess_notes);
}

divstrip::divstrip(QWidget* parent) : controls::xcntstd(parent) { resize(120, 10); }

// Stacks the new button below those already added and grows the strip to fit. The position comes
// from the number of direct child buttons, hidden ones included: the third button finds n = 2,
// sits at y 97 and makes the strip 148 high. Place a strip relative to another one only after the
// other has its buttons.
controls::xcmdstd* divstrip::add(const char* name, const char* caption, const char* tooltip) {
    const int n = static_cast<int>(findChildren<controls::xcmdstd*>(Qt::FindDirectChildrenOnly).size());
    auto* b =
        controls::button(this, {.name = name, .caption = caption, .place = {5, 5 + n * 46, 110, 40}, .tip = tooltip});
    resize(120, 10 + (n + 1) * 46);
    return b;
}

// ---------------------------------------------------------------- the form

// A message with the screen held while it is shown.
bool yi_divs::ask(int id) {
    // The hold is tied to this scope, so it lasts until the answer is back and is released on
    // return.
    controls::ScreenHold lock(this);
    return frame::ask(id);
}

// The wait is kept in one replaceable function, returned by reference, so a caller can assign
// another, such as one that returns at once. The replacement holds for the whole program, not just
// for one form.
std::function<void(double)>& yi_divs::pause() {
    static std::function<void(double)> p = [](double s) { platform::timed_wait(s); };
    return p;
}

// A hook that is empty until someone assigns it. cast_yao_diarystore passes it to store_oracle
// with each diary write, and like pause it is shared by the whole program.
std::function<void()>& yi_divs::before_commit() {
    static std::function<void()> f;
    return f;
}

yi_divs::yi_divs() : controls::yidia("yi_divs", platform::SessionKind::Own) {
    using controls::button;
    lbl_divstitle = controls::label<controls::xlblcontents>(this, {.name = "lbl_divstitle",
                                                                   .text = "Divination and Oracles Notebook",
                                                                   .place = {150, 24, 620, 30},
                                                                   .points = 16,
                                                                   .bold = true,
                                                                   .align = Qt::AlignCenter});
    lbl_sessdate = controls::label(
        this,
        {.name = "lbl_sessdate", .place = {150, 52, 620, 18}, .points = 10, .align = Qt::AlignCenter, .wrap = true});

    for (int i = 0; i < 6; ++i) {
        auto* l = controls::label(this, {.name = "lbl_query" + std::to_string(i + 1),
                                         .place = {160, 82 + i * 36, 600, 30},
                                         .points = 11,
                                         .wrap = true});
        // Without mouse tracking Qt reports movement over a label only while a button is held
        // down. With it, plain hovering also reaches the form's event filter.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->hide();
        lbl_query[static_cast<size_t>(i)] = l;
        // The rules are separate from the query labels, so the page can show six ruled rows while
        // only the queries made so far have text. A row takes 36 pixels: the sixth label starts at
        // y 262 and its rule lies at 292.
        lin_quer[static_cast<size_t>(i)] = controls::shape<QFrame>(
            this,
            {.name = "lin_quer" + std::to_string(i + 1), .place = {160, 112 + i * 36, 600, 2}, .style = QFrame::HLine});
    }
    edt_sesspage = controls::box<reading_box>(this, {.name = "edt_sesspage", .place = {160, 330, 600, 160}});

    // The column fills y 90 to 230. The query and notes strips start at 250 and can appear below
    // it, but the strip of casting methods starts at 80 and covers it, which is why divs_menu_cast
    // hides these three buttons instead of just disabling them.
    controls::button_row(this, {.at = {24, 90}, .size = {110, 40}, .gap = 10, .column = true},
                         {{cmd_query,
                           {.name = "cmd_query",
                            .caption = "&Query",
                            .tip = "Enter the text of your query",
                            .on_click = [this] { cmd_query_Click(); }}},
                          {cmd_read,
                           {.name = "cmd_read",
                            .caption = "&Read",
                            .tip = "Read your oracles texts for this session",
                            .on_click = [this] { cmd_read_Click(); }}},
                          {cmd_notes,
                           {.name = "cmd_notes",
                            .caption = "&Notes",
                            .tip = "Read or edit your notes on this divination session",
                            .on_click = [this] { cmd_notes_Click(); }}}});
    Cmdbookshelf1 =
        button<controls::cmdbookshelf>(this, {.name = "Cmdbookshelf1",
                                              .place = {24, 516, 110, 56},
                                              .tip = "End your divination session and return to the Bookshelf .....",
                                              .on_click = [this] { Cmdbookshelf1_Click(); }});

    Divcaster = new divcast(this);
    Divcaster->setObjectName("Divcaster");
    Divcaster->move(150, 76);
    opaque(Divcaster);
    Divcaster->hide();
    Divq2 = new divq2(this);
    Divq2->move(150, 76 + Divcaster->height() + 4);
    Divq2->hide();
    Divquery = new divquery(this);
    Divquery->move(150, 90);
    // Down past the foot of the page text, so that no cut line of it shows below the panel.
    Divquery->resize(Divquery->width(), edt_sesspage->geometry().bottom() + 5 - Divquery->y());
    Divquery->hide();
    Divnotes1 = new divnotes(this);
    Divnotes1->move(150, 312);
    Divnotes1->hide();

    // Strips start hidden, and the screen functions decide when one appears.
    auto strip = [this](const char* name, int y) {
        auto* s = new divstrip(this);
        s->setObjectName(name);
        s->move(24, y);
        s->hide();
        return s;
    };
    // Connects a button to its handler and hands the same button back, so that creating, wiring
    // and keeping the pointer fit in one expression.
    auto wire = [this](controls::xcmdstd* b, void (yi_divs::*h)()) {
        connect(b, &QToolButton::clicked, this, h);
        return b;
    };
    Divcmdquery1 = strip("Divcmdquery1", 250);
    cmdQueryOk = wire(Divcmdquery1->add("cmdQueryOk", "&Okay", "Save your query, and start divining ....."),
                      &yi_divs::cmdQueryOk_Click);
    cmdQueryReDo =
        wire(Divcmdquery1->add("cmdQueryReDo", "&Rephrase", "Rephrase the query ......"), &yi_divs::cmdQueryReDo_Click);
    cmdQueryCanc =
        wire(Divcmdquery1->add("cmdQueryCanc", "&Cancel", "Cancel this query ....."), &yi_divs::cmdQueryCanc_Click);
    Divcmdaltern1 = strip("Divcmdaltern1", 80);
    cmdSelf =
        wire(Divcmdaltern1->add("cmdSelf", "&Self cast",
                                "Automatically casts each hexagram line by line : may have one or more moving lines"),
             &yi_divs::cmdSelf_Click);
    cmd69 = wire(Divcmdaltern1->add("cmd69", "&One 6 or 9",
                                    "Automatically casts each hexagram line by line : will only have one moving line."),
                 &yi_divs::cmd69_Click);
    cmdTri =
        wire(Divcmdaltern1->add("cmdTri", "&Trigrams", "Casts a hexagram by combining two trigrams: no moving lines"),
             &yi_divs::cmdTri_Click);
    // Read after the three method buttons are in, because the strip grows with each: 80 + 148 + 20
    // = 248. The cast, identify and text strips all use this spot, so a screen that shows one of
    // them has to hide the others.
    const int lower = 80 + Divcmdaltern1->height() + 20;
    Divcmdcast1 = strip("Divcmdcast1", lower);
    CmdInterrupt = wire(Divcmdcast1->add("CmdInterrupt", "interr&Upt", "Cancel the casting of this oracle ....."),
                        &yi_divs::CmdInterrupt_Click);
    cmdCast = wire(Divcmdcast1->add("cmdCast", "c&Ast", "Cast the next line of your hexagram ....."),
                   &yi_divs::cmdCast_Click);
    // Three strips carry a button with the object name "cmdGuide", so a search by that name on the
    // whole form is ambiguous. The separate pointers let set_guide_captions keep the three in
    // step. The first caption, hide, agrees with the guide being on after divs_mems_init.
    cmdGuide_cast =
        wire(Divcmdcast1->add("cmdGuide", hide_guide, "Toggle the Guide On / Off ....."), &yi_divs::cmdGuide_Click);
    Divcmdident1 = strip("Divcmdident1", lower);
    cmdIdentify = wire(Divcmdident1->add("cmdIdentify", "&Identify", "Identify your divination hexagram(s) ....."),
                       &yi_divs::cmdIdentify_Click);
    cmdSession_ident = wire(Divcmdident1->add("cmdSession", "&Session", "Return to the Session screen ....."),
                            &yi_divs::cmdSession_Click);
    cmdGuide_ident =
        wire(Divcmdident1->add("cmdGuide", hide_guide, "Toggle the Guide On / Off ....."), &yi_divs::cmdGuide_Click);
    Divcmdtext1 = strip("Divcmdtext1", lower);
    cmdTexts = wire(Divcmdtext1->add("cmdTexts", "&Texts", "Read the texts of your hexagram(s) in your diary ....."),
                    &yi_divs::cmdTexts_Click);
    cmdSession_text = wire(Divcmdtext1->add("cmdSession", "&Session", "Return to the Session screen ....."),
                           &yi_divs::cmdSession_Click);
    cmdGuide_text =
        wire(Divcmdtext1->add("cmdGuide", hide_guide, "Toggle the Guide On / Off ....."), &yi_divs::cmdGuide_Click);
    Divcmdnotes1 = strip("Divcmdnotes1", 250);
    CmdNotesEdit = wire(Divcmdnotes1->add("CmdNotesEdit", "&Edit", "Edit your notes on the divination session ....."),
                        &yi_divs::CmdNotesEdit_Click);
    cmdNotesSave =
        wire(Divcmdnotes1->add("cmdNotesSave", "&Save", "Save your notes ....."), &yi_divs::cmdNotesSave_Click);
    cmdNotesSave->setEnabled(false);
    cmdNotesCancel = wire(Divcmdnotes1->add("cmdNotesCancel", "&Cancel", "Return to the divination session ....."),
                          &yi_divs::cmdNotesCancel_Click);
    cmdSize = wire(Divcmdnotes1->add("cmdSize", "si&Ze up", "Enlarge the size of the Notes area ...."),
                   &yi_divs::cmdSize_Click);
}

// Opens the tables the session works with. The order ends on purpose with yao1 selected, the work
// area to which cast_yao_diarystore also returns after a write.
bool yi_divs::Load() {
    controls::yidia::Load();
    auto& s = session();
    if (const auto yao = platform::Paths::find_table("data\\yao.dbf")) {
        s.use(*yao, "yao1");
    } else {
        // The base work area reads no field: an empty list stands in for a missing `yao`.
        s.use(store::one_row_cursor("yao", 1), "yao1");
    }
    // Storing an oracle and looking up hexagram names both go through this pointer without a null
    // check, so it has to be set before any casting starts.
    gua_ = &s.use(platform::Paths::table("gua"), "gua");
    if (const auto users = platform::Paths::find_table("yiuser")) {
        auto& u = s.use(*users, "yiuser");
        // The user number serves directly as a record number, so it is checked against 1..reccount
        // before the jump. Init later reads dia_ed from the record reached here.
        if (oapp().gn_usernumber >= 1 && oapp().gn_usernumber <= u.table().reccount()) u.go(oapp().gn_usernumber);
    }
    // A null tri_ means that casting by trigrams is not available, either because glbagua is off
    // or because the table was not found. divs_menu_cast disables the Trigrams button in both
    // cases.
    tri_ = nullptr;
    if (oapp().glbagua)
        if (const auto tri = platform::Paths::find_table("c:\\ze_doza\\data\\tri.dbf")) tri_ = &s.use(*tri, "tri");
    // A cursor for this session's oracles. cast_yao_diarystore adds a row for each completed cast,
    // whether or not the diary could be written.
    coracle_ = &s.use(store::Table::create_cursor(coracle_def()), "coracle");
    s.select("yao1");
    return true;
}

// Sets the application-wide diary values for a session, then the form's own state, then the first
// screen. divs_mems_init has to come before divs_menu_session, which reads gn_queryno to decide
// which buttons and rows to show.
bool yi_divs::Init() {
    auto& app = oapp();
    app.divination().gc_idxheader = "All Oracles";
    app.divination().gl_diaryidx = false;
    app.divination().gcprefreading = std::string();
    app.divination().gl_indivsession = true;
    // Takes the user's reading from the record Load moved to. Without the table, or at its end,
    // the application's current gn_dia_ed stays in force.
    if (auto* u = session().find("yiuser"); u && !u->eof()) app.gn_dia_ed = static_cast<int>(u->number("dia_ed"));
    divs_mems_init();
    gd_divsdate = store::Date::today();
    lbl_sessdate->setText(q("Session on " + long_date(gd_divsdate)));
    divs_menu_session();
    app.gcyaostylecaller = "DIARY";
    Divcaster->Cntyao1->setdefaultlinestyle();
    Divcaster->Cntyao2->setdefaultlinestyle();
    return true;
}

void yi_divs::Unload() {
    auto& app = oapp();
    app.divination().gc_idxheader.reset();
    app.divination().gl_diaryidx.reset();
    app.divination().gcprefreading.reset();
    if (session().used("coracle")) session().close("coracle");
    // The area behind this pointer has just been closed, so it must not be used again until the
    // next Load sets it.
    coracle_ = nullptr;
}

void yi_divs::divs_mems_init() {
    gn_yaocount = gn_divcycle = gn_divnum = gnrandno = 0;
    // A single blank marks a place not yet cast, so the line string built by cast_yao_guastore
    // keeps its six positions even when a value is absent.
    gc_yao.fill(" ");
    empty_codes();
    glsinglemovedone = false;
    gcyaocasttext.clear();
    gn_queryno = 0;
    gc_querytext.clear();
    gc_sessnotes = std::string("Write your notes on this divination session here.") + oapp().cr +
                   "Press <Edit> to get started .....";
    gc_notes_beforeedit.clear();
    gd_divsdate = store::Date::today();
    // Despite its name, the value 1 means that the guide is shown. apply_guide_visibility and
    // set_guide_captions both test for it.
    gndivq2hide = 1;
    gndnsize = 1;
}

// Forgets the codes and names of the previous oracle together. Clearing only some of them could
// pair the names of one hexagram with the code of another.
void yi_divs::empty_codes() {
    gc_guacastlines.clear();
    gc_guacastident.clear();
    gc_guacastsecond.clear();
    gl_gua_changing = false;
    lc_hexno_cast.clear(), lc_hchname_cast.clear(), lc_henname_cast.clear();
    lc_hexno_second.clear(), lc_hchname_second.clear(), lc_henname_second.clear();
}

// Every draw is uniform over 1..n from the program's one generator, seeded once: rounding a
// scaled draw would give the end values half the chance of the others, and reseeding from the
// clock before draws microseconds apart would repeat them.
int yi_divs::draw(int n) { return platform::Random::uniform(n); }

// ---------------------------------------------------------------- screens

void yi_divs::divs_menu_session() {
    Divcaster->shpGua1->hide();
    Divcaster->shpGua2->hide();
    Divq2->hide();
    // The marker goes back to the bottom place while hidden, ready for the next hexagram.
    Divq2->point_at(1);
    Divq2->pctPlace->hide();
    Divq2->shpPos->hide();
    Divquery->hide();
    for (auto* s : {Divcmdquery1, Divcmdcast1, Divcmdaltern1, Divcmdident1, Divcmdtext1}) s->hide();
    for (auto* l : lin_quer) l->show();
    edt_sesspage->show();
    for (auto* b : {cmd_query, cmd_read, cmd_notes}) b->show();
    Cmdbookshelf1->show();
    // gn_queryno counts the queries made so far, 0 to 6. With 2, rows one and two are visible,
    // Read is on, and ordinals[2] makes the page ask for the "third" query. With 6, Query is off
    // and the invitation is left out, which also keeps the index inside the array.
    cmd_query->setEnabled(gn_queryno < 6);
    cmd_read->setEnabled(gn_queryno >= 1);
    cmd_notes->setEnabled(true);
    Cmdbookshelf1->setEnabled(true);
    for (int i = 0; i < 6; ++i) lbl_query[static_cast<size_t>(i)]->setVisible(i < gn_queryno);
    const std::string& cr = oapp().cr;
    std::string page = std::string("A divination session can comprise no more than six separate queries ") +
                       "of the Ze Doza oracle.  These are shown on this page." + cr + cr;
    if (gn_queryno < 6)
        page += std::string("To write down the text of your ") + ordinals[gn_queryno] +
                " query, use the 'Query' control in the left margin.";
    edt_sesspage->set_value(page);
}

// Opens the query panel over the session page. The main buttons and the Bookshelf are switched off
// so that the user leaves through the panel's own strip.
void yi_divs::divs_menu_query() {
    for (auto* b : {cmd_query, cmd_read, cmd_notes}) b->setEnabled(false);
    // The count has not yet been raised for the query being written, so it points at the right
    // heading as it stands: after one query, index 1 gives "Second Oracle in your Session".
    Divquery->lblQheader->setText(query_headings[std::clamp(gn_queryno, 0, 5)]);
    Divquery->show();
    Divquery->raise();
    Divcmdquery1->show();
    Cmdbookshelf1->setEnabled(false);
    gc_querytext = " ";
    Divquery->txt_query->setFocus();
}

// Writes the accepted query into its row. gn_queryno must already include this query: 3 fills row
// index 2 and prints "3: " before the text, while 0 would index outside the array.
void yi_divs::divs_query_store() {
    auto* l = lbl_query[static_cast<size_t>(gn_queryno - 1)];
    l->setText(q(std::to_string(gn_queryno) + ": " + gc_querytext));
}

void yi_divs::set_guide_captions() {
    const char* caption = gndivq2hide == 1 ? hide_guide : show_guide;
    for (auto* b : {cmdGuide_cast, cmdGuide_ident, cmdGuide_text}) b->set_caption(caption);
}

// The guide panel and the page text below follow one switch. Screens call this after showing
// Divq2, so a user who turned the guide off keeps it off for the next cast as well.
void yi_divs::apply_guide_visibility() {
    set_guide_captions();
    Divq2->setVisible(gndivq2hide == 1);
    edt_sesspage->setVisible(gndivq2hide == 1);
}

// Sets up an empty hexagram with the first place current and no method chosen yet. It expects
// gc_querytext to hold the accepted query, which is passed on to the caster.
void yi_divs::divs_menu_cast() {
    for (auto* b : {cmd_query, cmd_read, cmd_notes}) b->hide();
    Divcmdquery1->hide();
    Divcmdident1->hide();
    for (auto* b : {CmdInterrupt, cmdCast, cmdGuide_cast}) b->setEnabled(true);
    Divcmdcast1->show();
    Cmdbookshelf1->setEnabled(false);
    // The caster's height is read afresh, so the guide always sits 4 pixels below it.
    Divq2->move(150, Divcaster->y() + Divcaster->height() + 4);
    Divq2->show();
    cmdSelf->setEnabled(true);
    cmd69->setEnabled(true);
    cmdTri->setEnabled(oapp().glbagua && tri_ != nullptr);
    Divcmdaltern1->show();
    Divq2->point_at(1);
    Divq2->shpPos->show();
    Divq2->pctPlace->show();
    Divq2->edt_identpage->resize(kGuideSmallWidth, Divq2->edt_identpage->height());
    apply_guide_visibility();
    Divcaster->initialise(gc_querytext);
    Divcaster->raise();
    Divq2->raise();
    Divq2->lblQheader->setText("Casting the Hexagram");
    cmdCast->setFocus();  // the guide's first step: Enter or 'A' casts
    gn_yaocount = 1;
    method_ = Method::None;
    const std::string& cr = oapp().cr;
    // Picks one of three openings so that the guide does not read the same each time. The number
    // must be used before anything else draws, since later draws for wording write to the same
    // gnrandno.
    cast_random_three();
    std::string t;
    switch (gnrandno) {
        case 1:
            t = std::string("The six lines of a hexagram are cast one at a time, building from the bottom up. ") +
                "Each of the six lines is a graphic representation of one of four numbers, the divinatory numbers 6, "
                "7, 8, or 9. ";
            break;
        case 2:
            t = std::string("A hexagram has six places, each of which is occupied by a line. ") +
                "This line can be either Yin or Yang, and both of these can be in either a static or a moving state. " +
                "Each line is a graphic representation of one of four numbers, the divinatory numbers 6, 7, 8, or 9.  ";
            break;
        default:
            t = std::string("When divining, the lines of a hexagram are built from the bottom up, ") +
                "the places of the hexagram being occupied progressively with statis or moving Yin or Yang lines." +
                " " +
                "Each line is a graphic representation of one of four numbers, the divinatory numbers 6, 7, 8, or 9. ";
    }
    // The pieces close with blanks of their own; the line ends without them.
    t = store::rtrim(t);
    t += cr + "Click on <Cast> in the left hand margin or press 'A' to throw for the first line of your hexagram." +
         cr + "Alternatively, you can use one of the other methods at the top of the margin.";
    Divq2->edt_identpage->set_value(t);
}

// Describes the line just cast and invites the next one. It runs after place_line, so gn_yaocount
// already names the coming place: after the second line p is 3 and the text speaks of the "third".
void yi_divs::cast_result_message() {
    const int p = gn_yaocount;
    std::string place;
    if (p >= 2 && p <= 5) {
        place = ordinals[p - 1];
    } else {
        // The last place has three names to choose from. The choice is turned into text before the
        // next draw overwrites gnrandno.
        cast_random_three();
        place = gnrandno == 1 ? "sixth" : gnrandno == 2 ? "top" : "last";
    }
    // One draw of nine picks verb and sentence form together, the quotient giving the verb and the
    // remainder the form. A draw of 5 becomes 4, so 4 / 3 = 1 gives "cast" and 4 % 3 = 1 gives the
    // short form: "cast the third line" when place 3 is next.
    cast_random_nine();
    static const char* const verbs[3] = {"divine", "cast", "throw for"};
    const std::string verb = verbs[(gnrandno - 1) / 3];
    std::string phrase;
    switch ((gnrandno - 1) % 3) {
        case 0: phrase = verb + " the line in the " + place + " place"; break;
        case 1: phrase = verb + " the " + place + " line"; break;
        default: phrase = verb + " the line which will occupy the " + place + " place";
    }
    cast_random_three();
    std::string t = gcyaocasttext + oapp().cr;
    if (gnrandno == 1) t += "Click on <Cast> in the left hand margin or press 'A' to " + phrase + ".";
    else if (gnrandno == 2) t += "Press 'A' or click on <Cast> in the left hand margin to " + phrase + ".";
    else t += "To " + phrase + ", press 'A' or click on <Cast> in the left hand margin.";
    Divq2->edt_identpage->set_value(t);
    Divq2->point_at(p);
}

// Switches from casting to identifying. The marker and picture go before the text is widened over
// their space, and the casting methods are disabled because the hexagram is complete. The
// Bookshelf becomes available again.
void yi_divs::divs_menu_identify() {
    Divcmdcast1->hide();
    Divcmdident1->show();
    Cmdbookshelf1->setEnabled(true);
    Divcmdtext1->hide();
    Divq2->shpPos->hide();
    Divq2->pctPlace->hide();
    Divq2->edt_identpage->resize(kGuideWideWidth, Divq2->edt_identpage->height());
    apply_guide_visibility();
    for (auto* b : {cmdSelf, cmd69, cmdTri}) b->setEnabled(false);
}

// Draws the second hexagram from its code, place 1 first. It has no moving lines, so a place is
// either 7 or 8: "777888" gives three 7s from the bottom and three 8s above. A code that is too
// short gives 8 for the missing places.
void yi_divs::oracle_secondgraphic() {
    for (int place = 1; place <= 6; ++place) {
        const char c = gc_guacastsecond.size() >= static_cast<size_t>(place)
                           ? gc_guacastsecond[static_cast<size_t>(place - 1)]
                           : '8';
        Divcaster->Cntyao2->show_line(place, c == '7' ? 7 : 8);
    }
}

// ---------------------------------------------------------------- the engine

void yi_divs::cast_random_sixteen() { gn_divcycle = draw(16); }
void yi_divs::cast_random_twelve() { gn_divcycle = draw(12); }
// This draw and the two after it fill gnrandno, while the draws of sixteen and twelve fill
// gn_divcycle. A draw made for wording therefore cannot disturb the number a line value is derived
// from.
void yi_divs::cast_random_eight() { gnrandno = draw(8); }
void yi_divs::cast_random_three() { gnrandno = draw(3); }
void yi_divs::cast_random_nine() { gnrandno = draw(9); }

void yi_divs::cast_yao_number() {
    gn_divnum = yao_number(gn_divcycle);
    // Remembers that a moving line has turned up. The flag stays set for later lines until it is
    // reset, as divs_mems_init does; cast_yao_number2 leaves it alone.
    if (gn_divnum == 6 || gn_divnum == 9) glsinglemovedone = true;
}

void yi_divs::cast_yao_number2() { gn_divnum = yao_number2(gn_divcycle); }

// Files the current value under the current place, labels the line and prepares its description
// for the guide. gn_divnum must have been set first. Outside places 1..6 it does nothing, which
// protects the arrays once the count has reached 7.
void yi_divs::cast_yao_read() {
    const int p = gn_yaocount;
    if (p < 1 || p > 6) return;
    gc_yao[static_cast<size_t>(p - 1)] = std::to_string(gn_divnum);
    Divcaster->lbl_castline[static_cast<size_t>(p - 1)]->setText(q(line_label(gn_divnum, p)));
    cast_random_three();
    gcyaocasttext = yao_cast_text(gn_divnum, p, gnrandno);
}

void yi_divs::cast_yao_graphic() { Divcaster->Cntyao1->show_line(gn_yaocount, gn_divnum); }

// Joins the six stored values, bottom line first, into one string: 7, 8, 9, 7, 8, 6 become
// "789786". cast_codes derives from it the codes that the diary and the identification use.
void yi_divs::cast_yao_guastore() {
    std::string lines;
    for (const auto& y : gc_yao) lines += y.empty() ? std::string(" ") : y.substr(0, 1);
    const CastCodes c = cast_codes(lines);
    gc_guacastlines = c.lines;
    gc_guacastident = c.ident;
    gc_guacastsecond = c.second;
}

// Writes the oracle to the diary and records it in the session's own list. The codes must be up to
// date, and any failure is caught here so that the session can go on.
void yi_divs::cast_yao_diarystore() {
    auto& s = session();
    const CastCodes codes{gc_guacastlines, gc_guacastident, gc_guacastsecond};
    StoredOracle stored;
    bool ok = false;
    std::string failure;
    try {
        const auto file = frame::signed_in_table(1);
        // The diary is opened for exclusive use just for this write and closed again below, on
        // success and failure alike.
        auto& diary = s.use(file, "diary", store::OpenMode::Exclusive);
        stored = store_oracle(diary.table(), gua_->table(), codes, gc_querytext, store::Date::today(), before_commit(),
                              notes_waiting_);
        // Cleared only once store_oracle has returned. If it throws, the notes are kept and go
        // along with the next oracle.
        notes_waiting_.clear();
        ok = true;
    } catch (const std::exception& e) {
        // The text is copied because the exception object is gone once the handler ends, and the
        // warning is shown after the diary is closed.
        failure = e.what();
    }
    if (s.used("diary")) s.close("diary");
    if (!ok) {
        // The diary is as it was; the query keeps its row, without an oracle to show.
        platform::Notices::warning("The oracle could not be written to your Oracles Diary, which is unchanged.\n" +
                                   failure);
        coracle_->append({{"oracleid", 0}, {"question", gc_querytext}});
    } else {
        store::Values v = {{"oracleid", static_cast<long long>(stored.oracleid)},
                           {"question", gc_querytext},
                           {"guastring", stored.guastring}};
        // Fills the fields l1 to l6 with the cast values as text, place 1 in l1.
        for (size_t i = 0; i < 6; ++i) v.emplace_back("l" + std::to_string(i + 1), gc_yao[i]);
        coracle_->append(v);
    }
    s.select("yao1");
}

// Looks up the names of the cast hexagram and shows its picture, whose file name is built from the
// hexagram number. It relies on the codes left by cast_yao_guastore.
void yi_divs::oracles_identify() {
    gl_gua_changing = false;
    const GuaNames cast = gua_names(gua_->table(), gc_guacastident);
    lc_hexno_cast = cast.hexno, lc_hchname_cast = cast.hchname, lc_henname_cast = cast.henname;
    Divcaster->pctGua1->set_picture("c:\\ze_doza\\bmps\\ygunm" + lc_hexno_cast + ".gif", platform::Fit::Stretch);
    Divcaster->pctGua1->show();
    Divcaster->shpGua1->show();
    // The two codes differ only when a line has moved. Otherwise there is no second hexagram: its
    // names and picture are left alone and gl_gua_changing stays false.
    if (gc_guacastsecond != gc_guacastident) {
        const GuaNames second = gua_names(gua_->table(), gc_guacastsecond);
        lc_hexno_second = second.hexno, lc_hchname_second = second.hchname, lc_henname_second = second.henname;
        Divcaster->pctGua2->set_picture("c:\\ze_doza\\bmps\\ygunm" + lc_hexno_second + ".gif", platform::Fit::Stretch);
        Divcaster->pctGua2->show();
        Divcaster->shpGua2->show();
        gl_gua_changing = true;
    }
}

// Text and drawing both use gn_yaocount as the place of the line just cast, so the step to the
// next place comes last. After the sixth line the count stands at 7.
void yi_divs::place_line() {
    cast_yao_read();
    cast_yao_graphic();
    ++gn_yaocount;
}

// Finishes a hexagram after its sixth line. The codes must be built before the diary is written,
// since the write takes them from the members.
void yi_divs::complete_cast() {
    divs_menu_identify();
    cast_yao_guastore();
    cast_yao_diarystore();
    const std::string& cr = oapp().cr;
    // A hexagram cast by hand waits for the user to press Identify. With the other methods the
    // identification starts from here without a further click.
    if (method_ == Method::Cast) {
        Divq2->lblQheader->setText("The Cast Hexagram");
        cast_random_three();
        const char* done[3] = {"You have cast all six lines of your hexagram.",
                               "All six lines of your hexagram have been cast.",
                               "You have cast the six lines of your hexagram."};
        const std::string first = done[gnrandno - 1];
        cast_random_three();
        const char* next[3] = {
            "Click on <Identify> in the left hand margin or press 'I' to identify the hexagram.",
            "To identify the hexagram, press <Identify> in the left hand margin or press 'I'. ",
            "To ascertain which hexagram you have received, press <Identify> in the left hand margin or press 'I'. "};
        // gcyaocasttext still describes the sixth line, so the guide shows that line's result
        // first and then the closing sentences.
        Divq2->edt_identpage->set_value(gcyaocasttext + first + cr + cr + next[gnrandno - 1]);
    } else {
        Divq2->edt_identpage->set_value(gcyaocasttext + "You have cast all six lines of your hexagram" + cr +
                                        "Press <Identify> in the left hand margin to identify the hexagram,");
        cmdIdentify_Click();
    }
}

}  // namespace oracle
