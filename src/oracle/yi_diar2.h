// The Oracles Diary viewer `yi_diar2`: one oracle of the user's diary at a time, its date and
// question, the hexagram in view with its six line pictures, and the reading text in pages; the
// views of related hexagrams (second, nuclear, phases), the segment buttons, and the main menu
// with its panels (notes, query, options), its selections (session, index, moving lines), the
// bookmark and the notebook reference.
//
// It has no data session of its own: the opener leaves `diary` (filtered, standing on the oracle
// to show), `gua` and `yiuser` open in its session, and the viewer leaves its record position
// there when it closes (the filter cleared).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "reader/gua_text.h"
#include "store/store.h"

namespace reader {
class cmdreference;
class hotspot;
}  // namespace reader

namespace oracle {

class cntyao;

// ---------------------------------------------------------------- the oracle's texts

// A cast value "6".."9" of a line field (blank-padded); 0 when the field holds none.
int line_value(const std::string& field);
bool value_moves(int value);  // 6 or 9

// The codes derived from an oracle (all six characters, place 1 first).
std::string nuclear_code(const std::string& code);  // characters 2-4 then 3-5
std::string yang_phase(const std::array<int, 6>& values);
std::string yin_phase(const std::array<int, 6>& values);

// The weekday name, a blank, then the day, the full month name and the four-digit year.
std::string entry_date(const store::Date& d);

// The reading `gn_dia_ed` by name ("The Translation of the Ze Doza text" ...); empty outside 1..5.
std::string diary_reading_name(int gn_dia_ed);

// The moving lines of an oracle as the page text needs them.
struct Movers {
    std::array<int, 6> value{};   // cast values of lines 1..6
    std::array<bool, 6> moves{};  // ll_dl1move .. ll_dl6move (all false when all six move)
    bool all_nines = false;       // kua3 "999999"
    bool all_sixes = false;       // kua3 "666666"
};
Movers movers_of(const std::array<int, 6>& values, const std::string& kua3);

// The builders of the page text, from the `gua` row of the hexagram in view. `point` is the
// heading prefix.
std::string diary_translation(const reader::Fields& g, const Movers& m, const std::string& point);
std::string diary_transliteration(const reader::Fields& g, const Movers& m, const std::string& point);
std::string diary_trans2(const reader::Fields& g);
std::string diary_translit2(const reader::Fields& g);
std::string diary_persed(const reader::Fields& g, int edition);  // 1..3

// The text of one segment button (`lcclickname` "CMDSTRUCTURE" .. "CMDLINEALL"; not
// "CMDTEXTS") in reading 1 or 2; nullopt for any other name or reading.
std::optional<std::string> diary_segment_text(const reader::Fields& g, int reading, const std::string& lcclickname,
                                              const std::array<int, 6>& values, const std::string& point);

// ---------------------------------------------------------------- the main menu's rule

enum class DiaryView { Cast, Second, Nuclear1, YangPhase, YinPhase, Nuclear2 };
enum class Selection { Whole, Session, Index, Lines };
enum class Panel { None, Notes, Query, Catalogue, Options };

// The eleven visible buttons of the main menu, top to bottom.
enum MenuButton { MNotes, MSession, MCatalogue, MIndex, MQuery, MPrint, MOptions, MBookmark, MRelated, MLines,
                  MReference, kMenuButtons };
// Which of them are on for a view (cast or second; the others show no menu), a selection,
// inside a divination session or not, and the panel that is open.
std::array<bool, kMenuButtons> menu_states(DiaryView view, Selection sel, bool indivsession, Panel open);

// What an index row of `dindex` selects in the diary, with its headings.
struct IndexRule {
    store::Predicate filter;
    std::string gc_idxheader, lc_message;
};
std::optional<IndexRule> index_rule(const store::Row& dindex_row);

// ---------------------------------------------------------------- the form

// A button whose right click calls `onrightclick` while it is enabled.
class xcmdright : public controls::xcmdstd {
public:
    using controls::xcmdstd::xcmdstd;
    std::function<void()> onrightclick;
    void rightclick() { if (isEnabled() && onrightclick) onrightclick(); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A label whose click calls `onclick`.
class xlblclick : public controls::xlblstd {
public:
    using controls::xlblstd::xlblstd;
    std::function<void()> onclick;
    void click() { if (onclick) onclick(); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class yi_diar2 : public controls::yidia {
    Q_OBJECT
public:
    yi_diar2();
    ~yi_diar2() override;

    // ------------------------------------------------ the page
    controls::xlbl* lbl_shi;  // the character under Shape7
    reader::hotspot *Shape7, *Shape1;
    controls::xlblstd *lblPageHeading, *lblIdxHeader, *lblDate, *lblHchname, *lblHenname, *lblHexno, *lblReading;
    xlblclick* lblQuestion;
    controls::xtxtlblstd* text2;
    controls::edtpage* Edtpage;
    controls::pageturner* Pageturner;
    cntyao* Cntyao1;
    controls::textviewer* Textviewer1;
    controls::xcmdstd* CmdHex2;
    controls::xcntmenustrip* cntPersed;
    controls::xcntmenustrip* Diamenurelate;
    controls::xcmdstd *cmd_nuclear, *cmd_phase, *cmdPhaseYin;
    controls::navigate* Navigate;
    controls::xcmdstd* Cmdcontents1;

    // ------------------------------------------------ the main menu
    controls::xcntmenustrip* cntMenuMain;
    controls::xcmdstd *cmdopttext, *cmd_memo, *cmd_catal, *cmd_query, *cmd_print, *cmd_options, *cmdbkmk, *cmdRel;
    xcmdright *cmd_sess, *cmd_index, *diasetline;
    reader::cmdreference* Cmdreference1;
    std::array<QWidget*, kMenuButtons> menu_buttons() const;

    // ------------------------------------------------ the panels
    controls::xcntmenustrip* Diamenuedit;
    controls::xcmdstd *cmd_menu2close, *cmdEdit, *cmdSave, *cmdRestore, *cmdCancel, *cmdImport;
    controls::xlblstd* memo_header;
    controls::xedtstd *edt_diamemo, *txt_diaquery, *edt_diaquery, *edt_dia_catal;
    controls::xshpstd* shp_edtborder;
    controls::xcntmenustrip* Diamenuoption;
    controls::xcmdstd* cmd_optclose;  // the strip's own `cmd_menu2close`
    controls::xcmdstd *Xcmdstd1, *Xcmdstd2, *Xcmdstd3, *Xcmdstd4;
    controls::xcmdstd *cmdTrlate, *cmdTrLit, *cmdPersed1, *cmdPersed2, *cmdPersed3;
    controls::xchkstd *chkLineDef, *chkReadDef;

    // ------------------------------------------------ operations
    void diary_oracle_read();
    void dia_phase_gua();
    void dia_lines_moving();
    void store_reading();
    void pageturner_methods();
    void set_page_labels();
    void default_reading();
    void in_divsession();
    void yao_graphic_invisible();
    void dia_lines_graphic();
    void dia_lines_graphic2();
    void dia_nuc1_graphic();
    void dia_nuc2_graphic();
    void dia_phase_graphic();
    void dia_phaseyin_graphic();
    void dia_gua2cmdactivate();
    void dia_gua2cmddeactivate();
    void dia_setindex();
    void cntmenumain_activate();
    void notes_activate();
    void notes_deactivate();
    void setlinestyle();

    // ------------------------------------------------ events
    void onclick(const std::string& lcclickname);
    void CmdHex2_Click();
    void cmd_nuclear_Click();
    void cmd_phase_Click();
    void cmdPhaseYin_Click();
    void show_phase(const std::string& code, DiaryView view, void (yi_diar2::*graphic)());
    void Shape7_MouseMove();
    void Shape1_MouseMove();
    void Navigate_Click(controls::NavMove move);
    void cmdBack_Click();
    void cmdForward_Click();
    void Cmdcontents1_Click();
    void cmd_sess_Click();
    void cmd_sess_RightClick();
    void cmd_index_Click();
    void cmd_index_RightClick();
    void diasetline_Click();
    void diasetline_RightClick();
    void cmd_memo_Click();
    void lblQuestion_Click();
    void F5_KeyPress();
    void cmd_query_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdRestore_Click();
    void cmdCancel_Click();
    void cmdImport_Click();
    void cmd_menu2close_Click();
    void cmd_options_Click();
    void linestyle_Click(int style);
    void reading_Click(int reading);
    void cmdbkmk_Click();
    void cmdRel_Click();
    void cmd_catal_Click();
    void cmd_print_Click();

    // ------------------------------------------------ state
    DiaryView view() const;
    Selection selection() const;
    Panel panel() const;
    std::string lcreader = "WITHMOVER";
    // What the last failed write said (empty when none); the row is left as it was.
    std::string last_error;

protected:
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

private:
    void build_controls();
    void build_menu();
    void build_panels();
    store::WorkArea* diary();
    store::WorkArea* gua();
    bool on_oracle();  // `diary` stands on a row
    void write_current(const store::Values& v);
    void show_view(DiaryView v);
    void set_edit_strip(const std::array<int, 6>& states);  // 1 on, 0 off, -1 unchanged
    void show_panel_boxes(bool notes);
    void clear_panel_flags();
    void set_panel(Panel p);
    void hide_main_menu();
    bool write_user_field(const std::string& field, const store::Value& v);
    void clear_selection(Selection kind, int confirmation);
    void after_selection_form(bool chosen, long long back_to);
    std::array<int, 6> values_ = {};
    DiaryView derived_ = DiaryView::Cast;
    bool opened_gua_ = false;
    bool opened_yiuser_ = false;
};

}  // namespace oracle
