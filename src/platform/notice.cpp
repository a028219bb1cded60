#include "platform/notice.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "platform/form.h"
#include "platform/input.h"

namespace platform {

namespace {

bool g_capture = false;
std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
}

QString caption() {
    if (QWidget* w = ModalRunner::main_window(); w && !w->windowTitle().isEmpty()) return w->windowTitle();
    return QGuiApplication::applicationDisplayName();
}

// A frameless box with the text. Over an open form it stands in the middle of the form, inside
// its frame and clear of its title, wrapped to fit (a long file name breaks after its folder
// separators); otherwise at the top right of the main window.
QLabel* make_box(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace('/', QStringLiteral("/\u200B"));
    shown.replace('\\', QStringLiteral("\\\u200B"));
    auto* box = new QLabel(shown);
    box->setObjectName("notice");
    box->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setStyleSheet("QLabel { background: #f3e9d2; color: #14100c; border: 1px solid #8b1010; padding: 6px; }");
    QWidget* form = ModalRunner::current();
    if (form && form->isVisible()) {
        constexpr int inset = 60;  // clear of the widest frame drawn round a page
        box->setWordWrap(true);
        const int one_line = box->fontMetrics().horizontalAdvance(shown) + 2 * (6 + 1) + 2;
        const int w = std::min(one_line, form->width() - 2 * inset);
        box->setFixedSize(w, box->heightForWidth(w));
        const QPoint centre = form->mapToGlobal(form->rect().center());
        box->move(centre - QPoint(w / 2, box->height() / 2));
        return box;
    }
    box->adjustSize();
    if (QWidget* anchor = ModalRunner::main_window()) {
        const QPoint tr = anchor->mapToGlobal(anchor->rect().topRight());
        box->move(tr.x() - box->width() - 8, tr.y() + 8);
    }
    return box;
}

// Removes the transient box at the next key press or click, letting the input through.
class TransientCloser : public QObject {
public:
    QPointer<QLabel> box;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) Notices::close_transient();
        return false;
    }
};

TransientCloser& closer() {
    // Made on first use and not deleted, so no destructor runs after the application object has
    // gone.
    static TransientCloser* c = new TransientCloser;
    return *c;
}

}  // namespace

void Notices::timed(const std::string& text, double seconds) {
    if (g_capture) {
        log().push_back("timed: " + text);
        return;
    }
    QLabel* box = make_box(text);
    box->show();
    timed_wait(seconds);
    delete box;
}

void Notices::transient(const std::string& text) {
    // Runs before the capture test, so a box shown earlier goes away even when the new text is
    // only recorded.
    close_transient();
    if (g_capture) {
        log().push_back("transient: " + text);
        return;
    }
    closer().box = make_box(text);
    closer().box->show();
    // Installed on the application, the filter sees input for any of its windows. The timer below
    // has the box as its context object, so it dies with the box and cannot close a later one.
    qApp->installEventFilter(&closer());
    // Gone on its own too, so it never stands over the screens that follow.
    QTimer::singleShot(static_cast<int>(transient_seconds() * 1000), closer().box, [] { close_transient(); });
}

double& Notices::transient_seconds() {
    static double s = 5.0;
    return s;
}

void Notices::close_transient() {
    qApp->removeEventFilter(&closer());
    // This can run while an event for the box itself is being delivered, so deletion waits for the
    // event loop. Clearing the pointer makes transient_shown false at once.
    if (closer().box) closer().box->deleteLater();
    closer().box = nullptr;
}

bool Notices::transient_shown() { return !closer().box.isNull(); }

QRect Notices::transient_place() { return closer().box ? closer().box->geometry() : QRect(); }

void Notices::warning(const std::string& text) {
    if (g_capture) {
        log().push_back("warning: " + text);
        return;
    }
    QMessageBox::warning(
        ModalRunner::current() ? static_cast<QWidget*>(ModalRunner::current()) : ModalRunner::main_window(), caption(),
        QString::fromStdString(text), QMessageBox::Ok);
}

void Notices::set_capture(bool on) { g_capture = on; }
const std::vector<std::string>& Notices::captured() { return log(); }
void Notices::clear_captured() { log().clear(); }

}  // namespace platform
