/*
 * Builds the bottom row of controls for two kinds of viewer and returns pointers to them, so that
 * the calling form can keep them as its own members. The callbacks are moved into the buttons, and
 * the caller name is set on Reference after it is made.
 */
#include "library/viewer_foot.h"

namespace library {

ViewerFoot viewer_foot(QWidget* form, const char* caller, const char* print_tip, std::function<void()> on_print,
                       std::function<void()> on_contents) {
    // The struct's pointers start without a value; all three are assigned before it is returned.
    ViewerFoot f;
    f.print = controls::button(form, {.name = "cmdPrint",
                                      .caption = "&Print",
                                      .place = {526, 520, 72, 52},
                                      .picture = "icon\\print.bmp",
                                      .tip = print_tip,
                                      .on_click = std::move(on_print)});
    f.reference = controls::button<frame::cmdreference>(form, {.name = "Cmdreference", .place = {604, 520, 84, 52}});
    f.reference->set_gcrefcaller(caller);
    f.contents = controls::button<controls::cmdcontents>(
        form, {.place = {694, 520, 76, 52}, .on_click = std::move(on_contents)});
    return f;
}

// Only Print's x and the page rectangle vary; the label and turner stay where they are. The
// caller's page must therefore end above the label at y 494: a page starting at y 72 can be at
// most 422 high.
BaguaFoot bagua_foot(QWidget* form, int print_x, QRect page, const char* caller, const char* reference_tip,
                     std::function<void()> on_print, std::function<void()> on_contents) {
    BaguaFoot f;
    f.print = controls::button(form, {.name = "cmdPrint",
                                      .caption = "&Print",
                                      .place = {print_x, 530, 72, 46},
                                      .picture = "icon\\print.bmp",
                                      .tip = "Print the Text",
                                      .on_click = std::move(on_print)});
    // The page and its label are not in the tab order; made after Print, the turner keeps its
    // place in it.
    f.paged = controls::paged_text(form, {.page = page,
                                          .label = {316, 494, 120, 22},
                                          .turner = {316, 524, 0, 0},
                                          .clipboard = true,
                                          .page_name = "Edtpage1",
                                          .turner_name = "Pageturner1"});
    // The names end in 1 here, unlike those viewer_foot() gives, so code that finds a control by
    // object name has to know which foot it deals with.
    f.reference = controls::button<frame::cmdreference>(form, {.name = "Cmdreference1", .place = {620, 530, 72, 46}});
    f.reference->set_gcrefcaller(caller);
    f.reference->setToolTip(reference_tip);  // over the caller's own
    f.contents = controls::button<controls::cmdcontents>(
        form, {.name = "Cmdcontents1", .place = {704, 530, 0, 0}, .on_click = std::move(on_contents)});
    return f;
}

}  // namespace library
