// Appendix I: the hexagram changed step by step, one line or one stored relation at a time.
// Each step starts from the hexagram in view (the current row of the reader's `gua`) and its
// result becomes the hexagram in view; the user may turn the reader to it.
#pragma once

#include <string>

#include "library/gua_apx_frame.h"

namespace library {

// The place words of line 1..6 ("the first line" .. "the top line").
std::string line_place_words(int line);
// The opening clause of a relation step on a hexagram named `old_name`; empty for an unknown word.
std::string relation_clause(const std::string& gcrelated, const std::string& old_name);

class gua_apx1 : public gua_apx {
    Q_OBJECT
public:
    gua_apx1();

    controls::xlbl *lbl_hexoriginal, *lbl_hexdetails;
    controls::xpct* gualines;
    controls::xedtstd* edt_changedetails;
    lines6to1* Lines6to11;
    guarels* Guarels1;
    cmdappxclose* cmd_newgua;

    void line_step();      // the line strip's hook: line `gnlineclicked`
    void relation_step();  // the relation strip's hook: relation `gcrelated`
    void cmd_newgua_Click();
    void gualines_Click();

protected:
    bool Init() override;

private:
    void show_in_view(const std::string& sentence);
};

}  // namespace library
