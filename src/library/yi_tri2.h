// The trigram viewer `yi_tri2`: the essay or the list of attributes of one trigram, paged,
// with its Chinese character, its three lines and its two names; a fly-out list chooses another
// trigram without leaving. Registered as "yi_tri2"; it works in its caller's data session and
// opens `tri` there, on the record `tri_whichtext` names.
#pragma once

#include <QLineEdit>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "frame/cmdreference.h"
#include "library/bagua_panels.h"
#include "platform/report.h"

namespace library {

class yi_tri2 : public controls::yibagua {
    Q_OBJECT
public:
    yi_tri2();

    controls::xlbl* mtrhead1;  // "The Trigram" or "List of Attributes"
    controls::edtpage* Edtpage1;
    controls::xtxtlblstd* Text2;  // the page label
    controls::pageturner* Pageturner1;
    controls::xpct* gualines;  // the trigram's three lines
    controls::xpct* guaname;   // its Chinese character
    QLineEdit* txttchname1;    // the romanised name
    QLineEdit* txttattrib1;    // the name in translation
    controls::xshpstd *shpname1, *shpattrib1;
    controls::xcmdstd *cmdEssay, *cmdAttributes, *cmdList, *cmdPrint;
    controls::cmdcontents* Cmdcontents1;
    frame::cmdreference* Cmdreference1;
    trilist* Trilist1;

    std::string mtriatt;  // the list of attributes of the current trigram

    void readattribessay();
    void trimems1();

    void cmdEssay_Click();
    void cmdAttributes_Click();
    void cmdList_Click();
    void cmdPrint_Click();
    void Cmdcontents1_Click();

    platform::PrintResult last_print;  // of the last Print that was confirmed

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    store::WorkArea& tri();
    bool opened_tri_ = false;
};

}  // namespace library
