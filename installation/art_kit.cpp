/*
 * Gives the drawing steps their blank pictures, the shapes they paint on them and the writers that
 * put the results on disk. The icon functions all end in the one-argument `icon24`, which owns the
 * picture and its painter and lends the painter to the caller's function. The shapes paint
 * straight into a painter they are given and leave its pen, brush, font and clip as they found
 * them. The writers join the name to the root, fit the picture to its format and turn a failed
 * write into an exception.
 */
#include "art_kit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/gif.h"
#include "platform/picture.h"

namespace art {

namespace {
QString file_of(const std::filesystem::path& root, const char* name) {
    return QString::fromStdString((root / name).string());
}
[[noreturn]] void cannot(const std::filesystem::path& root, const char* name) {
    throw std::runtime_error("cannot write " + (root / name).string());
}
}  // namespace

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QImage icon24(const Draw& draw) {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return img;
}

// The pen and brush are only a starting state: `draw` runs after them and may replace either.
QImage icon24(const Draw& draw, const QPen& pen, const QBrush& brush) {
    return icon24([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        draw(p);
    });
}

QPen ink_line(double width) { return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QImage outline_icon(const Draw& draw, double width) { return icon24(draw, ink_line(width), Qt::NoBrush); }

// Qt counts these angles anticlockwise from three o'clock. The outline runs from the top down the
// left side to the bottom, back to the centre round the left of the lower small circle, then up
// round the right of the upper one. The dark part is thus the left half, less a small half disc
// below and plus one above.
QPainterPath taiji_dark(const QPointF& c, double r) {
    QPainterPath dark;
    dark.moveTo(c.x(), c.y() - r);
    dark.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, 180);
    dark.arcTo(QRectF(c.x() - r / 2, c.y(), r, r), 270, -180);
    dark.arcTo(QRectF(c.x() - r / 2, c.y() - r, r, r), 270, 180);
    return dark;
}

void wood(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, wood_light);
    g.setColorAt(1, wood_dark);
    p.fillRect(r, g);
    p.save();
    // The grain curves bow above and below their own height, so the clip keeps them on the board.
    p.setClipRect(r);
    p.setPen(QPen(QColor(40, 22, 10, 110), 1));
    for (double y = r.top() + 7; y < r.bottom(); y += 11) {
        QPainterPath grain;
        grain.moveTo(r.left(), y);
        grain.cubicTo(r.left() + r.width() / 3.0, y - 3, r.left() + 2 * r.width() / 3.0, y + 4, r.right(), y);
        p.drawPath(grain);
    }
    p.setPen(QPen(QColor(20, 10, 4), 3));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen's width of 3, so that the whole edge falls inside `r`.
    p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
    p.restore();
}

void sheet(QPainter& p, const QRectF& r) {
    QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
    g.setColorAt(0, parchment);
    g.setColorAt(1, parchment_dark);
    p.save();
    p.setPen(QPen(QColor(120, 96, 60), 1));
    p.setBrush(g);
    p.drawRect(r);
    p.restore();
}

void text(QPainter& p, const QRectF& r, const QString& t, double point_size, const QColor& colour, bool bold) {
    QFont f("Noto Serif");
    f.setPointSizeF(point_size);
    f.setBold(bold);
    p.save();
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, t);
    p.restore();
}

// `code` needs at least six characters; any but '7' and '9' gives a broken line. A height of 18
// gives steps of 3 and bars of 1.86, each centred in its step. `fillRect` uses neither pen nor
// brush, so a caller's outline pen does not show.
void hexagram(QPainter& p, const QRectF& r, const char* code, const QColor& colour) {
    const double step = r.height() / 6.0, bar = step * 0.62, gap = r.width() * 0.16;
    for (int i = 0; i < 6; ++i) {
        const double y = r.bottom() - (i + 1) * step + (step - bar) / 2;
        if (code[i] == '7' || code[i] == '9') {
            p.fillRect(QRectF(r.left(), y, r.width(), bar), colour);
        } else {
            const double half = (r.width() - gap) / 2;
            p.fillRect(QRectF(r.left(), y, half, bar), colour);
            p.fillRect(QRectF(r.right() - half, y, half, bar), colour);
        }
    }
}

QImage quantized(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    // Popularity over 15-bit colours, then every bucket mapped to its nearest chosen colour.
    auto bucket = [](QRgb c) { return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3); };
    struct Sum {
        long long n = 0, r = 0, g = 0, b = 0;
    };
    std::vector<Sum> sums(32768);
    bool transparent = false;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(line[x]) < 128) {
                transparent = true;
                continue;
            }
            Sum& s = sums[static_cast<size_t>(bucket(line[x]))];
            ++s.n;
            s.r += qRed(line[x]);
            s.g += qGreen(line[x]);
            s.b += qBlue(line[x]);
        }
    }
    std::vector<int> used;
    for (int i = 0; i < 32768; ++i)
        if (sums[static_cast<size_t>(i)].n) used.push_back(i);
    std::sort(used.begin(), used.end(),
              [&](int a, int b) { return sums[static_cast<size_t>(a)].n > sums[static_cast<size_t>(b)].n; });
    // A transparent pixel takes one of the 256 places, leaving 255 for colours.
    const size_t keep = std::min<size_t>(used.size(), transparent ? 255 : 256);
    std::vector<QRgb> palette;
    for (size_t i = 0; i < keep; ++i) {
        const Sum& s = sums[static_cast<size_t>(used[i])];
        // The mean of the pixels counted, not the bucket's middle, so a flat colour alone in its
        // bucket stays exact. `used` holds no empty bucket, so `n` is never zero here.
        palette.push_back(qRgb(static_cast<int>(s.r / s.n), static_cast<int>(s.g / s.n), static_cast<int>(s.b / s.n)));
    }
    std::vector<QRgb> nearest(32768, 0);
    for (int i : used) {
        const Sum& s = sums[static_cast<size_t>(i)];
        const long long r = s.r / s.n, g = s.g / s.n, b = s.b / s.n;
        long long best = -1;
        for (QRgb c : palette) {
            const long long d =
                (qRed(c) - r) * (qRed(c) - r) + (qGreen(c) - g) * (qGreen(c) - g) + (qBlue(c) - b) * (qBlue(c) - b);
            // The strict comparison gives a tie to the earlier palette entry, the one with at
            // least as many pixels.
            if (best < 0 || d < best) {
                best = d;
                nearest[static_cast<size_t>(i)] = c;
            }
        }
    }
    QImage out(img.size(), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            o[x] = qAlpha(in[x]) < 128 ? qRgba(0, 0, 0, 0) : nearest[static_cast<size_t>(bucket(in[x]))];
    }
    return out;
}

void save_gif(const QImage& img, const std::filesystem::path& root, const char* name) {
    if (!platform::save_gif(quantized(img), file_of(root, name))) cannot(root, name);
}

// RGB32 has no transparency, so the picture is laid on a plain ground. The clearing in the line
// pictures of value 9 is filled with the same colour and so blends into it.
void save_bmp(const QImage& img, const std::filesystem::path& root, const char* name) {
    QImage flat(img.size(), QImage::Format_RGB32);
    flat.fill(QColor(0xe8, 0xdc, 0xbc));
    // The painter is a temporary that ends with this statement, before `flat` is saved.
    QPainter(&flat).drawImage(0, 0, img);
    if (!flat.save(file_of(root, name), "BMP")) cannot(root, name);
}

// Only the file's presence counts, so a rerun also keeps the old picture, whereas `save_bmp` does
// not look for one.
void save_bmp_once(const QImage& img, const std::filesystem::path& root, const std::string& name) {
    if (std::filesystem::exists(root / name)) return;
    save_bmp(img, root, name.c_str());
}

void save_cur(const QImage& img, QPoint hotspot, const std::filesystem::path& root, const char* name) {
    if (!platform::save_cur(img, hotspot, file_of(root, name))) cannot(root, name);
}

}  // namespace art
