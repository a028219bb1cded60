#include "reader/trikey.h"

#include <string>

#include "frame/sequences.h"

namespace reader {

QRect trikey_cell(int upper, int lower) {
    return {kTrikeyKey + upper * kTrikeyCell, kTrikeyKey + lower * kTrikeyCell, kTrikeyCell, kTrikeyCell};
}

int trikey_number(int upper, int lower) {
    if (upper < 0 || upper > 7 || lower < 0 || lower > 7) return 0;
    return frame::king_wen_number(frame::trigram_codes[lower], frame::trigram_codes[upper]);
}

trikey::trikey(QWidget* parent) : controls::xcntstd(parent) {
    resize(kTrikeyCell, 8 * kTrikeyCell);
    for (int i = 0; i < 8; ++i) {
        auto* b = new controls::xcmdstd(this);
        b->setObjectName(QString("Xcmdstd%1").arg(i + 1));
        b->set_caption("");
        // Invisible over the picture, but still a button under the mouse.
        b->setAutoRaise(true);
        b->setStyleSheet("QToolButton { background: transparent; border: none; }");
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(0, i * kTrikeyCell, kTrikeyCell, kTrikeyCell);
        Xcmdstd[static_cast<size_t>(i)] = b;
    }
}

}  // namespace reader
