// The hexagram reader `gua`: one hexagram at a time in one of nine readings, its pictures,
// heading, rulers and line mover, the paged text, and the moves through the chosen sequence or
// group. Opened by name ("gua") after the caller has set the reader hand-off of oapp().
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/lexdefconc.h"
#include "controls/paging.h"
#include "controls/pointer.h"
#include "gua/gua_text.h"
#include "platform/report.h"
#include "reader/groups.h"
#include "reader/reader_strips.h"
#include "store/store.h"

namespace reader {

class gua : public controls::yigua {
    Q_OBJECT
public:
    gua();
    ~gua() override;

    // ------------------------------------------------ controls
    controls::xpct *gualines, *guaname;
    controls::xlblstd *lbl_guaheading, *lbl_pagetitle, *lbl_texttitle, *lbl_gua_footer;
    controls::edtpage* Edtpage;
    controls::xtxtlblstd* Text2;
    controls::pageturner* Pageturner;
    controls::navigate* Navigate;
    controls::textviewer* Textviewer1;
    gua_menu* Gua_menu;
    gua_menu_appx* Gua_menu_appx;
    guamenureading* Guamenureading;
    ruler* Ruler1;
    placemover* Placemover1;
    controls::xlbl* lbl_yi;  // the character yi under Shape2
    controls::hotspot *Shape2, *Shape1;
    controls::cmdcontents* Cmdcontents;
    // The character strip and the lexicon panel of the Chinese readings.
    std::array<controls::xpct*, 40> pct_guach;
    controls::xpct* pct_lexideoentry;
    controls::xlblstd *lbl_lexpmgs, *lbl_lexpinyin, *lbl_lexwgiles, *lbl_lextitle;
    controls::lexdefconc* Lexdefconc;

    // ------------------------------------------------ the reader's own state
    std::string gc_texts;
    int gc_whichtext = 0;
    bool gl_view_trigger = false;
    int gn_whichcharacter = 1;
    std::string gclexdefcon = "DEF";
    std::array<long long, 40> gn_lexentry{};  // the entry of each slot, 0 when empty
    std::array<std::string, 40> guach;        // the picture of each slot
    std::string guach0;                       // the picture of an empty slot
    ::gua::PrintValues print_values;
    // What the visit noticed about its hand-off (empty when nothing): a number that is not a
    // member of the group, an empty group, a reading that cannot be shown.
    std::string note;
    // The last printout (for the caller's and the tests' inspection).
    platform::PrintResult last_print;

    // ------------------------------------------------ methods
    void gua_update();
    void menu_reading_cmd();
    void gua_reading_set();
    void gua_view_activate();
    void gua_view_deactivate();
    void write_page_title();
    void yicharacters_init();
    void gua_char_store1();
    void yi_char_visible();
    void yi_char_invisible();
    void yi_char_enable();
    void yi_char_disable();
    void gua_lex_ideochar1();
    void yidic_defcon_read();
    void lexed_refresh();
    void pct_guach_Click(int slot);  // 1..40
    void cmdConc_Click();
    void cmdDef_Click();

    // ------------------------------------------------ events
    void Shape2_MouseMove();
    void Shape1_MouseMove();
    void F12_KeyPress();
    void Navigate_Click(controls::NavMove move);
    void onclick(const std::string& lcclickname);  // the segment strip's hook
    void cmdBack_Click();
    void cmdForward_Click();
    void Cmdcontents_Click();
    void cmd_reading_Click();
    void cmd_appndx_Click();
    void cmd_lexicon_Click();
    void cmd_bkmk_Click();
    void cmd_oracle_Click();
    void cmd_print_Click();
    void reading_Click(int reading);
    void appendix_Click(const std::string& form_name);
    void cmd_appdxtrigram_Click();

    // The reader's table and the hexagram shown.
    store::WorkArea& gua_area();
    const store::Row& current() const;
    // A hexagram by line code without moving the reader's record (no regard to the group).
    std::optional<store::Row> lookup_kua(const std::string& code) const;
    // The tooltip names of the line mover's button `lnplace`.
    std::string line_tooltip(int lnplace) const;

    // The print destination for tests: a PDF file instead of a printer.
    static std::optional<std::filesystem::path>& print_to_pdf();

protected:
    bool Load() override;
    bool Init() override;
    void Refresh() override;
    void Activate() override;
    void Unload() override;

private:
    void build_controls();
    void gua_reading_objects();
    void page_text(const std::string& text);
    void show_page();
    void resolve_keys();
    bool ruler_wanted();
    bool lexicon_present();
    void open_lexicon();
    void build_strip();
    std::optional<store::Row> shown_entry_;  // the entry the panel shows
    store::WorkArea* gua_ = nullptr;
};

}  // namespace reader
