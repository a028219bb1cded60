/*
 * Fits the forms into 90% of the screen: 1920 by 1040 gives 1.56, floored to 1.5.
 */
#include "platform/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace platform {

double screen_scale(QSize available) {
    if (available.isEmpty()) return 1.0;
    const double fit = std::min(available.width() / 800.0, available.height() / 600.0) * 0.9;
    return std::clamp(std::floor(fit * 4) / 4, 1.0, kLargestScale);
}

}  // namespace platform
