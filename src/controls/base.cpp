#include "controls/base.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace controls {

void keep_text_black_when_disabled(QWidget* w) {
    QPalette p = w->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    w->setPalette(p);
}

xcnt::xcnt(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::NoFrame); }

xcmd::xcmd(QWidget* parent) : QToolButton(parent) {
    setText("<to be set>");
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Button, QColor(0xe8, 0xdc, 0xbc));
    setPalette(p);
}

void xcmd::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !(e->modifiers() & ~Qt::KeypadModifier)) {
        if (isEnabled() && !e->isAutoRepeat()) click();
        e->accept();
        return;
    }
    QToolButton::keyPressEvent(e);
}

namespace {
// The picture as a disabled button shows it: grey, and faded half way to white, so that a button
// without a caption tells its state too.
QPixmap greyed(const QPixmap& pm) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(pm.devicePixelRatio());
    return out;
}
}  // namespace

void xcmd::set_picture(const std::string& name) {
    picture_ = name;
    QIcon ic = platform::icon(name);
    // The same picture when normal, pressed and chosen; greyed when disabled.
    const QPixmap pm = ic.pixmap(ic.availableSizes().value(0, QSize(16, 16)));
    QIcon states;
    for (auto mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) states.addPixmap(pm, mode);
    states.addPixmap(greyed(pm), QIcon::Disabled);
    setIcon(states);
    setIconSize(pm.size());
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

xlbl::xlbl(QWidget* parent) : QLabel(parent) { setText("<Set as needed>"); }

xchk::xchk(QWidget* parent) : QCheckBox(parent) {
    setText("Check1");
    // `clicked` comes from the user (or a simulated click), never from setChecked.
    QObject::connect(this, &QCheckBox::clicked, this, [this] {
        if (InteractiveChange) InteractiveChange();
    });
}

xshp::xshp(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::Box | QFrame::Plain); }

xlblstd::xlblstd(QWidget* parent) : xlbl(parent) { setWordWrap(true); }

xlblcontents::xlblcontents(QWidget* parent) : xlbl(parent) {}

xlblmenu::xlblmenu(QWidget* parent) : xlbl(parent) {
    setCursor(platform::cursor("bmps\\hand.cur", Qt::PointingHandCursor));
}

void xlblmenu::mouseReleaseEvent(QMouseEvent* e) {
    if (rect().contains(e->position().toPoint())) {
        if (e->button() == Qt::LeftButton) click();
        else if (e->button() == Qt::RightButton) rightclick();
    }
    e->accept();
}

xcntmenustrip::xcntmenustrip(QWidget* parent) : xcnt(parent), EditHeader(new xlblstd(this)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    EditHeader->setText({});
    EditHeader->setEnabled(false);
    keep_text_black_when_disabled(EditHeader);
    EditHeader->setGeometry(4, 4, 200, 20);
}

xedtstd::xedtstd(QWidget* parent) : QPlainTextEdit(parent) {}

void xedtstd::set_value(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    setPlainText(t);
}

std::string xedtstd::value() const {
    QString t = toPlainText();
    t.replace('\n', '\r');
    return t.toStdString();
}

int xedtstd::height_for_lines(int lines) const {
    const int margins = 2 * static_cast<int>(std::ceil(document()->documentMargin())) + 2 * frameWidth();
    return lines * fontMetrics().lineSpacing() + margins;
}

int xedtstd::lines_shown() const {
    const int margin = static_cast<int>(std::ceil(document()->documentMargin()));
    return std::max(0, contentsRect().height() - 2 * margin) / fontMetrics().lineSpacing();
}

int xedtstd::text_lines() const {
    const qreal width = contentsRect().width() - 2 * document()->documentMargin();
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // The empty block after a last line break is no line to show.
        if (b == document()->lastBlock() && b.text().isEmpty() && b != document()->begin()) break;
        QTextLayout layout(b.text(), font());
        layout.setTextOption(document()->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return lines;
}

xpct::xpct(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void xpct::set_picture(const std::string& name, platform::Fit fit) {
    picture_ = name;
    fit_ = fit;
    redraw();
}

void xpct::redraw() {
    if (picture_.empty()) {
        clear();
        placeholder_ = false;
        return;
    }
    placeholder_ = !platform::picture_exists(picture_);
    if (fit_ == platform::Fit::Unscaled || placeholder_) {
        setPixmap(platform::picture(picture_, placeholder_ ? size() : QSize(), fit_));
    } else {
        // Fitted in device pixels: on a scaled screen a large picture keeps its detail instead
        // of being shrunk to the logical size and blown up again.
        const qreal dpr = devicePixelRatioF();
        QPixmap pm = platform::picture(picture_, (QSizeF(size()) * dpr).toSize(), fit_);
        pm.setDevicePixelRatio(dpr);
        setPixmap(pm);
    }
    setScaledContents(false);
}

void xpct::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (fit_ != platform::Fit::Unscaled || placeholder_) redraw();
}

void xpct::paintEvent(QPaintEvent*) {
    const QPixmap pm = pixmap();
    if (pm.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);  // smooth on a scaled screen
    p.drawPixmap(0, 0, pm);
}

void xpct::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click();
    e->accept();
}

xolbstd::xolbstd(QWidget* parent) : QLabel(parent) {}

void xolbstd::set_blob(const store::Blob& blob) {
    QPixmap pm;
    if (!blob.empty() && pm.loadFromData(blob.data(), static_cast<uint>(blob.size()))) {
        setPixmap(pm.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        clear();
    }
}

xtxtlblstd::xtxtlblstd(QWidget* parent) : QLineEdit(parent) {
    setEnabled(false);
    keep_text_black_when_disabled(this);
}

cntmessage::cntmessage(QWidget* parent) : xcnt(parent), lblMessage(new xlbl(this)) {
    lblMessage->setText({});
    lblMessage->setGeometry(4, 2, 400, 20);
}

cntfuxi::cntfuxi(QWidget* parent) : xcnt(parent), picture(new xpct(this)) {
    setGeometry(0, 0, 800, 600);
    picture->setGeometry(0, 0, 800, 600);
    picture->set_picture("bmps\\yi_fuxi.gif", platform::Fit::Stretch);
}

}  // namespace controls
