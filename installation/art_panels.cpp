// Pictures of the bookcase's preferences and sequence panels, the opening title, the glossary
// page and the about emblem. Each is drawn at the size of the place it fills.
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "art_kit.h"
#include "builder.h"
#include "platform/gif.h"

namespace fs = std::filesystem;

namespace {

using art::accent;
using art::ink;
using art::parchment;
using art::sheet;
using art::wood_dark;
using art::wood_light;

// At most 256 colours, chosen from the picture itself (the most used shades), so that the
// GIF keeps the look instead of falling back to a fixed palette.
QImage reduced(const QImage& image) {
    struct Bucket {
        long long r = 0, g = 0, b = 0, n = 0;
    };
    std::map<int, Bucket> buckets;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            Bucket& b = buckets[((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3)];
            b.r += qRed(c), b.g += qGreen(c), b.b += qBlue(c), ++b.n;
        }
    }
    std::vector<Bucket> all;
    for (const auto& [key, b] : buckets) all.push_back(b);
    std::sort(all.begin(), all.end(), [](const Bucket& a, const Bucket& b) { return a.n > b.n; });
    QList<QRgb> palette;
    for (size_t i = 0; i < all.size() && i < 256; ++i)
        palette.push_back(qRgb(static_cast<int>(all[i].r / all[i].n), static_cast<int>(all[i].g / all[i].n),
                               static_cast<int>(all[i].b / all[i].n)));
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither)
        .convertToFormat(QImage::Format_RGB32);
}

void save(const QImage& image, const fs::path& root, const char* name) {
    const fs::path file = root / "bmps" / name;
    if (!platform::save_gif(reduced(image), QString::fromStdString(file.string())))
        throw std::runtime_error("cannot write " + file.string());
}

// Opaque: every picture of these screens fills its whole rectangle.
QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(parchment);
    return img;
}

// A wooden board with a few grain lines and a bevelled edge.
void wood(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, wood_light);
    g.setColorAt(1, wood_dark);
    p.fillRect(r, g);
    p.setPen(QPen(QColor(40, 22, 10, 110), 1));
    for (int y = r.top() + 7; y < r.bottom(); y += 11) {
        QPainterPath grain;
        grain.moveTo(r.left(), y);
        grain.cubicTo(r.left() + r.width() / 3.0, y - 3, r.left() + 2 * r.width() / 3.0, y + 4, r.right(), y);
        p.drawPath(grain);
    }
    p.setPen(QPen(QColor(20, 10, 4), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -2, -2));
}

void title(QPainter& p, const QRectF& r, const QString& text, int size, const QColor& colour, bool bold = true) {
    QFont f("Noto Serif", size);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A hexagram or trigram drawn from its line code (bottom line first) inside `r`.
void hexagram(QPainter& p, const QRectF& r, const std::string& code, const QColor& colour) {
    const int n = static_cast<int>(code.size());
    const double step = r.height() / n, bar = step * 0.62, gap = r.width() * 0.16;
    for (int i = 0; i < n; ++i) {
        const double y = r.bottom() - (i + 1) * step + (step - bar) / 2;
        if (code[i] == '7') {
            p.fillRect(QRectF(r.left(), y, r.width(), bar), colour);
        } else {
            const double half = (r.width() - gap) / 2;
            p.fillRect(QRectF(r.left(), y, half, bar), colour);
            p.fillRect(QRectF(r.right() - half, y, half, bar), colour);
        }
    }
}

void seal(QPainter& p, const QRectF& r, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(r, 4, 4);
    title(p, r, text, static_cast<int>(r.height() * 0.32), parchment);
}

// The preferences panel: collapsed 132 wide, expanded 543, both 270 high.
QImage defexp(int w) {
    QImage img = canvas(w, 270);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    sheet(p, QRectF(10, 10, w - 20, 250));
    p.fillRect(QRectF(10, 10, w - 20, 32), accent);
    // Ruled between the rows of check boxes (30 apart from 50), above the expand button.
    p.setPen(QPen(wood_dark, 1));
    for (int y = 77; y < 210; y += 30) p.drawLine(QPointF(18, y), QPointF(w - 18, y));
    return img;
}

// The sequence panel's ground (also behind the exit picture): 100 by 150.
QImage guarun() {
    QImage img = canvas(100, 150);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    sheet(p, QRectF(8, 8, 84, 134));
    p.setPen(QPen(accent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 12, 76, 126));
    return img;
}

// One line of a sequence panel: 60 by 10.
QImage line5(bool yang) {
    QImage img = canvas(60, 10);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), parchment);
    const QColor c = ink;
    if (yang) {
        p.fillRect(QRect(0, 1, 60, 8), c);
    } else {
        p.fillRect(QRect(0, 1, 26, 8), c);
        p.fillRect(QRect(34, 1, 26, 8), c);
    }
    return img;
}

// The third picture of the opening animation, at the size it reaches: 420 by 400.
QImage optitle() {
    QImage img = canvas(420, 400);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, 419, 399));
    p.setPen(QPen(accent, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(14, 14, 391, 371));
    title(p, QRectF(20, 40, 380, 90), "Ze Doza", 44, ink);
    title(p, QRectF(20, 130, 380, 40), "Rad Ivuz ur Arirido", 18, wood_dark, false);
    hexagram(p, QRectF(160, 190, 100, 120), "787787", ink);
    seal(p, QRectF(180, 330, 60, 40), "ZD");
    return img;
}

// The glossary's open book, the whole form: 640 by 480.
QImage book2() {
    QImage img = canvas(640, 480);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    // the cloth cover showing round the pages
    p.setPen(Qt::NoPen);
    p.setBrush(accent.darker(140));
    p.drawRoundedRect(QRectF(14, 14, 612, 452), 10, 10);
    sheet(p, QRectF(26, 24, 292, 432));
    sheet(p, QRectF(322, 24, 292, 432));
    QLinearGradient fold(QPointF(306, 0), QPointF(334, 0));
    fold.setColorAt(0, QColor(0, 0, 0, 0));
    fold.setColorAt(0.5, QColor(60, 40, 20, 120));
    fold.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(306, 24, 28, 432), fold);
    return img;
}

// The about box's emblem: the tai ji over the eight trigrams, 240 by 180.
QImage yiabout1() {
    QImage img = canvas(240, 180);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, 239, 179));
    const QPointF c(120, 90);
    static const char* const trigrams[8] = {"777", "877", "878", "887", "888", "788", "787", "778"};
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(45.0 * i);
        hexagram(p, QRectF(-14, -82, 28, 14), trigrams[i], ink);
        p.restore();
    }
    const double r = 42;
    p.setPen(QPen(ink, 2));
    p.setBrush(parchment);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(art::taiji_dark(c, r));
    p.setBrush(parchment);
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), r / 7, r / 7);
    p.setBrush(accent);
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), r / 7, r / 7);
    return img;
}

void build_panel_art(const fs::path& root, const installation::Options&) {
    save(defexp(132), root, "defexp.gif");
    save(defexp(543), root, "defexp2.gif");
    save(guarun(), root, "guarun.gif");
    save(line5(true), root, "yang5.gif");
    save(line5(false), root, "yin5.gif");
    save(optitle(), root, "yi_optitle2.gif");
    save(book2(), root, "book2.gif");
    save(yiabout1(), root, "yiabout1.gif");
}

}  // namespace

installation::Step installation::art_panels_step() { return {"panel pictures", 51, build_panel_art, {}}; }
