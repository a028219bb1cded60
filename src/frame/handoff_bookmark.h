// The bookmark dialog's hand-off, shared by the four books that keep a bookmark.
#pragma once

#include <optional>

namespace frame {

struct BookmarkHandoff {
    int gn_whichbkmk = 0;  // 1 Ze Doza, 2 Oracles Diary, 3 Essays, 4 Lexicon
    // Declared by a bookmark button, true when the dialog found the bookmark.
    std::optional<bool> gl_bkmk_find;
    // The dialog's own variable, for its lifetime.
    std::optional<bool> glbkmkexist;
    int gnbkmkimage = 0;  // the dialog's picture, alternating at each opening
};

}  // namespace frame
