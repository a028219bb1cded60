// The Yi Lin resource manager `yi_lin0`: the resources of the `yilin` folder with their dates,
// New, Copy, Rename and Delete through the name panel `newlin`, and Open, which runs the reader
// `yi_lin1b` over the resource held exclusively and compacts it when the reader returns.
// Registered as "yi_lin0"; it works in the bookcase's data session.
#pragma once

#include <QLineEdit>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "controls/base.h"
#include "controls/forms.h"
#include "controls/kit.h"
#include "library/yilin.h"

namespace library {

// The name panel: a title, two lines of explanation, the name box, Save and Cancel.
class newlin : public controls::xcntstd {
public:
    explicit newlin(QWidget* parent);
    controls::xlblstd *lblNewTitle, *lblNewExpl;
    controls::xtxtselect* txtNewName;
    controls::xcmdstd *cmdProceed, *cmdCancel;
};

class yi_lin0 : public controls::yiborder {
    Q_OBJECT
public:
    yi_lin0();

    QTreeWidget* lstYiLin;
    controls::xcmdstd *cmdNewLin, *cmdLinCopy, *cmdLinRename, *cmdLinDelete, *cmdLinOpen, *cmdLinExit;
    controls::xlblstd *lblHeader, *lblFooter;
    newlin* Newlin1;

    void lstYiLin_Click(int row);
    void cmdNewLin_Click();
    void cmdLinCopy_Click();
    void cmdLinRename_Click();
    void cmdLinDelete_Click();
    void open_yilin();
    void cmdLinExit_Click();
    void cmdProceed_Click();
    void cmdCancel_Click();

    const std::vector<yilin::Listed>& listing() const { return listing_; }

protected:
    bool Load() override;
    bool Init() override;

private:
    std::filesystem::path folder() const;
    void read_yilin_resource();
    void count_lin_resource();
    void buttons_disable();
    void set_lin_function(int function);
    void show_panel(bool on);
    bool ask(int id);
    void tell(int id, const std::string& extra);

    std::vector<yilin::Listed> listing_;
    std::string acting_on_;  // the name selected when the panel opened
};

}  // namespace library
