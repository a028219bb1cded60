// Appendices IV, V and VI: hexagrams related to the starting hexagram, each a picture with its
// numbered name; a click on one (or on its button) turns the reader to it. The screens are
// filled once, and every look-up leaves `gua` back on the starting hexagram so that Close
// leaves the reader as it was.
#pragma once

#include <string>
#include <vector>

#include "library/gua_apx_frame.h"

namespace library {

// One related hexagram on screen: a fixed caption, its lines picture and its numbered name.
struct RelatedTile {
    controls::xlbl* caption = nullptr;
    controls::xpct* picture = nullptr;
    controls::xlbl* name = nullptr;
    std::string kua;  // the hexagram it turns the reader to
};

// What the three share: the two names of the starting hexagram, its picture and the tiles.
class gua_apx_related : public gua_apx {
    Q_OBJECT
public:
    gua_apx_related(std::string form_name, const char* title, const char* numeral);

    controls::xlbl *lbl_hexoriginal, *lbl_hexdetails;
    controls::xpct* gualines;
    std::vector<RelatedTile> tiles;

    void gualines_Click();  // turns the reader to the starting hexagram

protected:
    // A tile in column `col` of `cols` across the form's width, with `tip` on its picture.
    RelatedTile& add_tile(const char* pct, const char* lbl, const char* caption, int col, int cols, const char* tip);
    // Names and pictures `kua` in `tile`, leaving `gua` on that row (the caller moves it back);
    // false when no row has the code.
    bool show_in_tile(RelatedTile& tile, const std::string& kua);
    void show_start();
    void back_to_start();
    static constexpr int kTilesTop = 170;
};

class gua_apx4 : public gua_apx_related {
    Q_OBJECT
public:
    gua_apx4();
    guarels* Guarels1;
    void turn(int relation);  // 0 inverted .. 4 Early Heaven, read again from the starting row

protected:
    bool Init() override;
};

class gua_apx6 : public gua_apx_related {
    Q_OBJECT
public:
    gua_apx6();
    lines6to1* Lines6to11;
    void turn(int line);  // the starting hexagram with `line` (1..6) changed

protected:
    bool Init() override;
};

class gua_apx7 : public gua_apx_related {
    Q_OBJECT
public:
    gua_apx7();
    controls::xcmdstd* cmdFuXi[3];  // `cmdFuXi1` .. `cmdFuXi3`
    void turn(int step);            // 1..3

protected:
    bool Init() override;
};

}  // namespace library
