// Pictures of the personal-editions editor: the third edition's book (beside the seventh and
// eighth appendix books that the first two editions share with the reader), and the Edit and
// Save icons. Icons are 24 by 24 like the other button icons.
#include <QPainter>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;

namespace {

using art::accent;
using art::ink;
using art::parchment;

void draw_editions_art(const fs::path& root, const installation::Options&) {
    // A cloth-bound book labelled IX, as the appendix books are drawn.
    art::save_bmp(art::outline_icon([](QPainter& p) {
                      p.setBrush(art::wood_light);
                      p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
                      p.setPen(QPen(parchment, 1));
                      p.drawLine(QPointF(7, 3), QPointF(7, 21));
                      art::text(p, QRectF(7, 4, 13, 16), "IX", 7, parchment);
                  }),
                  root, "icon/appx9.bmp");
    // A brush over a page: Edit.
    art::save_bmp(art::outline_icon([](QPainter& p) {
                      p.setBrush(parchment);
                      p.drawRect(QRectF(3, 4, 13, 17));
                      for (double y : {9.0, 13.0, 17.0}) p.drawLine(QPointF(6, y), QPointF(12, y));
                      p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
                      p.drawLine(QPointF(21, 3), QPointF(13, 15));
                      p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
                      p.drawLine(QPointF(13, 15), QPointF(11.5, 18));
                  }),
                  root, "icon/edit.bmp");
    // A seal pressed on a page: Save.
    art::save_bmp(art::outline_icon([](QPainter& p) {
                      p.setBrush(parchment);
                      p.drawRect(QRectF(3, 3, 18, 18));
                      for (double y : {7.0, 10.0}) p.drawLine(QPointF(6, y), QPointF(18, y));
                      p.setPen(Qt::NoPen);
                      p.setBrush(accent);
                      p.drawRoundedRect(QRectF(9, 12, 9, 8), 1.5, 1.5);
                      p.setPen(QPen(parchment, 1.2));
                      p.drawLine(QPointF(11.5, 16), QPointF(15.5, 16));
                  }),
                  root, "icon/save1.bmp");
}

}  // namespace

installation::Step installation::art_editions_step() {
    return {"pictures of the personal-editions editor", 47, draw_editions_art, {}};
}
