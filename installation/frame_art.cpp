// Pictures of the frame: the main window's background and icon, and the message dialog's sheet.
#include <QFont>
#include <QImage>
#include <QPainter>

#include <stdexcept>

#include "builder.h"
#include "platform/gif.h"

namespace fs = std::filesystem;

namespace {

// Colours of the fixed 216-colour palette, which the GIF writer keeps exactly.
const QColor ink(0, 0, 0);
const QColor parchment(255, 255, 204);
const QColor parchment_dark(204, 204, 153);
const QColor accent(153, 0, 0);
const QColor trigram_brown(102, 51, 51);
const QColor seal(51, 0, 0);

void save_gif(const QImage& image, const fs::path& file) {
    if (!platform::save_gif(image, QString::fromStdString(file.string())))
        throw std::runtime_error("cannot write " + file.string());
}

// Six lines of a hexagram, bottom first ('7' yang, '8' yin), inside `r`.
void hexagram(QPainter& p, const QRectF& r, const char* kua, const QColor& colour) {
    const double step = r.height() / 6.0, bar = step * 0.62, gap = r.width() * 0.18;
    for (int i = 0; i < 6; ++i) {
        const double y = r.bottom() - (i + 1) * step + (step - bar) / 2;
        if (kua[i] == '7') {
            p.fillRect(QRectF(r.left(), y, r.width(), bar), colour);
        } else {
            p.fillRect(QRectF(r.left(), y, (r.width() - gap) / 2, bar), colour);
            p.fillRect(QRectF(r.left() + (r.width() + gap) / 2, y, (r.width() - gap) / 2, bar), colour);
        }
    }
}

// The black ground of the main window: a faint ring of the eight trigrams round a red seal.
QImage background() {
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    const QPointF c(400, 300);
    p.setPen(Qt::NoPen);
    p.setBrush(seal);
    p.drawEllipse(c, 112, 112);
    static const char* const trigrams[8] = {"777", "778", "787", "788", "877", "878", "887", "888"};
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45.0);
        const QRectF r(-28, -190, 56, 42);
        const double step = r.height() / 3.0, bar = step * 0.55;
        for (int l = 0; l < 3; ++l) {
            const double y = r.bottom() - (l + 1) * step;
            const QColor col = trigram_brown;
            if (trigrams[i][l] == '7') p.fillRect(QRectF(r.left(), y, r.width(), bar), col);
            else {
                p.fillRect(QRectF(r.left(), y, r.width() * 0.42, bar), col);
                p.fillRect(QRectF(r.right() - r.width() * 0.42, y, r.width() * 0.42, bar), col);
            }
        }
        p.restore();
    }
    p.setPen(QPen(accent, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 120, 120);
    hexagram(p, QRectF(c.x() - 45, c.y() - 50, 90, 100), "787878", accent);
    return img;
}

QImage icon() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(parchment);
    p.setPen(QPen(accent, 2));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    hexagram(p, QRectF(7, 6, 18, 20), "787878", ink);
    return img;
}

// The sheet behind a question or a notice, at the size of its place in the dialog.
QImage message_sheet() {
    QImage img(440, 150, QImage::Format_RGB32);
    QPainter p(&img);
    // flat colours: a GIF has a palette of its own, and gradients band in it
    p.fillRect(img.rect(), parchment);
    p.fillRect(QRect(0, 0, 440, 12), parchment_dark);
    p.fillRect(QRect(0, 138, 440, 12), parchment_dark);
    // The red frame runs round the panel between the bands, in line with them.
    p.setPen(QPen(accent, 2));
    p.drawRect(QRectF(4, 13, 432, 124));
    p.setPen(QPen(parchment_dark, 1));
    p.drawRect(QRectF(8.5, 17.5, 423, 115));
    return img;
}

void build_frame_art(const fs::path& root, const installation::Options&) {
    const QImage bg = background();
    save_gif(bg, root / "yi_pass3.gif");
    save_gif(bg, root / "bmps" / "yi_pass3.gif");
    save_gif(message_sheet(), root / "bmps" / "yi_conf03.gif");
    const fs::path ico = root / "bmps" / "yi6.ico";
    if (!icon().save(QString::fromStdString(ico.string()), "ICO"))
        throw std::runtime_error("cannot write " + ico.string());
}

}  // namespace

installation::Step installation::frame_art_step() { return {"the frame's pictures", 12, build_frame_art, {}}; }
