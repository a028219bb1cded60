// The divination sessions `divsess`: the oracles of one date of the Oracles Diary with their
// cast and second hexagrams, the notes the user writes for the session (kept in `divnotes` of
// the session's first row), moves from session to session and a list of all sessions, the
// printout of the session, and Select, which hands the session to the caller as a filtered
// diary. It works on the caller's `diary`, `gua` and `c_sess`.
#pragma once

#include <QTreeWidget>
#include <map>
#include <string>
#include <vector>

#include "controls/book.h"
#include "controls/forms.h"
#include "oracle/diary_books.h"
#include "platform/report.h"
#include "store/store.h"

namespace oracle {

class divsess : public controls::yidia {
    Q_OBJECT
public:
    divsess();

    enum class Mode { View, Edit, Help, List };

    controls::xlblstd* lbl_date;
    controls::xedtstd* edt_divslist;  // the session's oracles, read only
    controls::xlblstd* lbl_notes;
    controls::xedtstd* edt_divnotes;  // the session's notes
    controls::navigate* Navigate;
    controls::xcmdstd *cmdEdit, *cmdSave, *cmdCancel, *cmdPrint, *cmdHelp, *cmdList;
    controls::cmdselect* Cmdselect1;
    controls::cmdcontents* Cmdcontents1;
    QFrame* cntHelp;  // the help panel
    controls::xlblstd *lblHelpHeading, *lblHelpText;
    QTreeWidget* lstSession;

    void divsinsess_store();
    void create_sesslist_cursor();

    void Navigate_Click(controls::NavMove move);
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdList_Click();
    void lstSession_DblClick(int row);
    void cmdPrint_Click();
    void Cmdselect1_Click();
    void Cmdcontents1_Click();

    Mode mode() const { return mode_; }
    // The session shown: its rows in entry order.
    const std::vector<long long>& session_rows() const { return rows_; }
    // The last printout (tests) and what the last failed write said.
    platform::PrintResult last_print;
    std::string last_error;

protected:
    bool Load() override;
    bool Init() override;

private:
    void build_controls();
    void set_mode(Mode m);
    bool save_notes();  // Save: false, with a warning, when the diary refused them
    void show_session_of(long long recno);
    void fill_session_list();
    GuaName gua_name(const std::string& kua);
    store::WorkArea& diary() { return session().area("diary"); }
    Mode mode_ = Mode::View;
    std::vector<long long> rows_;
    std::map<std::string, GuaName> names_;
};

}  // namespace oracle
