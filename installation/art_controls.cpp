// The pictures of the base forms and shared controls: the form backgrounds, the contents and
// diary-options pictures, the Fu Xi splash, the clipboard picture, the button icons and the
// two cursors. Each is drawn at the size of the place it fills.
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// The line code of hexagram `n` in the binary (Fu Xi) order: bit i is line i + 1.
std::string binary_code(int n) {
    std::string c(6, '8');
    for (int i = 0; i < 6; ++i)
        if (n & (1 << i)) c[static_cast<size_t>(i)] = '7';
    return c;
}

// A full page: a wooden frame of `frame` pixels around parchment, with a red rule at the top.
QImage page_ground(int frame, bool rule) {
    QImage img = canvas(800, 600);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    const QRectF inner(frame, frame, 800 - 2 * frame, 600 - 2 * frame);
    sheet(p, inner);
    if (rule) p.fillRect(QRectF(inner.left() + 14, inner.top() + 10, inner.width() - 28, 3), accent);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner.adjusted(5, 5, -5, -5));
    return img;
}

// The reader and book pages.
QImage bkpgr02() { return page_ground(14, true); }

// The divination and diary pages: the same page as the reader's; their controls cover the
// corners, so the page carries no mark of its own there.
QImage bkpgdiv() { return page_ground(14, true); }

// The Ba Gua pages: the same page; a mark in a corner would lie under their buttons.
QImage bkpgrbg() { return page_ground(14, true); }

// Sign-in, opening and about screens: a heavy frame with a red inner line.
QImage yi_pass3() {
    QImage img = page_ground(40, false);
    QPainter p(&img);
    p.setPen(QPen(accent, 3));
    p.drawRect(QRectF(48, 48, 704, 504));
    return img;
}

// The Fu Xi circle of 64 hexagrams on dark wood: the splash of the opening and the shut-down.
QImage yi_fuxi() {
    QImage img = canvas(800, 600);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    const QPointF c(400, 300);
    QRadialGradient g(c, 280);
    g.setColorAt(0, parchment);
    g.setColorAt(1, parchment_dark);
    p.setPen(QPen(ink, 2));
    p.setBrush(g);
    p.drawEllipse(c, 280, 280);
    for (int i = 0; i < 64; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 360.0 / 64.0);
        hexagram(p, QRectF(-9, -268, 18, 30), binary_code(i).c_str(), ink);
        p.restore();
    }
    p.setPen(QPen(accent, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 220, 220);
    // The inner square of the eight by eight arrangement.
    for (int i = 0; i < 64; ++i)
        hexagram(p, QRectF(c.x() - 124 + (i % 8) * 31, c.y() - 124 + (i / 8) * 31, 20, 22), binary_code(63 - i).c_str(),
                 ink);
    return img;
}

// The contents picture of the Ze Doza option pages (360 by 560, stretched): a bound volume.
QImage guaop() {
    QImage img = canvas(360, 560);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    sheet(p, QRectF(16, 16, 328, 528));
    p.fillRect(QRectF(16, 16, 18, 528), accent);
    text(p, QRectF(40, 40, 300, 60), "Ze Doza", 26, ink);
    p.fillRect(QRectF(80, 108, 200, 2), accent);
    hexagram(p, QRectF(130, 160, 100, 120), "777777", ink);
    hexagram(p, QRectF(130, 320, 100, 120), "888888", ink);
    text(p, QRectF(40, 470, 300, 40), "Table of Contents", 14, accent, false);
    return img;
}

// The diary options picture (360 by 560, stretched): an open diary with a red ribbon.
QImage diaop() {
    QImage img = canvas(360, 560);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    sheet(p, QRectF(16, 16, 160, 528));
    sheet(p, QRectF(184, 16, 160, 528));
    p.setPen(QPen(QColor(120, 96, 60), 1));
    for (int y = 90; y < 520; y += 22) {
        p.drawLine(QPointF(28, y), QPointF(164, y));
        p.drawLine(QPointF(196, y), QPointF(332, y));
    }
    text(p, QRectF(24, 30, 146, 50), "Oracles Diary", 13, ink);
    hexagram(p, QRectF(228, 36, 72, 44), "787977", ink);
    p.fillRect(QRectF(172, 16, 16, 528), wood_dark);
    QPolygonF ribbon;
    // on the right page, clear of the cover's hexagram
    ribbon << QPointF(310, 16) << QPointF(326, 16) << QPointF(326, 540) << QPointF(318, 528) << QPointF(310, 540);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPolygon(ribbon);
    return img;
}

// The clipboard picture (32 by 32): a page held by a clip.
QImage clip1() {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1));
    p.setBrush(wood_light);
    p.drawRoundedRect(QRectF(4, 3, 24, 28), 2, 2);
    p.setBrush(parchment);
    p.drawRect(QRectF(7, 8, 18, 20));
    for (int y = 13; y < 26; y += 4) p.drawLine(QPointF(10, y), QPointF(22, y));
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(11, 1, 10, 6), 1.5, 1.5);
    return img;
}

// A 24 by 24 icon drawn by `draw` in ink with the accent.
QImage icon(const Draw& draw) { return icon24(draw, ink_line(1.6), ink); }

QPolygonF triangle(double tip_x, double mid_y, double depth, double half) {
    QPolygonF t;
    t << QPointF(tip_x, mid_y) << QPointF(tip_x + depth, mid_y - half) << QPointF(tip_x + depth, mid_y + half);
    return t;
}

void page_corner(QPainter& p) {
    p.save();
    p.setBrush(parchment);
    p.drawRect(QRectF(5, 3, 14, 18));
    p.restore();
}

// Pointing hand, hot spot at the tip of the finger.
QImage hand() {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath h;
    h.addRoundedRect(QRectF(9, 1, 6, 16), 3, 3);    // the finger
    h.addRoundedRect(QRectF(8, 12, 17, 16), 5, 5);  // the palm and folded fingers
    h.addRoundedRect(QRectF(3, 14, 7, 9), 3, 3);    // the thumb
    p.setPen(QPen(ink, 1.5));
    p.setBrush(parchment);
    p.drawPath(h.simplified());
    p.setPen(QPen(ink, 1));
    for (double x : {15.5, 19.0, 22.0}) p.drawLine(QPointF(x, 14), QPointF(x, 19));
    p.fillRect(QRectF(10, 26, 13, 3), accent);
    return img;
}

// A reading baton, hot spot at its tip (top left).
QImage baton() {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(27, 27));
    p.setPen(QPen(wood_light, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(27, 27));
    p.setPen(QPen(accent, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 21), QPointF(27, 27));
    return img;
}

void draw_controls_art(const fs::path& root, const installation::Options&) {
    save_gif(bkpgr02(), root, "bmps/bkpgr02.gif");
    save_gif(bkpgdiv(), root, "bmps/bkpgdiv.gif");
    save_gif(bkpgrbg(), root, "bmps/bkpgrbg.gif");
    save_gif(yi_pass3(), root, "bmps/yi_pass3.gif");
    save_gif(yi_fuxi(), root, "bmps/yi_fuxi.gif");
    save_gif(guaop(), root, "bmps/guaop.gif");
    save_gif(diaop(), root, "bmps/diaop.gif");
    save_bmp(clip1(), root, "bmps/clip1.bmp");

    save_bmp(icon([](QPainter& p) {
                 p.drawPolygon(triangle(4, 12, 9, 7));
                 p.drawRect(QRectF(13, 9, 7, 6));
             }),
             root, "icon/back2.bmp");
    save_bmp(icon([](QPainter& p) {
                 p.drawPolygon(triangle(20, 12, -9, 7));
                 p.drawRect(QRectF(4, 9, 7, 6));
             }),
             root, "icon/turn2.bmp");
    save_bmp(icon([](QPainter& p) {
                 page_corner(p);
                 p.setBrush(accent);
                 p.setPen(Qt::NoPen);
                 p.drawPolygon(triangle(7, 12, 6, 5));
                 p.drawPolygon(triangle(12, 12, 6, 5));
             }),
             root, "icon/opening.bmp");
    save_bmp(icon([](QPainter& p) {
                 p.drawRect(QRectF(4, 5, 2, 14));
                 p.drawPolygon(triangle(7, 12, 12, 7));
             }),
             root, "icon/first.bmp");
    save_bmp(icon([](QPainter& p) {
                 p.drawRect(QRectF(18, 5, 2, 14));
                 p.drawPolygon(triangle(17, 12, -12, 7));
             }),
             root, "icon/last.bmp");
    save_bmp(icon([](QPainter& p) { p.drawPolygon(triangle(6, 12, 12, 7)); }), root, "icon/prev.bmp");
    save_bmp(icon([](QPainter& p) { p.drawPolygon(triangle(18, 12, -12, 7)); }), root, "icon/next.bmp");
    save_bmp(icon([](QPainter& p) {
                 page_corner(p);
                 for (int y = 7; y <= 17; y += 5) {
                     p.fillRect(QRectF(7, y, 2, 2), accent);
                     p.drawLine(QPointF(10, y + 1), QPointF(17, y + 1));
                 }
             }),
             root, "icon/contents.bmp");
    save_bmp(icon([](QPainter& p) {
                 p.fillRect(QRectF(2, 2, 20, 20), wood_dark);
                 p.fillRect(QRectF(3, 19, 18, 2), wood_light);
                 const QColor spines[] = {accent, parchment_dark, accent, wood_light, parchment};
                 for (int i = 0; i < 5; ++i)
                     p.fillRect(QRectF(4 + i * 3.4, 6 + (i % 2) * 2, 3, 13 - (i % 2) * 2), spines[i]);
             }),
             root, "icon/bkshlf.bmp");
    save_bmp(icon([](QPainter& p) {
                 p.setBrush(parchment);
                 p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
                 p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(15, 15), QPointF(21, 21));
                 p.setPen(Qt::NoPen);
                 p.setBrush(accent);
                 p.drawEllipse(QPointF(10, 10), 2.2, 2.2);
             }),
             root, "icon/view.bmp");

    save_cur(hand(), QPoint(12, 1), root, "bmps/hand.cur");
    save_cur(baton(), QPoint(3, 3), root, "bmps/baton.cur");
}

}  // namespace

installation::Step installation::art_controls_step() {
    return {"pictures of the forms and shared controls", 20, draw_controls_art, {}};
}
