// The moving-lines selection `dialines`: the user picks a number of moving lines and a
// category (exactly that number, that number or more, one up to that number); the chosen
// oracles are flagged in the diary's `linefilt`, listed, and on View handed to the caller,
// which filters the diary on the flag. It works on the caller's `diary`.
#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

#include "controls/book.h"
#include "controls/forms.h"
#include "oracle/diary_books.h"
#include "oracle/lines1to6.h"
#include "store/store.h"

namespace oracle {

class dialines : public controls::yidia {
    Q_OBJECT
public:
    dialines();

    controls::xlblcontents* lblPageHeading;
    controls::xedtstd* edt_explain;
    controls::xlblstd* lblNumber;
    lines1to6* Lines1to61;
    controls::xcmdstd *cmdExact, *cmdMore, *cmdFewer, *cmdReset;
    controls::xlblstd* lblLineSet;
    controls::xlblstd* lbl_oracheading;
    QTreeWidget* lst_orlist;
    controls::cmdselect* Cmdselect1;  // "View"
    controls::cmdcontents* Cmdcontents1;

    void Lines1to61_onclick();
    void diary_moving_select(MovingChoice c);
    void cmdReset_Click();
    void Cmdselect1_Click();
    void Cmdcontents1_Click();

    // The error of the last selection that could not be written (empty when none).
    std::string last_error;

protected:
    bool Load() override;
    bool Init() override;

private:
    void build_controls();
    void select_lines(const std::vector<store::Row>& rows);
    store::WorkArea& diary() { return session().area("diary"); }
};

}  // namespace oracle
