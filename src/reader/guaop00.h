// The Ze Doza contents menu `guaop00`: the user's default reading and sequence, where the Ze
// Doza bookmark lies, and the ways into the book (the introduction, Section I, Section II, the
// sequence show, the reader at the bookmark, the preferences, the editions editor) and back to
// the bookshelf. It declares the reader hand-off each time it opens. Registered as "guaop00";
// it works in the bookcase's data session.
#pragma once

#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "gua/gua_table.h"
#include "store/store.h"

namespace reader {

class guaop00 : public controls::yiguaop {
    Q_OBJECT
public:
    guaop00();

    controls::xlblcontents* lblContents;
    controls::xlblstd* lblHeading;   // reading and sequence
    controls::xlblstd* lblBookmark;  // the bookmark line
    controls::xlblmenu *lblIntro, *lblItem1, *lblItem2, *lblItem3, *lblItem4, *lblItem5, *lblItem6, *lblItem7;
    controls::cmdbookshelf* Cmdbookshelf1;

    void gua_which_sequence();
    void gua_bookmark();
    void heading();

    void lblIntro_Click();
    void lblItem1_Click();
    void lblItem2_Click();
    void lblItem3_Click();
    void lblItem4_Click();
    void lblItem5_Click();
    void lblItem6_Click();
    void lblItem7_Click();

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void open_sub_form(const char* name);
    long long user_bookmark();  // `guabkmk` of the signed-in user's row (0 without one)
    store::WorkArea* gua_ = nullptr;
    store::WorkArea* yiuser_ = nullptr;
};

}  // namespace reader
