// The opening animation `opseq`: three pictures grow in turn about their centres, then the
// full-window splash; Space skips it. Registered as the form "opseq".
#pragma once

#include <QRect>

#include <functional>

#include "controls/forms.h"

class QTimer;

namespace frame {

class opseq : public controls::yiborder {
    Q_OBJECT
public:
    opseq();

    controls::xpct* PCT_TAI;      // "bmps\yi_char0.gif"
    controls::xpct* PCT_YI;       // "bmps\yi_char1.gif"
    controls::xpct* pct_korvale;  // "bmps\yi_optitle2.gif"
    controls::cntfuxi* Cntfuxi;
    QTimer* Timer1;  // 10 ms

    int gn_pass = 0;
    // The start rectangle: where the first picture is when the form opens.
    int gn_left = 0, gn_top = 0, gn_width = 0, gn_height = 0;

    // One tick of `Timer1`.
    void Timer1_Timer();
    // A silent wait of `ms` milliseconds that a key or a click ends early, leaving the key in
    // `gnlastkey`. Tests replace it; the timer is stopped while it lasts.
    std::function<void(int ms)> pause;

    // The place where the start rectangle's picture lies when the form opens.
    static constexpr QRect start_rect{360, 250, 80, 60};

protected:
    bool Init() override;
    void Activate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void wait(int ms);
    void grow(controls::xpct* picture);
    void place_on_start(controls::xpct* picture);
    void refresh_splash();
};

}  // namespace frame
