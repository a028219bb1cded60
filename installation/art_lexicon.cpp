// Pictures of the lexicon book: the Def and Conc icons and the margin of the search panel.
#include <QPainter>

#include "art_kit.h"
#include "builder.h"

namespace fs = std::filesystem;

namespace {

using art::accent;
using art::ink;
using art::parchment;

// The lexicon's two icons are drawn with finer lines than the other outlined icons.
QImage icon(const art::Draw& draw) { return art::outline_icon(draw, 1.4); }

void draw_lexicon_art(const fs::path& root, const installation::Options&) {
    art::save_bmp(icon([](QPainter& p) {  // a page of numbered senses
                      p.setBrush(parchment);
                      p.drawRect(QRectF(5, 3, 14, 18));
                      for (double y : {7.0, 11.0, 15.0}) {
                          p.setPen(QPen(accent, 2));
                          p.drawPoint(QPointF(8, y));
                          p.setPen(QPen(ink, 1.2));
                          p.drawLine(QPointF(10, y), QPointF(17, y));
                      }
                  }),
                  root, "icon/defs.bmp");
    art::save_bmp(icon([](QPainter& p) {  // a character found in three places
                      p.setBrush(parchment);
                      p.drawRect(QRectF(3, 3, 18, 18));
                      p.setBrush(accent);
                      p.setPen(Qt::NoPen);
                      for (QPointF c : {QPointF(8, 8), QPointF(16, 12), QPointF(9, 17)}) p.drawEllipse(c, 2.2, 2.2);
                  }),
                  root, "icon/conc.bmp");
    // A narrow red-ruled margin, stretched down the side of the search panel.
    QImage margin = art::canvas(24, 146);
    {
        QPainter p(&margin);
        p.fillRect(margin.rect(), parchment);
        p.setPen(QPen(accent, 2));
        p.drawLine(QPointF(18, 0), QPointF(18, 146));
        p.setPen(QPen(art::parchment_dark, 1));
        for (int y = 10; y < 146; y += 12) p.drawLine(QPointF(2, y), QPointF(16, y));
    }
    art::save_gif(margin, root, "bmps/pgmargbt.gif");
}

}  // namespace

installation::Step installation::art_lexicon_step() { return {"pictures of the lexicon", 32, draw_lexicon_art, {}}; }
