/*
 * Draws the hexagram and name pictures and fits them to the 256 colours a GIF can hold. Both
 * drawings start from a parchment sheet with a red frame and add ink or red on top. The palette is
 * mixed from the same three colours, so changing one of them changes drawing and palette together,
 * while a new colour would need a place in the palette too.
 */
#include "gua_pictures.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

#include "gua/line_places.h"

namespace installation::gua {

namespace {
const QColor parchment(0xf1, 0xe4, 0xc3);
const QColor ink(0x1c, 0x17, 0x12);
const QColor red(0x8b, 0x1a, 0x1a);

QImage blank(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(parchment);
    return img;
}

// The width is a sixtieth of the picture's, at least 1: 180 gives 3, 150 gives 2, 48 gives 1. Qt
// centres a pen on its outline, so the half-width inset keeps the stroke inside the picture. The
// painter is left with a red pen and no brush, so callers set their own afterwards.
void frame_in_red(QPainter& p, QSize size) {
    const int w = std::max(1, size.width() / 60);
    p.setPen(QPen(red, w));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(w / 2.0, w / 2.0, size.width() - w, size.height() - w));
}
}  // namespace

QImage draw_lines(const std::string& kua, QSize size) {
    QImage img = blank(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    frame_in_red(p, size);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // A code shorter than six draws only the lines it has; digits past the sixth are ignored.
    for (int place = 1; place <= 6 && place <= static_cast<int>(kua.size()); ++place) {
        const QRectF bar = ::gua::line_bar(QSizeF(size), place);
        if (kua[static_cast<size_t>(place - 1)] == '7') {
            p.drawRect(bar);
        } else {
            // The halves and the gap add up to the full bar: a width of 100 with a gap of 20
            // leaves two halves of 40.
            const double gap = bar.width() * ::gua::kYinGap, half = (bar.width() - gap) / 2;
            p.drawRect(QRectF(bar.left(), bar.top(), half, bar.height()));
            p.drawRect(QRectF(bar.left() + half + gap, bar.top(), half, bar.height()));
        }
    }
    return img;
}

// Measures are whole percentages of the height, rounded down. At 180 by 90 the characters are 40
// pixels high in a band from 4 to 59, and the pinyin 18 pixels in a band from 59 to 84, so the
// bands meet without overlapping.
QImage draw_name(const std::string& hanzi, const std::string& pinyin, QSize size) {
    QImage img = blank(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    frame_in_red(p, size);
    QFont han("Noto Serif CJK TC");
    han.setPixelSize(size.height() * 45 / 100);
    han.setBold(true);
    p.setFont(han);
    p.setPen(red);
    p.drawText(QRect(0, size.height() * 5 / 100, size.width(), size.height() * 62 / 100), Qt::AlignCenter,
               QString::fromStdString(hanzi));
    QFont latin("Noto Serif CJK TC");
    latin.setPixelSize(size.height() * 20 / 100);
    latin.setItalic(true);
    p.setFont(latin);
    p.setPen(ink);
    p.drawText(QRect(0, size.height() * 66 / 100, size.width(), size.height() * 28 / 100), Qt::AlignCenter,
               QString::fromStdString(pinyin));
    return img;
}

// Smoothed edges blend parchment with ink or with red, so the palette is two ramps of 128 steps,
// each running from pure parchment (i = 0) to the full colour (i = 127). Adding 0.5 rounds to the
// nearest value.
QImage in_gif_colours(const QImage& picture) {
    QList<QRgb> table;
    auto mix = [](const QColor& a, const QColor& b, double t) {
        return qRgb(static_cast<int>(a.red() + (b.red() - a.red()) * t + 0.5),
                    static_cast<int>(a.green() + (b.green() - a.green()) * t + 0.5),
                    static_cast<int>(a.blue() + (b.blue() - a.blue()) * t + 0.5));
    };
    for (int i = 0; i < 128; ++i) table.push_back(mix(parchment, ink, i / 127.0));
    for (int i = 0; i < 128; ++i) table.push_back(mix(parchment, red, i / 127.0));
    // Dithering is avoided so that flat areas stay flat instead of turning speckled.
    return picture.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace installation::gua
