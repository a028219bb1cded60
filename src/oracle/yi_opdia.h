// The diary options menu `yi_opdia`, the first page of the Oracles Diary: how many oracles the
// diary holds, the last and the bookmarked oracle, eleven menu items that hand the diary to the
// viewer and to the selection forms, the reading and line style the viewer uses (each with its
// "default" box), the list of all oracles and the list of all divination sessions. It holds the
// user's diary and index table exclusively while it is open, in the bookcase's data session.
#pragma once

#include "oracle/yi_diar2_text.h"

#include <QTreeWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "oracle/orlist.h"
#include "store/store.h"

namespace oracle {

// Texts of the page.
std::string oracle_count_text(long long n);         // `lbl_oraclenum`
std::string reading_label(int gn_dia_ed);           // `lbl_diary_ed`; empty outside 1..5
std::string preferred_reading(int gn_dia_ed);       // `gcprefreading`
std::string linestyle_label(const std::string& s);  // `lbl_linestyle`; empty outside "1".."4"
// An oracle as the last-oracle and bookmark lines show it: date, ", ", question, " : ", hchname.
std::string oracle_line(const store::Row& r, const std::string& datefmt);

// A check box that also reports a right click.
class defaultbox : public controls::xchkstd {
public:
    using controls::xchkstd::xchkstd;
    std::function<void()> onrightclick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class yi_opdia : public controls::yidiaop {
    Q_OBJECT
public:
    yi_opdia();

    controls::xlblcontents* Label3;  // the user's name
    controls::xlblstd* lbl_oraclenum;
    controls::xlblstd* lbl_lastoracle;
    controls::xlblstd* lbl_bookmark;
    std::array<controls::xlblmenu*, 11> lbl_diamenu{};  // lbl_diamenu1 .. lbl_diamenu11
    controls::xlblmenu* lbl_diary_ed;
    controls::xlblmenu* lbl_linestyle;
    defaultbox* chkDefReading;
    defaultbox* chkDefLineStyle;
    orlist* Orlist1 = nullptr;          // created when the tables are open
    QTreeWidget* lstSession = nullptr;  // made when item 6 first shows it
    controls::xcmdstd* cmdlistclose;    // "Cancel List"
    controls::cmdbookshelf* Cmdbookshelf1;

    controls::xlblmenu* item(int n) { return lbl_diamenu[static_cast<size_t>(n - 1)]; }

    void bookmark_update();
    void update_lastoracle();
    void divs_count();
    void default_reading();
    void default_linestyle();
    void refreshform();
    void dia_setindex();
    void fill_session_list();  // reads the session list

    void lbl_diamenu_Click(int n);
    void lbl_diary_ed_Click();
    void lbl_linestyle_Click();
    void chkDefReading_InteractiveChange();
    void chkDefLineStyle_InteractiveChange();
    void chkDefReading_RightClick();
    void chkDefLineStyle_RightClick();
    void orlist_DblClick(long long oracleid);
    void lstSession_DblClick(int row);
    void cmdlistclose_Click();
    void Cmdbookshelf1_Click();

    // The dates listed in `lstSession` (tests); the list is read when item 6 first shows it.
    int session_rows() const { return lstSession ? lstSession->topLevelItemCount() : 0; }

protected:
    bool Load() override;
    void Build() override;
    bool Init() override;
    void Unload() override;

private:
    store::WorkArea& diary() { return session().area("diary"); }
    store::WorkArea& yiuser();
    bool user_row();     // moves `yiuser` to the signed-in user's row; false without one
    bool on_user_row();  // the same, reading the row only when the area stands elsewhere
    // Opens the viewer on the selection `s`: every selection flag is set from it, so nothing an
    // earlier choice left behind reaches this opening.
    void open_viewer(Selection s);
    void oracle_item(bool last);
    void session_item(bool last);
    void selection_item(bool lines);
    void release_lists();
    void show_count();  // counts the diary as its area stands and shows it on the page
    void make_session_list();
    void close_tables();
    void store_default(const char* field, const store::Value& v);
    bool opened_tables_ = false;
    bool sessions_listed_ = false;  // this visit's session list is read
    bool lists_read_ = false;       // a list of the whole diary was read in this visit
};

}  // namespace oracle
