/*
 * Translates key events to the system's codes, waits with input held back, and feeds simulated
 * keys and clicks to forms. A wait runs a nested event loop under an application-wide filter; the
 * press that ends it hands over to a second filter that outlives the wait and swallows the
 * matching release. Placed keystrokes sit in a process-wide queue, and a queued call per stroke
 * delivers them from the event loop. Waits and key delivery both consult the modal runner, for the
 * open forms and for a fallback target.
 */
#include "platform/input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "platform/form.h"

namespace platform {

int system_key_code(const QKeyEvent& e) {
    const int k = e.key();
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Backspace: return 127;
        case Qt::Key_F1: return 28;
        case Qt::Key_F11: return 133;
        case Qt::Key_F12: return 134;
        case Qt::Key_PageUp: return 18;
        case Qt::Key_PageDown: return 3;
        case Qt::Key_Up: return 5;
        case Qt::Key_Down: return 24;
        case Qt::Key_Left: return 19;
        case Qt::Key_Right: return 4;
        case Qt::Key_Home: return 1;
        case Qt::Key_End: return 6;
        case Qt::Key_Delete: return 7;
        case Qt::Key_Insert: return 22;
        default: break;
    }
    // F2 gives -1 and F10 gives -9.
    if (k >= Qt::Key_F2 && k <= Qt::Key_F10) return -(k - Qt::Key_F2 + 1);
    const QString t = e.text();
    // The text comes before the key so that letter case survives: a typed "a" gives 97, though its
    // key is 65. Control characters are passed over, so Ctrl+A with the text 1 falls through to
    // the key and gives 65.
    if (!t.isEmpty() && t[0].unicode() >= 32) return t[0].unicode();
    if (k >= 32 && k < 127) return k;
    return 0;
}

namespace {

// Walks up the parents, so a timer owned by a widget deep inside a form counts as that form's. The
// deadline timer of timed_wait has no parent and therefore still fires.
bool under_open_form(QObject* o) {
    const auto& forms = ModalRunner::stack();
    for (QObject* p = o; p; p = p->parent())
        for (Form* f : forms)
            if (p == f) return true;
    return false;
}

// Eats the release of the key or click that ended a wait, then removes itself.
class ReleaseEater : public QObject {
public:
    QEvent::Type type;
    explicit ReleaseEater(QEvent::Type t) : type(t) {
        qApp->installEventFilter(this);
        // Gives up after two seconds, so that a release that never arrives does not cost a later,
        // unrelated one.
        QTimer::singleShot(2000, this, [this] { deleteLater(); });
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type) {
            qApp->removeEventFilter(this);
            deleteLater();
            return true;
        }
        return false;
    }
};

// Installed on the application, it sees events before their receivers do; returning true keeps
// them from the form. Painting and other events pass, so the screen stays live during the wait.
class WaitFilter : public QObject {
public:
    QEventLoop* loop;
    int result = 0;
    explicit WaitFilter(QEventLoop* l) : loop(l) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                // A modifier on its own is swallowed without ending the wait; otherwise Shift
                // would end it before the letter it belongs to.
                if (k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt ||
                    k->key() == Qt::Key_Meta)
                    return true;
                end(system_key_code(*k), QEvent::KeyRelease);
                return true;
            }
            case QEvent::MouseButtonPress: end(kMouseClickCode, QEvent::MouseButtonRelease); return true;
            case QEvent::KeyRelease:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel: return true;
            case QEvent::Timer: return under_open_form(o);
            default: return false;
        }
    }
    void end(int code, QEvent::Type release) {
        // After quit() the loop no longer counts as running, so a second press handled before
        // exec() returns can neither overwrite the first result nor add another ReleaseEater.
        if (!loop->isRunning()) return;
        result = code;
        new ReleaseEater(release);
        loop->quit();
    }
};

// The keyboard buffer: placed keystrokes wait here until the event loop delivers them.
class KeyBuffer : public QObject {
public:
    struct Stroke {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
    };
    std::vector<Stroke> strokes;
    void deliver() {
        if (strokes.empty()) return;
        const Stroke s = strokes.front();
        // The stroke is copied and removed before it is sent: its handler may open a modal form
        // whose own loop delivers the next strokes from this same queue.
        strokes.erase(strokes.begin());
        QWidget* target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        // With neither a focus widget nor an active window, as can happen headless, the top form
        // gets the key. With no form open either, the stroke is dropped.
        if (!target) target = ModalRunner::current();
        if (target) {
            QKeyEvent press(QEvent::KeyPress, s.key, s.mods, s.text);
            QKeyEvent release(QEvent::KeyRelease, s.key, s.mods, s.text);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }
};

KeyBuffer& buffer() {
    static KeyBuffer* b = new KeyBuffer;  // lives with the process, like the real buffer
    return *b;
}

}  // namespace

// The result stays 0 unless the filter sets it, which is how a timeout is told from a key.
// Negative seconds count as zero; 0.25 becomes 250 milliseconds.
int timed_wait(double seconds, int* last_key) {
    QEventLoop loop;
    WaitFilter filter(&loop);
    qApp->installEventFilter(&filter);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0)));
    loop.exec();
    qApp->removeEventFilter(&filter);
    if (last_key) *last_key = filter.result;
    return filter.result;
}

void Keyboard::clear_buffer() {
    // Deliveries already queued are left alone; one that finds the list empty does nothing.
    buffer().strokes.clear();
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
}

void Keyboard::place_key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QString t = text;
    // Fills in the text a keyboard would give, so Key_A arrives as "a". With Ctrl or Alt it stays
    // empty, and system_key_code then falls back to the key itself.
    if (t.isEmpty() && key >= 32 && key < 127 && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        t = QChar(key).toLower();
    if (t.isEmpty() && key == Qt::Key_Tab) t = "\t";
    if (t.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter)) t = "\r";
    buffer().strokes.push_back({key, modifiers, t});
    QMetaObject::invokeMethod(
        &buffer(), [] { buffer().deliver(); }, Qt::QueuedConnection);
}

void click_at(QWidget& form, QPoint pos, Qt::MouseButton button) {
    QWidget* target = form.childAt(pos);
    if (!target) target = &form;
    if (auto* b = qobject_cast<QAbstractButton*>(target); b && button == Qt::LeftButton) {
        // click() sends no mouse event, so a running timed_wait does not notice it. A disabled
        // button ignores the click.
        if (b->isEnabled()) b->click();
        return;
    }
    if (!target->isEnabled()) return;
    // The handler of the press may delete the widget; the guard turns null then and the release is
    // not sent.
    QPointer<QWidget> guard(target);
    const QPointF local = target->mapFrom(&form, pos);
    const QPointF global = form.mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (!guard) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

}  // namespace platform
