// The foot of the library's two text viewers (the introductions and the essays): Print, the
// Reference into the Study Notebook and Contents, in the same places on both.
#pragma once

#include <functional>

#include "controls/book.h"
#include "frame/cmdreference.h"

namespace library {

struct ViewerFoot {
    controls::xcmdstd* print;
    reader::cmdreference* reference;
    controls::cmdcontents* contents;
};

// `caller` is the Reference button's host name; an empty `print_tip` leaves Print without one.
ViewerFoot viewer_foot(QWidget* form, const char* caller, const char* print_tip, std::function<void()> on_print,
                       std::function<void()> on_contents);

}  // namespace library
