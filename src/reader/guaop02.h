// Section II of the Ze Doza, `guaop02`: ten groups of hexagrams, each read in the reader in
// group mode. Six are fixed sets flagged in `gua` (read after a confirmation, or listed after a
// right click); four are narrowed on a sub-form (`guaop4`, `guaop3`, `guaop5`, `guaop6`).
// Registered as "guaop02"; works in the contents menu's data session, on its `gua`.
#pragma once

#include <array>
#include <string>

#include "controls/base.h"
#include "controls/book.h"
#include "controls/forms.h"
#include "reader/gualist1.h"

namespace frame {
class yi_app;
}

namespace reader {

// The footer of the reader for the group in `gcwhichguagroup`, from the choice variables.
std::string group_footer(const frame::yi_app& app);
// Position text of the trigram footer: 1 "upper primary position" .. 4 "lower primary position".
std::string position_text(int ln_posval);
// The confirmation asked before a fixed group is read (96, 97, 106, 98, 99, 100); 0 for others.
int group_message(const std::string& code);

class guaop02 : public controls::yiguaop {
    Q_OBJECT
public:
    guaop02();

    controls::xlblcontents* lblHeading;
    std::array<controls::xlblmenu*, 10> lblItem;  // items 1..10 at [0]..[9]
    controls::xcmdstd* cmdList;
    controls::cmdcontents* Cmdcontents1;
    gualist1* Gualist11;

    // The item's code: "TRI", "CHA", "CAL", "NUC", "YY", "EH", "LH", "CH", "HS", "ANA".
    static const char* item_code(int item);

    void lblItem_Click(int item);       // 1..10
    void lblItem_RightClick(int item);  // 1..10
    void labelmenurclick(int item);
    void set_underline_off();
    void cmdList_Click();
    void Cmdcontents1_Click();

    // The item whose label is underlined, 0 for none.
    int underlined() const;

protected:
    bool Load() override;
    bool Init() override;

private:
    void fixed_group(int item);
    void through_sub_form(int item);
    store::WorkArea& gua();
};

}  // namespace reader
