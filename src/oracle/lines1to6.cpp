/*
 * Builds a frame around six buttons, each of which stores its own number in the application object
 * before the host's `onclick` runs, so the host reads `gnlineclicked` there instead of receiving
 * an argument.
 */
#include "oracle/lines1to6.h"

#include "controls/kit.h"
#include "frame/app.h"

namespace oracle {

lines1to6::lines1to6(QWidget* parent, bool vertical, int w, int h) : controls::xcntstd(parent) {
    setObjectName("lines1to6");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Made in the lines' order (the Tab key's), placed line 1 first, or in a column line 6 at the top.
    for (int n = 1; n <= 6; ++n)
        cmdLine[static_cast<size_t>(n - 1)] = controls::button(
            this, {.name = "cmdLine" + std::to_string(n), .caption = "L" + std::to_string(n), .on_click = [this, n] {
                       frame::oapp().gnlineclicked = n;
                       if (onclick) onclick();
                   }});
    std::vector<controls::RowButton> row;
    for (int slot = 0; slot < 6; ++slot)
        row.push_back({cmdLine[static_cast<size_t>(vertical ? 5 - slot : slot)], {}, true});
    resize(controls::around(
        controls::button_row(this, {.at = {3, 3}, .size = {w, h}, .gap = 2, .column = vertical}, row)));
}

void lines1to6::set_buttons_enabled(bool on) {
    setEnabled(on);
    for (auto* b : cmdLine) b->setEnabled(on);
}

}  // namespace oracle
