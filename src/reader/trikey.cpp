/*
 * Stacks eight transparent square buttons into one column without gaps and keeps them in an array
 * for the host.
 */
#include "reader/trikey.h"

#include <string>

#include "controls/kit.h"

namespace reader {

trikey::trikey(QWidget* parent) : controls::xcntstd(parent) {
    resize(::gua::kTrikeyCell, 8 * ::gua::kTrikeyCell);
    for (int i = 0; i < 8; ++i) {
        auto* b =
            controls::button(this, {.name = "Xcmdstd" + std::to_string(i + 1),
                                    .caption = "",
                                    .place = {0, i * ::gua::kTrikeyCell, ::gua::kTrikeyCell, ::gua::kTrikeyCell}});
        // Invisible over the picture, but still a button under the mouse.
        b->setAutoRaise(true);
        b->setStyleSheet("QToolButton { background: transparent; border: none; }");
        b->setCursor(Qt::PointingHandCursor);
        // Index and name differ by one: the third spot from the top is "Xcmdstd3", held at index
        // 2, two cells down.
        Xcmdstd[static_cast<size_t>(i)] = b;
    }
}

}  // namespace reader
