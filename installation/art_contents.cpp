// The pictures of the Ze Doza contents, Section I, the bookmark dialog and the Reference
// button: the trigram key chart (its cells where the hot spots of the key form lie), the
// mountain and the bamboo of the bookmark dialog, and the Reference and delete icons.
#include <QPainterPath>
#include <cmath>

#include "art_kit.h"
#include "builder.h"
#include "gua/sequences.h"
#include "gua/trikey_chart.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// Three lines of a trigram, bottom line first, inside `r`.
void trigram(QPainter& p, const QRectF& r, std::string_view code, const QColor& colour) {
    const double step = r.height() / 3, bar = step * 0.55;
    for (int l = 0; l < 3; ++l) {
        const double y = r.bottom() - (l + 1) * step + (step - bar) / 2;
        if (code[static_cast<size_t>(l)] == '7') {
            p.fillRect(QRectF(r.left(), y, r.width(), bar), colour);
        } else {
            const double w = r.width() * 0.42;
            p.fillRect(QRectF(r.left(), y, w, bar), colour);
            p.fillRect(QRectF(r.right() - w, y, w, bar), colour);
        }
    }
}

QImage trikey_chart() {
    const QRect place = ::gua::kTrikeyChartPlace;
    QImage img = canvas(place.width(), place.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, place.width(), place.height()));
    const int k = ::gua::kTrikeyKey, c = ::gua::kTrikeyCell;
    // The key strips.
    p.fillRect(QRectF(k, 0, 8 * c, k - 2), parchment_dark);
    p.fillRect(QRectF(0, k, k - 2, 8 * c), parchment_dark);
    for (int i = 0; i < 8; ++i) {
        trigram(p, QRectF(k + i * c + 9, 12, c - 18, k - 26), ::gua::trigram_codes[i], ink);
        trigram(p, QRectF(10, k + i * c + 10, k - 22, c - 20), ::gua::trigram_codes[i], ink);
    }
    p.setPen(QPen(accent, 1.4));
    p.drawLine(QPointF(4, 4), QPointF(k - 6, k - 6));
    QFont small("DejaVu Serif");
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(accent);
    p.drawText(QRectF(k - 30, 2, 28, 12), Qt::AlignRight, "upper");
    p.drawText(QRectF(2, k - 14, 30, 12), Qt::AlignLeft, "lower");
    // The cells with their King Wen numbers.
    for (int u = 0; u < 8; ++u)
        for (int l = 0; l < 8; ++l) {
            const QRect cell = ::gua::trikey_cell(u, l);
            if ((u + l) % 2) p.fillRect(cell, QColor(226, 208, 168));
            text(p, cell, QString::number(::gua::trikey_number(u, l)), 13, ink, true);
        }
    p.setPen(QPen(ink, 1));
    for (int i = 0; i <= 8; ++i) {
        p.drawLine(QPointF(k + i * c, k), QPointF(k + i * c, k + 8 * c));
        p.drawLine(QPointF(k, k + i * c), QPointF(k + 8 * c, k + i * c));
    }
    p.setPen(QPen(ink, 2));
    p.drawRect(QRectF(1, 1, place.width() - 2, place.height() - 2));
    return img;
}

// The mountain: ridges in ink wash over parchment, a red sun.
QImage mountain() {
    QImage img = canvas(160, 160);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, 160, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QPointF(116, 40), 14, 14);
    const QColor washes[3] = {QColor(120, 104, 86), QColor(74, 60, 48), ink};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path;
        const double base = 150 - layer * 4, top = 58 + layer * 22;
        path.moveTo(6, base);
        for (int x = 6; x <= 154; x += 4) {
            const double t = (x - 6) / 148.0;
            const double peak = std::exp(-std::pow((t - 0.35 - layer * 0.15) * 4.2, 2));
            path.lineTo(x, base - (base - top) * peak - 6 * std::sin(x * 0.21 + layer));
        }
        path.lineTo(154, base);
        path.closeSubpath();
        p.setBrush(washes[layer]);
        p.drawPath(path);
    }
    return img;
}

// The bamboo: three jointed stems and leaves in ink.
QImage bamboo() {
    QImage img = canvas(160, 160);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, 160, 160));
    const double xs[3] = {46, 80, 112};
    for (int s = 0; s < 3; ++s) {
        const double w = 9 - s * 1.5;
        for (int j = 0; j < 5; ++j) {
            const double y = 150 - j * 28;
            p.fillRect(QRectF(xs[s] - w / 2, y - 26, w, 25), s == 1 ? ink : QColor(64, 58, 40));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int l = 0; l < 3; ++l) {
            QPainterPath leaf;
            const double y = 40 + l * 34 + s * 8, dir = (l + s) % 2 ? 1 : -1;
            leaf.moveTo(xs[s], y);
            leaf.quadTo(xs[s] + dir * 18, y - 12, xs[s] + dir * 34, y - 4);
            leaf.quadTo(xs[s] + dir * 16, y + 2, xs[s], y);
            p.drawPath(leaf);
        }
    }
    p.setPen(QPen(accent, 2));
    p.drawRect(QRectF(134, 14, 14, 24));
    return img;
}

// Filled shapes in ink, no outline.
QImage filled(const Draw& draw) { return icon24(draw, Qt::NoPen, ink); }

void draw_contents_art(const fs::path& root, const installation::Options&) {
    save_gif(trikey_chart(), root, "bmps/trikey.gif");
    save_gif(mountain(), root, "bmps/bkmk.gif");
    save_gif(bamboo(), root, "bmps/bamboo.gif");
    // icon\ref.bmp is drawn with the reader's strip icons.
    // A red cross.
    save_bmp(filled([](QPainter& p) {
                 p.setPen(QPen(accent, 3.2, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(6, 6), QPointF(18, 18));
                 p.drawLine(QPointF(18, 6), QPointF(6, 18));
             }),
             root, "icon/delete.bmp");
}

}  // namespace

installation::Step installation::art_contents_step() {
    return {"pictures of the Ze Doza contents and the bookmark dialog", 45, draw_contents_art, {}};
}
