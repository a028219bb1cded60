#include "library/viewer_foot.h"

#include "controls/kit.h"

namespace library {

ViewerFoot viewer_foot(QWidget* form, const char* caller, const char* print_tip, std::function<void()> on_print,
                       std::function<void()> on_contents) {
    ViewerFoot f;
    f.print = controls::button(form, {.name = "cmdPrint", .caption = "&Print", .place = {526, 520, 72, 52},
                                      .picture = "icon\\print.bmp", .tip = print_tip, .on_click = std::move(on_print)});
    f.reference = new reader::cmdreference(form);
    f.reference->setObjectName("Cmdreference");
    f.reference->set_gcrefcaller(caller);
    f.reference->setGeometry(604, 520, 84, 52);
    f.contents = new controls::cmdcontents(form);
    f.contents->setGeometry(694, 520, 76, 52);
    QObject::connect(f.contents, &QToolButton::clicked, f.contents, [g = std::move(on_contents)] { g(); });
    return f;
}

}  // namespace library
