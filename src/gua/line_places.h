// Where the six lines lie in a hexagram's line picture: the builder draws them there, and the
// reader's line mover and ruler marks are placed over them, so a pointer on a drawn line finds
// that line.
#pragma once

#include <QRectF>
#include <QSizeF>

namespace gua {

// The row of place 1 (bottom) .. 6 (top) in a picture of `size`: the full pitch between the
// picture's top and bottom margins.
QRectF line_row(QSizeF size, int place);
// The drawn bar of the place inside its row (a yin line is this bar with a gap in the middle).
QRectF line_bar(QSizeF size, int place);
// The gap of a yin line, as a share of the bar's width.
inline constexpr double kYinGap = 0.16;

}  // namespace gua
