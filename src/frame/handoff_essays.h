// The Volume of Essays' hand-off: its menu's find flag and the headings it publishes.
#pragma once

#include <optional>
#include <string>

namespace frame {

struct EssaysHandoff {
    // The essays menu's private flag: Find in the Essays sets it true.
    std::optional<bool> glfindbkmk;
    // The essay headings the essays menu publishes for the Reference button.
    std::optional<std::string> lc_title1, lc_title2, lc_title3;
};

}  // namespace frame
