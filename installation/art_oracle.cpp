// The pictures of the divination session and the line-picture control: the four line values
// in the four line styles the diary offers (calligraphic, block, handwriting, line), and the
// picture of the six places beside the guide. Drawn at the size of the places they fill.
#include <QPainterPath>
#include <cmath>
#include <string>

#include "art_kit.h"
#include "builder.h"
#include "frame/cntyao.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

constexpr int W = frame::kYaoWidth, H = frame::kYaoHeight;

// One stroke from x0 to x1 across the middle of the picture, in the style's hand.
void stroke(QPainter& p, int style, double x0, double x1, int seed) {
    const double mid = H / 2.0;
    switch (style) {
        case 1: {  // calligraphic: a brush stroke, heavy at its start, tapering to a lifted end
            QPainterPath path;
            path.moveTo(x0, mid - 2);
            path.cubicTo(x0 + 2, mid - 7, x0 + 6, mid - 6, x0 + 9, mid - 5);
            path.lineTo(x1 - 6, mid - 4);
            path.cubicTo(x1 - 1, mid - 4, x1, mid - 1, x1 - 2, mid + 3);
            path.lineTo(x1 - 8, mid + 4);
            path.lineTo(x0 + 6, mid + 6);
            path.cubicTo(x0 + 2, mid + 6, x0 - 1, mid + 3, x0, mid - 2);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(path);
            break;
        }
        case 2:  // block: a solid bar
            p.fillRect(QRectF(x0, 2, x1 - x0, H - 4), ink);
            break;
        case 3: {  // handwriting: a pen line that wavers a little
            QPainterPath path;
            path.moveTo(x0, mid + 1);
            for (double x = x0; x <= x1; x += 4)
                path.lineTo(x, mid + 1.4 * std::sin((x + seed * 7) / 5.0) + 0.6 * std::sin((x + seed) / 2.3));
            p.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            break;
        }
        default:  // line: a thin rule
            p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x0, mid), QPointF(x1, mid));
    }
}

QImage line_picture(int value, int style) {
    QImage img = canvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool yang = value == 7 || value == 9;
    const double gap = W * 0.18;
    if (yang) {
        stroke(p, style, 2, W - 2, value);
    } else {
        stroke(p, style, 2, (W - gap) / 2, value);
        stroke(p, style, (W + gap) / 2, W - 2, value + 1);
    }
    const QPointF c(W / 2.0, H / 2.0);
    const double r = H * 0.38;
    p.setBrush(Qt::NoBrush);
    if (value == 9) {  // a central circle, on a clearing in the line
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0xdc, 0xbc));
        p.drawEllipse(c, r + 1.5, r + 1.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(accent, style == 4 ? 1.6 : 2.4));
        p.drawEllipse(c, r, r);
    } else if (value == 6) {  // a central cross in the gap
        p.setPen(QPen(accent, style == 4 ? 1.6 : 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
    }
    return img;
}

// The six places, bottom to top, each a faint line with its number, 21 pixels apart.
QImage place_picture() {
    QImage img = canvas(110, 126);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, 110, 126));
    QColor faint = ink;
    faint.setAlpha(110);
    for (int place = 1; place <= 6; ++place) {
        const double y = 126 - place * 21 + 10.5;
        p.setPen(QPen(faint, 3, Qt::SolidLine, Qt::FlatCap));
        if (place % 2 == 1) {
            p.drawLine(QPointF(30, y), QPointF(100, y));
        } else {
            p.drawLine(QPointF(30, y), QPointF(60, y));
            p.drawLine(QPointF(70, y), QPointF(100, y));
        }
        text(p, QRectF(4, y - 9, 20, 18), QString::number(place), 9, place == 1 ? accent : ink);
    }
    return img;
}

void draw_oracle_art(const fs::path& root, const installation::Options&) {
    for (int style = 1; style <= 4; ++style)
        for (int value = 6; value <= 9; ++value) {
            const std::string name = "bmps/" + frame::yao_picture_file(value, style);
            save_bmp(line_picture(value, style), root, name.c_str());
        }
    save_gif(place_picture(), root, "bmps/place.gif");
}

}  // namespace

installation::Step installation::art_oracle_step() {
    return {"line pictures and the divination pictures", 60, draw_oracle_art, {}};
}
