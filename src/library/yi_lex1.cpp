/*
 * Shows one lexicon entry at a time from the work area `yidic` and lets the user reach another by
 * navigation, letter, word or bookmark. Load opens the tables and must succeed before Init sets
 * the filter and fills the controls. After a move of the record pointer, show_entry puts the
 * definitions into oapp().textfield and redraws pictures, boxes and page; the Concordance and
 * Definitions buttons only swap that text and page it again. A search blocks most of the form
 * until close_search_panel frees it.
 */
#include "library/yi_lex1.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

#include "controls/access_keys.h"
#include "controls/kit.h"
#include "controls/util.h"
#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_bookmark.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "library/bagua_panels.h"
#include "library/lexicon.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace library {

using controls::q;
using controls::ScreenHold;
using frame::oapp;
using store::alltrim;

ZD_RAISES_MESSAGE(50, Confirmation, "lexicon, BooKshelf");

namespace {

const char* const kDefsCaption = "Definitions, associated meanings and notes";
const char* const kConcCaption = "Concordance, instances of the word in the text";
const char* const kStars = "********";

// One row per index: its label, the `yidic` fields shown in the three entry boxes from top to
// bottom, and the tips in the same order.
struct IndexSpec {
    const char* label;
    const char* boxes[3];
    const char* tips[3];
};
const char* const kTipEnglish = "transliteration of the Chinese character";
const char* const kTipPinyin = "pinyin romanisation";
const char* const kTipWgiles = "romanisation according to the Wade-Giles system";
// The rows follow the index numbers, at ln_lexindex - 1: index 2 reads row 1 and shows pinyin,
// pmgs and wgiles. A changed order here must also be made in search_prompt and the three index
// buttons.
const IndexSpec index_specs[3] = {
    {"English - Chinese", {"pmgs", "pinyin", "wgiles"}, {kTipEnglish, kTipPinyin, kTipWgiles}},
    {"Chinese (Pinyin) - English", {"pinyin", "pmgs", "wgiles"}, {kTipPinyin, kTipEnglish, kTipWgiles}},
    {"Chinese (Wade Giles) - English", {"wgiles", "pmgs", "pinyin"}, {kTipWgiles, kTipEnglish, kTipPinyin}},
};

}  // namespace

std::string search_prompt(int index) {
    switch (index) {
        case 2: return "Search the Lexicon: Enter the word (pinyin Chinese) you are looking for..... ";
        case 3: return "Search the Lexicon: Enter the word (Wade Giles Chinese) you are looking for..... ";
        default: return "Search the Lexicon: Enter the word (English) you are looking for..... ";
    }
}

// ---------------------------------------------------------------- lexa

lexa::lexa(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("lexa");
    std::vector<controls::RowButton> letters;  // their captions are the host's
    for (int k = 0; k < 13; ++k)
        letters.push_back({cmd[static_cast<size_t>(k)], {.name = "cmd" + std::to_string(k + 1), .on_click = [this, k] {
                                                             // Tested at the click, because the host assigns
                                                             // `onclick` only after the strip is constructed.
                                                             if (onclick) onclick(k + 1);
                                                         }}});
    controls::button_row(this, {.size = {40, 18}, .gap = 1, .column = true}, letters);
    // Thirteen buttons of 18 pixels with a gap of 1 advance by 19 each, a height of 247.
    resize(40, 13 * 19);
}

// ---------------------------------------------------------------- lexsearch

lexsearch::lexsearch(yi_lex1* host) : controls::xcntstd(host), host_(host) {
    setObjectName("lexsearch");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    using namespace controls;
    pct_search_margin = picture(this, {.name = "pct_search_margin",
                                       .picture = "bmps\\pgmargbt.gif",
                                       .place = {1, 1, 24, 136},
                                       .fit = platform::Fit::Stretch});
    txt_sch_index = label(this, {.name = "txt_sch_index", .place = {34, 6, 486, 40}});
    txt_sch_index->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No key is longer: a longer word is never found, and the notice quoting it fits the panel.
    txt_sch_input =
        box<QLineEdit>(this, {.name = "txt_sch_input",
                              .place = {34, 52, 300, 28},
                              .max_length = std::max({yidic_width::pmgs, yidic_width::pinyin, yidic_width::wgiles}),
                              .on_return = [this] { txt_sch_input_Valid(); }});
    txt_sch_input->installEventFilter(this);
    lbl_sch_nofind = label<word_breaking_label>(this, {.name = "lbl_sch_nofind", .place = {34, 88, 486, 44}});
    lbl_sch_nofind->hide();
    resize(526, 138);
    hide();
}

// The stars go in before selectAll because setText drops any selection. A notice left from an
// earlier search is hidden.
void lexsearch::lexsearch_activate() {
    txt_sch_index->setText(q(search_prompt(host_->ln_lexindex)));
    show();
    txt_sch_input->setText(kStars);
    lbl_sch_nofind->hide();
    txt_sch_input->setFocus();
    txt_sch_input->selectAll();
}

// Runs through eventFilter when the box gains the focus. Enter does not move the focus, so a
// notice from txt_sch_input_Valid stays readable until the box is entered anew or the panel
// reopened.
void lexsearch::txt_sch_input_When() {
    lbl_sch_nofind->hide();
    txt_sch_input->selectAll();
}

// Only Enter searches: leaving the box by a click elsewhere (Cancel among others) must not
// start a search the user did not ask for.
void lexsearch::txt_sch_input_Valid() {
    const std::string input = txt_sch_input->text().toStdString();
    // Only this test trims: a box of spaces counts as empty, while the host gets the text as
    // typed.
    if (alltrim(input).empty()) {
        lbl_sch_nofind->setText("You need to enter a word");
        lbl_sch_nofind->show();
        return;
    }
    if (host_->search(input)) return;
    lbl_sch_nofind->setText(q("Unable to find \"" + library::search_key(input, 1) + "\""));
    lbl_sch_nofind->show();
    txt_sch_input->setText(kStars);
    txt_sch_input->selectAll();  // the next word typed replaces it
}

bool lexsearch::eventFilter(QObject* o, QEvent* e) {
    // The queued call has the panel as its context, so Qt drops it if the panel is destroyed
    // first.
    if (o == txt_sch_input && e->type() == QEvent::FocusIn) {
        // the selection of the whole content waits for the click that gave the focus
        QMetaObject::invokeMethod(
            this, [this] { txt_sch_input_When(); }, Qt::QueuedConnection);
    }
    return controls::xcntstd::eventFilter(o, e);
}

// ---------------------------------------------------------------- yi_lex1

yi_lex1::yi_lex1() : controls::yifrm1("yi_lex1", platform::SessionKind::Own) {
    using namespace controls;
    set_background("bmps\\bkpgr02.gif");

    lblLexName = label<xlbl>(
        this, {.name = "lblLexName", .place = {28, 30, 744, 28}, .points = 15, .bold = true, .align = Qt::AlignCenter});
    // Display-only lines: the entry's index, romanisations and gloss.
    txtindex = box<xtxtlblstd>(this, {.name = "txtindex", .place = {28, 64, 208, 24}, .read_only = true});
    txtindex->setAlignment(Qt::AlignCenter);
    QFont bf = txtindex->font();
    bf.setBold(true);
    txtindex->setFont(bf);
    txtentry1 = box<xtxtlblstd>(this, {.name = "txtentry1", .place = {28, 94, 208, 24}, .read_only = true});
    txtentry2 = box<xtxtlblstd>(this, {.name = "txtentry2", .place = {28, 122, 208, 24}, .read_only = true});
    txtentry3 = box<xtxtlblstd>(this, {.name = "txtentry3", .place = {28, 150, 208, 24}, .read_only = true});
    for (auto* t : {txtindex, txtentry1, txtentry2, txtentry3}) t->setFocusPolicy(Qt::NoFocus);
    static const char* const char_names[4] = {"bmp_char1", "bmp_char2", "bmp_char3", "bmp_char4"};
    // The pictures step by 53, so x is 28, 81, 134 and 187; the last ends at 236, flush with the
    // boxes above.
    for (size_t i = 0; i < 4; ++i)
        bmp_char[i] = picture(this, {.name = char_names[i], .place = {28 + static_cast<int>(i) * 53, 180, 49, 49}});

    lbldefconc = label<xlbl>(this, {.name = "lbldefconc", .place = {246, 64, 526, 22}, .bold = true});
    const PagedText paged = paged_text(this, {.page = {246, 88, 526, 236},
                                              .label = {246, 338, 140, 22},
                                              .turner = {400, 326, 142, 52},
                                              .opening = false,
                                              .page_name = "Edtpage",
                                              .turner_name = "Pageturner"});
    Edtpage = paged.page;
    Text2 = paged.label;
    Pageturner = paged.turner;
    QFont mono("DejaVu Sans Mono");  // ninety characters a line must fit the box
    mono.setPixelSize(10);
    mono.setLetterSpacing(QFont::PercentageSpacing, 96);
    Edtpage->setFont(mono);
    Lexdefconc = new lexdefconc(this);
    Lexdefconc->setObjectName("Lexdefconc");
    Lexdefconc->move(626, 329);
    connect(Lexdefconc->cmdConc, &QToolButton::clicked, this, [this] { cmdConc_Click(); });
    connect(Lexdefconc->cmdDef, &QToolButton::clicked, this, [this] { cmdDef_Click(); });

    button_row(this, {.at = {28, 236}, .size = {68, 28}, .gap = 2},
               {{cmdEngl,
                 {.name = "cmdEngl",
                  .caption = "&English",
                  .tip = "Entries are indexed on English",
                  .on_click = [this] { set_index(1); }}},
                {cmdPinyin,
                 {.name = "cmdPinyin",
                  .caption = "pin&Yin",
                  .tip = "Entries are indexed on Chinese - pinyin romanisation",
                  .on_click = [this] { set_index(2); }}},
                {cmdWgiles,
                 {.name = "cmdWgiles",
                  .caption = "&W. Giles",
                  .tip = "Entries are indexed on Chinese, Wade Giles romanisation",
                  .on_click = [this] { set_index(3); }}}});

    Lexa1 = new lexa(this);
    Lexa1->setObjectName("Lexa1");
    Lexa1->move(52, 272);
    Lexa2 = new lexa(this);
    Lexa2->setObjectName("Lexa2");
    Lexa2->move(96, 272);
    // The alphabet is dealt out in turn: Lexa1 gets A, C, E up to Y and Lexa2 gets B, D, F up to
    // Z, so side by side the rows read A B, C D and so on. The ampersand makes the letter an
    // access key.
    for (int k = 0; k < 13; ++k) {
        const QChar odd(static_cast<char16_t>('A' + 2 * k)), even(static_cast<char16_t>('B' + 2 * k));
        Lexa1->cmd[static_cast<size_t>(k)]->set_caption(QString("&") + odd);
        Lexa2->cmd[static_cast<size_t>(k)]->set_caption(QString("&") + even);
    }
    // Buttons count from 1, hence the -2 and -1: button 2 gives 'a' + 4 - 2 = 'c' here and 'a' + 4
    // - 1 = 'd' on Lexa2, and button 13 gives 'y' and 'z'.
    Lexa1->onclick = [this](int k) { letter(static_cast<char>('a' + 2 * k - 2)); };
    Lexa2->onclick = [this](int k) { letter(static_cast<char>('a' + 2 * k - 1)); };
    cmdcancel = button(this, {.name = "cmdcancel",
                              .caption = "&0. Cancel",
                              .place = {144, 488, 92, 30},
                              .tip = "Cancel the A;phabetical Index search",
                              .on_click = [this] { cmdcancel_Click(); }});
    Lexa1->hide();
    Lexa2->hide();
    cmdcancel->hide();

    Lexsearch1 = new lexsearch(this);
    Lexsearch1->move(246, 380);

    Navigate = navigation(this, {28, 522}, [this](NavMove m) { move(m); });
    Navigate->setObjectName("Navigate");

    // Reference stands between Bookmark and Cancel, made after them as before.
    button_row(this, {.at = {282, 525}, .size = {72, 46}, .gap = 2},
               {{cmd_goto,
                 {.name = "cmd_goto",
                  .caption = "&Go To",
                  .picture = "icon\\list.bmp",
                  .tip = "Go to first entry with letter A - Z",
                  .on_click = [this] { cmd_goto_Click(); }}},
                {cmdsearch,
                 {.name = "cmdsearch",
                  .caption = "&Search",
                  .picture = "icon\\lex.bmp",
                  .tip = "Search for a word in the Lexicon",
                  .on_click = [this] { cmdsearch_Click(); }}},
                {cmdbkmk,
                 {.name = "cmdbkmk",
                  .caption = "Bk&Mk",
                  .picture = "icon\\bkmk.bmp",
                  .tip = "Use the Lexicon Bookmark",
                  .on_click = [this] { cmdbkmk_Click(); }}}});
    cmd_sch_cancel = button(this, {.name = "cmd_sch_cancel",
                                   .caption = "&Cancel",
                                   .place = {578, 525, 72, 46},
                                   .picture = "icon\\delete.bmp",
                                   .tip = "Cancel the Word search",
                                   .on_click = [this] { cmd_sch_cancel_Click(); }});
    cmd_sch_cancel->hide();

    Cmdreference1 = button<frame::cmdreference>(this, {.name = "Cmdreference1", .place = {504, 525, 72, 46}});
    Cmdreference1->set_gcrefcaller("LEXICON");
    Cmdreference1->setToolTip("Insert a reference to this entry in your notebook");  // over the caller's own
    Cmdclose = button<cmdbookshelf>(
        this, {.name = "Cmdclose", .place = {700, 525, 0, 0}, .tip = "Close the Lexicon", .on_click = [this] {
                   Cmdclose_Click();
               }});
}

store::WorkArea& yi_lex1::yidic() { return session().area("yidic"); }

// The user number is the record number in `yiuser`. When it lies outside 1 to reccount, or the
// table has no `deflex` field, gclexed and gclexedname keep their present values and Load goes on
// with those.
void yi_lex1::set_lexicon() {
    auto& a = oapp();
    auto& users = session().area("yiuser");
    if (a.gn_usernumber < 1 || a.gn_usernumber > users.table().reccount()) return;
    users.go(a.gn_usernumber);
    if (!users.table().has_field("deflex")) return;
    a.gclexed = alltrim(users.text("deflex"));
    a.gclexedname = alltrim(users.text("deflexnm"));
}

// The order matters: `yiuser` must be open for set_lexicon, which must run before the file is
// looked up from gclexed. A lexicon without a file, or one that cannot be opened, ends in a
// warning and false, with opened_ still false for Unload to go by.
bool yi_lex1::Load() {
    controls::yifrm1::Load();
    session().use(platform::Paths::table("yiuser"), "yiuser");
    set_lexicon();
    const std::string stem = frame::lexicon_stem(oapp().gclexed);
    const auto file = frame::lexicon_file(stem);
    if (!file) {
        platform::Notices::warning("The lexicon " + stem + " cannot be opened.");
        return false;
    }
    try {
        session().use(*file, "yidic");
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The lexicon cannot be opened: ") + e.what());
        return false;
    }
    opened_ = true;
    // This order belongs to index 1, which Init then records in ln_lexindex. The two must agree,
    // or a seek would use a key made for another order.
    yidic().set_order("pmgs");
    yidic().go_top();
    session().select("yidic");
    return true;
}

bool yi_lex1::Init() {
    auto& a = oapp();
    store::WorkArea& lex = yidic();
    lex.set_filter(lexicon_shows);
    lex.go_top();
    // The blank picture is read by position, shown or not; a shorter lexicon has its own file.
    yichar0 = blank_entry_file;
    // Read from the table by record number, so the filter and pointer of the work area play no
    // part. With too few records, or an empty `idbmp` there, blank_entry_file stands.
    if (lex.table().reccount() >= blank_entry_record) {
        const std::string p = alltrim(lex.table().read(blank_entry_record).text("idbmp"));
        if (!p.empty()) yichar0 = p;
    }
    yichar.fill(yichar0);
    for (auto* b : bmp_char) b->set_picture(yichar0, platform::Fit::Stretch);
    txtindex->set_value(index_specs[0].label);
    ln_lexindex = 1;
    lc_lexletter = "a";
    seek_prefix("a");
    lblLexName->setText(q(a.gclexedname));
    a.edtheight = 15;
    a.edtwidth = 90;
    a.textfield = lex.eof() ? std::string() : lex.text("mean");
    lbldefconc->setText(kDefsCaption);
    txtrrefresh();
    ideo_bmp_store();
    // The first paging goes through the page turner, with its clipboard step.
    Pageturner->open_text(Edtpage);
    // Done last, when the first paging has settled which buttons are enabled, since disabled ones
    // take no key.
    resolve_keys();
    return true;
}

// Copes with a Load that stopped halfway: `yidic` is closed only if it was opened, `yiuser` only
// if it is in use.
void yi_lex1::Unload() {
    if (opened_) session().close("yidic");
    if (session().used("yiuser")) session().close("yiuser");
}

void yi_lex1::ideo_bmp_store() {
    const store::WorkArea& lex = yidic();
    // With no current entry, as when the filter lets nothing through, all four pictures are the
    // blank one.
    if (lex.eof() || lex.bof()) {
        yichar.fill(yichar0);
    } else {
        yichar = entry_pictures(lex.row(), yichar0);
    }
    for (size_t i = 0; i < 4; ++i) bmp_char[i]->set_picture(yichar[i], platform::Fit::Stretch);
}

// Refills the boxes for the index in force and pages oapp().textfield from page 1. It does not
// load that text, so a caller that wants another must set it first. ln_lexindex has to be 1 to 3,
// as it is used as a subscript unchecked.
void yi_lex1::txtrrefresh() {
    const store::WorkArea& lex = yidic();
    const IndexSpec& spec = index_specs[ln_lexindex - 1];
    controls::xtxtlblstd* boxes[3] = {txtentry1, txtentry2, txtentry3};
    for (size_t i = 0; i < 3; ++i) {
        boxes[i]->set_value(lex.eof() ? std::string() : alltrim(lex.text(spec.boxes[i])));
        boxes[i]->setToolTip(spec.tips[i]);
        boxes[i]->setCursorPosition(0);
    }
    page_with_pager();
}

// The reset and the count of 1 come before edtpgstore, and the current page and its number are
// read only after it; read earlier, they would belong to the previous text.
void yi_lex1::page_with_pager() {
    auto& a = oapp();
    a.edtpages_reset();
    a.edtpagecnt = 1;
    a.edtpgstore();
    Edtpage->set_value(a.gc_current_page);
    Text2->set_value(a.gc_current_pagenum);
    Pageturner->edtpgrefresh();
    if (!Lexsearch1->isVisible()) return;
    // Back and Turn stay disabled under the search panel; the states to come back to are kept.
    gl_cmdback = Pageturner->cmdBack->isEnabled();
    gl_cmdforward = Pageturner->cmdForward->isEnabled();
    Pageturner->cmdBack->setEnabled(false);
    Pageturner->cmdForward->setEnabled(false);
}

// The text must be in place before txtrrefresh, which pages whatever textfield holds. An entry
// reached while the concordance is on show therefore opens on its definitions.
void yi_lex1::show_entry() {
    ScreenHold hold(this);
    const store::WorkArea& lex = yidic();
    oapp().textfield = lex.eof() ? std::string() : lex.text("mean");
    ideo_bmp_store();
    lbldefconc->setText(kDefsCaption);
    txtrrefresh();
}

// Calls txtrrefresh and not show_entry, so textfield and its caption stay: a concordance on show
// remains one, though back at page 1. Other numbers are ignored, which keeps the subscripts of
// index_specs in range.
void yi_lex1::set_index(int index) {
    if (index < 1 || index > 3) return;
    ScreenHold hold(this);
    ln_lexindex = index;
    // Noted before the order changes and gone back to only if it is a real record number; past the
    // end there is no record to return to.
    const long long here = yidic().recno();
    yidic().set_order(index_tag(index));
    if (here >= 1 && here <= yidic().table().reccount()) yidic().go(here);  // the entry stays
    txtindex->set_value(index_specs[index - 1].label);
    txtrrefresh();
}

void yi_lex1::move(controls::NavMove m) {
    controls::navigate_move(yidic(), m);
    show_entry();
}

// Only the text changes; pointer, boxes and pictures stay on the entry. The concordance lasts
// until show_entry or cmdDef_Click puts definitions back.
void yi_lex1::cmdConc_Click() {
    ScreenHold hold(this);
    oapp().textfield = yidic().eof() ? std::string() : yidic().text("concord");
    lbldefconc->setText(kConcCaption);
    page_with_pager();
}

void yi_lex1::cmdDef_Click() {
    ScreenHold hold(this);
    oapp().textfield = yidic().eof() ? std::string() : yidic().text("mean");
    lbldefconc->setText(kDefsCaption);
    page_with_pager();
}

void yi_lex1::cmd_goto_Click() {
    Lexa1->show();
    Lexa2->show();
    cmdcancel->show();
    resolve_keys();
}

void yi_lex1::cmdcancel_Click() {
    Lexa1->hide();
    Lexa2->hide();
    cmdcancel->hide();
    resolve_keys();
}

// The key must suit the index in force. After a miss the pointer returns to the record it came
// from, so callers can leave the screen untouched; if there was no valid record, it stays where
// the seek left it.
bool yi_lex1::seek_prefix(const std::string& key) {
    store::WorkArea& lex = yidic();
    const long long here = lex.recno();
    if (lex.seek(key)) return true;
    if (here >= 1 && here <= lex.table().reccount()) lex.go(here);
    return false;
}

// The strips close whether or not the letter is found. On a miss the entry on show stays, without
// a notice, yet lc_lexletter holds the letter asked for.
void yi_lex1::letter(char c) {
    lc_lexletter = std::string(1, c);
    cmdcancel_Click();
    if (seek_prefix(lc_lexletter)) show_entry();
}

bool yi_lex1::search(const std::string& input) {
    // On a miss the panel stays open, and the false return makes txt_sch_input_Valid show its
    // notice.
    if (!seek_prefix(search_key(input, ln_lexindex))) return false;
    // The panel closes first, so that the page turner is enabled again and show_entry can set its
    // buttons for the new text. With the panel still visible, page_with_pager would switch Back
    // and Turn off.
    close_search_panel();
    show_entry();
    return true;
}

void yi_lex1::cmdsearch_Click() {
    ScreenHold hold(this);
    Lexsearch1->lexsearch_activate();
    cmd_sch_cancel->show();
    // Taken before the turner is disabled below: in Qt a button inside a disabled parent reports
    // itself disabled, and both states would be lost.
    gl_cmdback = Pageturner->cmdBack->isEnabled();
    gl_cmdforward = Pageturner->cmdForward->isEnabled();
    // close_search_panel enables the same list again; a control added only here would stay
    // disabled after a search.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdsearch, cmdbkmk, Cmdreference1, cmd_goto, Navigate, Lexdefconc,
                                                      Pageturner, cmdEngl, cmdPinyin, cmdWgiles})
        w->setEnabled(false);
    resolve_keys();
    Lexsearch1->txt_sch_input->setFocus();
}

void yi_lex1::close_search_panel() {
    // The focus goes to the page: left to itself it would pass on to BooKshelf, the one control
    // still enabled, where a stray Enter asks to close the book.
    setFocus();
    Lexsearch1->hide();
    cmd_sch_cancel->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdsearch, cmdbkmk, Cmdreference1, cmd_goto, Navigate, Lexdefconc,
                                                      Pageturner, cmdEngl, cmdPinyin, cmdWgiles})
        w->setEnabled(true);
    // Enabling the parent does not revive a button that was itself disabled, so both are put back
    // to the states kept when the search began.
    Pageturner->cmdBack->setEnabled(gl_cmdback);
    Pageturner->cmdForward->setEnabled(gl_cmdforward);
    resolve_keys();
}

void yi_lex1::cmd_sch_cancel_Click() { close_search_panel(); }

void yi_lex1::cmdbkmk_Click() {
    auto& a = oapp();
    a.bookmark().gn_whichbkmk = 4;
    // Starts false, so that only a true set while the form is open causes a redraw afterwards.
    a.bookmark().gl_bkmk_find = false;
    session().select("yidic");
    platform::ModalRunner::open("bkmkres");
    session().select("yidic");
    if (a.bookmark().gl_bkmk_find.value_or(false)) {
        show_entry();
        refresh_form();
    }
    a.bookmark().gl_bkmk_find.reset();
}

void yi_lex1::Cmdclose_Click() {
    if (!ask_holding_screen(this, 50)) return;
    release();
}

// The letters of the strips, while they show, win every key they share; then the controls of
// the form in their order on the screen. Hidden and disabled buttons give up their keys.
void yi_lex1::resolve_keys() {
    std::vector<controls::xcmd*> order;
    // isVisibleTo disregards whether the form itself is on the screen yet, which matters because
    // Init calls this too.
    if (Lexa1->isVisibleTo(this)) {
        for (auto* b : Lexa1->cmd) order.push_back(b);
        for (auto* b : Lexa2->cmd) order.push_back(b);
        order.push_back(cmdcancel);
    }
    // isEnabledTo also looks at the parents below the form, so disabling Navigate or Pageturner
    // for a search takes their buttons out of the list.
    for (controls::xcmd* b : std::initializer_list<controls::xcmd*>{
             cmd_sch_cancel, cmdEngl, cmdPinyin, cmdWgiles, Lexdefconc->cmdConc, Lexdefconc->cmdDef,
             Pageturner->cmdBack, Pageturner->cmdForward, Navigate->cmdFirst, Navigate->cmdPrevious, Navigate->cmdNext,
             Navigate->cmdLast, cmd_goto, cmdsearch, cmdbkmk, Cmdreference1, Cmdclose})
        if (b->isEnabledTo(this)) order.push_back(b);
    controls::resolve_access_keys(order);
}

}  // namespace library
