// The feet of the library's viewers, in the same places on every viewer of a kind: the text
// viewers (the introductions and the essays) and the Ba Gua viewers (a trigram, a diagram).
#pragma once

#include <functional>

#include "controls/book.h"
#include "controls/kit.h"
#include "frame/cmdreference.h"

namespace library {

struct ViewerFoot {
    controls::xcmdstd* print;
    frame::cmdreference* reference;
    controls::cmdcontents* contents;
};

// `caller` is the Reference button's host name; an empty `print_tip` leaves Print without one.
ViewerFoot viewer_foot(QWidget* form, const char* caller, const char* print_tip, std::function<void()> on_print,
                       std::function<void()> on_contents);

// The Ba Gua viewers: Print at `print_x`, the page block (the page at `page`, its label and
// turner under it), the Reference (`caller`, `reference_tip`) and Contents at the right.
struct BaguaFoot {
    controls::xcmdstd* print;
    controls::PagedText paged;
    frame::cmdreference* reference;
    controls::cmdcontents* contents;
};
BaguaFoot bagua_foot(QWidget* form, int print_x, QRect page, const char* caller, const char* reference_tip,
                     std::function<void()> on_print, std::function<void()> on_contents);

}  // namespace library
