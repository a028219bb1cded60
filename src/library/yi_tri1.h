// The diagram viewer `yi_tri1`: the essay on one diagram or arrangement, paged, beside its
// picture, which a click enlarges and a second click returns to its normal size. Registered as
// "yi_tri1"; it has a data session of its own, in which it opens `tri` on the record
// `tri_whichtext` names.
#pragma once

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "frame/cmdreference.h"
#include "platform/report.h"

namespace library {

class yi_tri1 : public controls::yibagua {
    Q_OBJECT
public:
    yi_tri1();

    controls::xlbl* lbl_heading;  // the diagram's title
    controls::edtpage* Edtpage1;
    controls::xtxtlblstd* Text2;
    controls::pageturner* Pageturner1;
    controls::xpct* tripicture;    // the diagram, stretched to its frame
    controls::xshpstd* obcpctbd1;  // the frame around it
    controls::xcmdstd* cmdPrint;
    controls::cmdcontents* Cmdcontents1;
    frame::cmdreference* Cmdreference1;

    void tripicture_Click();  // normal size <-> enlarged
    void cmdPrint_Click();
    void Cmdcontents1_Click();

    platform::PrintResult last_print;

    static constexpr QRect kNormal{30, 70, 220, 220};
    static constexpr QRect kEnlarged{30, 20, 542, 522};

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void place_picture();
};

}  // namespace library
