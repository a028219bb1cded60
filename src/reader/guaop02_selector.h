// What Section II's selector forms share (`guaop4`, `guaop3`, `guaop5`, and the line analyser
// `guaop6`): an option group that may have no option chosen, the explanatory text box, and
// the frame of a selector (heading, selection label, List, Select, Contents and the group
// list panel), which closes in one of three ways: Select, Contents or a pick in its list.
#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "controls/base.h"
#include "controls/book.h"
#include "controls/forms.h"
#include "reader/gualist1.h"

namespace reader {

// An option group: buttons 1..n, none chosen at first. `onclick` runs for the user's click
// (or a simulated one) with the chosen option, never when the form sets the value.
class optiongroup : public controls::xcntstd {
public:
    // Options fill `columns` columns of `column_width`, top to bottom, then left to right.
    optiongroup(QWidget* parent, const std::vector<std::string>& captions, int row_height = 26, int columns = 1,
                int column_width = 340);
    int value() const;            // 0: no option chosen
    void set_value(int option);   // 0 clears the choice
    void click(int option);       // a simulated click on option 1..n
    QRadioButton* option(int n);  // 1..n
    int count() const { return static_cast<int>(buttons_.size()); }
    std::function<void(int)> onclick;

private:
    std::vector<QRadioButton*> buttons_;
};

// The explanatory text of a selector: a disabled edit box without scroll bars.
class title_edit : public controls::xedtstd {
public:
    explicit title_edit(QWidget* parent = nullptr);
};

// "List" with its picture and tooltip, as every host of the group list carries it; disabled
// until there is a list to show.
class list_button : public controls::xcmdstd {
public:
    explicit list_button(QWidget* parent = nullptr);
};

// The heading of a Section II page, centred over the right-hand panel.
class section_heading : public controls::xlblcontents {
public:
    explicit section_heading(QWidget* parent = nullptr);
};

class guaopsel : public controls::yiguaop {
    Q_OBJECT
public:
    guaopsel(std::string form_name, const std::string& heading, const std::string& explanation);

    controls::xlblcontents* lblHeading;
    title_edit* Title_edit1;
    controls::xlblstd* lbl_selected;  // hidden until the first choice
    controls::xcmdstd* cmdList;
    controls::cmdselect* Cmdselect1;
    controls::cmdcontents* Cmdcontents1;
    gualist1* Gualist11;

    virtual void cmdList_Click();
    virtual void Cmdselect1_Click();
    void Cmdcontents1_Click();

protected:
    bool Load() override;
    bool Init() override;
    // The selection label shows `text`.
    void show_selected(const std::string& text);
    // Which list the panel builds for this selector.
    virtual std::string list_id() const = 0;

private:
    std::string explanation_;
};

}  // namespace reader
