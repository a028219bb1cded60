// The long form of a date that the notebook, the divination session and the diary write:
// weekday, day, month name and year ("Sunday 27 December 2026").
#pragma once

#include <string>

#include "store/store.h"

namespace frame {

// Empty for an empty or invalid date.
std::string long_date(const store::Date& d);

}  // namespace frame
