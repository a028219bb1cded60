// The Ba Gua book's hand-off between its contents and its viewers.
#pragma once

#include <optional>
#include <string>

namespace frame {

struct BaguaHandoff {
    std::optional<int> gnmenumode;           // contents: 1 the list, 2 a menu panel; while it is open
    std::optional<long long> tri_whichtext;  // record of `tri` a viewer is to show; set for one click
    std::optional<std::string> gcattess;     // trigram viewer: "ESSAY" or "ATTRIB"; while it is open
    std::optional<int> gnpicturesize;        // diagram viewer: 1 normal, 2 enlarged; while it is open
};

}  // namespace frame
