/*
 * Lays out six numbered line buttons in a row or a column and reports a click through a shared
 * variable and a callback.
 */
#include "oracle/lines1to6.h"

#include "frame/app.h"

namespace oracle {

lines1to6::lines1to6(QWidget* parent, bool vertical, int w, int h) : controls::xcntstd(parent) {
    setObjectName("lines1to6");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    for (int n = 1; n <= 6; ++n) {
        auto* b = new controls::xcmdstd(this);
        b->setObjectName(QString("cmdLine%1").arg(n));
        b->set_caption(QString("L%1").arg(n));
        const int slot = vertical ? 6 - n : n - 1;
        b->setGeometry(vertical ? 3 : 3 + slot * (w + 2), vertical ? 3 + slot * (h + 2) : 3, w, h);
        connect(b, &QToolButton::clicked, this, [this, n] {
            // Set before the callback, which takes no argument and so cannot be told the number
            // otherwise.
            frame::oapp().gnlineclicked = n;
            if (onclick) onclick();
        });
        cmdLine[static_cast<size_t>(n - 1)] = b;
    }
    resize(vertical ? w + 6 : 6 * (w + 2) + 4, vertical ? 6 * (h + 2) + 4 : h + 6);
}

void lines1to6::set_buttons_enabled(bool on) {
    setEnabled(on);
    for (auto* b : cmdLine) b->setEnabled(on);
}

}  // namespace oracle
