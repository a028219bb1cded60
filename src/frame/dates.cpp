/*
 * Writes a date in long English form, working out the weekday by arithmetic from the year, month
 * and day.
 */
#include "frame/dates.h"

namespace frame {

std::string long_date(const store::Date& d) {
    if (d.empty() || !d.valid()) return {};
    static const char* const days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    // Sakamoto's weekday of the Gregorian calendar.
    static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day affects only the dates after
    // it.
    const int y = d.year - (d.month < 3 ? 1 : 0);
    // For 27 December 2026: 2026 + 506 - 20 + 5 + 4 + 27 = 2548, which leaves 0 modulo 7, a
    // Sunday.
    const int wd = (y + y / 4 - y / 100 + y / 400 + t[d.month - 1] + d.day) % 7;
    return std::string(days[wd]) + " " + std::to_string(d.day) + " " + months[d.month - 1] + " " +
           std::to_string(d.year);
}

}  // namespace frame
