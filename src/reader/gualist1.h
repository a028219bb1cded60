// The hexagram group list panel `gualist1` that Section II and its selectors place on themselves
// as `Gualist11`: the members of the current choice (the cursor `c_gua`), the picture and names
// of the chosen row, and a pick that sends the user on to the reader at that hexagram.
// Which list it builds is named by `gcgualistid`: "GROUP", "BAGUA", "YINYANG", "HOUSE", "ANALINE".
#pragma once

#include <optional>

#include <QListWidget>
#include <functional>
#include <memory>
#include <string>

#include "controls/base.h"
#include "controls/util.h"
#include "reader/groups.h"
#include "store/store.h"

namespace reader {

// Width of the composed list text `hname`.
inline constexpr int kGroupListTextWidth = 170;

// The members and order of a group code as the reader applies them ("TRI", "CHA", ... "ANA"),
// from the given choice values rather than from the shared variables.
struct GroupChoice {
    std::string code;
    std::string lc_trival;
    int ln_posval = 0;
    std::string lc_yaoval;
    int ln_yy_select = 0;
    std::string gchlafilter;
};
GroupSpec group_rule(const GroupChoice& choice);

// The list idiom: `members` of `gua` selected into a cursor widened by the one-row `dummy`,
// in the order of `order_tag` ("" record order), with the columns hexno, hchname, henname,
// gualin1, hname (170), icon and kua; hname = hexno + ", " + hchname + ", " + henname (trimmed).
std::shared_ptr<store::Table> build_hexagram_list(const store::Table& gua, const store::Predicate& members,
                                                  const std::string& order_tag);

// The five builders of the panel.
std::shared_ptr<store::Table> build_group_list(const store::Table& gua, const std::string& gcwhichguagroup);
std::shared_ptr<store::Table> build_bagua_list(const store::Table& gua, const std::string& lc_trival, int ln_posval);
std::shared_ptr<store::Table> build_yinyang_list(const store::Table& gua, const std::string& lc_yaoval,
                                                 int ln_yy_select);
std::shared_ptr<store::Table> build_house_list(const store::Table& gua, int ln_yy_select);
std::shared_ptr<store::Table> build_analine_list(const store::Table& gua, const std::string& gchlafilter);

// Keeps a form from repainting while a step works on it (and while what it opens is shown); the
// screen hold paints what changed when it ends.
class DrawingSuspended {
public:
    explicit DrawingSuspended(QWidget* w) {
        if (w) hold_.emplace(w);
    }

private:
    std::optional<controls::ScreenHold> hold_;
};

// Puts an empty `c_gua` (hexno, hchname, henname, hname) in place in `session`, so that the
// list box has a row source before any list is built; the selected alias is kept.
void put_empty_gua_list(store::DataSession& session);

class gualist1 : public controls::xcntstd {
public:
    explicit gualist1(QWidget* host);

    controls::xpct* pctBackdrop;  // "bmps\panleft1.gif"
    QListWidget* lstGua;
    controls::xpct* pctGua;
    controls::xlblstd* lblGua;
    controls::xlblstd* lblHint;

    // The host's data session (where `gua` is open and `c_gua` goes); set by the host.
    store::DataSession* session = nullptr;
    // The analyser's part of the "ANALINE" builder: makes `gchlafilter` and `gchlahead` from
    // its cursors `c_yin`, `c_yang` and its count label.
    std::function<void()> analine;
    // Runs after the reader opened from the panel has closed (the host redraws).
    std::function<void()> after_reader;

    void activateit();
    void gotogua();
    void lstGua_Click(int row);  // 0-based
    // The pointer over the panel's bare surface: the panel and its list hide.
    void bare_MouseMove();
    void hide_panel();  // the panel and its list hidden, the list disabled

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void show_row();
    store::WorkArea& c_gua();
};

}  // namespace reader
