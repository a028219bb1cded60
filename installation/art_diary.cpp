// Pictures of the Oracles Diary viewer: the icons of its main menu, its edit strip and its
// Related strip (24 by 24 like the other button icons) and the pen pointer of its notes boxes.
// A picture that an earlier step has drawn already is left as it is.
#include <QPainter>
#include <QPainterPath>
#include <string>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;

namespace {

using art::accent;
using art::ink;
using art::parchment;

void save(const QImage& img, const fs::path& root, const std::string& name) { art::save_bmp_once(img, root, name); }

// A sheet of parchment with written lines.
void page(QPainter& p, const QRectF& r, int lines) {
    p.setBrush(parchment);
    p.drawRect(r);
    for (int i = 0; i < lines; ++i) {
        const double y = r.top() + 4 + i * 3.5;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

void draw_diary_art(const fs::path& root, const installation::Options&) {
    // Two hexagrams with an arrow: the second hexagram.
    save(art::outline_icon([](QPainter& p) {
             art::hexagram(p, QRectF(1, 3, 9, 18), "778888", ink);
             art::hexagram(p, QRectF(14, 3, 9, 18), "878877", accent);
         }),
         root, "icon/guadia2.bmp");
    save(art::outline_icon([](QPainter& p) {  // the inner lines of a hexagram
             art::hexagram(p, QRectF(3, 2, 18, 20), "788888", ink);
             p.setPen(QPen(accent, 1.4));
             p.drawRect(QRectF(1, 5, 22, 14));
         }),
         root, "icon/nuclear.bmp");
    save(art::outline_icon([](QPainter& p) {  // the moon's phases: light and dark halves
             p.setBrush(parchment);
             p.drawEllipse(QRectF(3, 3, 18, 18));
             p.setBrush(ink);
             QPainterPath half;
             half.moveTo(12, 3);
             half.arcTo(QRectF(3, 3, 18, 18), 90, 180);
             half.closeSubpath();
             p.drawPath(half);
         }),
         root, "icon/phase.bmp");
    save(art::outline_icon([](QPainter& p) { page(p, QRectF(4, 2, 16, 20), 5); }), root, "icon/texts.bmp");
    save(art::outline_icon([](QPainter& p) {  // a quill over a page
             page(p, QRectF(2, 6, 14, 16), 3);
             p.setPen(QPen(accent, 2));
             p.drawLine(QPointF(9, 17), QPointF(22, 2));
         }),
         root, "icon/write.bmp");
    save(art::outline_icon([](QPainter& p) {  // a day of the calendar
             p.setBrush(parchment);
             p.drawRect(QRectF(3, 5, 18, 16));
             p.setBrush(accent);
             p.drawRect(QRectF(3, 5, 18, 5));
             art::text(p, QRectF(3, 10, 18, 11), "7", 7, ink);
         }),
         root, "icon/dsession.bmp");
    save(art::outline_icon([](QPainter& p) {  // drawers of a catalogue
             p.setBrush(QColor(112, 70, 38));
             p.drawRect(QRectF(3, 3, 18, 18));
             p.setBrush(parchment);
             for (double y : {5.0, 11.0, 17.0}) p.drawRect(QRectF(8, y, 8, 3));
         }),
         root, "icon/catalogue.bmp");
    save(art::outline_icon([](QPainter& p) {  // index cards
             page(p, QRectF(6, 2, 15, 17), 3);
             page(p, QRectF(3, 5, 15, 17), 3);
             p.setBrush(accent);
             p.drawRect(QRectF(14, 5, 4, 4));
         }),
         root, "icon/dindex.bmp");
    save(art::outline_icon([](QPainter& p) { art::text(p, QRectF(0, 0, 24, 24), "?", 15, accent); }), root,
         "icon/qmark.bmp");
    save(art::outline_icon([](QPainter& p) {  // three sliders
             for (int i = 0; i < 3; ++i) {
                 const double y = 6 + i * 6;
                 p.drawLine(QPointF(3, y), QPointF(21, y));
                 p.setBrush(i == 1 ? accent : parchment);
                 p.drawEllipse(QPointF(6 + i * 6, y), 2.5, 2.5);
             }
         }),
         root, "icon/options.bmp");
    save(art::outline_icon([](QPainter& p) { art::hexagram(p, QRectF(3, 2, 18, 20), "978869", ink); }), root,
         "icon/gua.bmp");
    save(art::outline_icon([](QPainter& p) {  // a turning arrow
             p.setPen(QPen(accent, 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
             p.drawLine(QPointF(18, 4), QPointF(19.5, 9));
             p.drawLine(QPointF(19.5, 9), QPointF(14, 9));
         }),
         root, "icon/restore.bmp");

    // The pen pointer: the nib at the bottom left.
    if (!fs::exists(root / "bmps/pen_l.cur")) {
        QImage pen = art::canvas(32, 32);
        QPainter p(&pen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(1, 31), QPointF(4, 22), QPointF(24, 2), QPointF(30, 8), QPointF(10, 28)}));
        p.setBrush(accent);
        p.drawPolygon(QPolygonF({QPointF(1, 31), QPointF(4, 22), QPointF(10, 28)}));
        p.end();
        art::save_cur(pen, QPoint(1, 30), root, "bmps/pen_l.cur");
    }
}

}  // namespace

installation::Step installation::art_diary_step() {
    return {"pictures of the Oracles Diary viewer", 62, draw_diary_art, {}};
}
