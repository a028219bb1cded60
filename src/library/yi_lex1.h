// The lexicon book `yi_lex1`: the entries of `yidic` through three indexes (English, pinyin,
// Wade-Giles), their pictures, definitions and concordance paged, the letter strips, the word
// search, the bookmark and a notebook reference. Registered as "yi_lex1"; its own data session.
// Only the entries the lexicon shows (`lexicon_shows`) are reached, by a filter: the supplied
// file is never written.
#pragma once

#include <QLineEdit>
#include <array>
#include <functional>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/lexdefconc.h"
#include "controls/paging.h"
#include "frame/cmdreference.h"

namespace library {

// A strip of 13 letter buttons; a click hands its number (1..13) to `onclick`.
class lexa : public controls::xcntstd {
public:
    explicit lexa(QWidget* parent = nullptr);
    std::array<controls::xcmdstd*, 13> cmd;
    std::function<void(int gnclicked)> onclick;
};

class yi_lex1;

// The search panel: a prompt, the word box and a notice.
class lexsearch : public controls::xcntstd {
public:
    explicit lexsearch(yi_lex1* host);
    controls::xlblstd* txt_sch_index;
    QLineEdit* txt_sch_input;
    controls::word_breaking_label* lbl_sch_nofind;  // the typed word may be of any length
    controls::xpct* pct_search_margin;

    void lexsearch_activate();
    void txt_sch_input_When();   // entering the box hides the notice
    void txt_sch_input_Valid();  // Enter: the search

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    yi_lex1* host_;
};

// The prompt of the search panel by index (1..3).
std::string search_prompt(int index);

class yi_lex1 : public controls::yifrm1 {
    Q_OBJECT
public:
    yi_lex1();

    controls::xlbl* lblLexName;
    controls::xtxtlblstd* txtindex;
    controls::xtxtlblstd *txtentry1, *txtentry2, *txtentry3;
    std::array<controls::xpct*, 4> bmp_char;
    controls::xlbl* lbldefconc;
    controls::edtpage* Edtpage;
    controls::xtxtlblstd* Text2;
    controls::navigate* Navigate;
    controls::lexdefconc* Lexdefconc;
    controls::pageturner* Pageturner;
    controls::xcmdstd *cmdEngl, *cmdPinyin, *cmdWgiles, *cmd_goto, *cmdcancel, *cmdsearch, *cmd_sch_cancel, *cmdbkmk;
    lexa *Lexa1, *Lexa2;
    lexsearch* Lexsearch1;
    frame::cmdreference* Cmdreference1;
    controls::cmdbookshelf* Cmdclose;

    // The form's public variables while it is open.
    std::string yichar0;
    std::array<std::string, 4> yichar;
    int ln_lexindex = 1;
    std::string lc_lexletter = "a";
    bool gl_cmdback = false, gl_cmdforward = false;

    void set_lexicon();
    void ideo_bmp_store();
    void txtrrefresh();
    void show_entry();  // a move to another entry: its definitions, pictures, boxes, page 1

    void set_index(int index);
    void move(controls::NavMove m);
    void cmdConc_Click();
    void cmdDef_Click();
    void cmd_goto_Click();
    void cmdcancel_Click();
    void letter(char c);  // the letter jump
    void cmdsearch_Click();
    void cmd_sch_cancel_Click();
    void cmdbkmk_Click();
    void Cmdclose_Click();

    // The search on a typed word; true when an entry was found (and shown).
    bool search(const std::string& input);
    // A prefix seek among the shown entries of the index in force; the entry stays when none.
    bool seek_prefix(const std::string& key);

    store::WorkArea& yidic();

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void page_with_pager();  // the older pager: page 1, "Page 1"
    void show_page();
    void close_search_panel();
    void resolve_keys();
    bool opened_ = false;
};

}  // namespace library
