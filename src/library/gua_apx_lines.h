// Appendices II and VII: one line of the starting hexagram beside the same line of a second
// hexagram, in the reading the reader shows. In II the second hexagram is the start with that
// line changed; in VII it is a related hexagram chosen first. After every click `gua` stands on
// the starting hexagram again.
#pragma once

#include <optional>
#include <string>

#include "controls/paging.h"
#include "library/gua_apx_frame.h"

namespace library {

class gua_apx_lines : public gua_apx {
    Q_OBJECT
public:
    gua_apx_lines(std::string form_name, const char* title, const char* numeral);

    controls::xlbl *lbl_first, *lbl_second;  // "First Hexagram", "Second Hexagram"
    controls::xlbl *lbl_hex1details, *lbl_hex2details, *lc_head1, *lc_head2;
    controls::xpct *pct_firstgua, *pct_secondgua;
    controls::xedtstd *edt_firstgua, *edt_secondgua;
    controls::pageturner *Pageturner1, *Pageturner2;
    lines6to1* Lines6to11;
    cmdappxclose* cmd_newgua;

    void cmd_newgua_Click();

protected:
    bool Init() override;
    // The second hexagram `kua` named and pictured, `cmd_newgua` on it; `gua` back on the start.
    void show_second(const std::string& kua);
    // Both boxes for line `line` from the start and from `kua`, in the reader's reading.
    void build_texts(int line, const std::string& kua);
    void enable_scrolling();
};

class gua_apx2 : public gua_apx_lines {
    Q_OBJECT
public:
    gua_apx2();
    void line_click(int line);
};

class gua_apx8 : public gua_apx_lines {
    Q_OBJECT
public:
    gua_apx8();
    controls::xcmdstd* cmdGuaChoose;
    gualinerel* Gualinerel;
    void choose_relation();  // `gcrelated`
    void line_click(int line);
    const std::string& second() const { return gcsecondgua_; }

protected:
    bool Init() override;

private:
    std::string gcsecondgua_;
    std::string relation_codes_[5];  // of the start, taken once
};

}  // namespace library
