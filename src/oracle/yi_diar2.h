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
#include "controls/pointer.h"
#include "oracle/yi_diar2_text.h"
#include "platform/report.h"
#include "store/store.h"

namespace frame {
struct DiaryVars;
struct NuclearVars;
struct DiaryMenuFlags;
class cmdreference;
class cntyao;
}  // namespace frame

namespace oracle {

using frame::cntyao;
class diamenucat;

// ---------------------------------------------------------------- the form

class yi_diar2 : public controls::yidia {
    Q_OBJECT
public:
    yi_diar2();
    ~yi_diar2() override;

    // ------------------------------------------------ the page
    controls::xlbl* lbl_shi;  // the character under Shape7
    controls::hotspot *Shape7, *Shape1;
    controls::xlblstd *lblPageHeading, *lblIdxHeader, *lblDate, *lblHchname, *lblHenname, *lblHexno, *lblReading;
    controls::xlblclick* lblQuestion;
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
    controls::xcmdright *cmd_sess, *cmd_index, *diasetline;
    frame::cmdreference* Cmdreference1;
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
    diamenucat* Diamenucat;  // the catalogue strip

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
    void set_catalogue();
    void catalogue_close(bool clear_flags = true);  // the strip's Close
    void cmd_print_Click();

    // ------------------------------------------------ state
    DiaryView view() const;
    Selection selection() const;
    Panel panel() const;
    std::string lcreader = "WITHMOVER";
    // What the last failed write said (empty when none); the row is left as it was.
    std::string last_error;
    platform::PrintResult last_print;  // the last printout of the oracle in view

protected:
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

private:
    // The one place in the left margin where every strip is shown.
    static constexpr QRect kMarginPlace{24, 96, 142, 420};  // clear of the page's line
    // The diary work variables, the nuclear variables and the menu flags, declared on first use.
    static frame::DiaryVars& dia();
    static frame::NuclearVars& nuc();
    static frame::DiaryMenuFlags& flags();
    void build_controls();
    void build_menu();
    void build_panels();
    void build_catalogue();
    store::WorkArea* diary();
    store::WorkArea* gua();
    bool on_oracle();  // `diary` stands on a row
    void write_current(const store::Values& v);
    void write_ortexts(const std::string& text);
    void show_view(DiaryView v);
    void set_edit_strip(const std::array<int, 6>& states);  // 1 on, 0 off, -1 unchanged
    void show_panel_boxes(bool notes);
    void clear_panel_flags();
    void set_panel(Panel p);
    void hide_main_menu();
    bool write_user_field(const std::string& field, const store::Value& v);
    void clear_selection(Selection kind, int confirmation);
    void after_selection_form(bool chosen, long long back_to);
    void open_selection_form(const char* form, const std::function<void()>& on_view);
    std::array<int, 6> values_ = {};
    DiaryView derived_ = DiaryView::Cast;
    bool opened_gua_ = false;
    bool opened_yiuser_ = false;
};

}  // namespace oracle
