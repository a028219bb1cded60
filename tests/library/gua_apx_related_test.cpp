// Appendices IV, V and VI opened from the reader's strip on a real installation.
#include <gtest/gtest.h>

#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/upgrades.h"
#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "library/gua_apx_related.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "support.h"

using frame::oapp;
using library::gua_apx_related;
using store::alltrim;

namespace {

// Opens three appendices that show related hexagrams as tiles and checks that a click on a tile,
// or on its matching button, turns the reader to the hexagram shown. An Appendix value says which
// form to open and by which button; in_appendix puts the reader on its second page, opens that
// form, runs the body and then checks the reader. Starting from page 2 lets the tests tell a turn,
// which shows page 1, from a plain close, which stays put. Expected hexagrams come from stored
// rows or from gua::change_line, and the outcome is read from oapp() and the reader's current row.
constexpr auto& row_of = zdtest::hexagram_row;

// The button is a plain function pointer, so the lambdas below can't capture anything; they get
// the reader as their argument because it doesn't exist yet when these constants are built.
struct Appendix {
    const char* form;
    controls::xcmdstd* (*button)(reader::gua&);
};
// The form numbers don't follow the Roman numerals: V opens gua_apx6 and VI opens gua_apx7.
const Appendix kIV{"gua_apx4", [](reader::gua& g) { return g.Gua_menu_appx->cmd_appdxRelate; }};
const Appendix kV{"gua_apx6", [](reader::gua& g) { return g.Gua_menu_appx->cmd_appdxsingle; }};
const Appendix kVI{"gua_apx7", [](reader::gua& g) { return g.Gua_menu_appx->cmd_appdxfuxi; }};

class RelatedAppendix : public zdtest::ReaderTest {
protected:
    // Opens the reader on `king_wen` (on its second page), opens `apx` and runs `body` in it;
    // `after` runs on the reader once the appendix has closed.
    template <class F>
    void in_appendix(const Appendix& apx, int king_wen, const std::function<void(F&)>& body,
                     const std::function<void(reader::gua&)>& after = {}) {
        zdtest::with_appendix(
            king_wen, apx.form, apx.button,
            [&](platform::Form& a, reader::gua&) {
                // Unchecked cast: the caller must pass an F that fits apx.form. The common base
                // gua_apx_related fits the three of them, which lets some tests loop over the
                // appendices.
                body(static_cast<F&>(a));
                // every look-up left `gua` on the starting hexagram
                EXPECT_EQ(alltrim(a.session().area("gua").text("kua")), gua::king_wen_code(king_wen));
            },
            after, [](reader::gua& g) { g.cmdForward_Click(); });
    }

    static std::string numbered(const std::string& kua) { return library::numbered_name(row_of(kua)); }
    static std::string kua_of(reader::gua& g) { return alltrim(g.current().text("kua")); }
    static std::string shown(const library::RelatedTile& t) { return t.name->text().toStdString(); }
    // The reader turned to `kua`, shown from its first page.
    static void expect_turned_to(reader::gua& g, const std::string& kua) {
        // False means that a hexagram was chosen; a plain close leaves true.
        EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(false));
        EXPECT_EQ(kua_of(g), kua);
        // The reader was on page 2 when the appendix opened, so a 1 here proves that the turn
        // reset the page.
        EXPECT_EQ(oapp().edtpagecnt, 1);
    }
    static void expect_common_screen(gua_apx_related& a, const std::string& start) {
        const std::string name = library::display_name(row_of(start));
        EXPECT_EQ(a.lbl_hexdetails->text().toStdString(), name);
        EXPECT_EQ(a.lbl_hexoriginal->text().toStdString(), "You turned to this Appendix from the hexagram " + name);
        // The close button carries the name of the starting hexagram, since that is where it leads
        // back to.
        EXPECT_EQ(a.Cmdclose->text().toStdString(), name);
        EXPECT_EQ(a.Cmdclose->toolTip(), "Close this Appendix");
        EXPECT_EQ(a.gualines->picture_name(), alltrim(row_of(start).text("icon")));
    }
};

}  // namespace

TEST_F(RelatedAppendix, RelationsShowTheFiveStoredCodesAndEachTurnsTheReaderToItsOwn) {
    // The order is shared by the tiles and the strip buttons: index 0 is the inverted hexagram in
    // each list, index 4 the Fu Xi one.
    const char* const fields[5] = {"hexinv", "hexopp", "hexswp", "hexnuc", "hexwot"};
    for (int kw : {1, 27, 24, 63}) {  // 1 and 27 are their own inverted hexagrams
        const std::string start = gua::king_wen_code(kw);
        const store::Row row = row_of(start);
        for (int rel = 0; rel < 5; ++rel) {
            // For 1 and 27 the inverted code equals the starting one. Choosing it must still count
            // as a turn, with the flag false and page 1, although the hexagram stays the same.
            const std::string target = alltrim(row.text(fields[rel]));
            // the picture and the strip button of a row turn the reader to the same hexagram
            for (bool by_strip : {false, true}) {
                // Opened afresh for each click because a click releases the form, as checked at
                // the end of the body. That makes 4 hexagrams by 5 relations by 2 ways, 40
                // openings.
                in_appendix<library::gua_apx4>(
                    kIV, kw,
                    [&](library::gua_apx4& a) {
                        expect_common_screen(a, start);
                        EXPECT_EQ(a.lbl_title->text(), "Appendix IV : The Relationships of the Hexagram");
                        EXPECT_EQ(a.lbl_numeral->text(), "IV");
                        // An assertion and not an expectation, because the code below indexes the
                        // tiles and must not run on a shorter list.
                        ASSERT_EQ(a.tiles.size(), 5u);
                        const auto& t = a.tiles[static_cast<size_t>(rel)];
                        EXPECT_EQ(shown(t), numbered(target)) << kw << " " << fields[rel];
                        EXPECT_EQ(t.picture->picture_name(), alltrim(row_of(target).text("icon")));
                        EXPECT_EQ(t.picture->toolTip(), "Click to turn to this hexagram");
                        EXPECT_TRUE(t.picture->testAttribute(Qt::WA_SetCursor));  // the hand
                        // The starting picture shows no hand, though a click on it works too, as a
                        // later test checks.
                        EXPECT_FALSE(a.gualines->testAttribute(Qt::WA_SetCursor));
                        controls::xcmdstd* strip[5] = {a.Guarels1->cmdInvert, a.Guarels1->cmdOpposite,
                                                       a.Guarels1->cmdExchange, a.Guarels1->cmdNuclear,
                                                       a.Guarels1->cmdFuXi};
                        if (by_strip) strip[rel]->click();
                        else t.picture->click();
                        EXPECT_TRUE(a.released());
                    },
                    [&](reader::gua& g) { expect_turned_to(g, target); });
            }
        }
    }
}

TEST_F(RelatedAppendix, SingleLinesOnTheCreativeShowTheSixWithOneYinLine) {
    const char* const expected[6] = {"877777", "787777", "778777", "777877", "777787", "777778"};
    in_appendix<library::gua_apx6>(kV, 1, [&](library::gua_apx6& a) {
        expect_common_screen(a, "777777");
        EXPECT_EQ(a.lbl_title->text(), "Appendix V : Single Line Change Relationships of the Hexagram");
        ASSERT_EQ(a.tiles.size(), 6u);
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(shown(a.tiles[static_cast<size_t>(n)]), numbered(expected[n])) << n + 1;
            EXPECT_EQ(a.tiles[static_cast<size_t>(n)].caption->text().toStdString(),
                      "Line " + std::to_string(n + 1) + " change");
        }
    });
    in_appendix<library::gua_apx6>(
        kV, 1, [&](library::gua_apx6& a) { a.Lines6to11->cmdLine[3]->click(); },
        [&](reader::gua& g) { expect_turned_to(g, "777877"); });
}

TEST_F(RelatedAppendix, SingleLinesPictureAndButtonAgreeOnEveryLine) {
    // These two have both yin and yang lines, so changes in both directions are covered, which the
    // Creative with its six yang lines can't do.
    for (int kw : {24, 64}) {
        const std::string start = gua::king_wen_code(kw);
        for (int line = 1; line <= 6; ++line)
            for (bool by_button : {false, true})
                in_appendix<library::gua_apx6>(
                    kV, kw,
                    [&](library::gua_apx6& a) {
                        if (by_button) a.Lines6to11->cmdLine[line - 1]->click();
                        else a.tiles[static_cast<size_t>(line - 1)].picture->click();
                    },
                    [&](reader::gua& g) { expect_turned_to(g, gua::change_line(start, line)); });
    }
}

TEST_F(RelatedAppendix, FuXiCycleShowsThreeStoredStepsAsTheyAre) {
    for (int kw : {1, 11, 24, 50}) {
        const std::string start = gua::king_wen_code(kw);
        std::string step[3];
        std::string code = start;
        // Assigns from right to left: the code found becomes both the stored step and the start of
        // the next look-up. Step 2 is thus the hexwot of step 1, not of the starting hexagram, and
        // a code that comes round again is kept, not skipped.
        for (auto& s : step) s = code = alltrim(row_of(code).text("hexwot"));
        for (int n = 1; n <= 3; ++n) {
            for (bool by_button : {false, true}) {
                in_appendix<library::gua_apx7>(
                    kVI, kw,
                    [&](library::gua_apx7& a) {
                        expect_common_screen(a, start);
                        EXPECT_EQ(a.lbl_title->text(), "Appendix VI : The Hexagram in the Fu Xi Cycle");
                        ASSERT_EQ(a.tiles.size(), 3u);
                        for (int i = 0; i < 3; ++i) {
                            EXPECT_EQ(shown(a.tiles[static_cast<size_t>(i)]), numbered(step[i])) << kw << " " << i;
                            // The buttons show just the hchname field, while the tiles show the
                            // numbered name, so the two captions of one step differ.
                            EXPECT_EQ(a.cmdFuXi[i]->text().toStdString(), alltrim(row_of(step[i]).text("hchname")));
                        }
                        EXPECT_EQ(a.tiles[0].picture->toolTip(), "click to turn to this hexagram");
                        if (by_button) a.cmdFuXi[n - 1]->click();
                        else a.tiles[static_cast<size_t>(n - 1)].picture->click();
                    },
                    [&](reader::gua& g) { expect_turned_to(g, step[n - 1]); });
            }
        }
    }
}

TEST_F(RelatedAppendix, TheStartingPictureTurnsBackAndCloseLeavesThePage) {
    for (const Appendix* apx : {&kIV, &kV, &kVI}) {
        // The picture leads to the hexagram the reader is already on, but as a choice: the reader
        // starts over at page 1.
        in_appendix<gua_apx_related>(
            *apx, 24, [&](gua_apx_related& a) { a.gualines->click(); },
            [&](reader::gua& g) { expect_turned_to(g, gua::king_wen_code(24)); });
        in_appendix<gua_apx_related>(
            *apx, 24, [&](gua_apx_related& a) { a.Cmdclose->click(); },
            [&](reader::gua& g) {
                // Closing ends on the same hexagram as the click on the picture, so only the flag
                // and the page can tell the two apart.
                EXPECT_EQ(oapp().appendix().lc_backto_oldgua, std::optional<bool>(true));
                EXPECT_EQ(kua_of(g), gua::king_wen_code(24));
                EXPECT_EQ(oapp().edtpagecnt, 2);  // still on the second page
            });
    }
}

TEST_F(RelatedAppendix, Screenshots) {
    // The form name serves as the picture's name, which keeps the three screenshots apart.
    for (const Appendix* apx : {&kIV, &kV, &kVI})
        in_appendix<gua_apx_related>(
            *apx, 24, [&](gua_apx_related& a) { EXPECT_FALSE(platform::save_screenshot(a, apx->form).empty()); });
}
