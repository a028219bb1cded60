// The strip of six line buttons `lines1to6`, used by the moving-lines selection and by the
// diary viewer's catalogue. A click sets `gnlineclicked` to the button's number and calls the
// host's `onclick`.
#pragma once

#include <array>
#include <functional>

#include "controls/base.h"

namespace oracle {

class lines1to6 : public controls::xcntstd {
public:
    // Vertical strips put line 6 at the top, as a hexagram is drawn; horizontal ones line 1 first.
    explicit lines1to6(QWidget* parent = nullptr, bool vertical = false, int button_w = 40, int button_h = 36);
    std::array<controls::xcmdstd*, 6> cmdLine{};  // cmdLine1 .. cmdLine6
    controls::xcmdstd* line(int n) { return cmdLine[static_cast<size_t>(n - 1)]; }
    std::function<void()> onclick;
    void xxdevreadme() {}
    void set_buttons_enabled(bool on);
};

}  // namespace oracle
