// The menu panels of the Ba Gua book: the trigrams (`triess`), the diagrams and arrangements
// (`tridiag`), and the trigram viewer's fly-out list (`trilist`), which holds a `triess` of
// its own. Each is a borderless container placed by its host.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "controls/base.h"

namespace library {

// Asks message `id` with the form's screen updates held while it is shown; the answer.
bool ask_holding_screen(QWidget* form, int id);

class triess : public controls::xcntstd {
public:
    explicit triess(QWidget* parent = nullptr);

    // "OPENER" on the contents page (an item opens the trigram viewer), "WITHIN" in the
    // viewer's fly-out (an item changes the trigram on view).
    void set_ccaller(const std::string& caller);
    std::string ccaller = "OPENER";

    void activate();    // at its place on the contents page, shown
    void deactivate();  // hidden
    // Opens the trigram viewer, or moves `tri` to the record chosen, shows it through
    // `readattribessay` and hides the fly-out around the panel.
    void trigram_goto1();

    controls::xlbl* lbl_heading;               // "Essays & Attributes" (OPENER only)
    std::array<controls::xlblmenu*, 8> items;  // lblmenu11..lblmenu18
    controls::xlblmenu* lblmenu19;             // "9. Main contents page" (OPENER only)
    controls::xpct* PCTGUALIST;
    controls::xlbl* lblhint;

    std::function<void()> readattribessay;  // the holding viewer's, for "WITHIN"
    std::function<void()> maincontents;     // the contents page's, for lblmenu19
};

class tridiag : public controls::xcntstd {
public:
    explicit tridiag(QWidget* parent = nullptr);
    void activate();
    void deactivate();

    controls::xlbl* lbl_heading;               // "Arrangements & Diagrams"
    std::array<controls::xlblmenu*, 7> items;  // lblmenu21..lblmenu27: open the diagram viewer
    controls::xlblmenu* lblmenu28;             // "8. Main contents page"
    controls::xlbl* lblhint;

    std::function<void()> maincontents;
};

class trilist : public controls::xcntstd {
public:
    explicit trilist(QWidget* parent = nullptr);
    void activateit();  // over the left edge of the form, 280 by 599, shown

    controls::xpct* background;  // "bmps\panleft1.gif", stretched
    controls::xshpstd* shape;
    triess* TRIESS1;          // ccaller "WITHIN"
    controls::xlbl* lblview;  // "View a trigram"
    controls::xlbl* lbllist;  // "TrigramList", never shown

protected:
    // A move over the fly-out's own surface (not one of its controls) hides it.
    void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace library
