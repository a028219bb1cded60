// The pictures of the Ba Gua book: each trigram's Chinese character and its three lines, the
// seven diagrams and arrangements (drawn at their enlarged size), the contents picture, the
// trigram column beside the menu, and the Essay and Attributes icons. The supplied table's two
// picture fields then receive the trigram's pictures, as the book was delivered before its
// start-up upgrade.
#include <QBuffer>
#include <QFile>
#include <QPainterPath>
#include <QtMath>
#include <array>
#include <cmath>
#include <string>

#include "art_kit.h"
#include "builder.h"
#include "library/bagua.h"
#include "store/store.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// Paints the pictures in memory with QPainter, saves them under the installation root, then copies
// the saved GIFs into the table data/tri.db. Record numbers tie it together: facts() turns a
// 1-based number into the name, line code and file stem, and record_of() goes back from a line
// code to the number. Small painters such as trigram, ring, taiji and dots are shared by the
// diagram functions, which start from a Diagram holding the sheet, frame and title. Directions are
// indexed 0 to 7 clockwise from south at the top, in steps of 45 degrees. draw_bagua_art runs it
// all, files first, since the table is filled from them.
const char* const kHan[8] = {"乾", "坤", "坎", "離", "震", "艮", "巽", "兌"};  // records 1..8

// The number starts at 1 and is not checked here, so the 0 that record_of returns for an unknown
// code must not be passed on.
const library::TriFacts& facts(int record) { return library::tri_facts()[static_cast<size_t>(record - 1)]; }

// Searches the trigram records only, as the diagrams that follow them are not looked up by line
// code. Returns 0 when no code matches.
int record_of(const std::string& code) {
    for (int n = 1; n <= library::kTrigramRecords; ++n)
        if (code == facts(n).tl) return n;
    return 0;
}

// Three lines, bottom first, filling `r`.
void trigram(QPainter& p, const QRectF& r, const std::string& code, const QColor& colour) {
    // Each line gets a third of the height and its bar 58% of that. For the 90-high box in
    // lines(), step is 30 and bar 17.4, which leaves 6.3 above and below the bar.
    const double step = r.height() / 3.0, bar = step * 0.58, gap = r.width() * 0.18;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < 3; ++i) {
        // Character 0 of the code is the bottom line, so y moves upwards as i grows. With a bottom
        // edge of 100 and a step of 30, the bars start at 76.3, 46.3 and 16.3.
        const double y = r.bottom() - (i + 1) * step + (step - bar) / 2;
        // A '7' is a whole line; any other character is drawn broken. The code must have at least
        // three characters.
        if (code[static_cast<size_t>(i)] == '7') {
            p.drawRoundedRect(QRectF(r.left(), y, r.width(), bar), 1.5, 1.5);
        } else {
            // The two halves share what the gap leaves: a width of 110 has a gap of 19.8 and
            // halves of 45.1.
            const double half = (r.width() - gap) / 2;
            p.drawRoundedRect(QRectF(r.left(), y, half, bar), 1.5, 1.5);
            p.drawRoundedRect(QRectF(r.right() - half, y, half, bar), 1.5, 1.5);
        }
    }
    p.restore();
}

// Takes a centre point instead of a box, so that callers can place words by angle and radius. The
// box is 140 by 28 around that point.
void label(QPainter& p, const QPointF& centre, const QString& t, double points, const QColor& c = ink,
           bool bold = false) {
    text(p, QRectF(centre.x() - 70, centre.y() - 14, 140, 28), t, points, c, bold);
}

// The yin-yang disc.
void taiji(QPainter& p, const QPointF& c, double r) {
    p.save();
    p.setPen(QPen(ink, 1.5));
    p.setBrush(parchment);
    p.drawEllipse(c, r, r);
    p.setBrush(ink);
    // The dark part goes over the full light disc, and the two eyes go on last or they would be
    // covered. The light eye is the upper one, so the dark shape has to be broad at the top.
    p.drawPath(taiji_dark(c, r));
    p.setPen(Qt::NoPen);
    p.setBrush(parchment);
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), r / 7, r / 7);
    p.setBrush(ink);
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), r / 7, r / 7);
    p.restore();
}

// A ring of eight trigrams, south at the top and east on the left, each with its bottom line
// towards the centre; `names` places the romanised name outside the ring.
void ring(QPainter& p, const QPointF& c, double radius, const std::array<const char*, 8>& arrangement, double size,
          const QColor& colour, bool names, double name_points = 11) {
    for (int d = 0; d < 8; ++d) {
        const double a = d * 45.0;
        p.save();
        // Qt applies these to the local axes in turn: move to the centre, turn clockwise, then go
        // outwards by the radius. The trigram is then drawn around the origin with its bottom
        // towards the centre. Without the save and restore around them, the turns would add up
        // from one trigram to the next.
        p.translate(c);
        p.rotate(a);
        p.translate(0, -radius);
        trigram(p, QRectF(-size / 2, -size * 0.35, size, size * 0.7), arrangement[static_cast<size_t>(d)], colour);
        p.restore();
        if (names) {
            // The names are placed by sine and cosine after the restore, so that they stay
            // upright. For radius 150 and size 64, rr is about 197.7; d = 2 (90 degrees) puts the
            // name straight to the right of the centre.
            const double rad = qDegreesToRadians(a), rr = radius + size * 0.62 + 8;
            const QPointF at(c.x() + std::sin(rad) * rr, c.y() - std::cos(rad) * rr);
            // Each code in the arrangement must belong to a trigram record, because the result of
            // record_of goes straight into facts.
            label(p, at, QString::fromUtf8(facts(record_of(arrangement[static_cast<size_t>(d)])).tchname1), name_points,
                  ink, true);
        }
    }
}

// South is at the top, so east falls on the left. The side words are drawn around a moved and
// turned origin: East reads upwards, West downwards.
void compass(QPainter& p, const QRectF& r) {
    label(p, QPointF(r.center().x(), r.top() + 14), "South", 9, accent);
    label(p, QPointF(r.center().x(), r.bottom() - 14), "North", 9, accent);
    p.save();
    p.translate(r.left() + 14, r.center().y());
    p.rotate(-90);
    label(p, QPointF(0, 0), "East", 9, accent);
    p.restore();
    p.save();
    p.translate(r.right() - 14, r.center().y());
    p.rotate(90);
    label(p, QPointF(0, 0), "West", 9, accent);
    p.restore();
}

// The common start of the seven diagrams. The image is declared before the painter because members
// are built in that order and destroyed in reverse: the painter needs a living image at both ends.
// The diagram functions return a copy of img, which outlives the painter.
struct Diagram {
    QImage img;
    QPainter p;
    QRectF r;
    QPointF c;
    // The centre lies at y = 270, 9 pixels below the middle of the 522-high sheet.
    explicit Diagram(const QString& title) : img(canvas(542, 522)), p(&img), r(0, 0, 542, 522), c(271, 270) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        sheet(p, r);
        p.setPen(QPen(accent, 2));
        // Besides leaving the frame unfilled, this empty brush is what early_heaven and
        // later_heaven start with; they set none of their own before drawing their circle.
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(6, 6, -6, -6));
        text(p, QRectF(14, 12, 170, 44), title, 8, ink, false);
    }
};

QImage early_heaven() {
    Diagram d("The Early Heaven arrangement of Fu Xi");
    compass(d.p, d.r.adjusted(8, 8, -8, -8));
    d.p.setPen(QPen(parchment_dark.darker(130), 1));
    // The circle has the ring's own radius and is drawn first, so the trigrams sit on top of it.
    d.p.drawEllipse(d.c, 150, 150);
    ring(d.p, d.c, 150, library::kEarlyHeaven, 64, ink, true);
    taiji(d.p, d.c, 60);
    return d.img;
}

QImage later_heaven() {
    Diagram d("The Later Heaven arrangement of King Wen");
    compass(d.p, d.r.adjusted(8, 8, -8, -8));
    d.p.setPen(QPen(parchment_dark.darker(130), 1));
    d.p.drawEllipse(d.c, 150, 150);
    ring(d.p, d.c, 150, library::kLaterHeaven, 64, ink, true);
    // The seasons, inside the ring, from the east round to the north.
    const char* const seasons[8] = {"summer", "", "autumn", "", "winter", "", "spring", ""};
    for (int i = 0; i < 8; ++i) {
        // The diagonal directions have no season and are skipped.
        if (!*seasons[i]) continue;
        const double rad = qDegreesToRadians(i * 45.0);
        // At radius 92 the words fall between the disc, which ends at 40, and the inner edge of
        // the trigrams at about 128 (150 less 0.35 of 64).
        label(d.p, QPointF(d.c.x() + std::sin(rad) * 92, d.c.y() - std::cos(rad) * 92), seasons[i], 10, accent);
    }
    // Smaller than the disc of early_heaven, which leaves room for the seasons.
    taiji(d.p, d.c, 40);
    return d.img;
}

QImage elemental() {
    Diagram d("The trigrams of the Later Heaven arrangement and the five elements");
    compass(d.p, d.r.adjusted(8, 8, -8, -8));
    // Element of each direction S, SW, W, NW, N, NE, E, SE.
    const char* const element_at[8] = {"Fire", "Earth", "Metal", "Metal", "Water", "Earth", "Wood", "Wood"};
    // The ring leaves its names out, since the loop below writes each name together with its
    // element. Both use index i for the same direction, so element_at must keep the order of
    // kLaterHeaven.
    ring(d.p, d.c, 165, library::kLaterHeaven, 54, ink, false);
    for (int i = 0; i < 8; ++i) {
        const double rad = qDegreesToRadians(i * 45.0);
        const QPointF at(d.c.x() + std::sin(rad) * 218, d.c.y() - std::cos(rad) * 218);
        const auto& f = facts(record_of(library::kLaterHeaven[static_cast<size_t>(i)]));
        text(d.p, QRectF(at.x() - 60, at.y() - 18, 120, 36), QString::fromUtf8(f.tchname1) + "\n" + element_at[i], 9,
             ink, true);
    }
    // The five elements on a pentagon, in the order of production.
    const char* const cycle[5] = {"Fire", "Earth", "Metal", "Water", "Wood"};
    const QColor tint[5] = {QColor(190, 60, 40), QColor(170, 130, 60), QColor(150, 150, 150), QColor(40, 60, 120),
                            QColor(60, 120, 60)};
    // All five points are worked out before any arrow is drawn, because an arrow needs the
    // position of the next element as well as its own.
    QPointF at[5];
    for (int i = 0; i < 5; ++i) {
        const double rad = qDegreesToRadians(i * 72.0);
        at[i] = QPointF(d.c.x() + std::sin(rad) * 88, d.c.y() - std::cos(rad) * 88);
    }
    for (int i = 0; i < 5; ++i) {  // arrows: each element produces the next
        // The remainder closes the cycle: after Wood (4) comes Fire (0).
        const QPointF a = at[i], b = at[(i + 1) % 5];
        // A vector of length 1 from a to b; the points of the pentagon are distinct, so the
        // divisor is never zero.
        const QPointF u = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        // Both ends stop 30 short of the centres, 3 clear of the discs of radius 27. Neighbours
        // are about 103 apart, so an arrow is about 43 long.
        const QPointF from = a + u * 30, to = b - u * 30;
        d.p.setPen(QPen(accent, 2));
        d.p.drawLine(from, to);
        // At right angles to u, it spreads the base of the arrowhead 5 to each side, 10 behind the
        // tip.
        const QPointF n(-u.y(), u.x());
        d.p.setPen(Qt::NoPen);
        d.p.setBrush(accent);
        d.p.drawPolygon(QPolygonF({to, to - u * 10 + n * 5, to - u * 10 - n * 5}));
    }
    for (int i = 0; i < 5; ++i) {
        d.p.setPen(QPen(ink, 1.5));
        d.p.setBrush(tint[i].lighter(150));
        d.p.drawEllipse(at[i], 27, 27);
        label(d.p, at[i], cycle[i], 10, ink, true);
    }
    return d.img;
}

QImage family() {
    Diagram d("Father, mother and their six children");
    // Draws one person's card around c. The card reaches from 48 above c to 56 below it, and the
    // connecting lines further down use these same offsets, so they must change together.
    auto member = [&d](const QPointF& c, int record, const char* role) {
        const auto& f = facts(record);
        d.p.setPen(QPen(ink, 1));
        d.p.setBrush(parchment);
        d.p.drawRoundedRect(QRectF(c.x() - 40, c.y() - 48, 80, 104), 6, 6);
        trigram(d.p, QRectF(c.x() - 26, c.y() - 38, 52, 40), f.tl, ink);
        text(d.p, QRectF(c.x() - 40, c.y() + 4, 80, 22), QString::fromUtf8(f.tchname1), 11, ink, true);
        text(d.p, QRectF(c.x() - 38, c.y() + 24, 76, 30), role, 7, accent, false);
    };
    const QPointF father(144, 110), mother(398, 110);
    const double y = 330;
    // Listed from eldest to youngest, to match the role names at the same index.
    const int sons[3] = {5, 3, 6}, daughters[3] = {7, 4, 8};  // Zhen, Kan, Gen; Xun, Li, Dui
    const char* const son_roles[3] = {"Eldest Son", "Middle Son", "Youngest Son"};
    const char* const daughter_roles[3] = {"Eldest Daughter", "Middle Daughter", "Youngest Daughter"};
    d.p.setPen(QPen(accent, 2));
    d.p.drawLine(father + QPointF(40, 0), mother - QPointF(40, 0));
    for (int i = 0; i < 3; ++i) {
        // The sons stand at x = 58, 144 and 230 and the daughters at 312, 398 and 484, so the
        // middle child is straight below its parent. Cards 80 wide at steps of 86 leave 6 between
        // them.
        const QPointF s(58 + i * 86, y), g(312 + i * 86, y);
        d.p.setPen(QPen(ink, 1.2));
        // From the bottom edge of the parent's card to the top edge of the child's. The lines are
        // drawn before the cards.
        d.p.drawLine(father + QPointF(0, 56), s - QPointF(0, 48));
        d.p.drawLine(mother + QPointF(0, 56), g - QPointF(0, 48));
    }
    member(father, 1, "Father");
    member(mother, 2, "Mother");
    for (int i = 0; i < 3; ++i) {
        member(QPointF(58 + i * 86, y), sons[i], son_roles[i]);
        member(QPointF(312 + i * 86, y), daughters[i], daughter_roles[i]);
    }
    text(d.p, QRectF(20, 420, 502, 60),
         "A son has one whole line among broken ones, a daughter one broken line among whole ones; "
         "the lowest line marks the eldest, the top line the youngest.",
         9, ink, false);
    return d.img;
}

// A string of n dots from `from` in direction `step`, light (heaven) or dark (earth).
void dots(QPainter& p, QPointF from, const QPointF& step, int n, bool light) {
    p.save();
    p.setPen(QPen(ink, 1.4));
    // The string goes first so that the dots cover it; a single dot has none.
    if (n > 1) p.drawLine(from, from + step * (n - 1));
    p.setBrush(light ? parchment : ink);
    for (int i = 0; i < n; ++i) p.drawEllipse(from + step * i, 7, 7);
    p.restore();
}

QImage hotu() {
    Diagram d("The River Map: the numbers one to ten in their places");
    compass(d.p, d.r.adjusted(8, 8, -8, -8));
    const QPointF c = d.c;
    const double s = 22;
    // Centre: five light dots as a cross, ten dark ones in two rows above and below it.
    dots(d.p, c - QPointF(s, 0), QPointF(s, 0), 3, true);
    dots(d.p, c - QPointF(0, s), QPointF(0, 2 * s), 2, true);
    dots(d.p, c + QPointF(-2 * s, -2.4 * s), QPointF(s, 0), 5, false);
    dots(d.p, c + QPointF(-2 * s, 2.4 * s), QPointF(s, 0), 5, false);
    // North (bottom): 1 inside, 6 outside; south (top): 2 inside, 7 outside.
    dots(d.p, c + QPointF(0, 4 * s), QPointF(s, 0), 1, true);
    // A row of n dots starts (n - 1) / 2 steps before the middle to be centred: 2.5 for six, 3 for
    // seven, 3.5 for eight. Odd numbers are light and even ones dark.
    dots(d.p, c + QPointF(-2.5 * s, 5.4 * s), QPointF(s, 0), 6, false);
    dots(d.p, c + QPointF(-0.5 * s, -4 * s), QPointF(s, 0), 2, false);
    dots(d.p, c + QPointF(-3 * s, -5.4 * s), QPointF(s, 0), 7, true);
    // East (left): 3 inside, 8 outside; west (right): 4 inside, 9 outside.
    dots(d.p, c + QPointF(-4 * s, -s), QPointF(0, s), 3, true);
    dots(d.p, c + QPointF(-5.4 * s, -3.5 * s), QPointF(0, s), 8, false);
    dots(d.p, c + QPointF(4 * s, -1.5 * s), QPointF(0, s), 4, false);
    dots(d.p, c + QPointF(5.4 * s, -4 * s), QPointF(0, s), 9, true);
    return d.img;
}

QImage loshu() {
    Diagram d("The Writing from the River Lo: every line adds up to fifteen");
    compass(d.p, d.r.adjusted(8, 8, -8, -8));
    // The rows run from the top, so 9 lies in the south and 1 in the north. Rows, columns and both
    // diagonals give 15, as in 4 + 5 + 6.
    const int square[3][3] = {{4, 9, 2}, {3, 5, 7}, {8, 1, 6}};
    const double cell = 130, left = d.c.x() - 1.5 * cell, top = d.c.y() - 1.5 * cell;
    d.p.setPen(QPen(parchment_dark.darker(140), 1.5));
    for (int i = 0; i <= 3; ++i) {
        d.p.drawLine(QPointF(left, top + i * cell), QPointF(left + 3 * cell, top + i * cell));
        d.p.drawLine(QPointF(left + i * cell, top), QPointF(left + i * cell, top + 3 * cell));
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int n = square[row][col];
            const QPointF cc(left + (col + 0.5) * cell, top + (row + 0.5) * cell);
            // Up to three dots fit one row; larger numbers take two, with the odd dot in the upper
            // one. For 7 the rows hold 4 and 3, for 9 they hold 5 and 4.
            const int per_row = n <= 3 ? n : (n + 1) / 2;
            const int rows = n <= 3 ? 1 : 2;
            int left_over = n;
            for (int r = 0; r < rows; ++r) {
                const int k = std::min(per_row, left_over);
                left_over -= k;
                // Dots are 22 apart, so going back 11 for each dot after the first centres the
                // row: four dots start 33 left of the middle. Two rows lie 14 above and below it.
                const QPointF from(cc.x() - (k - 1) * 11.0, cc.y() + (rows == 1 ? 0 : (r == 0 ? -14 : 14)));
                dots(d.p, from, QPointF(22, 0), k, n % 2 == 1);
            }
            text(d.p, QRectF(left + col * cell + 4, top + row * cell + 2, 20, 18), QString::number(n), 7, accent,
                 false);
        }
    return d.img;
}

QImage both() {
    Diagram d("Early Heaven inside, Later Heaven outside, south at the top");
    d.p.setPen(QPen(parchment_dark.darker(130), 1));
    d.p.setBrush(Qt::NoBrush);
    d.p.drawEllipse(d.c, 110, 110);
    d.p.drawEllipse(d.c, 190, 190);
    for (int i = 0; i < 8; ++i) {  // the eight directions as spokes
        // The extra 22.5 degrees puts the spokes halfway between neighbouring trigrams, so that
        // they do not run through them.
        const double rad = qDegreesToRadians(i * 45.0 + 22.5);
        d.p.drawLine(QPointF(d.c.x() + std::sin(rad) * 60, d.c.y() - std::cos(rad) * 60),
                     QPointF(d.c.x() + std::sin(rad) * 225, d.c.y() - std::cos(rad) * 225));
    }
    // The trigrams end just inside the two circles: 95 + 0.35 of 40 is 109 against 110, and 172 +
    // 0.35 of 50 is 189.5 against 190. A change of radius or size has to keep this fit.
    ring(d.p, d.c, 95, library::kEarlyHeaven, 40, ink, false);
    ring(d.p, d.c, 172, library::kLaterHeaven, 50, accent, false);
    for (int i = 0; i < 8; ++i) {
        const double rad = qDegreesToRadians(i * 45.0);
        const QPointF at(d.c.x() + std::sin(rad) * 225, d.c.y() - std::cos(rad) * 225);
        const auto& early = facts(record_of(library::kEarlyHeaven[static_cast<size_t>(i)]));
        const auto& later = facts(record_of(library::kLaterHeaven[static_cast<size_t>(i)]));
        // The Early Heaven name comes before the slash, the Later Heaven name after it.
        // kDirections must follow the same order as the two arrangements.
        text(d.p, QRectF(at.x() - 60, at.y() - 16, 120, 32),
             QString(library::kDirections[static_cast<size_t>(i)]) + "\n" + QString::fromUtf8(early.tchname1) + " / " +
                 QString::fromUtf8(later.tchname1),
             8, ink, true);
    }
    taiji(d.p, d.c, 34);
    return d.img;
}

// The trigram's Chinese character on a parchment tile, at the size of its frame on the viewer.
QImage character(int record) {
    QImage img = canvas(150, 150);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    sheet(p, QRectF(0, 0, 150, 150));
    p.setPen(QPen(accent, 3));
    p.drawRect(QRectF(6, 6, 138, 138));
    // Qt substitutes another font when this one is not installed, and the character's shape then
    // changes. The size is given in pixels, so it does not depend on the resolution.
    QFont han("Noto Serif CJK TC");
    han.setPixelSize(104);
    p.setFont(han);
    p.setPen(ink);
    p.drawText(QRectF(0, 0, 150, 150), Qt::AlignCenter, QString::fromUtf8(kHan[record - 1]));
    return img;
}

QImage lines(int record) {
    QImage img = canvas(130, 110);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    trigram(p, QRectF(10, 10, 110, 90), facts(record).tl, ink);
    return img;
}

// Beside the trigram items of the menu (rows of 34 pixels), in menu order.
QImage trilist1() {
    // The height allows for eight rows, so the menu table must not hold more. The 22-high trigram
    // starts 5 into its row: row 2 begins at 68 and its trigram at 73.
    QImage img = canvas(52, 8 * 34);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < library::kTrigramMenu.size(); ++i)
        trigram(p, QRectF(8, static_cast<double>(i) * 34 + 5, 36, 22),
                facts(static_cast<int>(library::kTrigramMenu[i].record)).tl, ink);
    return img;
}

QImage triop1() {
    QImage img = canvas(360, 560);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    sheet(p, QRectF(0, 0, 360, 560));
    p.setPen(QPen(accent, 2));
    p.drawRect(QRectF(8, 8, 344, 544));
    QFont han("Noto Serif CJK TC");
    han.setPixelSize(64);
    p.setFont(han);
    p.setPen(ink);
    p.drawText(QRectF(0, 24, 360, 90), Qt::AlignCenter, QString::fromUtf8("八卦"));
    text(p, QRectF(0, 112, 360, 30), "BA GUA", 16, accent, true);
    text(p, QRectF(0, 140, 360, 24), "The Eight Trigrams", 11, ink, false);
    const QPointF c(180, 350);
    // With radius 118 around y = 350 the ring begins at about y = 216, well below the titles,
    // which end at 164.
    ring(p, c, 118, library::kEarlyHeaven, 46, ink, false);
    taiji(p, c, 46);
    return img;
}

// Gives an empty blob when the file cannot be opened; no error is raised, so the picture field
// would simply be empty.
store::Blob file_bytes(const fs::path& file) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return store::Blob(b.begin(), b.end());
}

void draw_bagua_art(const fs::path& root, const installation::Options&) {
    for (int n = 1; n <= library::kTrigramRecords; ++n) {
        const std::string stem = facts(n).stem;
        save_gif(character(n), root, ("bmps/bgc" + stem + ".gif").c_str());
        save_gif(lines(n), root, ("bmps/bgl" + stem + ".gif").c_str());
    }
    // The order must match the records that follow the trigrams: record 9 takes entry 0,
    // early_heaven, and record 15 takes entry 6, both.
    QImage (*const diagrams[7])() = {early_heaven, later_heaven, elemental, family, hotu, loshu, both};
    for (int n = library::kTrigramRecords + 1; n <= library::kTriRecords; ++n)
        save_gif(diagrams[n - 9](), root, ("bmps/bgd" + std::string(facts(n).stem) + ".gif").c_str());
    save_gif(trilist1(), root, "bmps/trilist1.gif");
    save_gif(triop1(), root, "bmps/triop1.gif");
    // Essay: a page of text; Attributes: a list with ticks.
    save_bmp(icon24([](QPainter& p) {
                 p.setBrush(parchment);
                 p.setPen(QPen(ink, 1));
                 p.drawRect(QRectF(4.5, 2.5, 15, 19));
                 p.setPen(QPen(ink, 1.2));
                 for (int y = 7; y <= 17; y += 3) p.drawLine(QPointF(7, y), QPointF(y == 17 ? 13 : 17, y));
                 p.setPen(Qt::NoPen);
                 p.setBrush(accent);
                 p.drawRect(QRectF(7, 4, 6, 2));
             }),
             root, "icon/essay.bmp");
    save_bmp(icon24([](QPainter& p) {
                 p.setBrush(parchment);
                 p.setPen(QPen(ink, 1));
                 p.drawRect(QRectF(3.5, 2.5, 17, 19));
                 // y takes the values 6, 11 and 16, giving three entries. Each tick goes down to
                 // (7.5, y + 2.5) and up to (10, y - 0.5), with its line of text to the right.
                 for (int y = 6; y <= 17; y += 5) {
                     p.setPen(QPen(accent, 1.6));
                     p.drawLine(QPointF(6, y + 1), QPointF(7.5, y + 2.5));
                     p.drawLine(QPointF(7.5, y + 2.5), QPointF(10, y - 0.5));
                     p.setPen(QPen(ink, 1.2));
                     p.drawLine(QPointF(12, y + 1), QPointF(18, y + 1));
                 }
             }),
             root, "icon/attr1.bmp");

    // The supplied book still carries its pictures in the two picture fields.
    auto tri = store::Table::open(root / "data" / "tri.db", store::OpenMode::Exclusive);
    tri->transaction([&] {
        // The record number also selects the facts, so the table's rows must be in the same order
        // as tri_facts and not outnumber it.
        for (long long n = 1; n <= tri->reccount(); ++n) {
            const std::string stem = facts(static_cast<int>(n)).stem;
            const bool trigram_row = n <= library::kTrigramRecords;
            // Trigram rows get their lines in tricon3 and their character in trinm3. Diagram rows
            // get the diagram in tricon3 and an empty blob in trinm3.
            tri->replace(
                n, {{"tricon3", file_bytes(root / "bmps" / ((trigram_row ? "bgl" : "bgd") + stem + ".gif"))},
                    {"trinm3", trigram_row ? file_bytes(root / "bmps" / ("bgc" + stem + ".gif")) : store::Blob{}}});
        }
    });
}

}  // namespace

// The one name visible outside this file. It only hands over draw_bagua_art as a function; nothing
// is drawn until the step is run.
installation::Step installation::art_bagua_step() { return {"pictures of the Ba Gua book", 36, draw_bagua_art, {}}; }
