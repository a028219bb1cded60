// The contents of the Ba Gua book `yi_optri0`: the introduction, the trigrams' essays and
// attributes, the diagrams and arrangements, and the ways back to the bookcase. It shows either
// its list of four items (`gnmenumode` 1) or one of its two menu panels (2). Registered as
// "yi_optri0"; it works in the bookcase's data session and opens no table.
#pragma once

#include <array>

#include "controls/book.h"
#include "controls/forms.h"
#include "library/bagua_panels.h"

namespace library {

class yi_optri0 : public controls::yibagua {
    Q_OBJECT
public:
    yi_optri0();

    controls::xpct* pcttriop;          // "bmps\triop1.gif"
    controls::xlblcontents* lblcont0;  // "Contents"
    controls::xlblmenu *lblmenu01, *lblmenu02, *lblmenu03, *lblmenu04;
    controls::cmdbookshelf* Cmdbookshelf1;
    controls::cmdcontents* Cmdcontents1;
    triess* TRIESS1;
    tridiag* Tridiag1;

    void lblmenu01_Click();      // the introduction, when the Foreword book is present
    void lblmenu02_Click();      // the trigrams panel
    void lblmenu03_Click();      // the diagrams panel
    void lblmenu04_Click();      // closes at once
    void Cmdbookshelf1_Click();  // closes after confirmation 52
    void Cmdcontents1_Click();   // back to the list

protected:
    bool Load() override;
    void Refresh() override;
    void Unload() override;

private:
    void show_list(bool on);
    void main_contents();
};

}  // namespace library
