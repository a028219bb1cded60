// Pictures of the diary's books (sessions, moving lines, indexes, the viewer's catalogue): the
// icons their buttons carry that no earlier step draws, and the framed backdrop of their help
// and new-index panels. A picture that an earlier step has drawn already is left as it is.
#include <QPainter>
#include <string>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;

namespace {

using art::accent;
using art::ink;
using art::parchment;

void save(const QImage& img, const fs::path& root, const char* name) { art::save_bmp_once(img, root, name); }

void draw_diary_books_art(const fs::path& root, const installation::Options&) {
    save(art::outline_icon([](QPainter& p) {  // a subject: a speech bubble with a line of text
             p.setBrush(parchment);
             p.drawRoundedRect(QRectF(2, 3, 20, 13), 3, 3);
             p.drawLine(QPointF(7, 16), QPointF(5, 21));
             p.drawLine(QPointF(5, 21), QPointF(11, 16));
             p.setPen(QPen(accent, 1.6));
             p.drawLine(QPointF(6, 9.5), QPointF(18, 9.5));
         }),
         root, "icon/subject.bmp");
    save(art::outline_icon([](QPainter& p) {  // a period: two days joined by a span
             p.setBrush(parchment);
             p.drawRect(QRectF(1, 6, 8, 9));
             p.drawRect(QRectF(15, 6, 8, 9));
             p.setPen(QPen(accent, 2));
             p.drawLine(QPointF(9, 18.5), QPointF(15, 18.5));
             p.drawLine(QPointF(5, 15), QPointF(5, 20));
             p.drawLine(QPointF(19, 15), QPointF(19, 20));
         }),
         root, "icon/period.bmp");
    save(art::outline_icon([](QPainter& p) {  // the second hexagram: an arrow into a hexagram
             p.setPen(QPen(accent, 2));
             p.drawLine(QPointF(2, 12), QPointF(9, 12));
             p.drawLine(QPointF(6, 9), QPointF(9, 12));
             p.drawLine(QPointF(6, 15), QPointF(9, 12));
             art::hexagram(p, QRectF(11, 2, 12, 20), "878877", ink);
         }),
         root, "icon/second.bmp");
    save(art::outline_icon([](QPainter& p) {  // the hexagram with its moving lines marked
             art::hexagram(p, QRectF(6, 2, 17, 20), "978869", ink);
             p.setBrush(accent);
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(3, 20), 2, 2);
             p.drawEllipse(QPointF(3, 4), 2, 2);
         }),
         root, "icon/guamv.bmp");

    // The panels' backdrop: parchment inside a double ruled border.
    if (!fs::exists(root / "bmps/pgmgbt2.gif")) {
        QImage img(460, 300, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        art::sheet(p, QRectF(0, 0, 460, 300));
        p.setPen(QPen(accent, 2));
        p.drawRect(QRectF(6, 6, 448, 288));
        p.setPen(QPen(ink, 1));
        p.drawRect(QRectF(10, 10, 440, 280));
        p.end();
        art::save_gif(img, root, "bmps/pgmgbt2.gif");
    }
}

}  // namespace

installation::Step installation::art_diary_books_step() {
    return {"pictures of the diary's books", 63, draw_diary_books_art, {}};
}
