/*
 * Runs the bookshelf window from the opening of its tables to the shut-down. The constructor makes
 * the pictures, buttons and panels hidden; Load opens the tables and checks which books are
 * present, Init plays the opening and the sign-in, and first_display then shows the shelf. From
 * there pointer events pass through eventFilter into the hover rules, which decide when books move
 * and when the status line changes. Books open through open_book, which puts the shelf at rest
 * before and after the form. The application object carries the sign-in result and the presence
 * flags between these steps.
 */
#include "frame/bookcase.h"

#include <QMouseEvent>

#include "controls/kit.h"
#include "frame/app.h"
#include "frame/default1.h"
#include "frame/main_window.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/presence.h"
#include "frame/seqpanel.h"
#include "frame/tables.h"
#include "frame/userlock.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace frame {

namespace {

bool confirm(int id) { return ask(id); }

const std::string& date_of(int book, const yi_app& a) {
    // Static because the function returns a reference: a local string would be gone by the time
    // the caller reads it.
    static const std::string none;
    switch (book) {
        case shelf::Yi: return a.gcguadate;
        case shelf::BaGua: return a.gcbaguadate;
        case shelf::Lexicon: return a.gclexdate;
        case shelf::Essays: return a.gcessdate;
        case shelf::Forword: return a.gcmiscdate;
        case shelf::Gloss: return a.gcglossdate;
        default: return none;
    }
}

}  // namespace

double yi_base3::splash_seconds = 1.5;

// The rows stand in the order of the shelf numbers, since a book's number is used directly as its
// index here, in `books` and in `shelf::book_rect`. Moving one row gives a book another book's
// picture while its click and status text stay as they were.
const std::array<shelf_book, shelf::book_count>& shelf_books() {
    static const std::array<shelf_book, shelf::book_count> b{{
        {"pct_yi", "bmps\\yyi.gif", nullptr},
        {"pct_diary", "bmps\\ydi.gif", nullptr},
        {"pct_bagua", "bmps\\ytri.gif", "bmps\\ytrimiss.gif"},
        {"pct_lexicon", "bmps\\ylex.gif", "bmps\\ylexmiss.gif"},
        {"pct_essays", "bmps\\yess.gif", "bmps\\yessmiss.gif"},
        {"pct_forword", "bmps\\yfor.gif", nullptr},
        {"pct_gloss", "bmps\\yglo.gif", nullptr},
        {"pct_about", "bmps\\yabo..gif", nullptr},
        {"pct_notes", "bmps\\ynb.gif", nullptr},
        {"pct_yiLin", "bmps\\ylin.gif", "bmps\\ylinmiss.gif"},
    }};
    return b;
}

// The date is put in as it stands, so before a check has filled it the Ba Gua book reads "Ba Gua,
// The Eight Trigrams  [not available]". A number outside 0 to 11 gives an empty text.
std::string status_text(int item, const yi_app& a) {
    switch (item) {
        case shelf::Yi: return "The Ze Doza Texts, Readings and Notes [" + date_of(item, a) + "]";
        case shelf::Diary: return "Your Diary of Oracles";
        case shelf::BaGua: return "Ba Gua, The Eight Trigrams  [" + date_of(item, a) + "]";
        case shelf::Lexicon: return "The Ze Doza Lexicon of Chinese Textual Terms  [" + date_of(item, a) + "]";
        case shelf::Essays: return "A Collection of Essays and Researches  [" + date_of(item, a) + "]";
        case shelf::Forword: return "A Foreword, and other Miscellaneous Articles  [" + date_of(item, a) + "]";
        case shelf::Gloss: return "A Glossary of Terms in the Ze Doza  [" + date_of(item, a) + "]";
        case shelf::About: return "About this program";
        case shelf::Notes: return "Your Study Notebook";
        case shelf::YiLin: return "Yi Lin, Forest of Changes";
        case 10: return "Available at the website .....";
        case 11: return "Click to leave the ze doza bookshelf .....";
        default: return {};
    }
}

// ---------------------------------------------------------------- hover rules

void shelf_hover::store_books_coordinates(const std::array<QRect, shelf::book_count>& places) {
    // Both sets start equal: `recorded` stays the resting layout, and `current` is the one that
    // hovering changes.
    recorded = places;
    current = places;
    hover.fill(false);
    gntopplus = gnleftplus = 3;
    gnwidthplus = gnheightplus = 6;
    glonbackground = true;
}

void shelf_hover::reset_books() {
    hover.fill(false);
    current = recorded;
}

// Flags share one index range: 0 to 9 for the books, 10 for the empty shelf, 11 for the exit
// picture. A flag already set means the pointer is still on the same book, so the stream of move
// events causes one change and one status refresh, not one per move.
bool shelf_hover::book_enter(int book) {
    if (hover[static_cast<size_t>(book)]) return false;
    reset_books();
    hover[static_cast<size_t>(book)] = true;
    // Starts from the recorded rectangle, not the current one, so growth cannot add up over
    // repeated visits. With the offsets 3 and 6, a book at (100, 50) sized 40 by 60 becomes (97,
    // 47) sized 46 by 66: three pixels on each side, its centre unmoved.
    const QRect r = recorded[static_cast<size_t>(book)];
    current[static_cast<size_t>(book)] =
        QRect(r.left() - gnleftplus, r.top() - gntopplus, r.width() + gnwidthplus, r.height() + gnheightplus);
    glonbackground = false;
    return true;
}

bool shelf_hover::nobook_enter() {
    if (hover[10]) return false;
    // Shrinks a book that was still raised, since the pointer has left it for the empty shelf.
    reset_books();
    hover[10] = true;
    glonbackground = false;
    return true;
}

bool shelf_hover::exit_enter() {
    if (hover[11]) return false;
    hover[11] = true;
    glonbackground = false;
    return true;
}

int shelf_hover::hovered() const {
    for (size_t i = 0; i < hover.size(); ++i)
        if (hover[i]) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- exit panel

yiexit::yiexit(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setGeometry(shelf::exit_panel);
    Image1 = controls::picture(this, {.picture = "bmps\\guarun.gif",
                                      .place = {0, 0, shelf::exit_panel.width(), shelf::exit_panel.height()},
                                      .fit = platform::Fit::Stretch});
    // `exit_front` is given in the form's coordinates, but a child is placed relative to its
    // parent, so the panel's corner is subtracted. A front at (620, 430) over a panel at (600,
    // 400) would be placed at (20, 30).
    Image2 = controls::picture(this, {.picture = "bmps\\yiart1.gif",
                                      .place = shelf::exit_front.translated(-shelf::exit_panel.topLeft()),
                                      .fit = platform::Fit::Stretch,
                                      .tip = "Leave the korvale ze doza bookshelf ....",
                                      .hand = true});
}

// ---------------------------------------------------------------- the form

namespace {
// The button draws nothing, so the background artwork shows through, yet once shown it still takes
// clicks and shows its cursor. Without a focus policy it never takes the keyboard focus.
QPushButton* invisible_button(QWidget* parent, const char* name, const QRect& r) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setFlat(true);
    b->setStyleSheet("QPushButton { background: transparent; border: none; }");
    b->setCursor(platform::cursor("bmps\\hand.cur", Qt::PointingHandCursor));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

yi_base3::yi_base3() : controls::yifrm1("yi_base3", platform::SessionKind::Own) {
    set_background("bmps\\yi_bksh3.gif");
    // Without tracking, Qt reports moves only while a mouse button is held, and the bare
    // background would not notice the pointer coming back to it.
    setMouseTracking(true);
    // Addresses of the named members, in shelf number order, so that the loop can fill each member
    // and its `books` entry with the same picture. The order must match `shelf_books`.
    controls::xpct** members[shelf::book_count] = {&pct_yi,      &pct_diary, &pct_bagua, &pct_lexicon, &pct_essays,
                                                   &pct_forword, &pct_gloss, &pct_about, &pct_notes,   &pct_yiLin};
    const auto& info = shelf_books();
    for (int i = 0; i < shelf::book_count; ++i) {
        const size_t n = static_cast<size_t>(i);
        auto* p = controls::picture(this, {.name = info[n].member,
                                           .picture = info[n].picture,
                                           .place = shelf::book_rect[n],
                                           .fit = platform::Fit::Stretch,
                                           .hand = true,
                                           .on_click = [this, i] { book_Click(i); }});
        p->setMouseTracking(true);
        // Hovering is handled in the form's eventFilter; the click goes through the handler given
        // above, which holds its own copy of the book number.
        p->installEventFilter(this);
        p->hide();
        *members[i] = p;
        books[static_cast<size_t>(i)] = p;
    }
    auto missing = [this](const char* name, int book) {
        const size_t n = static_cast<size_t>(book);
        auto* p = controls::picture(this, {.name = name,
                                           .picture = shelf_books()[n].missing,
                                           .place = shelf::book_rect[n],
                                           .fit = platform::Fit::Stretch});
        p->hide();
        return p;
    };
    pctBaGuaMiss = missing("pctBaGuaMiss", shelf::BaGua);
    pctLexMiss = missing("pctLexMiss", shelf::Lexicon);
    pctEssMiss = missing("pctEssMiss", shelf::Essays);
    pctYilinMiss = missing("pctYilinMiss", shelf::YiLin);

    shpnobook = controls::shape(this, {.name = "shpnobook", .place = shelf::nobook, .style = QFrame::NoFrame});
    pct_divine = controls::shape(this, {.name = "pct_divine", .place = shelf::divine, .style = QFrame::NoFrame});
    for (controls::xshpstd* s : {shpnobook, pct_divine}) {
        s->installEventFilter(this);
        s->hide();
    }
    PCT_ORACLE = controls::picture(this, {.name = "PCT_ORACLE",
                                          .picture = "bmps\\taiji03.gif",
                                          .place = shelf::divine,
                                          .fit = platform::Fit::Stretch,
                                          .hand = true,
                                          .on_click = [this] { PCT_ORACLE_Click(); }});
    PCT_ORACLE->hide();

    pct_pref = controls::picture(
        this,
        {.name = "pct_pref", .picture = "bmps\\yibkpan.gif", .place = shelf::pref_spot, .fit = platform::Fit::Stretch});
    pct_close = controls::picture(this, {.name = "pct_close",
                                         .picture = "bmps\\yibkpan.gif",
                                         .place = shelf::close_spot,
                                         .fit = platform::Fit::Stretch});
    for (controls::xpct* p : {pct_pref, pct_close}) {
        p->installEventFilter(this);
        p->hide();
    }

    Yiexit1 = new yiexit(this);
    Yiexit1->setObjectName("Yiexit1");
    // The filter and the click sit on the front picture only; the picture behind it is decoration.
    Yiexit1->Image2->installEventFilter(this);
    Yiexit1->Image2->onclick = [this] { Yiexit1_Click(); };
    Yiexit1->hide();

    panels = std::make_unique<seq_panels>(this);
    // The six sequence panels are numbered from 1 and lie on the same spot of the shelf.
    for (int i = 1; i <= 6; ++i) panels->panel(i)->move(shelf::seq_panel.topLeft());

    cmdGuaRun = invisible_button(this, "cmdGuaRun", shelf::guarun_button);
    cmdGuaRun->setToolTip("A Sequence of Hexagrams (Click to change speed) .....");
    cmdGuaRun->installEventFilter(this);
    connect(cmdGuaRun, &QPushButton::clicked, this, &yi_base3::cmdGuaRun_Click);
    cmdGuaRun->hide();
    cmdYiEdit = invisible_button(this, "cmdYiEdit", shelf::yiedit_button);
    connect(cmdYiEdit, &QPushButton::clicked, this, &yi_base3::cmdYiEdit_Click);
    // Stays disabled and hidden until quolb_enable finds that the signed-in user is an editor.
    cmdYiEdit->setEnabled(false);
    cmdYiEdit->hide();

    Cntmessage1 = controls::shape<controls::cntmessage>(this, {.name = "Cntmessage1", .place = shelf::status_line});
    controls::describe(Cntmessage1->lblMessage, controls::LabelSpec{.place = {QPoint(0, 0), shelf::status_line.size()},
                                                                    .align = Qt::AlignCenter});
    Cntmessage1->setStyleSheet(
        "QLabel { color: #f3e6c4; background: rgba(30, 14, 6, 200); "
        "border: 1px solid #8a6a3a; font: bold 12px; }");
    Cntmessage1->hide();

    Cntfuxi = new controls::cntfuxi(this);
    Cntfuxi->setObjectName("Cntfuxi");
    Cntfuxi->hide();
}

// Defined here, where `seq_panels` is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
yi_base3::~yi_base3() = default;

// Both areas are looked up by the names Load gives them, so these accessors are of use only
// between Load and the closing of the session in the shut-down.
store::WorkArea& yi_base3::yiuser() { return session().area("yiuser"); }
store::WorkArea& yi_base3::fuxi() { return session().area("fuxi"); }

bool yi_base3::Load() {
    controls::yifrm1::Load();
    yi_app& a = oapp();
    session().use(platform::Paths::table("data\\yiuser.dbf"), "yiuser");
    session().use(platform::Paths::table("data\\fu_xi.dbf"), "fuxi");
    a.set_env(session());
    if (YiMainWindow* w = main_window_if_any()) w->set_background(Qt::black);
    a.gcmsgplus.clear();
    // Presence, dates and lexicon names are cleared before the check, so that nothing from an
    // earlier run in the same application object survives into this one.
    a.glgua = a.glmisc = a.glglossary = a.gllexicon = a.glessays = a.glbagua = a.glyilin = false;
    for (std::string* d :
         {&a.gcguadate, &a.gcmiscdate, &a.gcglossdate, &a.gclexdate, &a.gcessdate, &a.gcbaguadate, &a.gcyilindate})
        *d = "not available";
    a.gclexed.clear();
    a.gclexedname.clear();
    // Comes last: it reads the `fuxi` area opened above and works on the values just cleared.
    check_fuxi();
    return true;
}

void yi_base3::Build() {
    // The preferences panel; its hidden book list applies the stored date order and runs the
    // book check before the opening screens and the sign-in.
    Default1 = new Default(session(), this);
    Default1->setObjectName("Default1");
    Default1->move(shelf::pref_panel.topLeft());
    Default1->hide();
    Default1->on_switched = [this] {
        oapp().glactivated = false;
        hover.glonbackground = true;
        refresh_form();
    };
    // The pointer on the panel counts as having left the rest state, so the next move over the
    // bare background runs come_to_rest, which closes the panel.
    Default1->on_pointer = [this] { hover.glonbackground = false; };
}

void yi_base3::Refresh() {
    if (Default1) Default1->refresh_boxes();
}

// The qualification is needed: inside the class the plain name finds this member, which takes no
// arguments, and hides the free function.
void yi_base3::check_fuxi() { frame::check_fuxi(fuxi(), oapp()); }

bool yi_base3::Init() {
    yi_app& a = oapp();
    store_books_coordinates();
    a.gc_opmed.clear();
    a.gn_seqinterval = 3;
    a.glcntfuxi = false;
    // The editor decision must be cleared before the sign-in opens, because the sign-in makes it;
    // clearing it later would lose the answer.
    a.gceditname.clear();
    a.gl_editor = false;
    if (YiMainWindow* w = main_window_if_any()) w->show_centred(size());
    if (a.glnewinstall || a.glopenslow) platform::ModalRunner::open("opseq");
    platform::ModalRunner::open("pass1b");
    // `yi_entry` stays true while the first display is still due. A refused sign-in makes it
    // false, first_display is skipped, and Activate finds `pass_ok` false and shuts the
    // application down.
    a.yi_entry = a.pass_ok;
    // The first display follows the sign-in directly.
    if (a.yi_entry) first_display();
    return true;
}

void yi_base3::Activate() {
    // The sign-in, or the meditation, was left by its exit.
    if (!oapp().pass_ok) application_shutdown();
}

// Prepares the shelf once the sign-in has succeeded. `yi_entry` is cleared as the last step; until
// then the status line and the background handler return at once, so pointer moves during the
// meditation or the set-up change neither.
void yi_base3::first_display() {
    yi_app& a = oapp();
    if (a.gl_opmed) {
        // The answer is not used: message 2 is a notice, not a question.
        confirm(2);
        platform::ModalRunner::open("opmed1");
    }
    a.glcntfuxi = false;
    Cntfuxi->hide();
    set_books();
    set_lexicon();
    cmdGuaRun->setEnabled(true);
    cmdGuaRun->show();
    shpnobook->show();
    if (Default1) Default1->cmddef_captions();
    store_books_coordinates();
    quolb_enable();
    a.yi_entry = false;
}

void yi_base3::store_books_coordinates() {
    std::array<QRect, shelf::book_count> places{};
    // Taken from the fixed layout and not from the widgets, so a second call cannot record a grown
    // rectangle as the resting one.
    for (size_t i = 0; i < places.size(); ++i) places[i] = shelf::book_rect[i];
    hover.store_books_coordinates(places);
}

void yi_base3::reset_books() {
    hover.reset_books();
    apply_hover();
}

void yi_base3::apply_hover() {
    for (size_t i = 0; i < books.size(); ++i) books[i]->setGeometry(hover.current[i]);
    // Moving onto a book or the empty shelf thus also withdraws the divination picture, which has
    // no hover flag of its own.
    PCT_ORACLE->hide();
}

void yi_base3::set_books() {
    const yi_app& a = oapp();
    // All ten are shown first and the absent ones are then exchanged; in the other order this loop
    // would bring them back. With `glbagua` false, `pct_bagua` ends hidden and `pctBaGuaMiss`
    // takes its place.
    for (auto* b : books) b->show();
    for (QWidget* w : std::initializer_list<QWidget*>{pct_pref, pct_close, pct_divine}) {
        w->show();
        w->setEnabled(true);
    }
    const std::pair<bool, std::pair<controls::xpct*, controls::xpct*>> swaps[] = {
        {a.gllexicon, {pct_lexicon, pctLexMiss}},
        {a.glbagua, {pct_bagua, pctBaGuaMiss}},
        {a.glessays, {pct_essays, pctEssMiss}},
        {a.glyilin, {pct_yiLin, pctYilinMiss}}};
    for (const auto& [present, pics] : swaps) {
        pics.first->setVisible(present);
        pics.second->setVisible(!present);
    }
}

void yi_base3::set_lexicon() {
    yi_app& a = oapp();
    // The user number serves as a record number counted from 1: with three users, 1 to 3 are
    // accepted. For 0 or a number past the end, the lexicon values stay as they were.
    if (a.gn_usernumber < 1 || a.gn_usernumber > yiuser().table().reccount()) return;
    yiuser().go(a.gn_usernumber);
    const store::Table& t = yiuser().table();
    // A table without these fields gives empty names instead of a failed read.
    a.gclexed = t.has_field("deflex") ? store::alltrim(yiuser().text("deflex")) : std::string();
    a.gclexedname = t.has_field("deflexnm") ? store::alltrim(yiuser().text("deflexnm")) : std::string();
}

void yi_base3::quolb_enable() {
    const bool editor = oapp().gl_editor;
    cmdYiEdit->setEnabled(editor);
    cmdYiEdit->setVisible(editor);
}

// Hides the line first, so at rest it simply stays hidden. Off the background a running sequence
// panel takes precedence over a hovered item; if neither applies, the last text is shown again.
void yi_base3::Cntmessage1_Refresh() {
    const yi_app& a = oapp();
    if (a.yi_entry) return;
    Cntmessage1->hide();
    if (hover.glonbackground) return;
    if (a.glactivated) {
        last_status = seq_panels::status_text(a.gnguarun);
    } else if (const int item = hover.hovered(); item >= 0) {
        last_status = status_text(item, a);
    }
    Cntmessage1->lblMessage->setText(QString::fromStdString(last_status));
    Cntmessage1->show();
    Cntmessage1->raise();
}

void yi_base3::show_notice(const char* text) { platform::Notices::timed(text, 1.0); }

void yi_base3::come_to_rest() {
    pct_pref->show();
    pct_close->show();
    panels->stop_all();
    if (Default1) Default1->close_panel();
    Yiexit1->hide();
    PCT_ORACLE->hide();
    cmdGuaRun->setEnabled(true);
    oapp().glactivated = false;
    // Must precede the refresh below, which then only hides the status line; with the flag still
    // false it would show the line again.
    hover.glonbackground = true;
    last_status.clear();  // the panel left behind takes its text with it
    Cntmessage1->lblMessage->clear();
    Cntmessage1_Refresh();
    // Clears the hover flags as well, so the next move onto the same book counts as a new entry
    // and raises it again.
    reset_books();
}

// Message 0 opens the form without asking. Returns false only when the question is declined, in
// which case the shelf is left as it was.
bool yi_base3::open_book(int message, const char* form) {
    if (message && !confirm(message)) return false;
    // Nothing of the shelf runs on or waits under the book; it comes back to a shelf at rest,
    // whatever the pointer crossed on the way to the book.
    come_to_rest();
    platform::ModalRunner::open(form);
    come_to_rest();
    return true;
}

void yi_base3::book_MouseMove(int book) {
    if (hover.book_enter(book)) {
        apply_hover();
        // The grown rectangle can reach over its neighbours, so the book has to lie on top of
        // them.
        books[static_cast<size_t>(book)]->raise();
        Cntmessage1_Refresh();
    }
}

void yi_base3::book_Click(int book) {
    yi_app& a = oapp();
    switch (book) {
        case shelf::Yi: open_book(16, "guaop00"); break;
        case shelf::Diary: open_book(17, "yi_opdia"); break;
        case shelf::BaGua:
            if (a.glbagua) open_book(18, "yi_optri0");
            break;
        case shelf::Lexicon:
            // The test comes first, so an absent lexicon raises no question. After a visit the
            // user's record is read again, to pick up a lexicon choice stored meanwhile.
            if (a.gllexicon && open_book(19, "yi_lex1")) set_lexicon();
            break;
        case shelf::Essays:
            if (a.glessays) open_book(20, "yi_opres");
            break;
        case shelf::Forword:
            // Without the foreword table its contents would open a missing table.
            if (!a.glmisc) show_notice("NOT AVAILABLE");
            else open_book(23, "yi_opfor2");
            break;
        case shelf::Gloss:
            if (!a.glglossary) show_notice("NOT AVAILABLE");
            else open_book(22, "yi_term");
            break;
        case shelf::About: open_book(0, "yi_about2"); break;
        case shelf::Notes:
            // Set before the form opens, so that the notebook can tell the bookshelf from its
            // other caller, "VOLUME".
            a.gcnotebookcaller = "BOOKSHELF";
            open_book(21, "yi_dnote");
            break;
        case shelf::YiLin:
            if (a.glyilin) open_book(28, "yi_lin0");
            break;
        default: break;
    }
}

void yi_base3::shpnobook_MouseMove() {
    if (hover.nobook_enter()) {
        apply_hover();
        Cntmessage1_Refresh();
    }
}

void yi_base3::Yiexit1_MouseMove() {
    if (hover.exit_enter()) Cntmessage1_Refresh();
}

void yi_base3::Yiexit1_Click() {
    if (!confirm(6)) return;
    application_shutdown();
}

void yi_base3::pct_divine_MouseMove() {
    // The picture covers the same rectangle as the spot, so once shown it lies above it and takes
    // the click that opens the divination. Clearing `glonbackground` lets the next bare background
    // move hide it again.
    PCT_ORACLE->show();
    PCT_ORACLE->raise();
    hover.glonbackground = false;
}

void yi_base3::PCT_ORACLE_Click() { open_book(15, "yi_divs"); }

void yi_base3::pct_pref_MouseMove() {
    // The spot gives way to the panel it opens; come_to_rest shows the spot again and closes the
    // panel.
    pct_pref->hide();
    if (Default1) {
        Default1->open();
        Default1->raise();
    }
    hover.glonbackground = false;
}

void yi_base3::pct_close_MouseMove() {
    pct_close->hide();
    Yiexit1->show();
    Yiexit1->raise();
}

void yi_base3::cmdGuaRun_MouseEnter() {
    if (panels->cmdGuaRun_MouseEnter()) {
        hover.glonbackground = false;
        Cntmessage1_Refresh();
    }
}

void yi_base3::cmdGuaRun_Click() { panels->cmdGuaRun_Click(); }

void yi_base3::cmdYiEdit_Click() {
    if (oapp().gl_editor) platform::ModalRunner::open("yi_ed1");
}

void yi_base3::background_MouseMove() {
    // Acts only on the first move after something was hovered or opened; come_to_rest sets the
    // flag again, so later moves over the background cost nothing.
    if (hover.glonbackground || oapp().yi_entry) return;
    come_to_rest();
}

void yi_base3::mouseMoveEvent(QMouseEvent* e) {
    // Moves that the shelf's items pass on are not the bare background.
    if (!childAt(e->position().toPoint())) background_MouseMove();
    controls::yifrm1::mouseMoveEvent(e);
}

// Turns pointer events on the watched children into the handlers above. Enter and move are treated
// alike, because the hover flags absorb the repeats, except for the sequence button, which reacts
// to Enter alone. The event is always passed on to the base class.
bool yi_base3::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        for (size_t i = 0; i < books.size(); ++i)
            if (o == books[i]) book_MouseMove(static_cast<int>(i));
        if (o == shpnobook) shpnobook_MouseMove();
        else if (o == Yiexit1->Image2) Yiexit1_MouseMove();
        else if (o == pct_divine) pct_divine_MouseMove();
        else if (o == pct_pref) pct_pref_MouseMove();
        else if (o == pct_close) pct_close_MouseMove();
        else if (o == cmdGuaRun && e->type() == QEvent::Enter) cmdGuaRun_MouseEnter();
    }
    return controls::yifrm1::eventFilter(o, e);
}

void yi_base3::application_shutdown() {
    if (shut_down_) return;
    // Set before any of the work, so that a second call, from Activate or the exit picture,
    // returns at once.
    shut_down_ = true;
    yi_app& a = oapp();
    // Needs both tables open, so it has to come before the session is closed below.
    reset_when_no_user(yiuser().table(), fuxi());
    for (QWidget* w : std::initializer_list<QWidget*>{cmdGuaRun, cmdYiEdit, pct_close, pct_pref, PCT_ORACLE, pct_divine,
                                                      pct_yiLin, Yiexit1, Cntmessage1}) {
        w->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdGuaRun, cmdYiEdit, pct_close, pct_pref, PCT_ORACLE, pct_yiLin})
        w->setEnabled(false);
    panels->stop_all();
    if (Default1) Default1->close_panel();
    a.glcntfuxi = true;
    // The books themselves are not all hidden above; the raised splash covers them.
    Cntfuxi->setGeometry(0, 0, 800, 600);
    Cntfuxi->show();
    Cntfuxi->raise();
    // A value of 0 skips the wait altogether.
    if (splash_seconds > 0) platform::timed_wait(splash_seconds);
    session().close_all();
    // The variables of the run go back to their start values.
    a.yi_entry = true;
    // Also keeps a later Activate from taking the old refusal for a new one.
    a.pass_ok = true;
    a.gc_username.clear();
    // Gives up this object's share; the lock object is destroyed when no other shared pointer
    // holds it.
    a.user_lock.reset();  // signed out
    a.gc_dlstyle.clear();
    a.gn_gua_ed = a.gn_dia_ed = 0;
    a.gl_opmed = false;
    a.gl_sconf = a.gl_smess = true;
    a.gc_guaseq = 0;
    a.gn_resbkmk = 0;
    a.gnmessnum = 0;
    a.gl_conf_yn = false;
    a.res_whichtext = 0;
    a.textfield.clear();
    a.edtheight = a.edtpagecnt = a.mpagenos = 0;
    a.mpg.clear();
    a.gc_opmed.clear();
    a.gceditname.clear();
    a.gl_editor = false;
    // Stays last, after the tables are closed and the shared variables are back at their start
    // values.
    release();
}

// These numbers are the ones passed to confirm and open_book above and must be kept in step with
// them. The about form passes 0, asks nothing and so has no entry.
ZD_RAISES_MESSAGE(2, Notice, "bookcase, the opening meditation follows");
ZD_RAISES_MESSAGE(6, Confirmation, "bookcase, exit picture");
ZD_RAISES_MESSAGE(15, Confirmation, "bookcase, divination picture");
ZD_RAISES_MESSAGE(16, Confirmation, "bookcase, Ze Doza book");
ZD_RAISES_MESSAGE(17, Confirmation, "bookcase, Oracles Diary book");
ZD_RAISES_MESSAGE(18, Confirmation, "bookcase, Ba Gua book");
ZD_RAISES_MESSAGE(19, Confirmation, "bookcase, lexicon book");
ZD_RAISES_MESSAGE(20, Confirmation, "bookcase, essays book");
ZD_RAISES_MESSAGE(21, Confirmation, "bookcase, Study Notebook book");
ZD_RAISES_MESSAGE(22, Confirmation, "bookcase, glossary book");
ZD_RAISES_MESSAGE(23, Confirmation, "bookcase, foreword book");
ZD_RAISES_MESSAGE(28, Confirmation, "bookcase, Yi Lin book");

}  // namespace frame
