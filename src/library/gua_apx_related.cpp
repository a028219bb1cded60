/*
 * Shows hexagrams related to the start as a row of tiles, each holding the line code that a click
 * hands to turn_to. Each Init fills the screen in a fixed order: show_start while `gua` is on the
 * starting row, then show_in_tile for each code, which leaves `gua` on the row it found, and
 * back_to_start at the end. Codes that belong to the start must be read before the first tile
 * moves `gua`. The clicks check their number and then use the tile's stored code or, in IV, the
 * starting row itself.
 */
#include "library/gua_apx_related.h"

#include <QFont>

#include "controls/kit.h"
#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "gua/gua_facts.h"

namespace library {

using frame::oapp;
using store::alltrim;

namespace {
constexpr int kLeft = 24, kTilesWidth = 630, kPicture = 80;  // clear of the page's line
}  // namespace

// Builds the heading and the start's picture; the tiles are left to the derived constructors,
// which know how many columns they need.
gua_apx_related::gua_apx_related(std::string form_name, const char* title, const char* numeral)
    : gua_apx(std::move(form_name), title, numeral) {
    using controls::label;
    using controls::xlbl;
    lbl_hexoriginal = label<xlbl>(this, {.name = "lbl_hexoriginal",
                                         .place = {130, 72, 560, 26},
                                         .pixels = 13,
                                         .align = Qt::AlignLeft | Qt::AlignVCenter,
                                         .wrap = true});
    lbl_hexdetails = label<xlbl>(this, {.name = "lbl_hexdetails",
                                        .place = {130, 100, 560, 26},
                                        .pixels = 15,
                                        .bold = true,
                                        .align = Qt::AlignLeft | Qt::AlignVCenter,
                                        .wrap = true});
    gualines = controls::picture(
        this, {.name = "gualines", .place = {43, 78, 64, 64}, .fit = platform::Fit::Stretch, .on_click = [this] {
                   gualines_Click();
               }});
}

// Makes the widgets of a tile and leaves its code empty for Init. The returned reference points
// into `tiles`, so it holds only until the next add_tile, whose push_back may move the elements.
RelatedTile& gua_apx_related::add_tile(const char* pct, const char* lbl, const char* caption, int col, int cols,
                                       const char* tip) {
    // Five columns give w = 630 / 5 = 126. Column 2 then starts at 24 + 2 * 126 = 276, and its
    // picture at 276 + (126 - 80) / 2 = 299.
    const int w = kTilesWidth / cols, x = kLeft + col * w;
    RelatedTile t;
    t.caption = controls::label<controls::xlbl>(this, {.name = std::string(lbl) + "_caption",
                                                       .text = caption,
                                                       .place = {x + 2, kTilesTop, w - 4, 38},
                                                       .pixels = 13,
                                                       .bold = true,
                                                       .align = Qt::AlignHCenter | Qt::AlignBottom,
                                                       .wrap = true});
    t.picture = controls::picture(this, {.name = pct,
                                         .place = {x + (w - kPicture) / 2, kTilesTop + 44, kPicture, kPicture},
                                         .fit = platform::Fit::Stretch,
                                         .tip = tip,
                                         .hand = true,
                                         .on_click = [this, index = tiles.size()] { turn_to(tiles[index].kua); }});
    // The click keeps an index, taken before the push_back and so equal to this tile's place,
    // because a pointer into the vector could go stale. The code is looked up at click time, after
    // Init has filled it.
    t.name = controls::label<controls::xlbl>(this, {.name = lbl,
                                                    .place = {x + 2, kTilesTop + 50 + kPicture, w - 4, 54},
                                                    .pixels = 12,
                                                    .align = Qt::AlignHCenter | Qt::AlignTop,
                                                    .wrap = true});
    tiles.push_back(t);
    return tiles.back();
}

// On a miss the name, the picture and the position of `gua` are unchanged.
bool gua_apx_related::show_in_tile(RelatedTile& tile, const std::string& kua) {
    tile.kua = alltrim(kua);
    if (!go_to(tile.kua)) return false;  // a damaged table: the tile stays empty
    tile.name->setText(QString::fromStdString(numbered_name(current())));
    tile.picture->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
    return true;
}

// Reads the icon from the current row, so it has to run before any show_in_tile.
void gua_apx_related::show_start() {
    const std::string name = oapp().appendix().lc_guaorigname.value_or(std::string());
    lbl_hexdetails->setText(QString::fromStdString(name));
    lbl_hexoriginal->setText(QString::fromStdString("You turned to this Appendix from the hexagram " + name));
    gualines->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
}

void gua_apx_related::back_to_start() { go_to(oapp().appendix().lc_thisgua.value_or(std::string())); }

// Goes through turn_to, not through Close, so the reader is given the start as its new hexagram.
void gua_apx_related::gualines_Click() { turn_to(oapp().appendix().lc_thisgua.value_or(std::string())); }

// ---- Appendix IV: the five stored relations ----

gua_apx4::gua_apx4() : gua_apx_related("gua_apx4", "Appendix IV : The Relationships of the Hexagram", "IV") {
    static const char* const pct[5] = {"pct_hexinv", "pct_hexopp", "pct_hexswp", "pct_hexnuc", "pct_hexwot"};
    static const char* const lbl[5] = {"lbl_hexinv", "lbl_hexopp", "lbl_hexswp", "lbl_hexnuc", "lbl_hexwot"};
    static const char* const caption[5] = {"The Inverted hexagram", "The Opposite hexagram", "The Exchanged hexagram",
                                           "The Nuclear hexagram", "The Early Heaven hexagram"};
    for (int i = 0; i < 5; ++i) {
        add_tile(pct[i], lbl[i], caption[i], i, 5, "Click to turn to this hexagram");
        // Replaces the click that add_tile set, so that a tile and its button in Guarels1 both go
        // through turn().
        tiles.back().picture->onclick = [this, i] { turn(i); };
    }
    Guarels1 = new guarels(this);
    Guarels1->setObjectName("Guarels1");
    Guarels1->move(kLeft + kTilesWidth + 4, kTilesTop);  // inside the page's right border
    Guarels1->onclick = [this] {
        // The index in kRelations is also the tile's column, so the three arrays above must keep
        // that order; an unknown relation does nothing.
        if (const Relation* r = relation_of(oapp().appendix().gcrelated)) turn(static_cast<int>(r - kRelations));
    };
}

bool gua_apx4::Init() {
    show_start();
    std::string codes[5];
    // All five codes are taken before the first look-up. In a single loop, the second code would
    // be read from the first related hexagram's row instead of the start's.
    for (int i = 0; i < 5; ++i) codes[i] = alltrim(current().text(kRelations[i].field));
    for (int i = 0; i < 5; ++i) show_in_tile(tiles[static_cast<size_t>(i)], codes[i]);
    back_to_start();
    refresh_form();
    return true;
}

void gua_apx4::turn(int relation) {
    if (relation < 0 || relation > 4) return;
    // Relies on the back_to_start at the end of Init: the current row must be the start.
    turn_to(current().text(kRelations[relation].field));
}

// ---- Appendix V: the six single-line changes ----

gua_apx6::gua_apx6()
    : gua_apx_related("gua_apx6", "Appendix V : Single Line Change Relationships of the Hexagram", "V") {
    static const char* const pct[6] = {"pct_hex1", "pct_hex2", "pct_hex3", "pct_hex4", "pct_hex5", "pct_hex6"};
    static const char* const lbl[6] = {"lbl_hex1", "lbl_hex2", "lbl_hex3", "lbl_hex4", "lbl_hex5", "lbl_hex6"};
    static const char* const caption[6] = {"Line 1 change", "Line 2 change", "Line 3 change",
                                           "Line 4 change", "Line 5 change", "Line 6 change"};
    for (int i = 0; i < 6; ++i) add_tile(pct[i], lbl[i], caption[i], i, 6, "Click to turn to this hexagram");
    Lines6to11 = new lines6to1(this);
    Lines6to11->setObjectName("Lines6to11");
    Lines6to11->move(kLeft + kTilesWidth + 40, kTilesTop);
    // `gnlineclicked` counts from 1, as turn() expects.
    Lines6to11->onclick = [this] { turn(oapp().gnlineclicked); };
}

bool gua_apx6::Init() {
    show_start();
    std::string lines;
    for (int n = 1; n <= 6; ++n) lines += alltrim(current().text("l" + std::to_string(n))).substr(0, 1);
    for (int n = 1; n <= 6; ++n) {
        std::string code = lines;
        // Each round begins again from `lines`, so a tile differs from the start in one line only:
        // "777777" with n = 2 gives "787777". The size test keeps the index inside a code that a
        // blank field has left short.
        if (code.size() == 6) code[static_cast<size_t>(n - 1)] = code[static_cast<size_t>(n - 1)] == '7' ? '8' : '7';
        show_in_tile(tiles[static_cast<size_t>(n - 1)], code);
    }
    back_to_start();
    refresh_form();
    return true;
}

void gua_apx6::turn(int line) {
    if (line < 1 || line > 6) return;
    turn_to(tiles[static_cast<size_t>(line - 1)].kua);
}

// ---- Appendix VI: three Early Heaven steps ----

gua_apx7::gua_apx7() : gua_apx_related("gua_apx7", "Appendix VI : The Hexagram in the Fu Xi Cycle", "VI") {
    static const char* const pct[3] = {"pct_hexfuxi1", "pct_hexfuxi2", "pct_hexfuxi3"};
    static const char* const lbl[3] = {"lbl_hexfuxi1", "lbl_hexfuxi2", "lbl_hexfuxi3"};
    static const char* const caption[3] = {"First Early Heaven step", "Second Early Heaven step",
                                           "Third Early Heaven step"};
    static const char* const cmd[3] = {"cmdFuXi1", "cmdFuXi2", "cmdFuXi3"};
    for (int i = 0; i < 3; ++i) {
        RelatedTile& t = add_tile(pct[i], lbl[i], caption[i], i, 3, "click to turn to this hexagram");
        // The button is centred under the name. For the first tile the name starts at x = 26 and
        // is 206 wide, so the button starts at 26 + (206 - 150) / 2 = 54. `t` is used only before
        // the next add_tile.
        const QRect under = t.name->geometry();
        cmdFuXi[i] =
            controls::button(this, {.name = cmd[i],
                                    .caption = "",
                                    .place = {under.x() + (under.width() - 150) / 2, under.bottom() + 8, 150, 30},
                                    .on_click = [this, i] { turn(i + 1); }});
    }
}

// Follows `hexwot` from row to row: the start's field gives step 1, that row's field step 2, and
// that one's step 3.
bool gua_apx7::Init() {
    show_start();
    std::string code = alltrim(current().text("hexwot"));
    for (int i = 0; i < 3; ++i) {
        cmdFuXi[i]->setText("");
        // Without a row there is no next code to follow, so the remaining tiles and buttons stay
        // blank.
        if (!show_in_tile(tiles[static_cast<size_t>(i)], code)) break;
        cmdFuXi[i]->setText(plain_caption(alltrim(current().text("hchname"))));
        // Works because show_in_tile left `gua` on the row just shown; moving back to the start
        // inside the loop would show the same step three times.
        code = alltrim(current().text("hexwot"));
    }
    back_to_start();
    refresh_form();
    return true;
}

// Steps count from 1, so step 3 takes tile 2.
void gua_apx7::turn(int step) {
    if (step < 1 || step > 3) return;
    turn_to(tiles[static_cast<size_t>(step - 1)].kua);
}

}  // namespace library
