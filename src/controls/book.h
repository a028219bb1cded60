// The shared book controls: the navigation strip, the page display, the Contents, BooKshelf
// and Select buttons, and the segment strip. They carry their look; the host attaches the
// clicks (only the segment strip reports its buttons, through its hook).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "controls/base.h"

namespace controls {

// Four buttons for stepping through records; hidden until the host shows it.
class navigate : public xcntstd {
public:
    explicit navigate(QWidget* parent = nullptr);
    xcmdstd* cmdFirst;     // "First"
    xcmdstd* cmdLast;      // "Last"
    xcmdstd* cmdPrevious;  // "preV"
    xcmdstd* cmdNext;      // "Next"
    // In the strip's order on screen.
    std::array<xcmdstd*, 4> buttons() const { return {cmdFirst, cmdPrevious, cmdNext, cmdLast}; }
};

enum class NavMove { First, Last, Previous, Next };

// The standard wiring of the strip on a work area (under its order and filter): First and
// Last go to the ends; Previous and Next move one row and stay on the first or last row.
template <class Area>
void navigate_move(Area& area, NavMove move) {
    switch (move) {
        case NavMove::First: area.go_top(); break;
        case NavMove::Last: area.go_bottom(); break;
        case NavMove::Previous:
            area.skip(-1);
            if (area.bof()) area.go_top();
            break;
        case NavMove::Next:
            area.skip(1);
            if (area.eof()) area.go_bottom();
            break;
    }
}

// The font and line pitch that show `lines` lines of `columns` characters of a fixed-pitch face
// in a box of `size` pixels: the pitch divides the height among the lines, the font is as large
// as the pitch allows, narrowed (down to 80 %) or made smaller until a full line fits the width.
struct PageFont {
    QFont font;
    qreal pitch = 0;  // pixels from one line's top to the next
};
PageFont page_font(QSize size, int columns, int lines);

// The page display: a disabled edit box without scroll bars; CR shows as a line break. It draws
// its page in the font page_font gives for the page size the text was cut to (edtwidth and
// edtheight when the text is set), so the lines fill the box and none is cut at the right.
class edtpage : public xedtstd {
public:
    explicit edtpage(QWidget* parent = nullptr);
    // The page size in characters; set from edtwidth and edtheight whenever the text changes.
    void set_page_size(int columns, int lines);
    int columns() const { return columns_; }
    int lines() const { return lines_; }
    PageFont current_font() const;  // for the box as it is now
    QRect page_rect() const;        // where the lines are drawn, inside the box's margin

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int columns_ = 0, lines_ = 0;
};

class cmdcontents : public xcmdstd {  // "Contents"
public:
    explicit cmdcontents(QWidget* parent = nullptr);
};
class cmdbookshelf : public xcmdstd {  // "BooKshelf"
public:
    explicit cmdbookshelf(QWidget* parent = nullptr);
};
class cmdselect : public xcmdstd {  // "Select"
public:
    explicit cmdselect(QWidget* parent = nullptr);
};

// The eleven segment buttons of a hexagram's text. A button's click sets `lcclickname` to
// its member name in capitals ("CMDTUAN") and calls `onclick` with it; the value lives only
// for the click. Empty hook: the click does nothing.
class textviewer : public xcntstd {
public:
    explicit textviewer(QWidget* parent = nullptr);
    xcmdstd *cmdStructure = nullptr, *cmdTuan = nullptr, *cmdImage = nullptr, *cmdTexts = nullptr, *cmdLine1 = nullptr,
            *cmdLine2 = nullptr, *cmdLine3 = nullptr, *cmdLine4 = nullptr, *cmdLine5 = nullptr, *cmdLine6 = nullptr,
            *cmdLineAll = nullptr;
    std::array<xcmdstd*, 11> buttons() const;

    std::function<void(const std::string& lcclickname)> onclick;
    std::string lcclickname;  // set during a click only
};

}  // namespace controls
