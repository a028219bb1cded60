// How much larger the whole program is drawn than its 800 by 600 forms: chosen once at start
// from the screen it starts on and handed to Qt's own high-DPI scaling.
#pragma once

#include <QSize>

namespace platform {

inline constexpr double kLargestScale = 2.5;

// The factor that fits an 800 by 600 form, with room for the desktop's own panels, into the
// available part of a screen of `available` device-independent pixels: never below 1 (the
// forms are not shrunk), at most kLargestScale, in steps of a quarter so text stays crisp.
double screen_scale(QSize available);

}  // namespace platform
