// The diary options menu `yi_opdia`'s hand-off.
#pragma once

#include <optional>
#include <string>

namespace frame {

struct OptionsHandoff {
    // Alive while the menu is open: reload the reading and line style from the user's defaults.
    std::optional<bool> gldiaryopening;
    std::optional<std::string> gclistorder;  // "ASC" or "DESC": date order of the oracle list
};

}  // namespace frame
