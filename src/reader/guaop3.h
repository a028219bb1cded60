// `guaop3`: hexagrams of a yin/yang family (Section II, item 5). Two option groups of nine,
// yang and yin, at most one option chosen between them. Sets `lc_yaoval`, `ln_yy_select` and
// `lc_seltext`; its list is "YINYANG".
#pragma once

#include "reader/guaop02_selector.h"

namespace reader {

struct FamilyOption {
    const char* yang_caption;
    const char* yin_caption;
    int ln_yy_select;
    const char* yang_text;  // `lc_seltext`, beginning with a blank
    const char* yin_text;
};
const FamilyOption* family_option(int option);  // 1..9; nullptr outside

class guaop3 : public guaopsel {
    Q_OBJECT
public:
    guaop3();

    optiongroup* optYang;
    optiongroup* optYin;

    void optYang_Click(int option);
    void optYin_Click(int option);

protected:
    std::string list_id() const override { return "YINYANG"; }

private:
    void choose(int option, bool yang);
};

}  // namespace reader
