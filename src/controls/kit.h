// The control kit: buttons, labels, check boxes, text boxes and pictures made from a small description, so that
// a form's constructor reads as a table of its controls:
//
//   cmdclose = controls::button(this, {.name = "cmdclose", .caption = "Close",
//                                      .place = {630, 500, 110, 32}, .on_click = [this] { cmdclose_Click(); }});
//   lblyi1 = controls::label(this, {.name = "lblyi1", .text = "Ze Doza", .place = {330, 60, 400, 40},
//                                   .points = 22, .bold = true});
//
// A description names only what differs from the class's own look. A place with an empty size
// only moves the control (it keeps its own size).
#pragma once

#include <QListView>
#include <QRect>
#include <functional>

#include "controls/base.h"
#include "controls/book.h"
#include "controls/paging.h"
#include "platform/picture.h"

namespace controls {

struct ButtonSpec {
    const char* name = "";
    const char* caption = "";
    QRect place{};
    const char* picture = "";
    const char* tip = "";
    std::function<void()> on_click = {};
};

struct LabelSpec {
    const char* name = "";
    const char* text = "";
    QRect place{};
    int points = 0;            // 0: the class's own size
    int pixels = 0;            // a size in pixels instead of points
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = {};  // none: the class's own
    bool wrap = false;
    const char* tip = "";
};

struct PictureSpec {
    const char* name = "";
    const char* picture = "";
    QRect place{};
    platform::Fit fit = platform::Fit::Unscaled;
    const char* tip = "";
    bool hand = false;  // the hand cursor of the things to click
    std::function<void()> on_click = {};
};

struct CheckSpec {
    const char* name = "";
    const char* caption = "";
    QRect place{};
    const char* tip = "";
    bool hand = false;  // the hand cursor of the menu items
    std::function<void()> on_change = {};  // the user's change (InteractiveChange)
};

struct BoxSpec {
    const char* name = "";
    QRect place{};
    bool read_only = false;
    const char* tip = "";
};

namespace kit_detail {
void apply(xcmd* b, const ButtonSpec& s);
void apply(QLabel* l, const LabelSpec& s);
void apply(xpct* p, const PictureSpec& s);
void apply(xchk* c, const CheckSpec& s);
void apply(xedtstd* e, const BoxSpec& s);
void apply(QLineEdit* e, const BoxSpec& s);

template <class W, class Spec>
W* make(QWidget* parent, const Spec& s) {
    auto* w = new W(parent);
    apply(w, s);
    return w;
}
}  // namespace kit_detail

// Each makes a control of the class given (the standard one by default) on `parent`.
template <class B = xcmdstd>
B* button(QWidget* parent, const ButtonSpec& s) { return kit_detail::make<B>(parent, s); }
template <class L = xlblstd>
L* label(QWidget* parent, const LabelSpec& s) { return kit_detail::make<L>(parent, s); }
template <class P = xpct>
P* picture(QWidget* parent, const PictureSpec& s) { return kit_detail::make<P>(parent, s); }
template <class C = xchkstd>
C* check(QWidget* parent, const CheckSpec& s) { return kit_detail::make<C>(parent, s); }
template <class E = xedtstd>
E* box(QWidget* parent, const BoxSpec& s) { return kit_detail::make<E>(parent, s); }

// The paged text block: the page box, its page label `text2` ("Page N of M") and the page
// turner, wired as usual (Back, Turn and Opening show the page in the box) unless the host
// gives its own Back and Turn.
struct PagedTextSpec {
    QRect page{};
    QRect label{};               // empty: no page label
    QRect turner{};              // an empty size keeps the turner's own size
    bool clipboard = false;    // the host lets its texts go to the clipboard
    bool opening = true;       // the Opening button is shown
    const char* page_name = "";
    const char* turner_name = "";
    std::function<void()> on_back = {}, on_forward = {};
};
struct PagedText {
    edtpage* page = nullptr;
    xtxtlblstd* label = nullptr;
    pageturner* turner = nullptr;
};
PagedText paged_text(QWidget* parent, const PagedTextSpec& s);

// The navigation strip at `at`, shown, each of its buttons calling `on_move` with its move.
navigate* navigation(QWidget* parent, QPoint at, std::function<void(NavMove)> on_move);

// Makes `box` take one line of at most `max` characters: a line break, typed or pasted, is
// refused with the text it came in.
void one_line(QLineEdit* box, int max);

// A list whose rows are no wider than it: a longer text ends in an ellipsis where the list
// ends, and nothing scrolls sideways.
void rows_within_width(QListView* list);

// A one-line box that selects its whole text when it is entered, showing the text's start.
class xtxtselect : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Selects the whole text with the cursor at its start, so that a long text shows its start.
    void select_whole();

protected:
    void focusInEvent(QFocusEvent* e) override;
};

}  // namespace controls
