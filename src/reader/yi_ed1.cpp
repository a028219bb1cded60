/*
 * Edits the records of data\gua.dbf in place, one hexagram at a time. bind ties each box to a
 * field name; redraw fills the boxes from the current record and store_box writes a box back. Qt's
 * modified flag links the two: it is cleared after filling and after storing, so only boxes the
 * user has changed are written. Storing happens when a box loses focus and again before a move, a
 * Go to or Quit. Load has to open the table before Init or any button uses it.
 */
#include "reader/yi_ed1.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QEvent>
#include <QLabel>
#include <cctype>

#include "frame/app.h"
#include "frame/main_window.h"
#include "gua/gua_table.h"
#include "platform/paths.h"

namespace reader {

using controls::q;
using frame::oapp;
using store::alltrim;

namespace {

const char* const kMainCaption = "Vi Zava, Rad Ivuz ur Arirido";

void set_main_caption(const std::string& caption) {
    if (auto* w = frame::main_window_if_any()) w->setWindowTitle(q(caption));
}

// Other widget types count as unmodified, so store_box skips them.
bool is_modified(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->isModified();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->document()->isModified();
    return false;
}

void clear_modified(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->setModified(false);
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->document()->setModified(false);
}

}  // namespace

std::string edit_mode_caption(const std::string& editor_name) {
    return "Hello " + alltrim(editor_name) + ", you are in EDIT GUA MODE";
}

// "7" and "07" both give "07"; "0", "65", "123" and "1a" give an empty string, which callers read
// as no hexagram.
std::string goto_hexno(const std::string& entry) {
    const std::string t = alltrim(entry);
    if (t.empty() || t.size() > 2) return "";
    // unsigned char matters: std::isdigit is undefined for negative values, which bytes of
    // non-ASCII text can have as plain char.
    for (unsigned char c : t)
        if (!std::isdigit(c)) return "";
    const int n = std::stoi(t);
    if (n < 1 || n > 64) return "";
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

yi_ed1::yi_ed1() : platform::Form("yi_ed1") {
    setWindowTitle("");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xec, 0xde, 0xbc));
    setPalette(pal);

    using controls::box;
    using controls::label;
    label<QLabel>(this, {.text = "Chinese name", .place = {20, 12, 200, 14}, .points = 8});
    label<QLabel>(this, {.text = "English name", .place = {230, 12, 400, 14}, .points = 8});
    txtHchname = bind(box<QLineEdit>(this, {.name = "txthchname", .place = {20, 28, 200, 26}}), "hchname");
    txtHenname = bind(box<QLineEdit>(this, {.name = "txthenname", .place = {230, 28, 400, 26}}), "henname");
    oleGualin1 = new controls::xolbstd(this);
    oleGualin1->setObjectName("oleGualin1");
    oleGualin1->setGeometry(680, 6, 90, 90);
    oleGualin1->setFrameStyle(QFrame::Box | QFrame::Plain);
    oleGualin1->setScaledContents(true);

    pgfPages = new QTabWidget(this);
    pgfPages->setObjectName("pgfPages");
    pgfPages->setGeometry(20, 100, 760, 430);
    const QRect quarter[4] = {{8, 22, 366, 170}, {382, 22, 366, 170}, {8, 214, 366, 170}, {382, 214, 366, 170}};
    const char* const kinds[4] = {"Transliteration", "Translation", "Notes", "Exposition"};
    // The four field names must come in the order of kinds, since position alone decides which
    // caption a box gets.
    auto four = [&](const char* title, const std::string& lit, const std::string& tran, const std::string& notes,
                    const std::string& expo) {
        // Created without a parent, as addTab takes ownership.
        auto* page = new QWidget;
        const std::string fields[4] = {lit, tran, notes, expo};
        for (int i = 0; i < 4; ++i) {
            // Each box's caption in the strip above it.
            label<QLabel>(page, {.text = kinds[i],
                                 .place = {quarter[i].x(), quarter[i].y() - 16, quarter[i].width(), 16},
                                 .points = 8});
            bind(box<QPlainTextEdit>(page, {.name = "edt" + fields[i], .place = quarter[i]}), fields[i]);
        }
        pgfPages->addTab(page, title);
    };
    {
        auto* page = new QWidget;
        label<QLabel>(page, {.text = "Structure", .place = {8, 6, 740, 14}, .points = 8});
        bind(box<QPlainTextEdit>(page, {.name = "edtstructx", .place = {8, 22, 740, 362}}), "structx");
        pgfPages->addTab(page, "Hexagram");
    }
    four("Tuan", "gstuan", "gs2tuan", "tuan2x", "tuanx");
    four("Xiang", "gshsuan", "gs2hsuan", "hsuan2x", "hsuanx");
    for (int n = 1; n <= 6; ++n) {
        const std::string d = std::to_string(n);
        // For n = 3 the fields are gsml3, gs2ml3, mlx23 and mlx3; in the notes field the 2 belongs
        // to the name and the line number follows it.
        four(("Yao " + d).c_str(), "gsml" + d, "gs2ml" + d, "mlx2" + d, "mlx" + d);
    }
    // The tenth tab, at index 9. redraw enables it through kAllYaoPage, so adding or moving pages
    // has to keep that constant in step.
    four("All Yao", "gsml7", "gs2ml7", "mlx27", "mlx7");

    using controls::button;
    cmdNext = button(this, {.name = "cmdNext", .caption = "&Next", .place = {20, 544, 80, 40}, .on_click = [this] {
                                cmdNext_Click();
                            }});
    cmdPrior = button(this, {.name = "cmdPrior", .caption = "&Prior", .place = {106, 544, 80, 40}, .on_click = [this] {
                                 cmdPrior_Click();
                             }});
    cmdGoto = button(this, {.name = "cmdGoto", .caption = "&Go to", .place = {192, 544, 80, 40}, .on_click = [this] {
                                cmdGoto_Click();
                            }});
    txtGoto = box<controls::xtxtselect>(this, {.name = "txtGoto", .place = {278, 552, 50, 26}});
    txtGoto->setEnabled(false);
    // editingFinished comes on Enter and also on loss of focus, so txtGoto_Valid has to cope with
    // being called more than once.
    connect(txtGoto, &QLineEdit::editingFinished, this, [this] { txtGoto_Valid(); });
    cmdLexicon =
        button(this, {.name = "cmdLexicon", .caption = "&Lexicon", .place = {600, 544, 80, 40}, .on_click = [this] {
                          cmdLexicon_Click();
                      }});
    cmdQuit = button(this, {.name = "cmdQuit", .caption = "&Quit", .place = {700, 544, 80, 40}, .on_click = [this] {
                                cmdQuit_Click();
                            }});
}

template <class Box>
Box* yi_ed1::bind(Box* box, const std::string& field) {
    // One call both watches the box for loss of focus and lists it for redraw and store_changes.
    // The list holds plain pointers; the boxes belong to their Qt parents.
    box->installEventFilter(this);
    bound_.push_back({box, field});
    return box;
}

// Gives nullptr for a field that has no box.
QWidget* yi_ed1::box(const std::string& field) const {
    for (const auto& b : bound_)
        if (b.field == field) return b.box;
    return nullptr;
}

// False, for a user who is not the editor or when the table is not found, leaves gua_ unset.
bool yi_ed1::Load() {
    // Only the editor decided at sign-in reaches this screen.
    if (!oapp().gl_editor) return false;
    const auto file = platform::Paths::find_table("data\\gua.dbf");
    if (!file) return false;
    gua_ = &session().use(*file, "gua");  // unbuffered, in record order
    gua_->set_order("");
    // Limits the single-line boxes to the width of their Character fields; the multi-line boxes
    // get no limit.
    for (const auto& b : bound_)
        if (auto* l = qobject_cast<QLineEdit*>(b.box))
            if (const auto f = gua_->table().field(b.field); f && f->kind == store::FieldKind::Character)
                l->setMaxLength(f->width);
    return true;
}

bool yi_ed1::Init() {
    set_main_caption(edit_mode_caption(oapp().gceditname));
    gua_->go_top();
    redraw();
    return true;
}

void yi_ed1::Unload() {
    // gua_ is null if Load gave up early. Setting it to null afterwards makes a late FocusOut
    // harmless, as store_box then returns at once.
    if (gua_) session().close("gua");
    gua_ = nullptr;
}

bool yi_ed1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut)
        for (const auto& b : bound_)
            if (b.box == watched) store_box(b);
    return platform::Form::eventFilter(watched, e);
}

void yi_ed1::store_box(const Bound& b) {
    // Needs a current record: at either end of the table there is nothing to write to.
    if (!gua_ || gua_->eof() || gua_->bof() || !is_modified(b.box)) return;
    std::string value;
    if (auto* l = qobject_cast<QLineEdit*>(b.box)) {
        value = l->text().toStdString();
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(b.box)) {
        QString s = t->toPlainText();
        // The reverse of what redraw does, so "a" and "b" on two lines are stored with a single CR
        // between them.
        s.replace('\n', '\r');  // the texts break their lines with CR
        value = s.toStdString();
    }
    gua_->replace({{b.field, value}});
    // Keeps a following store_changes from writing the same text again.
    clear_modified(b.box);
}

void yi_ed1::store_changes() {
    for (const auto& b : bound_) store_box(b);
}

void yi_ed1::redraw() {
    const store::Row& r = gua_->row();
    for (const auto& b : bound_) {
        const std::string v = r.text(b.field);
        if (auto* l = qobject_cast<QLineEdit*>(b.box)) {
            l->setText(q(store::rtrim(v)));
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(b.box)) {
            QString s = q(v);
            // CR LF pairs go first; replacing single CRs first would turn each pair into two line
            // breaks.
            s.replace("\r\n", "\n");
            s.replace('\r', '\n');
            t->setPlainText(s);
        }
        clear_modified(b.box);
    }
    oleGualin1->set_blob(r.get("gualin1").blob());
    // The tab depends on the hexagram, so it is set again for each record shown.
    pgfPages->setTabEnabled(kAllYaoPage, ::gua::has_all_lines_text(alltrim(r.text("kua"))));
}

void yi_ed1::move_to(long long recno) {
    // Must precede go, because the boxes still hold the old record's text and would otherwise be
    // stored into the new one. A record number out of range stores and redraws without moving.
    store_changes();
    if (recno >= 1 && recno <= gua_->table().reccount()) gua_->go(recno);
    redraw();
}

void yi_ed1::cmdNext_Click() {
    const long long n = gua_->recno();
    // On the last record this stays put, but edits are still stored and the boxes refilled.
    move_to(n < gua_->table().reccount() ? n + 1 : n);
}

void yi_ed1::cmdPrior_Click() {
    const long long n = gua_->recno();
    move_to(n > 1 ? n - 1 : n);
}

void yi_ed1::cmdGoto_Click() {
    store_changes();
    // Arms txtGoto_Valid for one entry; the box is then enabled first because a disabled one
    // cannot take focus.
    goto_open_ = true;
    txtGoto->setEnabled(true);
    txtGoto->setFocus();
    txtGoto->selectAll();
}

void yi_ed1::txtGoto_Valid() {
    if (!goto_open_) return;
    // Cleared before anything else, since moving focus or disabling the box below can raise
    // editingFinished again.
    goto_open_ = false;
    const std::string hexno = goto_hexno(txtGoto->text().toStdString());
    // An unusable number, or one the table lacks, closes the entry box and leaves the record as it
    // is.
    if (!hexno.empty())
        if (const auto rec = ::gua::find_hexno(gua_->table(), hexno)) move_to(*rec);
    txtGoto->setEnabled(false);
}

void yi_ed1::cmdQuit_Click() {
    // Stored before release, as nothing can be written once Unload has dropped the table.
    store_changes();
    set_main_caption(kMainCaption);
    release();
}

}  // namespace reader
