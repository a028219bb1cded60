// The pictures of the Yi Lin: the manager's page with its tree of linked leaves, the button
// picture of the manager, and the reader's icons (History's Back and Forward, the picture
// buttons and the five layouts, each showing where the text and the picture lie).
#include <QPainterPath>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

QImage icon(const Draw& draw) { return icon24(draw, ink_line(1.4), ink); }

// Text lines in `r`.
void lines(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(ink, 1.2));
    for (double y = r.top() + 1.5; y < r.bottom(); y += 3) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.restore();
}

// A small landscape picture in `r`: a red sun over a hill.
void scene(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(ink, 1));
    p.setBrush(parchment);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(wood_light);
    QPainterPath hill;
    hill.moveTo(r.left(), r.bottom());
    hill.quadTo(r.center().x(), r.top() + r.height() * 0.35, r.right(), r.bottom());
    p.drawPath(hill);
    p.setBrush(accent);
    const double s = std::min(r.width(), r.height()) * 0.22;
    p.drawEllipse(QPointF(r.right() - s * 1.4, r.top() + s * 1.4), s, s);
    p.restore();
}

// The layout icons: a page with the picture and the text where the layout puts them.
QImage layout_icon(const QRectF& picture, const QRectF& text) {
    return icon([&](QPainter& p) {
        p.setBrush(parchment);
        p.setPen(QPen(ink, 1));
        p.drawRect(QRectF(1.5, 1.5, 21, 21));
        if (!picture.isEmpty()) scene(p, picture);
        if (!text.isEmpty()) lines(p, text);
    });
}

QImage arrow(bool forward) {
    return icon([forward](QPainter& p) {
        QPolygonF a;
        if (forward)
            a << QPointF(21, 12) << QPointF(12, 4) << QPointF(12, 9) << QPointF(3, 9) << QPointF(3, 15)
              << QPointF(12, 15) << QPointF(12, 20);
        else
            a << QPointF(3, 12) << QPointF(12, 4) << QPointF(12, 9) << QPointF(21, 9) << QPointF(21, 15)
              << QPointF(12, 15) << QPointF(12, 20);
        p.setBrush(accent);
        p.drawPolygon(a);
    });
}

QImage picture_icon(bool add) {
    return icon([add](QPainter& p) {
        scene(p, QRectF(2.5, 4.5, 16, 13));
        p.setPen(QPen(accent, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 19), QPointF(22, 19));
        if (add) p.drawLine(QPointF(18.5, 15.5), QPointF(18.5, 22.5));
    });
}

// Two pages joined by a red thread: articles that point to each other.
QImage yilin_button() {
    return icon([](QPainter& p) {
        p.setBrush(parchment);
        p.drawRect(QRectF(2.5, 3.5, 9, 13));
        p.drawRect(QRectF(12.5, 7.5, 9, 13));
        lines(p, QRectF(4, 6, 6, 8));
        lines(p, QRectF(14, 10, 6, 8));
        p.setPen(QPen(accent, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath thread;
        thread.moveTo(8, 12);
        thread.cubicTo(12, 2, 15, 20, 17, 14);
        p.drawPath(thread);
    });
}

// The manager's page: the red-lined sheet of the bordered forms and, in its free left margin,
// a tree whose leaves are small pages tied together by a red thread.
QImage yilin0() {
    QImage img = canvas(800, 600);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, img.rect());
    sheet(p, QRectF(40, 40, 720, 520));
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(45, 45, 710, 510));
    p.setPen(QPen(accent, 3));
    p.drawRect(QRectF(48, 48, 704, 504));

    const QColor bark(96, 66, 40);
    p.setPen(QPen(bark, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(125, 440), QPointF(125, 250));
    p.setPen(QPen(bark, 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF leaves[] = {{86, 170}, {160, 160}, {100, 230}, {158, 236}, {80, 300}, {170, 310}, {125, 130}};
    for (const QPointF& l : leaves) {
        QPainterPath branch;
        branch.moveTo(125, l.y() + 80 > 440 ? 420 : l.y() + 70);
        branch.quadTo((125 + l.x()) / 2, l.y() + 20, l.x(), l.y());
        p.drawPath(branch);
    }
    p.setPen(QPen(accent, 1.5));
    QPainterPath thread;
    thread.moveTo(leaves[0]);
    for (size_t i = 1; i < std::size(leaves); ++i) thread.lineTo(leaves[i]);
    p.drawPath(thread);
    for (const QPointF& l : leaves) {
        p.setPen(QPen(ink, 1));
        p.setBrush(parchment);
        p.drawRect(QRectF(l.x() - 9, l.y() - 11, 18, 22));
        lines(p, QRectF(l.x() - 6, l.y() - 7, 12, 14));
    }
    p.setPen(QPen(bark, 2));
    p.drawLine(QPointF(92, 442), QPointF(158, 442));
    return img;
}

void draw_yilin_art(const fs::path& root, const installation::Options&) {
    save_gif(yilin0(), root, "bmps/yilin0.gif");
    save_bmp(yilin_button(), root, "icon/yilin.bmp");
    save_bmp(arrow(false), root, "icon/back.bmp");
    save_bmp(arrow(true), root, "icon/forward.bmp");
    save_bmp(picture_icon(true), root, "icon/pict1.bmp");
    save_bmp(picture_icon(false), root, "icon/pict2.bmp");
    const QRectF none;
    save_bmp(layout_icon(QRectF(4, 5, 7, 14), QRectF(13, 4, 7, 16)), root, "icon/linpic1.bmp");  // picture left
    save_bmp(layout_icon(QRectF(13, 5, 7, 14), QRectF(4, 4, 7, 16)), root, "icon/linpic2.bmp");  // picture right
    save_bmp(layout_icon(QRectF(5, 4, 14, 7), QRectF(4, 13, 16, 7)), root, "icon/linpic3.bmp");  // picture above
    save_bmp(layout_icon(QRectF(5, 13, 14, 7), QRectF(4, 4, 16, 7)), root, "icon/linpic4.bmp");  // picture below
    save_bmp(layout_icon(none, QRectF(4, 4, 16, 16)), root, "icon/linpic5.bmp");                 // the text alone
    save_bmp(layout_icon(QRectF(4, 4, 16, 16), none), root, "icon/linpic6.bmp");                 // the picture alone
}

}  // namespace

installation::Step installation::art_yilin_step() { return {"pictures of the Yi Lin", 71, draw_yilin_art, {}}; }
