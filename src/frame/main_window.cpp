/*
 * Creates the one main window on first request and hands the same object to later callers. The
 * setters keep the name of an icon or picture beside the loaded image, so the name can be read
 * back. Repaints tile the picture over the palette's background colour, which shows alone when no
 * picture is loaded. Changes to the title-bar buttons go through one helper that rewrites the
 * window flags.
 */
#include "frame/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <memory>

#include "platform/picture.h"

namespace frame {

namespace {
// A widget cannot outlive the application object: one left at exit is let go, not deleted.
struct WindowHolder {
    std::unique_ptr<YiMainWindow> w;
    ~WindowHolder() {
        if (!QCoreApplication::instance()) (void)w.release();
    }
};
std::unique_ptr<YiMainWindow>& window_instance() {
    static WindowHolder h;
    return h.w;
}
}  // namespace

YiMainWindow::YiMainWindow() {
    // Closing this window does not count towards Qt's quit on the last window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    statusBar();  // created now so that it can be switched on and off
}

void YiMainWindow::set_icon_name(const std::string& name) {
    icon_name_ = name;
    setWindowIcon(name.empty() ? QIcon() : platform::icon(name));
}

void YiMainWindow::set_background(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

void YiMainWindow::set_picture(const std::string& name) {
    picture_name_ = name;
    // The old pixmap is dropped first, so a name that fails to load leaves no picture on screen,
    // though `picture_name()` still returns that name.
    picture_ = QPixmap();
    if (!name.empty()) {
        QImage img = platform::load_image(name);
        if (!img.isNull()) picture_ = QPixmap::fromImage(img);
    }
    update();
}

void YiMainWindow::set_hint(Qt::WindowType hint, bool on) {
    const bool visible = isVisible();
    // CustomizeWindowHint switches off the default title-bar hints, so the title and system menu
    // are asked for explicitly. Starting from `windowFlags()` keeps the state of the button that
    // is not being changed.
    Qt::WindowFlags f = windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    f.setFlag(hint, on);
    setWindowFlags(f);
    if (visible) show();  // changing the flags hides a shown window
}

void YiMainWindow::set_max_button(bool on) { set_hint(Qt::WindowMaximizeButtonHint, on); }
void YiMainWindow::set_min_button(bool on) { set_hint(Qt::WindowMinimizeButtonHint, on); }
bool YiMainWindow::max_button() const { return windowFlags().testFlag(Qt::WindowMaximizeButtonHint); }
bool YiMainWindow::min_button() const { return windowFlags().testFlag(Qt::WindowMinimizeButtonHint); }

void YiMainWindow::center() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // The frame, title bar included, is what gets centred, as `move` also places the frame. In an
    // available area of 1920 by 1040 at (0, 0), a frame of 800 by 600 goes to (560, 220).
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
}

void YiMainWindow::show_centred(QSize size) {
    // The size must be set before centring, which works from the present frame.
    resize(size);
    center();
    show();
}

void YiMainWindow::closeEvent(QCloseEvent* e) {
    // The only way out of the program is through the bookcase.
    if (closable) e->accept();
    else e->ignore();
}

void YiMainWindow::paintEvent(QPaintEvent* e) {
    QMainWindow::paintEvent(e);
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawTiledPixmap(rect(), picture_);
}

YiMainWindow& main_window() {
    if (!window_instance()) window_instance() = std::make_unique<YiMainWindow>();
    return *window_instance();
}

YiMainWindow* main_window_if_any() { return window_instance().get(); }

}  // namespace frame
