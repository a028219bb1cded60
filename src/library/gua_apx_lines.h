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

// "A Nine" (value '7') or "A Six", then the place of line 1..6.
std::string line_heading(char value, int line);
// The text of line 1..6 of `gua` in reading 1..4: the line alone (1, 3) or with its notes under a
// rule (2, 4); nothing for the other readings.
std::optional<std::string> line_box_text(const store::Row& gua, int reading, int line);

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
    // One box height up (-1) or down (+1), a step up retracing the last step down; the boxes
    // take no typing, so nothing else happens.
    static void scroll_box(controls::xedtstd* box, int direction);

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
