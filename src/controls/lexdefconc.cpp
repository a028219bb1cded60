#include "controls/lexdefconc.h"

#include "controls/kit.h"

namespace controls {

lexdefconc::lexdefconc(QWidget* parent) : xcntstd(parent) {
    setObjectName("lexdefconc");
    const QRect row = button_row(this, {.size = {72, 46}, .gap = 2},
                                 {{cmdConc,
                                   {.name = "cmdConc",
                                    .caption = "&Conc",
                                    .picture = "icon\\conc.bmp",
                                    .tip = "Concordance, instances of the word in the text"}},
                                  {cmdDef,
                                   {.name = "cmdDef",
                                    .caption = "&Def",
                                    .picture = "icon\\defs.bmp",
                                    .tip = "Definitions, associated meanings and notes"}}});
    resize(row.size());
}

}  // namespace controls
