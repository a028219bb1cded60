// The appendices' hand-off: the reader's hexagram going in, and where an appendix sends the
// reader coming back.
#pragma once

#include <optional>
#include <string>

namespace frame {

struct AppendixHandoff {
    // Declared by the reader's appendix strip.
    std::optional<std::string> lc_thisgua, lc_newgua;
    std::optional<bool> lc_backto_oldgua;
    // Declared by each appendix when it loads: the starting hexagram's display name.
    std::optional<std::string> lc_guaorigname;
    // Set by the appendices' relation strip just before it calls its host.
    std::string gcrelated;  // "INVERT", "OPPOSITE", "EXCHANGE", "NUCLEAR", "FUXI"
};

}  // namespace frame
