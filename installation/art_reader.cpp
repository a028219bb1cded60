// Pictures of the reader: the icons of its three menu strips, of the mutation appendix's Jump
// and guide, and the two ruler marks. Icons
// are 24 by 24 like the other button icons; the ruler marks fit the 12-pixel line places.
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

// A small cloth-bound book with a label on its cover.
QImage book(const QString& label, const QColor& cloth) {
    return art::outline_icon([&](QPainter& p) {
        p.setBrush(cloth);
        p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
        p.setPen(QPen(parchment, 1));
        p.drawLine(QPointF(7, 3), QPointF(7, 21));
        art::text(p, QRectF(7, 4, 13, 16), label, label.size() > 2 ? 5 : 7, parchment);
    });
}

void save(const QImage& img, const fs::path& root, const std::string& name) { art::save_bmp(img, root, name.c_str()); }

void draw_reader_art(const fs::path& root, const installation::Options&) {
    // The command strip.
    save(art::outline_icon([](QPainter& p) {  // an open book
             p.setBrush(parchment);
             p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(12, 8), QPointF(12, 21), QPointF(2, 19)}));
             p.drawPolygon(QPolygonF({QPointF(22, 6), QPointF(12, 8), QPointF(12, 21), QPointF(22, 19)}));
             for (double y : {11.0, 14.0}) {
                 p.drawLine(QPointF(4, y), QPointF(10, y + 1));
                 p.drawLine(QPointF(14, y + 1), QPointF(20, y));
             }
         }),
         root, "icon/reading.bmp");
    save(art::outline_icon([](QPainter& p) {  // leaves with a tab
             p.setBrush(parchment);
             p.drawRect(QRectF(6, 4, 13, 17));
             p.drawRect(QRectF(4, 6, 13, 17));
             p.setBrush(accent);
             p.drawRect(QRectF(17, 8, 4, 4));
         }),
         root, "icon/appdx.bmp");
    save(book(QString::fromUtf8("字"), ink), root, "icon/lex.bmp");
    save(
        art::outline_icon([](QPainter& p) {  // a ribbon
            p.setBrush(accent);
            p.drawPolygon(QPolygonF({QPointF(7, 2), QPointF(17, 2), QPointF(17, 22), QPointF(12, 17), QPointF(7, 22)}));
        }),
        root, "icon/bkmk.bmp");
    save(art::outline_icon([](QPainter& p) {  // yin and yang
             p.setBrush(parchment);
             p.drawEllipse(QRectF(3, 3, 18, 18));
             QPainterPath half;
             half.moveTo(12, 3);
             half.arcTo(QRectF(3, 3, 18, 18), 90, -180);
             half.arcTo(QRectF(7.5, 12, 9, 9), 270, -180);
             half.arcTo(QRectF(7.5, 3, 9, 9), 270, 180);
             p.setBrush(ink);
             p.drawPath(half);
         }),
         root, "icon/divs.bmp");
    save(art::outline_icon([](QPainter& p) {  // a printer
             p.setBrush(parchment);
             p.drawRect(QRectF(7, 3, 10, 7));
             p.setBrush(ink);
             p.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
             p.setBrush(parchment);
             p.drawRect(QRectF(7, 14, 10, 7));
         }),
         root, "icon/print.bmp");
    save(art::outline_icon([](QPainter& p) {  // a pen over a page
             p.setBrush(parchment);
             p.drawRect(QRectF(4, 3, 12, 18));
             p.setPen(QPen(accent, 2.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(21, 5), QPointF(11, 17));
         }),
         root, "icon/ref.bmp");
    // The reading strip: one book per reading.
    const QColor cloth[9] = {QColor(90, 40, 30),
                             QColor(90, 40, 30),
                             QColor(40, 60, 90),
                             QColor(40, 60, 90),
                             QColor(50, 80, 50),
                             QColor(50, 80, 50),
                             accent,
                             accent,
                             accent};
    for (int n = 1; n <= 9; ++n)
        save(book(QString::number(n), cloth[n - 1]), root, "icon/appx" + std::to_string(n) + "b.bmp");
    // The appendix strip: Appendices I to VIII.
    const char* const roman[8] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
    for (int n = 1; n <= 8; ++n)
        save(book(roman[n - 1], art::wood_light), root, "icon/appx" + std::to_string(n) + ".bmp");
    // The mutation appendix: Jump (a hexagram with an arrow leaping from it) and its guide.
    save(art::outline_icon([](QPainter& p) {
             art::hexagram(p, QRectF(2, 8, 11, 14), "887788", ink);
             p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             QPainterPath leap;
             leap.moveTo(8, 7);
             leap.quadTo(12, 0, 20, 6);
             p.drawPath(leap);
             p.drawLine(QPointF(20, 6), QPointF(15.5, 6.5));
             p.drawLine(QPointF(20, 6), QPointF(18.5, 1.5));
         }),
         root, "icon/guajump.bmp");
    save(art::outline_icon([](QPainter& p) {  // a signpost
             p.drawLine(QPointF(12, 3), QPointF(12, 22));
             p.setBrush(parchment);
             p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(18, 5), QPointF(21, 8), QPointF(18, 11), QPointF(4, 11)}));
             p.setBrush(accent);
             p.drawPolygon(
                 QPolygonF({QPointF(20, 13), QPointF(6, 13), QPointF(3, 16), QPointF(6, 19), QPointF(20, 19)}));
         }),
         root, "icon/guide.bmp");
    // The ruler marks: a filled red disc governs, a ringed one constitutes.
    QImage gov = art::canvas(12, 12), con = art::canvas(12, 12);
    {
        QPainter p(&gov);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1));
        p.setBrush(accent);
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    }
    {
        QPainter p(&con);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 8, 8));
    }
    save(gov, root, "bmps/rulgov1.bmp");
    save(con, root, "bmps/rulcon1.bmp");
}

}  // namespace

installation::Step installation::art_reader_step() { return {"reader pictures", 41, draw_reader_art, {}}; }
