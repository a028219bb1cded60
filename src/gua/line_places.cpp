/*
 * Computes line rectangles from the picture size, with line_bar centring its bar inside the
 * line_row result.
 */
#include "gua/line_places.h"

namespace gua {

namespace {
constexpr double kMarginX = 0.16, kMarginY = 0.12, kThickness = 0.58;
}

QRectF line_row(QSizeF size, int place) {
    const double pitch = size.height() * (1 - 2 * kMarginY) / 6.0;
    // Y grows downwards: at height 300 the pitch is 38, so place 1 starts at 226 and place 6 at
    // 36.
    const double top = size.height() * (1 - kMarginY) - place * pitch;
    return QRectF(size.width() * kMarginX, top, size.width() * (1 - 2 * kMarginX), pitch);
}

QRectF line_bar(QSizeF size, int place) {
    const QRectF row = line_row(size, place);
    const double thick = row.height() * kThickness;
    return QRectF(row.left(), row.top() + (row.height() - thick) / 2, row.width(), thick);
}

}  // namespace gua
