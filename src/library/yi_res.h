// The essay reader `yi_res`: one essay of `yi_res1` (record `res_whichtext`) paged in 27 lines
// of 95 characters under its Section, Part and Chapter lines; the essays bookmark, Print through
// `yi_ess1`, Contents, and the Reference button. A Find of the bookmark closes the reader and
// leaves `glfindbkmk` true for the contents.
#pragma once

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "frame/cmdreference.h"
#include "library/essays.h"
#include "platform/report.h"
#include "store/store.h"

namespace library {

class yi_res : public controls::yigua {
    Q_OBJECT
public:
    yi_res();

    controls::xlblcontents *lbltit1, *lbltit2, *lbtit3;
    controls::edtpage* Edtpage;
    controls::xtxtlblstd* Text2;
    controls::pageturner* Pageturner;
    controls::xcmdstd* cmdBookmark;
    controls::xcmdstd* cmdPrint;
    controls::cmdcontents* Cmdcontents;
    frame::cmdreference* Cmdreference;

    void cmdBookmark_Click();
    void cmdPrint_Click();
    void Cmdcontents_Click();

    platform::PrintResult last_print;

    // The lines of the essay being read, as they were when the reader opened.
    const EssayLines& lines() const { return lines_; }

protected:
    bool Load() override;
    bool Init() override;

private:
    void publish_lines();
    store::WorkArea* res_ = nullptr;
    EssayLines lines_;
    long long recno_ = 0;
};

}  // namespace library
