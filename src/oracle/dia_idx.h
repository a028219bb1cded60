// The diary indexes `dia_idx`: the user's saved selections of the Oracles Diary (a subject in
// the queries, a cast hexagram, a related hexagram, a period), the oracles the selected index
// picks out, the panel where a new index is made, Delete, and View, which hands the index back
// to the caller. It works on the caller's `diary` and `dindex`, and opens `gua` when the
// caller has not.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "oracle/diary_books.h"
#include "store/store.h"

namespace oracle {

class dia_idx : public controls::yidia {
    Q_OBJECT
public:
    dia_idx();

    controls::xlblcontents* lblPageHeading;
    controls::xlblstd* lbl_idxheading;
    QListWidget* lst_indexlist;
    controls::xlblstd* lbl_oracheading;
    QTreeWidget* lst_orlist;
    controls::xlblstd* lblNew;
    controls::xcmdstd *cmd_newsub, *cmd_newgua, *cmd_NewGua2, *cmd_newdate, *cmd_help;
    controls::xcmdstd *cmd_save, *cmd_canc, *cmd_delete;
    controls::cmdselect* Cmdselect1;  // "View"
    controls::cmdcontents* Cmdcontents1;
    // The panel.
    QFrame* shp_new;
    controls::xpct* pct_new;
    std::array<QFrame*, 4> ln_new{};
    controls::xlblstd* lbl_new;
    controls::xedtstd* edt_new;
    QLineEdit *txt_newsubj, *txt_newgua, *txt_datefrom, *txt_dateto;

    int gc_guanum = 0;  // the King Wen number accepted in the number box, 0 when none

    void idx_count();
    void show_index(int row, bool wide = false);
    void idx_newidx(int whichtext);
    void idx_newidxdone();
    void txt_newgua_LostFocus();
    void cmd_save_Click();
    void cmd_canc_Click();
    void cmd_delete_Click();
    void Cmdselect1_Click();
    void Cmdcontents1_Click();

    std::string last_error;

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void build_controls();
    void fill_index_list();
    void show_panel(bool framed);
    bool idx_newsubj();
    bool idx_newgua(bool related);
    bool idx_newperiod();
    bool append_index(const store::Values& v);
    store::WorkArea& diary() { return session().area("diary"); }
    store::WorkArea& dindex() { return session().area("dindex"); }
    bool own_gua_ = false;
};

}  // namespace oracle
