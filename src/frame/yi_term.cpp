/*
 * Shows the glossary as a list beside an editable explanation and writes amendments back to
 * `aterms` as they are typed. The record pointer of `aterms` says which term is being edited:
 * choosing a list row moves it, and storing writes to wherever it stands. `filling_` is set while
 * code fills the controls, so that their change signals are not taken for the user's actions. F2
 * is disarmed in Load and armed again when the form ends.
 */
#include "frame/yi_term.h"

#include "controls/kit.h"
#include "controls/util.h"
#include "platform/hotkeys.h"
#include "platform/paths.h"

namespace frame {

using controls::q;

namespace {
// F2 opens the glossary over every window.
void arm_f2() {
    platform::HotKeys::arm(Qt::Key_F2, [] { platform::ModalRunner::open("yi_term"); });
}
}  // namespace

yi_term::yi_term() : platform::Form("yi_term", platform::SessionKind::Own) {
    setFixedSize(width_px, height_px);
    setWindowTitle({});
    pct_page = controls::picture(
        this, {.name = "pct_page", .picture = "bmps\\book2.gif", .place = {0, 0, width_px, height_px}});
    Label1 = controls::label<controls::xlbl>(this, {.name = "Label1",
                                                    .text = "Glossary of Terms",
                                                    .place = {40, 36, 264, 30},
                                                    .points = 14,
                                                    .bold = true,
                                                    .align = Qt::AlignCenter});
    lst_terms = new QListWidget(this);
    lst_terms->setObjectName("lst_terms");
    lst_terms->setGeometry(40, 74, 264, 360);
    lst_terms->setStyleSheet("QListWidget { background: transparent; border: 1px solid rgb(120,96,60); }");
    txt_title1 = controls::box<controls::txtlabel>(this, {.name = "txt_title1", .place = {336, 40, 264, 26}});
    edt_terms = controls::box(this, {.name = "edt_terms", .place = {336, 74, 264, 320}});
    edt_terms->setStyleSheet("QPlainTextEdit { background: transparent; border: 1px solid rgb(120,96,60); }");
    // Without scroll bars a long explanation is still reached by moving the cursor or turning the
    // mouse wheel.
    edt_terms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edt_terms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cmdclose = controls::button(
        this, {.name = "cmdclose", .caption = "Close", .place = {520, 406, 80, 28}, .on_click = [this] {
                   cmdclose_Click();
               }});
    setToolTipDuration(-1);

    connect(lst_terms, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when the list has no current item, hence the lower bound.
        if (filling_ || row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
        // Must come before `go`: the edit box still holds the old term's text, and after the move
        // it would be written over the new term's explanation.
        store_explanation();
        session().area("aterms").go(rows_[static_cast<size_t>(row)]);
        show_current();
    });
    connect(edt_terms, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) store_explanation();
    });
}

bool yi_term::Load() {
    platform::HotKeys::disarm(Qt::Key_F2);
    session().hide_deleted = true;
    store::WorkArea& terms = session().use(platform::Paths::table("aterms"), "aterms");
    terms.set_order("title");
    terms.go_top();
    return true;
}

bool yi_term::Init() {
    store::WorkArea& terms = session().area("aterms");
    filling_ = true;
    for (terms.go_top(); !terms.eof(); terms.skip()) {
        // `rows_` grows in step with the list, so list row i always stands for record rows_[i].
        // Sorting or filtering the list alone would open the wrong terms.
        rows_.push_back(terms.recno());
        lst_terms->addItem(q(store::rtrim(terms.text("term1"))));
    }
    terms.go_top();
    if (!rows_.empty()) lst_terms->setCurrentRow(0);
    filling_ = false;
    show_current();
    return true;
}

void yi_term::show_current() {
    store::WorkArea& terms = session().area("aterms");
    // Setting the edit box fires textChanged, which would otherwise store the text while the form
    // is still being filled. The flag ends as false whatever it was before, so Init calls this
    // after its own filling is done.
    filling_ = true;
    const bool on_row = !terms.eof() && !terms.bof();
    txt_title1->set_value(on_row ? store::rtrim(terms.text("term1")) : std::string());
    edt_terms->set_value(on_row ? terms.text("term2") : std::string());
    filling_ = false;
}

void yi_term::store_explanation() {
    store::WorkArea* terms = session().find("aterms");
    if (!terms || terms->eof() || terms->bof()) return;
    const std::string text = edt_terms->value();
    // Runs on each change of the text, so it writes only on a difference. `term2` is shown
    // untrimmed for this reason: trimming it would make an untouched row look amended.
    if (text != terms->text("term2")) terms->replace({{"term2", text}});
}

// Steps left by 5 and tests the bound after adding a step, so there is always at least one. From 0
// the edges are -5, -10 and so on to -160; from -200 there is just -205.
std::vector<int> yi_term::slide_steps(int left) {
    std::vector<int> steps;
    for (int l = left;; l -= 5) {
        steps.push_back(l - 5);
        if (l < -150) break;
    }
    return steps;
}

void yi_term::cmdclose_Click() {
    store_explanation();
    for (int l : slide_steps(x())) move(l, y());
    arm_f2();
    release();
}

void yi_term::Destroy() {
    // However the form ends, F2 opens the glossary again.
    arm_f2();
}

}  // namespace frame
