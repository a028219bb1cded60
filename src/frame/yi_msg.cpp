/*
 * Shows a message flow as a dialog: the flow holds the state, and the dialog draws that state and
 * reports button presses back. Each button handler passes its press to the flow and then calls
 * show_state, which swaps the visible controls, copies the answer to the application and releases
 * the form once the flow is closed. One dialog can therefore show a question and then its
 * follow-up notice. The flow and the record of shown notices are borrowed by reference and must
 * outlive the dialog.
 */
#include "frame/yi_msg.h"

#include "controls/kit.h"
#include "frame/app.h"

namespace frame {

namespace {

constexpr int dialog_width = 460, dialog_height = 230;

// Brings both kinds of carriage return to plain line feeds. The pair is replaced first: "a\r\nb"
// becomes "a\nb", while replacing single returns first would give "a\n\nb", an extra blank line.
QString shown_text(const std::string& s) {
    QString t = QString::fromStdString(s);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// The service opens the real dialog through this runner.
const bool runner_installed = [] {
    // Set by the initializer of a constant, so no other code has to call anything to install it.
    // The dialog is a local of the runner, so the result must be read from the flow and `shown`
    // afterwards, not from the form.
    message_dialog_runner() = [](MessageFlow& flow, ShownMessage& shown) {
        yi_msg dialog(flow, shown);
        platform::ModalRunner::run(dialog);
    };
    return true;
}();

}  // namespace

yi_msg::yi_msg(MessageFlow& flow, ShownMessage& shown)
    : platform::Form("yi_msg", platform::SessionKind::Own), flow_(flow), shown_(shown) {
    (void)runner_installed;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(dialog_width, dialog_height);
    setStyleSheet("QDialog { background: black; }");

    using controls::button;
    // The question and the notice use the same picture and text places. Their controls lie on top
    // of each other, so all start hidden and show_state reveals one set.
    const controls::PictureSpec sheet{
        .picture = "bmps\\yi_conf03.gif", .place = {10, 10, dialog_width - 20, 150}, .fit = platform::Fit::Stretch};
    const controls::LabelSpec text{.place = {30, 25, dialog_width - 60, 120}, .align = Qt::AlignCenter, .wrap = true};
    pct_conf = controls::picture(this, sheet);
    lbl_conftxt = controls::label(this, text);
    pct_mess = controls::picture(this, sheet);
    LBL_MESSTXT = controls::label(this, text);
    // With the middle at 230, Yes spans 140 to 220 and No 240 to 320, leaving a gap of 20; Okay is
    // centred at 190 to 270.
    const int y = 168, w = 80, h = 26, middle = dialog_width / 2;
    cmd_confyn1 =
        button(this, {.name = "cmd_confyn1", .caption = "&Yes", .place = {middle - 90, y, w, h}, .on_click = [this] {
                          cmd_confyn1_Click();
                      }});
    cmd_confyn2 =
        button(this, {.name = "cmd_confyn2", .caption = "&No", .place = {middle + 10, y, w, h}, .on_click = [this] {
                          cmd_confyn2_Click();
                      }});
    cmd_messokay =
        button(this, {.name = "cmd_messokay", .caption = "&Okay", .place = {middle - 40, y, w, h}, .on_click = [this] {
                          cmd_messokay_Click();
                      }});
    for (QWidget* c : std::initializer_list<QWidget*>{pct_conf, lbl_conftxt, pct_mess, LBL_MESSTXT, cmd_confyn1,
                                                      cmd_confyn2, cmd_messokay})
        c->hide();

    Command3 = new QPushButton(this);
    Command3->setGeometry(dialog_width - 24, 0, 24, 24);
    Command3->setFlat(true);
    // Keeps the unseen button out of the Tab order, so keyboard focus never lands on it.
    Command3->setFocusPolicy(Qt::NoFocus);
    Command3->setStyleSheet("QPushButton { background: transparent; border: none; }");

    Label1 = controls::label(this, {.text = "confirmation and messages can be turned off at the bookshelf",
                                    .place = {10, dialog_height - 28, dialog_width - 20, 20},
                                    .align = Qt::AlignCenter});
    Label1->setStyleSheet("color: #c8b98a;");

    connect(Command3, &QAbstractButton::clicked, this, [this] { Command3_Click(); });
}

bool yi_msg::Load() {
    oapp().set_env(session());
    // Starts as false, so an earlier dialog's answer cannot be taken for this one's.
    oapp().gl_conf_yn = false;
    gl_confirmation_text = false;
    return true;
}

bool yi_msg::Init() {
    gl_confirmation_text = flow_.asked();
    show_state();
    return true;
}

void yi_msg::Destroy() { oapp().set_env(session()); }

// Call this once after each press: a call in the Notice state also records the notice, so using it
// just to refresh the window would list the same notice twice.
void yi_msg::show_state() {
    const bool question = flow_.state() == MessageFlow::State::Question;
    const bool notice = flow_.state() == MessageFlow::State::Notice;
    for (QWidget* w : {static_cast<QWidget*>(pct_conf), static_cast<QWidget*>(lbl_conftxt),
                       static_cast<QWidget*>(cmd_confyn1), static_cast<QWidget*>(cmd_confyn2)})
        w->setVisible(question);
    for (QWidget* w :
         {static_cast<QWidget*>(pct_mess), static_cast<QWidget*>(LBL_MESSTXT), static_cast<QWidget*>(cmd_messokay)})
        w->setVisible(notice);
    if (question) {
        lbl_conftxt->setText(shown_text(flow_.question()));
        cmd_confyn1->setFocus();
    }
    if (notice) {
        LBL_MESSTXT->setText(shown_text(flow_.notice()));
        // The record keeps the flow's own text; the line breaks are changed for display only.
        shown_.notices.push_back(flow_.notice());
        cmd_messokay->setFocus();
    }
    oapp().gl_conf_yn = flow_.answer();
    if (flow_.state() == MessageFlow::State::Closed) release();
}

void yi_msg::cmd_confyn1_Click() {
    flow_.press(Press::Yes);
    show_state();
}

void yi_msg::cmd_confyn2_Click() {
    flow_.press(Press::No);
    show_state();
}

void yi_msg::cmd_messokay_Click() {
    setUpdatesEnabled(false);  // closes without redrawing
    flow_.press(Press::Okay);
    show_state();
}

void yi_msg::Command3_Click() {
    flow_.press(Press::Invisible);
    show_state();
}

}  // namespace frame
