/*
 * Turns a typed King Wen number into an opened reader. open_panel resets and shows the panel,
 * Enter runs txtWen_Enter, and wen_entry decides whether the text is acceptable. An accepted
 * number goes into the shared reader state before the "gua" form is opened.
 */
#include "reader/wenenter.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "controls/kit.h"

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "gua/gua_text.h"
#include "platform/form.h"

namespace reader {

using frame::oapp;

std::optional<std::string> wen_entry(const std::string& typed) {
    const std::string t = store::alltrim(typed);
    // These checks come before std::stoi, so it meets only one or two digits and cannot throw. " 7
    // " becomes "07", while "00" and "65" fail the range test below.
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int n = std::stoi(t);
    if (n < 1 || n > 64) return std::nullopt;
    return t.size() == 1 ? "0" + t : t;
}

wenenter::wenenter(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("Wenenter1");
    resize(360, 560);  // covers the contents picture
    using namespace controls;
    lblTitle = label(this, {.name = "lblTitle",
                            .text = "Turning to a Hexagram using the King Wen number",
                            .place = {10, 110, 340, 60},
                            .points = 13,
                            .bold = true,
                            .align = Qt::AlignCenter,
                            .wrap = true});
    edtInstruction = box(this, {.name = "edtInstruction", .place = {10, 190, 340, 110}, .read_only = true});
    const std::string instruction =
        "If you know the number of the hexagram you want to look at \rin the King Wen sequence, then enter the "
        "number in the space below and press <Enter>.... ";
    edtInstruction->set_value(instruction);
    edtInstruction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // three lines, all in view
    // The first line ends at its break on purpose: the box is made as wide as that line, within
    // the panel, and its face a little smaller where the panel is narrower still.
    const QString first = QString::fromStdString(instruction.substr(0, instruction.find('\r'))).trimmed();
    // The width the box needs beyond its text: document margin and frame on both sides, plus 4 to
    // spare. A margin of 4 and a frame of 1 make 14.
    const int chrome = 2 * static_cast<int>(std::ceil(edtInstruction->document()->documentMargin())) +
                       2 * edtInstruction->frameWidth() + 4;
    constexpr int widest = 348;
    QFont face = edtInstruction->font();
    // Shrinks by half points until the line fits or the size is down to 7. A font sized in pixels
    // reports -1 here, which also ends the loop.
    while (QFontMetrics(face).horizontalAdvance(first) + chrome > widest && face.pointSizeF() > 7)
        face.setPointSizeF(face.pointSizeF() - 0.5);
    edtInstruction->setFont(face);
    const int w = std::min(widest, QFontMetrics(face).horizontalAdvance(first) + chrome);
    // Centred in the 360 pixel panel: a width of 300 gives x = 30.
    edtInstruction->setGeometry((width() - w) / 2, 190, w, 110);

    txtWen = box<QLineEdit>(this, {.name = "txtWen", .place = {140, 330, 80, 36}, .max_length = 3, .on_return = [this] {
                                       txtWen_Enter();
                                   }});
    txtWen->setAlignment(Qt::AlignCenter);
    QFont ef = txtWen->font();
    ef.setPointSize(16);
    txtWen->setFont(ef);
    hide();
}

void wenenter::open_panel() {
    txtWen->clear();
    txtWen->setEnabled(true);
    // The box is enabled before it is given focus, since Qt refuses focus to a disabled widget;
    // raise lifts the panel above its siblings.
    show();
    raise();
    txtWen->setFocus();
}

void wenenter::txtWen_Enter() {
    const auto n = wen_entry(txtWen->text().toStdString());
    if (!n) return;  // left for correction
    auto& app = oapp();
    app.reader().gc_guanum = *n;
    app.reader().gc_gua_footer = ::gua::one_hexagram_footer(app.reader().gc_guaseq_txt);
    if (cmdlistclose) cmdlistclose->hide();
    hide();
    app.reader().gl_guagroup = false;
    // Returns once the reader has closed, so the state above must be set before it and
    // after_reader runs after it.
    platform::ModalRunner::open("gua");
    if (after_reader) after_reader();
}

}  // namespace reader
