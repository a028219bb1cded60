/*
 * Builds a fixed strip of two picture buttons, each 72 by 46 and set 2 pixels apart, which gives
 * the strip its width of 146; no click is connected here.
 */
#include "controls/lexdefconc.h"

namespace controls {

lexdefconc::lexdefconc(QWidget* parent) : xcntstd(parent), cmdConc(new xcmdstd(this)), cmdDef(new xcmdstd(this)) {
    setObjectName("lexdefconc");
    cmdConc->setObjectName("cmdConc");
    cmdConc->set_caption("&Conc");
    cmdConc->set_picture("icon\\conc.bmp");
    cmdConc->setToolTip("Concordance, instances of the word in the text");
    cmdConc->setGeometry(0, 0, 72, 46);
    cmdDef->setObjectName("cmdDef");
    cmdDef->set_caption("&Def");
    cmdDef->set_picture("icon\\defs.bmp");
    cmdDef->setToolTip("Definitions, associated meanings and notes");
    cmdDef->setGeometry(74, 0, 72, 46);
    resize(146, 46);
}

}  // namespace controls
