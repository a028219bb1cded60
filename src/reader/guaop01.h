// Section I of the Ze Doza, `guaop01`: seven ways of naming one hexagram (the first, a King Wen
// number, the trigram key, a list in one of three sequences, the last oracle, chance, this run's
// opening meditation), each ending in the reader on all 64 hexagrams. Registered as "guaop01";
// works in the contents menu's data session, where `gua` is ordered by the sequence in force.
#pragma once

#include "controls/book.h"
#include "controls/forms.h"
#include "reader/gualist.h"
#include "reader/wenenter.h"

namespace reader {

class guaop01 : public controls::yiguaop {
    Q_OBJECT
public:
    guaop01();

    controls::xlblcontents* lblHeading;
    controls::xlblmenu *lblItem1, *lblItem2, *lblItem3, *lblItem4, *lblItem5, *lblItem6, *lblItem7, *lblItem8;
    controls::cmdcontents* Cmdcontents1;
    controls::xcmdstd* cmdlistclose;
    wenenter* Wenenter1;
    gualist* Gualist1;

    void lblItem1_Click();
    void lblItem2_Click();
    void lblItem3_Click();
    void lblItem4_Click();
    void lblItem5_Click();
    void lblItem6_Click();
    void lblItem7_Click();
    void lblItem8_Click();
    void cmdlistclose_Click();

protected:
    bool Load() override;
    bool Init() override;

private:
    // Sets the footer, asks `message` and on Yes opens the reader at `gc_guanum`.
    void confirm_and_read(int message, bool meditation = false);
    void open_reader();
    store::WorkArea* gua_ = nullptr;
};

}  // namespace reader
