// The pictures of Section II and its selectors: the List and Reset icons, the yang and yin
// lines beside the places of the line analyser, and the backdrop of the group list panel.
#include <QPainterPath>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// A line of a hexagram at the size of its place on the analyser (84 by 16).
QImage line_picture(bool yang) {
    QImage img = canvas(84, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (yang) {
        p.drawRoundedRect(QRectF(1, 3, 82, 10), 1.5, 1.5);
    } else {
        p.drawRoundedRect(QRectF(1, 3, 35, 10), 1.5, 1.5);
        p.drawRoundedRect(QRectF(48, 3, 35, 10), 1.5, 1.5);
    }
    return img;
}

// The panel's parchment, a wooden edge on the right where it meets the form, a red rule.
QImage panleft1() {
    QImage img = canvas(280, 599);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, 270, 599));
    wood(p, QRectF(270, 0, 10, 599));
    p.setPen(QPen(accent, 2));
    p.drawLine(QPointF(30, 14), QPointF(250, 14));
    p.drawLine(QPointF(30, 584), QPointF(250, 584));
    return img;
}

void draw_groups_art(const fs::path& root, const installation::Options&) {
    // A list: a sheet with rows, the first marked in red.
    save_bmp(icon24([](QPainter& p) {
                 p.setBrush(parchment);
                 p.setPen(QPen(ink, 1));
                 p.drawRect(QRectF(3.5, 2.5, 17, 19));
                 p.setPen(Qt::NoPen);
                 p.setBrush(accent);
                 p.drawRect(QRectF(6, 6, 3, 2));
                 p.setBrush(ink);
                 p.drawRect(QRectF(10, 6, 8, 2));
                 for (int y = 10; y <= 18; y += 4) {
                     p.drawRect(QRectF(6, y, 3, 2));
                     p.drawRect(QRectF(10, y, 8, 2));
                 }
             }),
             root, "icon/list.bmp");
    // Reset: a hexagram of six open places under a turning arrow.
    save_bmp(icon24([](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(ink);
                 for (int l = 0; l < 3; ++l) {
                     p.drawRect(QRectF(4, 12 + l * 4, 6, 2));
                     p.drawRect(QRectF(14, 12 + l * 4, 6, 2));
                 }
                 p.setBrush(Qt::NoBrush);
                 p.setPen(QPen(accent, 2));
                 p.drawArc(QRectF(5, 1, 14, 12), 30 * 16, 280 * 16);
                 p.setPen(Qt::NoPen);
                 p.setBrush(accent);
                 p.drawPolygon(QPolygonF({QPointF(17, 1), QPointF(21, 5), QPointF(16, 6)}));
             }),
             root, "icon/guast.bmp");
    save_bmp(line_picture(true), root, "bmps/yang2.bmp");
    save_bmp(line_picture(false), root, "bmps/yin2.bmp");
    save_gif(panleft1(), root, "bmps/panleft1.gif");
}

}  // namespace

installation::Step installation::art_groups_step() {
    return {"pictures of Section II, its selectors and the group list", 46, draw_groups_art, {}};
}
