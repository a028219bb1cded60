// The bookcase's preferences panel `Default1` (class `default`; the keyword takes the lower-
// case name, so the class is `Default`): three per-user switches in `yiuser`, fast opening,
// the date order and the clipboard option in `fu_xi`. Every switch writes its field at once.
//
// How the bookcase uses it (its data session has `yiuser` and `fuxi` open):
//   Default1 = new Default(session(), this);     // hidden; runs the hidden book check
//   Default1->on_switched = [this] { glonbackground = true; refresh_form(); };
//   Default1->on_pointer = [this] { glonbackground = false; };
//   pct_pref hovered:        Default1->open();
//   bare background:         Default1->close_panel();
//   first display:           Default1->cmddef_captions();
//   every refresh:           Default1->refresh_boxes();
#pragma once

#include <functional>
#include <string>

#include "controls/base.h"
#include "frame/presence.h"
#include "store/store.h"

namespace frame {

class Default : public controls::xcnt {
    Q_OBJECT
public:
    static constexpr int collapsed_width = 132, expanded_width = 543, height_px = 270;

    Default(store::DataSession& session, QWidget* parent = nullptr);

    controls::xpct* Image1;  // "bmps\defexp.gif", collapsed
    controls::xpct* Image2;  // "bmps\defexp2.gif", expanded
    controls::xcnt* Container1;
    controls::xlbl* Label1;
    controls::xchkstd* chkMed;
    controls::xchkstd* chkConf;
    controls::xchkstd* chkMess;
    controls::xchkstd* chkOpenFast;
    controls::xcmdstd* cmdExpand;
    controls::xchkstd* chkdateDMY;
    controls::xchkstd* chkdateMDY;
    controls::xchkstd* chkClipText;
    booklist* Booklist1;  // always hidden
    // Two invisible buttons that appear with the panel; they have no action.
    controls::xcmdstd* cmd_pass;
    controls::xcmdstd* cmd_diarybackup;

    int gndefaultwidth = 0;          // the width at creation, restored by close_panel
    bool gldefaultexpanded = false;  // true while expanded

    // After each user switch (Yes or No): the bookcase goes to rest and refreshes.
    std::function<void()> on_switched;
    // The pointer moved over the panel's surface: the bookcase is no longer at rest.
    std::function<void()> on_pointer;

    void set_date_format();
    void cmddef_captions();
    // `gccmddef`: "MED", "CONF" or "MESS".
    void cmddef_set(const std::string& gccmddef);
    void chkOpenFast_Click();
    void cmdExpand_Click();
    void chkdateDMY_InteractiveChange();
    void chkdateMDY_InteractiveChange();
    void chkClipText_InteractiveChange();
    // The stored values onto the date, clipboard and fast-opening boxes.
    void refresh_boxes();

    void open();         // the preferences spot was hovered
    void close_panel();  // the bookcase's reset: hidden and collapsed

protected:
    void enterEvent(QEnterEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    store::WorkArea& user_row();
    store::WorkArea& fuxi();
    void set_expanded(bool on);
    void reselect(const std::string& before);

    store::DataSession& session_;
};

}  // namespace frame
