// The divination session `yi_divs`: up to six queries, each written, cast by one of four
// methods (one line per command, all six at once, at most one moving line, two trigrams),
// stored in the user's Oracles Diary as soon as its sixth line is drawn, identified, and read in
// the diary viewer; with notes on the session. Registered as "yi_divs"; own data session.
#pragma once

#include <QLineEdit>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "oracle/casting.h"
#include "oracle/cntyao.h"

namespace oracle {

// The query panel.
class divquery : public controls::xcntstd {
public:
    explicit divquery(QWidget* parent = nullptr);
    controls::xlblstd* lblQheader;
    QLineEdit* txt_query;  // at most 80 characters
};

// The guide panel: heading, guide text, the picture of the six places and the place indicator.
class divq2 : public controls::xcntstd {
public:
    explicit divq2(QWidget* parent = nullptr);
    controls::xlblstd* lblQheader;
    controls::xedtstd* edt_identpage;
    controls::xpct* pctPlace;
    controls::xshpstd* shpPos;
    // The indicator points at place p: 158 pixels from the top for place 1, 21 higher per place.
    void point_at(int place);
};

// The notes panel.
class divnotes : public controls::xcntstd {
public:
    explicit divnotes(QWidget* parent = nullptr);
    controls::xlblstd* lblHeader;
    controls::xedtstd* edt_sess_notes;
};

// A button strip of the left margin.
class divstrip : public controls::xcntstd {
public:
    explicit divstrip(QWidget* parent = nullptr);
    controls::xcmdstd* add(const char* name, const char* caption, const char* tooltip);
};

class yi_divs : public controls::yidia {
    Q_OBJECT
public:
    yi_divs();

    // ------------------------------------------------ casting state
    int gn_yaocount = 0, gn_divcycle = 0, gn_divnum = 0, gnrandno = 0;
    std::array<std::string, 6> gc_yao;  // gc_yao1 .. gc_yao6
    std::string gc_guacastlines, gc_guacastident, gc_guacastsecond;
    bool glsinglemovedone = false;
    std::string gcyaocasttext;
    bool gl_gua_changing = false;
    std::string lc_hexno_cast, lc_hchname_cast, lc_henname_cast;
    std::string lc_hexno_second, lc_hchname_second, lc_henname_second;
    // ------------------------------------------------ session variables
    int gn_queryno = 0;
    std::string gc_querytext;
    std::string gc_sessnotes;
    std::string gc_notes_beforeedit;
    store::Date gd_divsdate;
    int gndivq2hide = 1;
    int gndnsize = 1;

    // ------------------------------------------------ screen
    controls::xlblcontents* lbl_divstitle;
    controls::xlblstd* lbl_sessdate;
    std::array<controls::xlblstd*, 6> lbl_query{};  // lbl_query1 .. lbl_query6
    std::array<QFrame*, 6> lin_quer{};
    controls::xedtstd* edt_sesspage;
    controls::xcmdstd *cmd_query, *cmd_read, *cmd_notes;
    controls::cmdbookshelf* Cmdbookshelf1;
    divquery* Divquery;
    divcast* Divcaster;
    divq2* Divq2;
    divnotes* Divnotes1;
    divstrip *Divcmdquery1, *Divcmdcast1, *Divcmdaltern1, *Divcmdident1, *Divcmdtext1, *Divcmdnotes1;
    controls::xcmdstd *cmdQueryOk, *cmdQueryReDo, *cmdQueryCanc;
    controls::xcmdstd *CmdInterrupt, *cmdCast, *cmdGuide_cast;
    controls::xcmdstd *cmdSelf, *cmd69, *cmdTri;
    controls::xcmdstd *cmdIdentify, *cmdSession_ident, *cmdGuide_ident;
    controls::xcmdstd *cmdTexts, *cmdSession_text, *cmdGuide_text;
    controls::xcmdstd *CmdNotesEdit, *cmdNotesSave, *cmdNotesCancel, *cmdSize;

    // ------------------------------------------------ methods
    void divs_mems_init();
    void divs_menu_session();
    void divs_menu_query();
    void divs_query_store();
    void divs_menu_cast();
    void cast_result_message();
    void divs_menu_identify();
    void oracle_secondgraphic();
    void divs_menu_notes();
    // The engine.
    void cast_random_sixteen();
    void cast_random_twelve();
    void cast_random_eight();
    void cast_random_three();
    void cast_random_nine();
    void cast_yao_number();
    void cast_yao_number2();
    void cast_yao_read();
    void cast_yao_graphic();
    void cast_yao_guastore();
    void cast_yao_diarystore();
    void oracles_identify();

    // ------------------------------------------------ events
    void cmd_query_Click();
    void cmd_read_Click();
    void cmd_notes_Click();
    void Cmdbookshelf1_Click();
    void cmdQueryOk_Click();
    void cmdQueryReDo_Click();
    void cmdQueryCanc_Click();
    void CmdInterrupt_Click();
    void cmdCast_Click();
    void cmdGuide_Click();
    void cmdSelf_Click();
    void cmd69_Click();
    void cmdTri_Click();
    void cmdIdentify_Click();
    void cmdSession_Click();
    void cmdTexts_Click();
    void CmdNotesEdit_Click();
    void cmdNotesSave_Click();
    void cmdNotesCancel_Click();
    void cmdSize_Click();
    // The tooltip of the label of query n (1..6), set as the mouse moves over it.
    void lbl_query_MouseMove(int n);

    // Saved notes that wait for the session's first oracle (no row of the date held them).
    std::string notes_waiting_;

    // The pauses of the casting (seconds); a key or click ends one early. Tests replace it.
    static std::function<void(double)>& pause();
    // Runs inside the transaction of each oracle's store (tests: a failure at the last moment).
    static std::function<void()>& before_commit();

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The guide's plain letters: 'A' casts, 'I' identifies, 'T' opens the texts.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool ask(int id);  // a message with the screen held while it is shown
    enum class Method { None, Cast, Self, One69, Trigrams };
    void place_line();  // read, graphic, next place
    void complete_cast();
    void set_guide_captions();
    void apply_guide_visibility();
    void open_diary_viewer();
    void read_stored_notes();
    void close_notes();
    void size_notes();
    void empty_codes();
    int draw(int n);
    Method method_ = Method::None;
    store::WorkArea* gua_ = nullptr;
    store::WorkArea* tri_ = nullptr;
    store::WorkArea* coracle_ = nullptr;
};

}  // namespace oracle
