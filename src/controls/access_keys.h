// Access keys shared by several buttons of one form: only the first with a letter keeps it.
#pragma once

#include <vector>

#include "controls/base.h"

namespace controls {

// Among the given buttons (in priority order) only the first with a letter keeps its "&"; the
// others show their caption without one. A hidden button gives up its key.
void resolve_access_keys(const std::vector<xcmd*>& buttons_by_priority);

// The property that keeps a button's caption with its "&".
inline constexpr const char* caption_property = "zd_caption";

}  // namespace controls
