// The divination session's hand-off to the diary viewer, declared while the session is open.
#pragma once

#include <optional>
#include <string>

namespace frame {

struct DivinationHandoff {
    bool gl_indivsession = false;              // a divination session is open
    std::optional<std::string> gc_idxheader;   // heading of the diary selection
    std::optional<bool> gl_diaryidx;           // the diary is filtered by an index
    std::optional<std::string> gcprefreading;  // name of the diary reading, set by the viewer
};

}  // namespace frame
