// `guaop5`: the hexagrams of a house (Section II, item 9). Sets `ln_yy_select` (the house
// 1..8) and `lc_seltext`; its list is "HOUSE".
#pragma once

#include "reader/guaop02_selector.h"

namespace reader {

struct HouseOption {
    const char* caption;
    int ln_yy_select;
    const char* lc_seltext;
};
const HouseOption* house_option(int option);  // 1..8; nullptr outside

class guaop5 : public guaopsel {
    Q_OBJECT
public:
    guaop5();

    optiongroup* optHouse;

    void optHouse_Click(int option);
    void cmdList_Click() override;
    void Cmdselect1_Click() override;

protected:
    std::string list_id() const override { return "HOUSE"; }
};

}  // namespace reader
