// The bookcase's pictures: the shelf, the ten cloth-bound books with their missing-book
// places, the tai ji plate, the drawer spots, the exit plaque and the sign-in characters (the
// program icon is among the frame's pictures). Each is drawn at the size of the place it fills on its screen.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "art_kit.h"
#include "builder.h"
#include "frame/shelf.h"
#include "platform/gif.h"

namespace fs = std::filesystem;

namespace {

// Paints the bookcase pictures into QImages with QPainter and writes them as GIFs under root/bmps.
// build_bookcase_art drives the run: it calls the painter functions in turn and hands each result
// to save, whose exception ends the run with the earlier files already written. Sizes come from
// the frame::shelf rectangles, except for the fixed 800 by 600 shelf and the sign-in characters,
// so separate pictures match the places painted on the shelf. The helpers wood, board,
// hexagram_lines and spine_title draw on the caller's painter; wood and board leave their last pen
// set, so callers set their own pen afterwards.
const QColor ink(24, 18, 14), parchment(243, 230, 196), gilt(214, 178, 92), accent(150, 24, 24);

// A new QImage holds undefined pixels, so the fill is needed even where a painter later covers it
// all. The format has an alpha channel, which the transparent ground of taiji relies on.
QImage canvas(QSize s, QColor fill) {
    QImage img(s, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

// Turns a failed write into an exception naming the path, so a picture cannot go missing silently.
// The bmps folder is not created here.
void save(const QImage& img, const fs::path& root, const char* name) {
    const fs::path p = root / "bmps" / name;
    if (!platform::save_gif(img, QString::fromStdString(p.string())))
        throw std::runtime_error("cannot write " + p.string());
}

// Sized in pixels rather than points, so lettering keeps its proportion to the picture whatever
// the screen resolution. The style hint lets Qt choose another serif face where C059 is not
// installed.
QFont serif(int px, bool bold = true) {
    QFont f("C059");
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Wood with a fine grain across `r`.
void wood(QPainter& p, const QRectF& r, QColor base, bool vertical_grain, unsigned seed) {
    p.fillRect(r, base);
    // The caller's seed fixes the random sequence, so a repeated build with the same toolchain
    // gives the same grain; different seeds keep neighbouring pieces from looking alike.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // One grain line for every 5 pixels across the grain: the 756 wide back panel gets 151, the 36
    // high cornice 7. A strip under 5 pixels gets none.
    const int lines = static_cast<int>((vertical_grain ? r.width() : r.height()) / 5);
    for (int i = 0; i < lines; ++i) {
        const double t = u(rng);
        // Few, opaque shades keep the GIF's palette for the wood.
        const QColor c = u(rng) < 0.6 ? base.darker(112 + 6 * static_cast<int>(u(rng) * 3)) : base.lighter(108);
        // The cast cuts u * 3 to 0, 1 or 2, so c is the base darkened by 112, 118 or 124 percent,
        // or lightened by 108: four grain shades in all.
        p.setPen(QPen(c, 1));
        QPainterPath path;
        if (vertical_grain) {
            const double x = r.left() + t * r.width();
            path.moveTo(x, r.top());
            // Subtracting 0.5 centres the random value on zero, so the line sways at most 1.5
            // pixels at its control points and 1 pixel at its end, and stays close to straight.
            path.cubicTo(x + 3 * (u(rng) - 0.5), r.top() + r.height() / 3, x + 3 * (u(rng) - 0.5),
                         r.top() + 2 * r.height() / 3, x + 2 * (u(rng) - 0.5), r.bottom());
        } else {
            const double y = r.top() + t * r.height();
            path.moveTo(r.left(), y);
            path.cubicTo(r.left() + r.width() / 3, y + 3 * (u(rng) - 0.5), r.left() + 2 * r.width() / 3,
                         y + 3 * (u(rng) - 0.5), r.right(), y + 2 * (u(rng) - 0.5));
        }
        p.drawPath(path);
    }
}

// A shelf board with its lit front edge.
void board(QPainter& p, int y, int h) {
    // The board's top edge doubles as its seed, so the two shelves, at 214 and 410, get different
    // grain. The width of 756 fits between the 22 pixel case sides.
    wood(p, QRectF(22, y, 756, h), QColor(92, 56, 30), false, static_cast<unsigned>(y));
    p.fillRect(QRectF(22, y, 756, 3), QColor(140, 94, 56));
    p.fillRect(QRectF(22, y + h - 2, 756, 2), QColor(30, 16, 8));
}

// Lines of a hexagram or trigram code, bottom line first.
void hexagram_lines(QPainter& p, const QRectF& r, const std::string& code, QColor c) {
    const int n = static_cast<int>(code.size());
    // Each line gets an equal slot with its bar centred in it. For a height of 60 and six lines
    // the slot is 10: the first bar starts 7.5 above the bottom, is 5 high and leaves 2.5 free
    // below.
    const double gap = r.height() / n;
    for (int i = 0; i < n; ++i) {
        const double y = r.bottom() - (i + 1) * gap + gap * 0.25;
        const QRectF bar(r.left(), y, r.width(), gap * 0.5);
        // Only '7' gives a whole line; any other character is drawn broken, as two pieces of 42
        // percent with a gap of 16 percent between them.
        if (code[static_cast<size_t>(i)] == '7') {
            p.fillRect(bar, c);
        } else {
            p.fillRect(QRectF(bar.left(), bar.top(), bar.width() * 0.42, bar.height()), c);
            p.fillRect(QRectF(bar.right() - bar.width() * 0.42, bar.top(), bar.width() * 0.42, bar.height()), c);
        }
    }
}

QImage shelf_background() {
    QImage img = canvas({800, 600}, QColor(36, 20, 11));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Back panel of planks.
    wood(p, QRectF(22, 36, 756, 542), QColor(44, 25, 13), true, 7);
    p.setPen(QPen(QColor(20, 10, 5), 2));
    // Joints fall at 120, 246, 372, 498, 624 and 750. They are drawn before the boards and the
    // cabinet, which then cover them where they cross.
    for (int x = 120; x < 778; x += 126) p.drawLine(x, 36, x, 578);
    // Case sides, cornice and plinth.
    wood(p, QRectF(0, 0, 22, 600), QColor(86, 50, 26), true, 11);
    wood(p, QRectF(778, 0, 22, 600), QColor(86, 50, 26), true, 12);
    wood(p, QRectF(0, 0, 800, 36), QColor(98, 58, 30), false, 13);
    p.fillRect(QRectF(0, 30, 800, 6), QColor(60, 34, 16));
    p.setPen(QPen(gilt.darker(140), 1));
    for (int x = 30; x < 780; x += 24) p.drawEllipse(QPointF(x, 18), 3, 3);
    board(p, 214, 18);
    board(p, 410, 18);
    wood(p, QRectF(0, 578, 800, 22), QColor(98, 58, 30), false, 14);
    // Soft shadow under each shelf board.
    for (int y : {232, 428}) {
        // Each shadow starts where a board ends (214 + 18 = 232 and 410 + 18 = 428) and fades out
        // over 14 pixels. It has to follow the back panel, or the planks would hide it.
        QLinearGradient g(0, y, 0, y + 14);
        g.setColorAt(0, QColor(0, 0, 0, 150));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(22, y, 756, 14), g);
    }
    // The empty place: a brass bookend and a card.
    const QRect nb = frame::shelf::nobook;
    p.setBrush(QColor(150, 118, 52));
    p.setPen(QPen(QColor(90, 66, 24), 1));
    p.drawRect(QRectF(nb.left() + 8, nb.bottom() - 90, 10, 90));
    p.drawRect(QRectF(nb.left() + 8, nb.bottom() - 6, 46, 6));
    // The card is drawn around a moved and tilted origin; save and restore keep that transform,
    // and the card's font, pen and brush, from reaching the later drawing.
    p.save();
    p.translate(nb.left() + 78, nb.bottom() - 44);
    p.rotate(-8);
    p.setBrush(parchment);
    p.setPen(QPen(ink, 1));
    p.drawRect(QRectF(-34, -22, 80, 44));
    p.setFont(serif(10, false));
    p.drawText(QRectF(-32, -20, 76, 40), Qt::AlignCenter | Qt::TextWordWrap, "more volumes\nat the website");
    p.restore();
    // The stand of the divination plate.
    const QRect dv = frame::shelf::divine;
    p.setBrush(QColor(70, 20, 16));
    p.setPen(QPen(QColor(30, 8, 6), 2));
    QPainterPath stand;
    // The stand is a trapezoid: its foot stops 24 pixels short of each side of the place, and its
    // top is 20 wide and 44 above the bottom. The plate itself is a separate picture, made by
    // taiji.
    stand.moveTo(dv.left() + 24, dv.bottom());
    stand.lineTo(dv.center().x() - 10, dv.bottom() - 44);
    stand.lineTo(dv.center().x() + 10, dv.bottom() - 44);
    stand.lineTo(dv.right() - 24, dv.bottom());
    stand.closeSubpath();
    p.drawPath(stand);
    p.setBrush(QColor(200, 160, 70));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(dv.left() + 50 + i * 24, dv.bottom() - 8), 8, 4);
    // The carved hexagram plaque of the sequence panels.
    const QRect gr = frame::shelf::guarun_button;
    wood(p, QRectF(gr), QColor(72, 42, 22), false, 21);
    p.setPen(QPen(gilt.darker(130), 2));
    // Without this the frame rectangle would be filled and hide the plaque's wood. It also stays
    // in force for the drawer fronts below, whose frames are drawn with drawRect too.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(gr).adjusted(3, 3, -3, -3));
    hexagram_lines(p, QRectF(gr).adjusted(22, 18, -22, -18), "787878", gilt.darker(120));
    // The cabinet of the lowest shelf: three drawer fronts, the middle one with its keyhole.
    for (const QRect& d : {QRect(30, 440, 140, 128), QRect(180, 440, 440, 128), QRect(630, 440, 140, 128)}) {
        wood(p, QRectF(d), QColor(80, 46, 24), false, static_cast<unsigned>(d.left()));
        p.setPen(QPen(QColor(30, 16, 8), 2));
        p.drawRect(QRectF(d).adjusted(1, 1, -1, -1));
    }
    const QRect key = frame::shelf::yiedit_button;
    p.setBrush(QColor(150, 118, 52));
    p.setPen(QPen(QColor(90, 66, 24), 1));
    p.drawEllipse(QRectF(key.center().x() - 12, key.center().y() - 14, 24, 24));
    p.setBrush(ink);
    // The round hole and the slot overlap: the circle is centred 4 above the middle and the slot
    // runs from 3 above to 6 below, so together they read as one keyhole.
    p.drawEllipse(QPointF(key.center().x(), key.center().y() - 4), 3, 3);
    p.drawRect(QRectF(key.center().x() - 1.5, key.center().y() - 3, 3, 9));
    return img;
}

// One row of the table in build_bookcase_art, shared by book_spine and missing_place. The strings
// are plain pointers, here to literals that outlive the row.
struct Spine {
    const char* file;
    // Index into frame::shelf::book_rect, used without a range check; it sets the size of both the
    // spine and the missing-book picture.
    int book;
    QColor cloth;
    const char* title;
    const char* foot;  // a short line at the foot
};

// The title up the spine, at the largest size (up to `px`) that fits its length.
void spine_title(QPainter& p, const QRectF& r, const char* title, QColor c, int px) {
    // The text runs along the spine, so its advance is measured against the height of the box,
    // less 8 pixels of margin. Shrinking stops at 7 pixels, even if a long title still does not
    // fit.
    QFont f = serif(px);
    while (px > 7 && QFontMetricsF(f).horizontalAdvance(title) > r.height() - 8) f = serif(--px);
    p.save();
    p.translate(r.center());
    p.rotate(-90);
    p.setPen(c);
    p.setFont(f);
    // After the turn of -90 degrees the text reads upwards and the axes are exchanged, so the box
    // is given with height and width swapped, centred on the new origin.
    p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter, title);
    p.restore();
}

QImage book_spine(const Spine& s) {
    // Taking the size from the same rectangle as missing_place makes the two pictures
    // interchangeable in that place.
    const QRect place = frame::shelf::book_rect[static_cast<size_t>(s.book)];
    QImage img = canvas(place.size(), s.cloth);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = place.width(), h = place.height();
    // Rounded cloth spine: lit in the middle, dark at the edges.
    QLinearGradient g(0, 0, w, 0);
    // The lightest stop lies at 0.35, left of the middle, and the right edge is darker than the
    // left, so the spine looks round and lit from the left.
    g.setColorAt(0, s.cloth.darker(190));
    g.setColorAt(0.35, s.cloth.lighter(118));
    g.setColorAt(0.65, s.cloth);
    g.setColorAt(1, s.cloth.darker(210));
    p.fillRect(QRectF(0, 0, w, h), g);
    // Cloth weave.
    p.setPen(QPen(QColor(0, 0, 0, 22), 1));
    // Every second row gets a nearly transparent black line, which darkens the gradient beneath
    // without hiding it, so this must come after the gradient.
    for (int y = 0; y < h; y += 2) p.drawLine(QPointF(0, y), QPointF(w, y));
    // Raised bands in gilt at head and tail.
    for (double y : {10.0, 18.0, h - 22.0, h - 14.0}) {
        p.fillRect(QRectF(2, y, w - 4, 3), gilt);
        p.fillRect(QRectF(2, y + 3, w - 4, 1), gilt.darker(160));
    }
    // Title label panel.
    const QRectF label(w * 0.16, 30, w * 0.68, h - 70);
    p.setPen(QPen(gilt, 1.2));
    p.setBrush(s.cloth.darker(140));
    p.drawRoundedRect(label, 3, 3);
    // Half the label's width, kept between 9 and 15. A spine 40 wide has a label of 27.2 and
    // starts at 13; one 20 wide would give 6 and is raised to 9. spine_title may still shrink it.
    const int px = std::max(9, std::min(static_cast<int>(label.width() * 0.5), 15));
    spine_title(p, label, s.title, gilt.lighter(115), px);
    p.setPen(gilt);
    p.setFont(serif(8, false));
    p.drawText(QRectF(0, h - 40, w, 16), Qt::AlignCenter, s.foot);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1 pixel pen exactly on the outermost pixels; on whole
    // coordinates antialiasing would spread it over two rows.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

// The place of a book that is not on the shelf: the dark gap, the dust line and a card.
QImage missing_place(const Spine& s) {
    const QRect place = frame::shelf::book_rect[static_cast<size_t>(s.book)];
    QImage img = canvas(place.size(), QColor(26, 14, 7));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = place.width(), h = place.height();
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(14, 7, 3));
    g.setColorAt(0.5, QColor(36, 20, 10));
    g.setColorAt(1, QColor(14, 7, 3));
    p.fillRect(QRectF(0, 0, w, h), g);
    p.setPen(QPen(QColor(120, 96, 70, 160), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 8, w - 6, h - 10));
    // The title box ends at h - 46, while the card below is centred on h - 24 and reaches up to
    // about h - 34, so the tilted card does not cover the title.
    spine_title(p, QRectF(6, 14, w - 12, h - 60), s.title, QColor(120, 96, 70),
                std::max(9, std::min(static_cast<int>(w * 0.3), 13)));
    p.save();
    p.translate(w / 2, h - 24);
    p.rotate(-6);
    p.setBrush(parchment.darker(115));
    p.setPen(QPen(ink, 1));
    p.drawRect(QRectF(-w / 2 + 4, -10, w - 8, 20));
    p.setPen(accent);
    p.setFont(serif(9));
    p.drawText(QRectF(-w / 2 + 4, -10, w - 8, 20), Qt::AlignCenter, "missing");
    p.restore();
    return img;
}

QImage taiji() {
    const QRect place = frame::shelf::divine;
    // The whole plate is laid out from the width alone, so the place has to be square for the disc
    // to fit it.
    const double s = place.width();
    QImage img = canvas(place.size(), Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s / 2, s / 2);
    QRadialGradient lacquer(c, s / 2);
    lacquer.setColorAt(0, accent.lighter(120));
    lacquer.setColorAt(1, accent.darker(170));
    p.setBrush(lacquer);
    p.setPen(QPen(gilt, 2));
    p.drawEllipse(c, s / 2 - 2, s / 2 - 2);
    // The eight trigrams around, in the Early Heaven order.
    const char* tri[8] = {"777", "778", "787", "788", "888", "887", "878", "877"};
    for (int k = 0; k < 8; ++k) {
        p.save();
        p.translate(c);
        p.rotate(k * 45.0);
        // Each trigram is drawn at the top and turned into place about the centre, so its bottom
        // line, the first character of the code, faces inwards.
        hexagram_lines(p, QRectF(-12, -s / 2 + 8, 24, 16), tri[k], gilt);
        p.restore();
    }
    // Yin and yang.
    const double r = s * 0.27;
    p.setPen(QPen(ink, 1.5));
    p.setBrush(parchment);
    p.drawEllipse(c, r, r);
    p.setBrush(ink);
    p.drawPath(art::taiji_dark(c, r));
    p.setPen(Qt::NoPen);
    p.setBrush(parchment);
    // Each dot must lie in the half of the other colour to be seen: the pale one sits below the
    // centre, the dark one above. Both come after the dark half, which could otherwise cover them.
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), r / 7, r / 7);
    p.setBrush(ink);
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), r / 7, r / 7);
    return img;
}

// A drawer front with a brass pull: the spots of the preferences and of the exit.
QImage drawer_spot() {
    const QRect place = frame::shelf::pref_spot;
    QImage img = canvas(place.size(), QColor(86, 50, 26));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, QRectF(0, 0, place.width(), place.height()), QColor(96, 58, 30), false, 31);
    p.setPen(QPen(gilt.darker(140), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, place.width() - 12, place.height() - 12), 4, 4);
    // The highlight is set 3 pixels up and left of the pull's centre, so the flat circle looks
    // domed. Dividing by 2.0 keeps the half pixel of an odd size.
    QRadialGradient brass(QPointF(place.width() / 2.0 - 3, place.height() / 2.0 - 3), 16);
    brass.setColorAt(0, gilt.lighter(140));
    brass.setColorAt(1, gilt.darker(150));
    p.setBrush(brass);
    p.setPen(QPen(QColor(90, 66, 24), 1));
    p.drawEllipse(QPointF(place.width() / 2.0, place.height() / 2.0), 14, 14);
    return img;
}

QImage exit_front() {
    const QRect place = frame::shelf::exit_front;
    QImage img = canvas(place.size(), parchment);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 3, place.width() - 6, place.height() - 6));
    p.setFont(serif(15));
    p.drawText(QRectF(8, 10, place.width() - 16, 50), Qt::AlignCenter | Qt::TextWordWrap, "Leave the\nBookshelf");
    // A door ajar.
    const QRectF door(place.width() / 2.0 - 18, 62, 36, 46);
    p.setBrush(QColor(96, 58, 30));
    p.drawRect(door);
    p.setBrush(QColor(20, 10, 4));
    QPolygonF gap;
    // The dark wedge covers the right 10 pixels of the door, and its inner edge is 6 pixels
    // shorter at top and bottom, which makes the leaf seem to swing away from its frame.
    gap << door.topRight() << door.bottomRight() << QPointF(door.right() - 10, door.bottom() - 6)
        << QPointF(door.right() - 10, door.top() + 6);
    p.drawPolygon(gap);
    // Red seal.
    p.setBrush(accent);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(place.width() - 30, place.height() - 30, 18, 18));
    return img;
}

// Drawn at the opening animation's largest size, nearly square; the sign-in shows them smaller.
QImage sign_in_character(const QString& ch, const char* reading, bool seal) {
    // The layout is fixed to this size: the character's box ends at 310, the reading's at 356, and
    // the border's inner edge lies at 364. A new size means moving all three.
    const QSize s(400, 380);
    QImage img = canvas(s, seal ? accent.darker(120) : parchment);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(seal ? gilt : ink, 8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 12, s.width() - 24, s.height() - 24));
    // The two characters use different faces, sans for the seal and serif for the ink one. Qt
    // substitutes another font if the named one is not installed, which changes the look but not
    // the layout boxes.
    QFont f(seal ? "Noto Sans CJK SC" : "Noto Serif CJK SC");
    f.setPixelSize(250);
    f.setBold(true);
    p.setFont(f);
    p.setPen(seal ? parchment : ink);
    p.drawText(QRectF(0, 20, s.width(), 290), Qt::AlignCenter, ch);
    p.setFont(serif(34));
    p.setPen(seal ? gilt : accent);
    p.drawText(QRectF(0, 300, s.width(), 56), Qt::AlignCenter, reading);
    return img;
}

void build_bookcase_art(const fs::path& root, const installation::Options&) {
    save(shelf_background(), root, "yi_bksh3.gif");
    using B = frame::shelf::BookIndex;
    const Spine spines[] = {
        {"yyi.gif", B::Yi, QColor(128, 20, 22), "ZE DOZA", "I"},
        {"ydi.gif", B::Diary, QColor(30, 78, 46), "ORACLES DIARY", "II"},
        {"ytri.gif", B::BaGua, QColor(36, 40, 104), "BA GUA", "III"},
        {"ylex.gif", B::Lexicon, QColor(104, 62, 28), "LEXICON", "IV"},
        {"yess.gif", B::Essays, QColor(24, 84, 86), "ESSAYS", "V"},
        {"yfor.gif", B::Forword, QColor(96, 24, 48), "FOREWORD", "VI"},
        {"yglo.gif", B::Gloss, QColor(88, 90, 34), "GLOSSARY", "VII"},
        {"yabo..gif", B::About, QColor(66, 72, 84), "ABOUT", "VIII"},
        {"ynb.gif", B::Notes, QColor(22, 44, 88), "STUDY NOTEBOOK", "IX"},
        {"ylin.gif", B::YiLin, QColor(34, 70, 30), "YI LIN", "X"},
    };
    for (const Spine& s : spines) save(book_spine(s), root, s.file);
    // The numbers are positions in the spines table above, not BookIndex values: 2 is BA GUA, 3
    // LEXICON, 4 ESSAYS and 9 YI LIN. Reordering or inserting rows there means changing them here,
    // or a card gets another book's title and size.
    const std::pair<const char*, int> missing[] = {
        {"ytrimiss.gif", 2}, {"ylexmiss.gif", 3}, {"yessmiss.gif", 4}, {"ylinmiss.gif", 9}};
    for (const auto& [file, index] : missing) save(missing_place(spines[index]), root, file);
    save(taiji(), root, "taiji03.gif");
    save(drawer_spot(), root, "yibkpan.gif");
    save(exit_front(), root, "yiart1.gif");
    save(sign_in_character(QString::fromUtf8("太"), "tai", false), root, "yi_char0.gif");
    save(sign_in_character(QString::fromUtf8("易"), "yi", true), root, "yi_char1.gif");
}

}  // namespace

// Only describes the step and hands over build_bookcase_art as a function; calling this draws
// nothing.
installation::Step installation::art_bookcase_step() { return {"bookcase pictures", 25, build_bookcase_art, {}}; }
