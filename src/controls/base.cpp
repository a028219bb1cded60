/*
 * Builds the look and the basic input handling of the controls that forms are assembled from:
 * buttons, labels, check boxes, edit boxes and pictures. User input arrives in Qt event handlers,
 * which filter it and then call a std::function the host may have filled, or the button's own
 * click. Text and pictures go the other way: a setter stores or converts the value and the paint
 * code shows it. The wrapping label measures and paints through one layout routine, and the
 * picture control rebuilds its pixmap from stored settings whenever one of them changes.
 */
#include "controls/base.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <vector>

#include "controls/kit.h"

namespace controls {

// Copies the active colours into the disabled group as they are at the time of the call; a palette
// set later is not followed, so call it again after such a change.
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
    // Focus comes by Tab and by a mouse click, so keyPressEvent receives Enter after either.
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Button, QColor(0xe8, 0xdc, 0xbc));
    setPalette(p);
}

void xcmd::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Ctrl, Shift
    // or Alt the key goes to the base class.
    if (enter && !(e->modifiers() & ~Qt::KeypadModifier)) {
        // A key held down clicks once. Its repeats are still accepted, so they do not travel on to
        // the parent.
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
            // Halves the grey and lifts it by 128: black (0) becomes 128 and white (255) stays
            // 255. The alpha is kept, so clear parts remain clear.
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(pm.devicePixelRatio());
    return out;
}
}  // namespace

void xcmd::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    if (!isEnabled()) {
        // Each "&" marks the key, "&&" stands for itself.
        QString plain;
        for (qsizetype i = 0; i < opt.text.size(); ++i) {
            if (opt.text[i] != '&') plain += opt.text[i];
            else if (i + 1 < opt.text.size() && opt.text[i + 1] == '&') plain += "&&", ++i;
        }
        // Only this paint's copy changes and text() keeps its mark: "pre&V" is drawn as "preV",
        // while "A && B" passes through whole and the style shows it as "A & B".
        opt.text = plain;
    }
    if (hasFocus()) opt.state |= QStyle::State_KeyboardFocusChange;
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
}

void xcmd::set_picture(const std::string& name) {
    picture_ = name;
    QIcon ic = platform::icon(name);
    // The same picture when normal, pressed and chosen; greyed when disabled.
    const QPixmap pm = ic.pixmap(ic.availableSizes().value(0, QSize(16, 16)));
    // Filled mode by mode so that Qt does not derive its own variants, above all for the disabled
    // button.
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

// Lays out one paragraph from y = 0, each line below the one before; the caller adds the offset
// when drawing. An empty paragraph still gives one line, so blank lines keep their height.
qreal word_breaking_label::lay_out(QTextLayout& layout, const QString& para, qreal width) const {
    QTextOption option(alignment());
    option.setWrapMode(wrap_mode);
    layout.setText(para);
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Must count the same margins and use the same layout as paintEvent, or the label gets a height
// its text does not fit. The sum is rounded up so that a fraction of a pixel does not cut the last
// line.
int word_breaking_label::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const qreal inner = width - m.left() - m.right() - 2 * margin();
    qreal height = 0;
    for (const QString& para : text().split('\n')) {
        QTextLayout layout;
        height += lay_out(layout, para, inner);
    }
    return static_cast<int>(std::ceil(height)) + m.top() + m.bottom() + 2 * margin();
}

void word_breaking_label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QStringList paras = text().split('\n');
    // Held by pointer because a QTextLayout can be neither copied nor moved. All paragraphs are
    // laid out before any is drawn, since the vertical alignment needs the total height: a text of
    // 40 in a box of 60 starts 10 down when centred, 20 down at the bottom.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<qreal> heights;
    qreal total = 0;
    for (const QString& para : paras) {
        layouts.push_back(std::make_unique<QTextLayout>());
        heights.push_back(lay_out(*layouts.back(), para, box.width()));
        total += heights.back();
    }
    qreal y = box.top();
    if (alignment() & Qt::AlignVCenter) y += (box.height() - total) / 2;
    else if (alignment() & Qt::AlignBottom) y += box.height() - total;
    for (size_t i = 0; i < layouts.size(); ++i) {
        layouts[i]->draw(&p, QPointF(box.left(), y));
        y += heights[i];
    }
}

xlblcontents::xlblcontents(QWidget* parent) : xlbl(parent) {}

xlblmenu::xlblmenu(QWidget* parent) : xlbl(parent) {
    setCursor(platform::cursor("bmps\\hand.cur", Qt::PointingHandCursor));
}

void xlblmenu::mouseReleaseEvent(QMouseEvent* e) {
    // The button must be released over the label, so a press dragged off it does nothing.
    if (rect().contains(e->position().toPoint())) {
        if (e->button() == Qt::LeftButton) click();
        else if (e->button() == Qt::RightButton) rightclick();
    }
    e->accept();
}

xcntmenustrip::xcntmenustrip(QWidget* parent) : xcnt(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    EditHeader = label(this, {.place = {4, 4, 200, 20}});
    EditHeader->setEnabled(false);
    keep_text_black_when_disabled(EditHeader);
}

xedtstd::xedtstd(QWidget* parent) : QPlainTextEdit(parent) {}

void xedtstd::set_value(const std::string& text) {
    QString t = QString::fromStdString(text);
    // The pair goes first: in "a\r\nb" a lone CR replaced first would leave two line breaks.
    // value() gives CR for each break, so this text comes back as "a\rb".
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    setPlainText(t);
}

std::string xedtstd::value() const {
    QString t = toPlainText();
    t.replace('\n', '\r');
    return t.toStdString();
}

// The counterpart of lines_shown. With a document margin of 4, a frame of 1 and lines of 15, three
// lines need 45 + 10 = 55; lines_shown takes off the frame and margins again and finds 45 / 15 =
// 3.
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
        // A layout of its own, at the width without a scroll bar, so the count does not depend on
        // whether one is showing. "a\n\nb\n" counts 3, and an empty text counts 1.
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

void xpct::set_see_through(bool on) {
    see_through_ = on;
    redraw();
}

namespace {
// Clears each pixel that has exactly the colour of the top left corner, inside the drawing too; a
// shade that differs by one stays.
QImage without_ground(const QImage& drawn) {
    QImage img = drawn.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (row[x] == ground) row[x] = qRgba(0, 0, 0, 0);
    }
    return img;
}
}  // namespace

void xpct::redraw() {
    if (picture_.empty()) {
        clear();
        placeholder_ = false;
        return;
    }
    // Decided before the other cases: a placeholder is never made see-through, and it is drawn to
    // the control's size even when the fit is Unscaled.
    placeholder_ = !platform::picture_exists(picture_);
    if (see_through_ && !placeholder_) {
        const QImage img = without_ground(platform::load_image(picture_));
        if (fit_ == platform::Fit::Unscaled) {
            setPixmap(QPixmap::fromImage(img));
            return;
        }
        const qreal dpr = devicePixelRatioF();
        const Qt::AspectRatioMode aspect = fit_ == platform::Fit::Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
        // At a ratio of 1.5 a control of 100 by 80 gets 150 by 120 pixels; the ratio set on the
        // pixmap brings it back to 100 by 80 on the form.
        QPixmap pm = QPixmap::fromImage(img.scaled((QSizeF(size()) * dpr).toSize(), aspect, Qt::SmoothTransformation));
        pm.setDevicePixelRatio(dpr);
        setPixmap(pm);
        return;
    }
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
    // An unscaled picture does not depend on the control's size; the others were made for the old
    // size and are built again.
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

// Scales to the size the control has now, so set the size first. Empty data, or data Qt cannot
// read as a picture, clears the control.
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

cntmessage::cntmessage(QWidget* parent) : xcnt(parent) { lblMessage = label<xlbl>(this, {.place = {4, 2, 400, 20}}); }

cntfuxi::cntfuxi(QWidget* parent) : xcnt(parent) {
    // The member picture hides the function of that name here, hence controls::picture below.
    setGeometry(0, 0, 800, 600);
    picture = controls::picture(
        this, {.picture = "bmps\\yi_fuxi.gif", .place = {0, 0, 800, 600}, .fit = platform::Fit::Stretch});
}

}  // namespace controls
