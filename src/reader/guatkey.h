// The trigram key form `guatkey`: the chart of the 64 King Wen numbers by lower and upper
// trigram, with an invisible hot spot over each number. A click sets `gc_guanum` and closes
// the chart through `release_chosen` (`gl_gua_okay` true, the footer set); Contents closes it
// with nothing chosen. Registered as "guatkey"; works in its opener's data session.
#pragma once

#include <array>

#include "controls/book.h"
#include "controls/forms.h"
#include "reader/trikey.h"

namespace reader {

class guatkey : public controls::yiguaop {
    Q_OBJECT
public:
    guatkey();

    controls::xlblcontents* lblTitle;
    controls::xpct* pctChart;
    controls::xedtstd* edtInstruction;
    std::array<trikey*, 8> Trikey;  // Trikey[0] is `Trikey1`: upper Qian
    controls::cmdcontents* Cmdcontents1;

    void Trikey_Click(int upper, int lower);  // 0..7 each
    void Cmdcontents1_Click();

private:
    void release_chosen();
};

}  // namespace reader
