// The Opening Meditation `opmed1`: one of the 64 hexagrams drawn at random, with its names,
// King Wen number and Image text. The drawn line code stays in `gc_opmed` for the rest of
// the run. Registered as the form "opmed1".
#pragma once

#include "controls/forms.h"

namespace frame {

class opmed1 : public controls::yiborder {
    Q_OBJECT
public:
    opmed1();

    controls::xlblstd* lblmedtit;
    controls::xlblstd* lblhchname;
    controls::xlblstd* lblhenname;
    controls::xlblstd* lblkingwen;
    controls::xlblstd* lblimagetxt;
    controls::xlblstd* lblxuan;
    controls::xcmdstd* cmdcontinue;
    controls::xcmdstd* cmdmed_close;

    long long drawn() const { return drawn_; }  // record number shown; 0 before Init

    void cmdcontinue_Click();
    void cmdmed_close_Click();

protected:
    bool Load() override;
    bool Init() override;

private:
    long long drawn_ = 0;
};

}  // namespace frame
