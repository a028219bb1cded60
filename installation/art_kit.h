// Shared drawing helpers of the installation's artwork: one palette (dark wooden bookcase,
// parchment pages, ink-black lines, a deep red accent) and the writers of GIF, BMP and CUR.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

namespace art {

inline const QColor ink(20, 16, 12);
inline const QColor parchment(236, 222, 188);
inline const QColor parchment_dark(204, 184, 140);
inline const QColor wood_dark(58, 34, 18);
inline const QColor wood_light(112, 70, 38);
inline const QColor accent(150, 22, 26);

// A transparent ARGB canvas.
QImage canvas(int w, int h);
// A wooden board with grain lines and a dark edge, filling `r`.
void wood(QPainter& p, const QRectF& r);
// A parchment sheet with darker edges.
void sheet(QPainter& p, const QRectF& r);
// Centred serif text.
void text(QPainter& p, const QRectF& r, const QString& t, double point_size, const QColor& colour, bool bold = true);
// A hexagram from its line code, bottom line first ('7' yang, '8' yin), inside `r`.
void hexagram(QPainter& p, const QRectF& r, const char* code, const QColor& colour);

// A transparent 24 by 24 button icon, antialiased, that `draw` paints; the second form sets the
// pen and brush first.
using Draw = std::function<void(QPainter&)>;
QImage icon24(const Draw& draw);
QImage icon24(const Draw& draw, const QPen& pen, const QBrush& brush);
// Ink lines with round ends and corners, as the outlined icons are drawn.
QPen ink_line(double width);
// An icon of ink outlines; what `draw` fills, it fills with a brush of its own.
QImage outline_icon(const Draw& draw, double width = 1.6);

// The dark half of a yin-yang disc of radius `r` about `c`, without its dots.
QPainterPath taiji_dark(const QPointF& c, double r);

// At most 256 colours (255 and transparent), chosen from the picture itself, so that a GIF
// keeps the picture's own colours.
QImage quantized(const QImage& img);

// Writers into the installation: `name` is relative to the root ("bmps/x.gif"). Each throws
// std::runtime_error naming the file when it cannot be written.
void save_gif(const QImage& img, const std::filesystem::path& root, const char* name);  // quantized first
void save_bmp(const QImage& img, const std::filesystem::path& root, const char* name);  // flattened on `ground`
// save_bmp, unless an earlier step has drawn that picture already.
void save_bmp_once(const QImage& img, const std::filesystem::path& root, const std::string& name);
void save_cur(const QImage& img, QPoint hotspot, const std::filesystem::path& root, const char* name);

}  // namespace art
