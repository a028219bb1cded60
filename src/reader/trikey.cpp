#include "reader/trikey.h"

#include <string>

namespace reader {

trikey::trikey(QWidget* parent) : controls::xcntstd(parent) {
    resize(::gua::kTrikeyCell, 8 * ::gua::kTrikeyCell);
    for (int i = 0; i < 8; ++i) {
        auto* b = new controls::xcmdstd(this);
        b->setObjectName(QString("Xcmdstd%1").arg(i + 1));
        b->set_caption("");
        // Invisible over the picture, but still a button under the mouse.
        b->setAutoRaise(true);
        b->setStyleSheet("QToolButton { background: transparent; border: none; }");
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(0, i * ::gua::kTrikeyCell, ::gua::kTrikeyCell, ::gua::kTrikeyCell);
        Xcmdstd[static_cast<size_t>(i)] = b;
    }
}

}  // namespace reader
