#include "library/viewer_foot.h"

namespace library {

ViewerFoot viewer_foot(QWidget* form, const char* caller, const char* print_tip, std::function<void()> on_print,
                       std::function<void()> on_contents) {
    ViewerFoot f;
    f.print = controls::button(form, {.name = "cmdPrint", .caption = "&Print", .place = {526, 520, 72, 52},
                                      .picture = "icon\\print.bmp", .tip = print_tip, .on_click = std::move(on_print)});
    f.reference = new frame::cmdreference(form);
    f.reference->setObjectName("Cmdreference");
    f.reference->set_gcrefcaller(caller);
    f.reference->setGeometry(604, 520, 84, 52);
    f.contents = new controls::cmdcontents(form);
    f.contents->setGeometry(694, 520, 76, 52);
    QObject::connect(f.contents, &QToolButton::clicked, f.contents, [g = std::move(on_contents)] { g(); });
    return f;
}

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
    f.reference = new frame::cmdreference(form);
    f.reference->setObjectName("Cmdreference1");
    f.reference->set_gcrefcaller(caller);
    f.reference->setToolTip(reference_tip);
    f.reference->setGeometry(620, 530, 72, 46);
    f.contents = new controls::cmdcontents(form);
    f.contents->setObjectName("Cmdcontents1");
    f.contents->move(704, 530);
    QObject::connect(f.contents, &QToolButton::clicked, f.contents, [g = std::move(on_contents)] { g(); });
    return f;
}

}  // namespace library
