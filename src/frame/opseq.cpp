/*
 * Plays an animation as a counted sequence: each timer tick raises `gn_pass`, and the new value
 * selects the step. The pictures take turns on one start rectangle, which `Init` records before
 * the first of them grows. Keys reach the sequence through `gnlastkey` in the application object,
 * written by the key handler or during a pause. Once the form is released, a late tick does
 * nothing.
 */
#include "frame/opseq.h"

#include <QKeyEvent>
#include <QTimer>

#include "controls/kit.h"
#include "frame/app.h"
#include "platform/input.h"

namespace frame {

namespace {
constexpr int space_key = 32;
}  // namespace

opseq::opseq() : controls::yiborder("opseq", platform::SessionKind::Own) {
    auto make = [this](const char* name, const char* picture) {
        auto* p = controls::picture(
            this, {.name = name, .picture = picture, .place = start_rect, .fit = platform::Fit::Stretch});
        p->hide();
        return p;
    };
    PCT_TAI = make("PCT_TAI", "bmps\\yi_char0.gif");
    PCT_YI = make("PCT_YI", "bmps\\yi_char1.gif");
    pct_korvale = make("pct_korvale", "bmps\\yi_optitle2.gif");
    Cntfuxi = new controls::cntfuxi(this);
    Cntfuxi->setObjectName("Cntfuxi");
    Cntfuxi->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &opseq::Timer1_Timer);
    // The wait is given in seconds, so 500 becomes 0.5; dividing by 1000 as an integer would turn
    // it into 0.
    pause = [](int ms) { platform::timed_wait(ms / 1000.0, &oapp().gnlastkey); };
}

bool opseq::Init() {
    gn_left = PCT_TAI->x();
    gn_top = PCT_TAI->y();
    gn_width = PCT_TAI->width();
    gn_height = PCT_TAI->height();
    return true;
}

void opseq::Activate() { Timer1->start(); }

void opseq::keyPressEvent(QKeyEvent* e) {
    oapp().gnlastkey = platform::system_key_code(*e);
    controls::yiborder::keyPressEvent(e);
}

void opseq::wait(int ms) {
    // No tick is handled while a pause lasts.
    const bool running = Timer1->isActive();
    Timer1->stop();
    if (pause) pause(ms);
    // The form may be released during the pause, in which case the timer must stay stopped.
    if (running && !released()) Timer1->start();
}

void opseq::grow(controls::xpct* picture) {
    picture->show();
    // Moving by 10 and widening by 20 keeps the centre fixed. Sixteen steps take 80 by 60 at (360,
    // 250) to 400 by 380 at (200, 90).
    picture->setGeometry(picture->x() - 10, picture->y() - 10, picture->width() + 20, picture->height() + 20);
}

void opseq::place_on_start(controls::xpct* picture) {
    picture->setGeometry(gn_left, gn_top, gn_width, gn_height);
    picture->show();
}

void opseq::refresh_splash() {
    if (oapp().glcntfuxi) {
        Cntfuxi->setGeometry(0, 0, 800, 600);
        Cntfuxi->show();
        Cntfuxi->raise();
    } else {
        Cntfuxi->hide();
    }
}

void opseq::Timer1_Timer() {
    if (released()) return;
    // Setting 99 lets the increment below reach 100, which enters the closing branch on this same
    // tick. Other keys can cut a pause short but do not skip the sequence.
    if (oapp().gnlastkey == space_key) gn_pass = 99;
    ++gn_pass;
    // Ticks 1 to 3 match no branch and only let time pass.
    const int n = gn_pass;
    if (n > 99) {
        Timer1->stop();
        hide();
        release();
    } else if (n == 4) {
        wait(500);
    } else if (n >= 5 && n <= 20) {
        grow(PCT_TAI);
    } else if (n == 21) {
        wait(1000);
        PCT_TAI->hide();
        place_on_start(PCT_YI);
    } else if (n >= 22 && n <= 37) {
        grow(PCT_YI);
    } else if (n == 38) {
        wait(1000);
        PCT_YI->hide();
        place_on_start(pct_korvale);
    } else if (n >= 39 && n <= 55) {
        grow(pct_korvale);
    } else if (n == 56) {
        wait(1500);
        // The flag must be set first, since `refresh_splash` hides the splash when it is false. It
        // stays true after the form has closed.
        oapp().glcntfuxi = true;
        refresh_splash();
        wait(1500);
        // `wait` restarted the timer when the pause ended, so it is stopped again before the
        // release.
        Timer1->stop();
        release();
    }
}

}  // namespace frame
