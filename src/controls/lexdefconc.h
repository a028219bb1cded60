// The Def/Conc strip of the lexicon and of the reader's Lexical Chinese reading: two buttons
// without behaviour of their own; each host gives them their actions.
#pragma once

#include "controls/base.h"

namespace controls {

class lexdefconc : public xcntstd {
public:
    explicit lexdefconc(QWidget* parent = nullptr);
    xcmdstd* cmdConc = nullptr;  // "Conc"
    xcmdstd* cmdDef = nullptr;   // "Def"
};

}  // namespace controls
