// The manual entry of an oracle `dia_ent`: the date, the query and the six line values of an
// oracle cast elsewhere (with coins or yarrow stalks), entered bottom line first by clicking the
// pictures of the four kinds of line; Save appends the oracle record to the diary exactly as a
// cast does, with the typed date. It works in the options menu's data session, on its `diary`.
#pragma once

#include <QLineEdit>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "oracle/casting.h"
#include "store/store.h"

namespace oracle {

// The heading and the instructions of step 1..5 (paragraphs separated by an empty line).
std::string instruct_heading(int step);
std::string instruct_text(int step, const std::string& datefmt);

// The oracle text after the sixth line: an empty line, then "The oracle hexagram is ..." and,
// with moving lines, ", changing to ...", then ".".
std::string entry_oracle_text(const GuaNames& cast, const GuaNames* second);

class dia_ent : public controls::yidia {
    Q_OBJECT
public:
    dia_ent();

    controls::xlblcontents* lblTitle;  // "Record Details of a Divination"
    controls::xlblstd* lbl_heading;
    controls::xedtstd* edt_instruct;
    QLineEdit* txt_date;
    QLineEdit* txt_query;
    controls::xshpstd* shpPlaces;
    std::array<QFrame*, 5> lnPlaces{};                        // the five dividing lines
    std::array<controls::xtxtlblstd*, 6> txt_yao{};           // txt_yao1 .. txt_yao6
    std::array<std::array<controls::xpct*, 4>, 6> img_yao{};  // img_yao16 .. img_yao69: [place-1][value-6]
    controls::xpct* pctPlace;
    controls::xshpstd* shpPos;
    std::array<controls::xpct*, 4> imgLegend{};        // style-2 pictures of 6, 7, 8, 9
    controls::xcmdstd *cmd_6, *cmd_7, *cmd_8, *cmd_9;  // invisible, over the legend
    controls::xedtstd* edt_oracle;
    controls::xedtstd* edt_added;
    controls::xcmdstd *cmd_record, *cmd_clear, *cmd_save1, *cmd_list;
    controls::cmdcontents* Cmdcontents1;

    controls::xpct* img(int place, int value) {
        return img_yao[static_cast<size_t>(place - 1)][static_cast<size_t>(value - 6)];
    }
    controls::xcmdstd* line_button(int value) {
        return value == 6 ? cmd_6 : value == 7 ? cmd_7 : value == 8 ? cmd_8 : cmd_9;
    }

    // Working values, as the divination session names them.
    std::array<std::string, 6> gc_yao{};  // gc_yao1 .. gc_yao6
    std::string gc_guacastlines = " ", gc_guacastident = " ", gc_guacastsecond = " ";
    bool gl_gua_changing = false;
    std::string lc_hexno_cast, lc_hchname_cast, lc_henname_cast, lc_hexno_second, lc_hchname_second, lc_henname_second;
    std::string gc_querytext;
    store::Date gd_querydate;
    // The form's own.
    int gn_step = 1;
    int gn_yaoplace = 0;
    std::string gc_yaovalue;
    int gl_list = 1;  // 1 list hidden, 2 list shown

    void display_instruct();
    void assign_yao();
    void diary_guawrite();
    void go_step_one();
    void yaoimage_reset();

    void cmd_record_Click();
    void cmd_clear_Click();
    void cmd_save1_Click();
    void cmd_list_Click();
    void cmd_line_Click(int value);  // cmd_6 .. cmd_9
    void Cmdcontents1_Click();
    void txt_date_GotFocus();
    bool txt_date_Valid();  // refuses a text that is not a date, with a notice
    void txt_query_GotFocus();
    void txt_query_LostFocus();
    void cmd_9_GotFocus();

    // The oracles saved in this visit (`c_write`: date, question, hchname).
    const store::Table& added() const { return *c_write_; }
    std::string added_list_text() const;

    // Tests: runs inside the append's transaction, just before it commits.
    static std::function<void()>& before_commit();

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set_line_buttons(bool on);
    void place_indicator();
    std::shared_ptr<store::Table> c_write_;
    bool own_diary_ = false, own_gua_ = false;
};

}  // namespace oracle
