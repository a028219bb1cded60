// The diary viewer's catalogue strip `diamenucat` (heading "CATALOGUE"): Close, the four
// searches of the hexagram in view, Index (always disabled) and the six line buttons. Each
// search button sets `gcthisname` to its name in capitals and calls `set_catalogue`.
#pragma once

#include <functional>
#include <string>

#include "controls/base.h"
#include "oracle/lines1to6.h"

namespace oracle {

class diamenucat : public controls::xcntmenustrip {
public:
    explicit diamenucat(QWidget* parent = nullptr);
    controls::xcmdstd *cmd_menu2close, *cmdHex1, *cmdExact, *cmdStatic, *cmdHex2, *cmdIndex;
    lines1to6* Lines1to61;
    std::string gcthisname;
    std::function<void()> set_catalogue;  // the host's search
    std::function<void()> onclose;        // the host's Close
};

}  // namespace oracle
