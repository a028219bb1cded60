/*
 * Supplies the page that the selector forms build on, and an option group that can stand empty. A
 * derived form adds its option groups, writes each choice into app.reader(), calls show_selected()
 * and enables List and Select once the choice is complete. Select and Contents both close the form
 * and differ only in `gl_gotogua`, which Section II tests after the form has gone. A derived class
 * must supply list_id(), which names the list the panel is to build.
 */
#include "reader/guaop02_selector.h"
#include "controls/kit.h"

#include <algorithm>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "gua/gua_table.h"

namespace reader {

using frame::oapp;

// Rows are rounded up so all captions fit: 8 captions in 2 columns give (8 + 1) / 2 = 4 rows.
// Option 6 has i = 5, so it falls in column 1, row 1, and with a width of 150 and a height of 26
// it sits at x 154, y 26. An empty caption list gives 0 rows, but the loop that divides by `rows`
// then never runs.
optiongroup::optiongroup(QWidget* parent, const std::vector<std::string>& captions, int row_height, int columns,
                         int column_width)
    : controls::xcntstd(parent) {
    const int count = static_cast<int>(captions.size()), cols = std::max(1, columns);
    const int rows = (count + cols - 1) / cols;
    for (const auto& c : captions) {
        const int i = static_cast<int>(buttons_.size());
        auto* b = new QRadioButton(QString::fromStdString(c), this);
        b->setAutoExclusive(false);  // the group keeps one or none itself
        b->setGeometry(4 + (i / rows) * column_width, (i % rows) * row_height, column_width - 4, row_height);
        // Taken before the button is stored, so size + 1 is this button's own 1-based number.
        const int n = static_cast<int>(buttons_.size()) + 1;
        connect(b, &QRadioButton::clicked, this, [this, n] {
            // With auto-exclusion off, Qt toggles a radio button, and a second click on the chosen
            // option would clear it. Setting the value here turns it on again and the others off
            // before the handler looks at the group.
            set_value(n);
            if (onclick) onclick(n);
        });
        buttons_.push_back(b);
    }
    resize(cols * column_width + 4, rows * row_height);
}

int optiongroup::value() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return static_cast<int>(i) + 1;
    return 0;
}

// A number that matches no button, 0 included, leaves all of them off. setChecked() does not emit
// clicked(), so setting a value from code does not run `onclick`.
void optiongroup::set_value(int option) {
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(static_cast<int>(i) + 1 == option);
}

// Goes through the real button, so `onclick` runs just as for the user. Nothing happens if the
// number is out of range or the button or group is disabled.
void optiongroup::click(int option) {
    if (auto* b = this->option(option); b && b->isEnabled() && isEnabled()) b->click();
}

QRadioButton* optiongroup::option(int n) {
    return n >= 1 && n <= count() ? buttons_[static_cast<size_t>(n - 1)] : nullptr;
}

title_edit::title_edit(QWidget* parent) : controls::xedtstd(parent) {
    setObjectName("title_edit");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::NoFrame);
    setEnabled(false);
    controls::keep_text_black_when_disabled(this);
    // Copied after the call above, so any palette change made there is kept when the background is
    // made transparent.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
    setPalette(p);
}

list_button::list_button(QWidget* parent) : controls::xcmdstd(parent) {
    controls::describe(this, controls::ButtonSpec{.name = "cmdList",
                                                  .caption = "&List",
                                                  .place = {0, 0, 72, 46},
                                                  .picture = "icon\\list.bmp",
                                                  .tip = "Show the hexagrams which meet the selection criteria ...."});
    setEnabled(false);
}

section_heading::section_heading(QWidget* parent) : controls::xlblcontents(parent) {
    controls::describe(this, controls::LabelSpec{.name = "lblHeading",
                                                 .place = {404, 28, 372, 52},
                                                 .points = 13,
                                                 .bold = true,
                                                 .align = Qt::AlignCenter,
                                                 .wrap = true});
}

// Keeps the explanation until Init(), which puts it in the text box. List starts disabled by its
// own constructor, while Select has to be disabled here.
guaopsel::guaopsel(std::string form_name, const std::string& heading, const std::string& explanation)
    : controls::yiguaop(std::move(form_name)), explanation_(explanation) {
    using namespace controls;
    lblHeading = label<section_heading>(this, {.text = heading});

    Title_edit1 = box<title_edit>(this, {.name = "Title_edit1", .place = {410, 84, 366, 92}});

    lbl_selected = label(this, {.name = "lbl_selected",
                                .text = "Which and Where",
                                .place = {410, 456, 366, 46},
                                .points = 11,
                                .bold = true,
                                .align = Qt::AlignCenter});
    lbl_selected->hide();

    cmdList = button<list_button>(this, {.place = {548, 524, 0, 0}, .on_click = [this] { cmdList_Click(); }});
    Cmdselect1 = button<cmdselect>(
        this, {.name = "Cmdselect1", .place = {628, 524, 0, 0}, .on_click = [this] { Cmdselect1_Click(); }});
    Cmdselect1->setEnabled(false);
    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {700, 524, 0, 0}, .on_click = [this] { Cmdcontents1_Click(); }});

    Gualist11 = new gualist1(this);
}

bool guaopsel::Load() {
    controls::yiguaop::Load();
    ::gua::open_contents_tables(session());  // already open in Section II's session
    put_empty_gua_list(session());
    return true;
}

// An override must call this as well, as guaop4 does, or the explanation stays blank and the panel
// has no session from this form.
bool guaopsel::Init() {
    Title_edit1->set_value(explanation_);
    Gualist11->session = &session();
    Gualist11->hide();
    return true;
}

void guaopsel::show_selected(const std::string& text) {
    lbl_selected->setText(QString::fromStdString(text));
    lbl_selected->show();
}

// The id is stored before the panel is activated, so that it stands for this selector and not for
// Section II's "GROUP".
void guaopsel::cmdList_Click() {
    oapp().reader().gcgualistid = list_id();
    Gualist11->activateit();
}

// The flag is set before the form is released; through_sub_form() opens the reader only if it
// finds true.
void guaopsel::Cmdselect1_Click() {
    oapp().reader().gl_gotogua = true;
    release();
}

// Writes false outright, so leaving this way cannot carry over a true set earlier.
void guaopsel::Cmdcontents1_Click() {
    oapp().reader().gl_gotogua = false;
    release();
}

}  // namespace reader
