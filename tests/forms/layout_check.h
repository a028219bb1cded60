// Layout faults of a form as a user would see them: a visible control outside the form's inner
// frame or closer to its line than the margin, two visible controls that take clicks lying over each other, a one-line
// caption wider than its control, a wrapped text taller than its label, a list whose columns scroll sideways.
#pragma once

#include <QRect>
#include <QWidget>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controls/book.h"

namespace formtest {

struct LayoutRules {
    QRect inner;  // the form's inner frame, in form coordinates
    // Pairs of object names allowed to overlap (placed over each other on purpose); a name also
    // covers the controls inside a container of that name, "*" any control, "name*" every
    // control whose name begins so.
    std::set<std::pair<std::string, std::string>> overlaps;
    // Object names allowed past the inner frame.
    std::set<std::string> outside;
    int margin = 0;  // the clear pixels every control keeps from the frame's line
};

// The clear pixels between a control and the line drawn round a page.
constexpr int frame_margin = 3;

// The inner frame of a form: inside the wood of its background picture.
QRect inner_frame(const QWidget& form);
// The inner frame with the margin when the form's picture draws a line round its page.
LayoutRules frame_rules(const QWidget& form);

// One text per fault, naming the controls.
std::vector<std::string> layout_faults(QWidget& form, const LayoutRules& rules);

// The drawn lines of a page box wider than the place they are drawn in, measured with the
// font the box draws with.
std::vector<std::string> page_faults(const controls::edtpage& page);

}  // namespace formtest
