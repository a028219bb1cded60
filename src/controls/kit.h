// The control kit: buttons, labels, check boxes, text boxes, pictures and shapes made from a small
// description, so that a form's constructor reads as a table of its controls:
//
//   cmdclose = controls::button(this, {.name = "cmdclose", .caption = "Close",
//                                      .place = {630, 500, 110, 32}, .on_click = [this] { cmdclose_Click(); }});
//   lblyi1 = controls::label(this, {.name = "lblyi1", .text = "Ze Doza", .place = {330, 60, 400, 40},
//                                   .points = 22, .bold = true});
//
// A description names only what differs from the class's own look: an empty name, picture or tip,
// a caption not named, a zero size or length keep what the class gives. A place with an empty
// size only moves the control (it keeps its own size). So the book-wide buttons, which carry their
// own caption, picture and tip, are placed as any other:
//
//   Cmdcontents1 = controls::button<controls::cmdcontents>(this, {.name = "Cmdcontents1",
//                                      .place = {700, 524, 0, 0}, .on_click = [this] { Cmdcontents1_Click(); }});
#pragma once

#include <QColor>
#include <QListView>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/base.h"
#include "controls/book.h"
#include "controls/paging.h"
#include "controls/pointer.h"
#include "platform/picture.h"

namespace controls {

struct ButtonSpec {
    std::string name{};
    std::optional<std::string> caption{};  // not named: the class's own ("" shows none)
    QRect place{};
    std::string picture{};
    std::string tip{};
    std::function<void()> on_click = {};
};

struct LabelSpec {
    std::string name{};
    std::string text{};
    QRect place{};
    int points = 0;  // 0: the class's own size
    int pixels = 0;  // a size in pixels instead of points
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = {};  // none: the class's own
    bool wrap = false;
    std::string tip{};
    // The click of a label that takes one (xlblmenu, xlblclick); a menu label's right click.
    std::function<void()> on_click = {};
    std::function<void()> on_right_click = {};
};

struct PictureSpec {
    std::string name{};
    std::string picture{};
    QRect place{};
    platform::Fit fit = platform::Fit::Unscaled;
    std::string tip{};
    bool hand = false;  // the hand cursor of the things to click
    std::function<void()> on_click = {};
};

struct CheckSpec {
    std::string name{};
    std::string caption{};
    QRect place{};
    std::string tip{};
    bool hand = false;                     // the hand cursor of the menu items
    std::function<void()> on_change = {};  // the user's change (InteractiveChange)
};

// A text box; the length, the one line and the return key are a one-line box's (QLineEdit).
struct BoxSpec {
    std::string name{};
    QRect place{};
    bool read_only = false;
    std::string tip{};
    int max_length = 0;                    // characters; 0: the class's own
    bool one_line = false;                 // a line break, typed or pasted, is refused with the text it came in
    std::function<void()> on_return = {};  // Enter or Return pressed in the box
};

// A frame: a line, a box outline or a filled rectangle.
struct ShapeSpec {
    std::string name{};
    QRect place{};
    // A QFrame shape, alone (QFrame::HLine: the class's own shadow) or with a shadow
    // (QFrame::Box | QFrame::Plain); -1: the class's own.
    int style = -1;
    int line_width = 0;  // 0: the class's own
    QColor color{};      // of the line; none: the class's own
    QColor fill{};       // the ground inside; none: none, what is behind shows
    std::string tip{};
    bool clicks_through = false;  // a frame only: what it holds or covers takes the clicks
};

namespace kit_detail {
void apply(xcmd* b, const ButtonSpec& s);
void apply(QLabel* l, const LabelSpec& s);
void apply(xlblmenu* l, const LabelSpec& s);
void apply(xlblclick* l, const LabelSpec& s);
void apply(xpct* p, const PictureSpec& s);
void apply(xchk* c, const CheckSpec& s);
void apply(QPlainTextEdit* e, const BoxSpec& s);
void apply(QLineEdit* e, const BoxSpec& s);
void apply(QFrame* f, const ShapeSpec& s);

template <class W, class Spec>
W* make(QWidget* parent, const Spec& s) {
    auto* w = new W(parent);
    apply(w, s);
    return w;
}
}  // namespace kit_detail

// Each makes a control of the class given (the standard one by default) on `parent`.
template <class B = xcmdstd>
B* button(QWidget* parent, const ButtonSpec& s) {
    return kit_detail::make<B>(parent, s);
}
template <class L = xlblstd>
L* label(QWidget* parent, const LabelSpec& s) {
    return kit_detail::make<L>(parent, s);
}
template <class P = xpct>
P* picture(QWidget* parent, const PictureSpec& s) {
    return kit_detail::make<P>(parent, s);
}
template <class C = xchkstd>
C* check(QWidget* parent, const CheckSpec& s) {
    return kit_detail::make<C>(parent, s);
}
template <class E = xedtstd>
E* box(QWidget* parent, const BoxSpec& s) {
    return kit_detail::make<E>(parent, s);
}
template <class F = xshpstd>
F* shape(QWidget* parent, const ShapeSpec& s) {
    return kit_detail::make<F>(parent, s);
}

// Gives a control made already (by its class) what a description names; without a place it
// stays where it is. The description's kind is named: describe(this, ButtonSpec{...}).
template <class W, class Spec>
void describe(W* w, const Spec& s) {
    kit_detail::apply(w, s);
}

// A menu: a column of menu labels at a fixed pitch. Each item has the look of `item` (its font,
// its alignment) and stands `pitch` pixels below the one before, the first at `item.place`.
struct MenuSpec {
    LabelSpec item{};
    int pitch = 0;
};
template <class L = xlblmenu>
struct MenuItem {
    L*& label;
    std::string name{};
    std::string text{};
    std::function<void()> on_click = {};
    std::string tip{};  // none: the menu's
    std::function<void()> on_right_click = {};
    int width = 0;  // 0: the menu's
};
// Makes each item, in order, into its member.
template <class L = xlblmenu>
void menu(QWidget* parent, const MenuSpec& s, const std::vector<MenuItem<L>>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem<L>& it = items[i];
        LabelSpec spec = s.item;
        spec.name = it.name;
        spec.text = it.text;
        if (!it.tip.empty()) spec.tip = it.tip;
        spec.on_click = it.on_click;
        spec.on_right_click = it.on_right_click;
        spec.place.translate(0, static_cast<int>(i) * s.pitch);
        if (it.width > 0) spec.place.setWidth(it.width);
        it.label = label<L>(parent, spec);
    }
}

// A row of buttons side by side (or a column, one under another), `gap` pixels apart, the first
// at `at`. Each is `size` unless its description's place gives a size of its own (in a row only
// the size of a place counts).
struct RowSpec {
    QPoint at{};
    QSize size{};
    int gap = 0;
    bool column = false;
};
struct RowButton {
    xcmdstd*& button;  // made into it
    ButtonSpec spec{};
    bool made = false;  // its holder made it already (in the Tab key's order): only described
};
// Returns the place the row takes.
QRect button_row(QWidget* parent, const RowSpec& row, const std::vector<RowButton>& buttons);
// The size of a container that holds `row` with the margin of its top left on every side.
inline QSize around(const QRect& row) { return {row.right() + 1 + row.x(), row.bottom() + 1 + row.y()}; }
// Buttons each at the place its description gives.
void buttons(QWidget* parent, const std::vector<RowButton>& buttons);

// The paged text block: the page box, its page label `text2` ("Page N of M") and the page
// turner, wired as usual (Back, Turn and Opening show the page in the box) unless the host
// gives its own Back and Turn.
struct PagedTextSpec {
    QRect page{};
    QRect label{};           // empty: no page label
    QRect turner{};          // an empty size keeps the turner's own size
    bool clipboard = false;  // the host lets its texts go to the clipboard
    bool opening = true;     // the Opening button is shown
    std::string page_name{};
    std::string turner_name{};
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
