// The trigram key chart's hot spots: the class `trikey`, one column of eight invisible hot spots
// `Xcmdstd1` .. `Xcmdstd8` (top to bottom) that its host gives their actions.
#pragma once

#include <array>

#include "controls/base.h"
#include "gua/trikey_chart.h"

namespace reader {

class trikey : public controls::xcntstd {
public:
    explicit trikey(QWidget* parent = nullptr);
    std::array<controls::xcmdstd*, 8> Xcmdstd;  // Xcmdstd[0] is `Xcmdstd1`
};

}  // namespace reader
