// Appendix III: the four trigrams the starting hexagram is made of, each with its lines, its
// character, its names and its essay or list of attributes, paged. It reads `gua` and `tri` in
// a data session of its own and never turns the reader.
#pragma once

#include <string>

#include "controls/book.h"
#include "controls/paging.h"
#include "library/gua_apx_frame.h"

namespace library {

class gua_apx5 : public gua_apx {
    Q_OBJECT
public:
    gua_apx5();

    controls::xlbl* lbl_hexdetails;
    controls::xpct* gualines;
    // 1 upper primary, 2 upper nuclear, 3 lower nuclear, 4 lower primary
    controls::xlbl* selector[4];  // lbl_ugualabel, lbl_ungualabel, lbl_lngualabel, lbl_lgualabel
    controls::xlbl* bracket[4];   // their braces
    controls::xcmdstd* Xcmdstd[4];
    controls::xpct *bagualines, *guaname;
    controls::xlbl* lbl_trinames;
    controls::edtpage* Edtpage;
    controls::xtxtlblstd* Text2;
    controls::pageturner* Pageturner;
    controls::xcmdstd *cmdess, *cmdatt;

    void show_trigram(int chosen);  // `gnbaguachosen`
    void show_text(int kind);       // `gn_tritype`: 1 the essay, 2 the attributes
    int chosen() const { return chosen_; }
    int text_kind() const { return tritype_; }
    const std::string& code(int chosen) const { return codes_[chosen - 1]; }
    void Cmdclose_Click() override;  // the reader never turns after this appendix

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void page_text();
    std::string codes_[4];
    int chosen_ = 4, tritype_ = 1;
    bool opened_tri_ = false;
};

}  // namespace library
