// The pictures of the Study Notebook and the Foreword: the Add and Delete icons of the notebook
// and the Foreword book's contents picture.
#include <QPainterPath>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// Filled shapes in ink, no outline.
QImage filled(const Draw& draw) { return icon24(draw, Qt::NoPen, ink); }

// A blank page with a folded corner.
void page(QPainter& p) {
    p.setBrush(parchment);
    p.setPen(QPen(ink, 1));
    p.drawPolygon(
        QPolygonF({QPointF(4, 2.5), QPointF(15, 2.5), QPointF(19.5, 7), QPointF(19.5, 21.5), QPointF(4, 21.5)}));
    p.drawPolyline(QPolygonF({QPointF(15, 2.5), QPointF(15, 7), QPointF(19.5, 7)}));
}

// The Foreword's contents page: an open book on parchment, its title and a seal.
QImage foreword_picture() {
    const int w = 360, h = 560;
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(0, 0, w, h));
    text(p, QRectF(0, 40, w, 50), "Foreword", 26, ink);
    text(p, QRectF(0, 92, w, 30), "and Introductions", 14, ink, false);
    // The open book.
    const QRectF book(40, 190, 280, 190);
    p.setPen(QPen(wood_dark, 3));
    p.setBrush(wood_light);
    p.drawRoundedRect(book.adjusted(-8, -8, 8, 12), 6, 6);
    p.setPen(QPen(ink, 1));
    p.setBrush(parchment);
    QPainterPath left, right;
    left.moveTo(book.center().x(), book.top() + 10);
    left.quadTo(book.left() + 70, book.top() - 8, book.left(), book.top() + 4);
    left.lineTo(book.left(), book.bottom());
    left.quadTo(book.left() + 70, book.bottom() - 12, book.center().x(), book.bottom() + 4);
    left.closeSubpath();
    right.moveTo(book.center().x(), book.top() + 10);
    right.quadTo(book.right() - 70, book.top() - 8, book.right(), book.top() + 4);
    right.lineTo(book.right(), book.bottom());
    right.quadTo(book.right() - 70, book.bottom() - 12, book.center().x(), book.bottom() + 4);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(ink, 1.6));
    for (int i = 0; i < 7; ++i) {
        const double y = book.top() + 34 + i * 20;
        p.drawLine(QPointF(book.left() + 18, y), QPointF(book.center().x() - 16, y));
        p.drawLine(QPointF(book.center().x() + 16, y), QPointF(book.right() - 18, y));
    }
    // A red seal with the hexagram Qian.
    const QRectF seal(w / 2.0 - 40, 430, 80, 80);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(seal, 8, 8);
    hexagram(p, seal.adjusted(16, 14, -16, -14), "777777", parchment);
    return img;
}

void draw_library_art(const fs::path& root, const installation::Options&) {
    // A page with a red plus: a new page.
    save_bmp(filled([](QPainter& p) {
                 page(p);
                 p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(11.5, 9), QPointF(11.5, 18));
                 p.drawLine(QPointF(7, 13.5), QPointF(16, 13.5));
             }),
             root, "icon/add02.bmp");
    // A page with a red minus: the page goes.
    save_bmp(filled([](QPainter& p) {
                 page(p);
                 p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(7, 13.5), QPointF(16, 13.5));
             }),
             root, "icon/del1.bmp");
    save_gif(foreword_picture(), root, "bmps/forword.gif");
}

}  // namespace

installation::Step installation::art_library_step() {
    return {"pictures of the Study Notebook and the Foreword", 66, draw_library_art, {}};
}
