#include "frame/yi_msg.h"

#include "frame/app.h"

namespace frame {

namespace {

constexpr int dialog_width = 460, dialog_height = 230;

QString shown_text(const std::string& s) {
    QString t = QString::fromStdString(s);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// The service opens the real dialog through this runner.
const bool runner_installed = [] {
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

    auto place_picture = [this]() {
        auto* p = new controls::xpct(this);
        p->setGeometry(10, 10, dialog_width - 20, 150);
        p->set_picture("bmps\\yi_conf03.gif", platform::Fit::Stretch);
        p->hide();
        return p;
    };
    auto place_text = [this]() {
        auto* l = new controls::xlblstd(this);
        l->setGeometry(30, 25, dialog_width - 60, 120);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        return l;
    };
    auto place_button = [this](const char* caption, int x) {
        auto* b = new controls::xcmdstd(this);
        b->set_caption(caption);
        b->setGeometry(x, 168, 80, 26);
        b->hide();
        return b;
    };
    pct_conf = place_picture();
    lbl_conftxt = place_text();
    pct_mess = place_picture();
    LBL_MESSTXT = place_text();
    cmd_confyn1 = place_button("&Yes", dialog_width / 2 - 90);
    cmd_confyn2 = place_button("&No", dialog_width / 2 + 10);
    cmd_messokay = place_button("&Okay", dialog_width / 2 - 40);

    Command3 = new QPushButton(this);
    Command3->setGeometry(dialog_width - 24, 0, 24, 24);
    Command3->setFlat(true);
    Command3->setFocusPolicy(Qt::NoFocus);
    Command3->setStyleSheet("QPushButton { background: transparent; border: none; }");

    Label1 = new controls::xlblstd(this);
    Label1->setText("confirmation and messages can be turned off at the bookshelf");
    Label1->setGeometry(10, dialog_height - 28, dialog_width - 20, 20);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("color: #c8b98a;");

    connect(cmd_confyn1, &QAbstractButton::clicked, this, [this] { cmd_confyn1_Click(); });
    connect(cmd_confyn2, &QAbstractButton::clicked, this, [this] { cmd_confyn2_Click(); });
    connect(cmd_messokay, &QAbstractButton::clicked, this, [this] { cmd_messokay_Click(); });
    connect(Command3, &QAbstractButton::clicked, this, [this] { Command3_Click(); });
}

bool yi_msg::Load() {
    oapp().set_env(session());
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

void yi_msg::show_state() {
    const bool question = flow_.state() == MessageFlow::State::Question;
    const bool notice = flow_.state() == MessageFlow::State::Notice;
    for (QWidget* w : {static_cast<QWidget*>(pct_conf), static_cast<QWidget*>(lbl_conftxt),
                       static_cast<QWidget*>(cmd_confyn1), static_cast<QWidget*>(cmd_confyn2)})
        w->setVisible(question);
    for (QWidget* w : {static_cast<QWidget*>(pct_mess), static_cast<QWidget*>(LBL_MESSTXT),
                       static_cast<QWidget*>(cmd_messokay)})
        w->setVisible(notice);
    if (question) {
        lbl_conftxt->setText(shown_text(flow_.question()));
        cmd_confyn1->setFocus();
    }
    if (notice) {
        LBL_MESSTXT->setText(shown_text(flow_.notice()));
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
