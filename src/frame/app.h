// The application object `oapp` of class `yi_app`: the shared variables through which forms
// hand values to each other (forms take no arguments and return nothing), and the services
// every book calls. Members carry the names the forms use; variables that are declared and
// released during the run are std::optional. The variables that one book owns are grouped in a
// header of their own (`frame/handoff_*.h`), reached through an accessor, so that a change to
// them rebuilds only the files that use them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/paging_set.h"
#include "store/store.h"

namespace frame {

class UserLock;
struct ReaderHandoff;        // frame/handoff_reader.h
struct AppendixHandoff;      // frame/handoff_appendix.h
struct BookmarkHandoff;      // frame/handoff_bookmark.h

// The diary work variables, declared by `dia_mems_init` for the divination and diary books.
struct DiaryVars {
    bool ll_dl1move = false, ll_dl2move = false, ll_dl3move = false, ll_dl4move = false, ll_dl5move = false,
         ll_dl6move = false;
    bool gl_view_trigger = false;
    std::string lc_diary_texts;
    std::string lc_thisentry_gua, lc_thisentry_gua2, lc_thisentry_gua3, lc_thisentry_date, lc_thisentry_query;
    std::string lc_hchname, lc_henname, lc_hexno;
    double gn_oracles = 0, ln_presentry = 0;
    bool ll_sessionselect = false;
    store::Date ld_sessiondate;
};

// The nuclear and phase variables outlive `dia_mems_release`.
struct NuclearVars {
    std::string lc_guanuc1, lc_guanuc2, lc_guaphyang, lc_guaphyin;
    bool gl_guanuc1 = false;
};

// The diary viewer's own menu flags, released with the diary work variables.
struct DiaryMenuFlags {
    bool gl_noteson = false, gl_queryon = false, gl_catalogueon = false, gl_sessionon = false, gl_optionson = false;
};

// The twelve main-window properties that `screenset` saves and `screenrestore` writes back.
struct SavedScreen {
    int oldscreenleft = 0, oldscreentop = 0, oldscreenheight = 0, oldscreenwidth = 0;
    unsigned oldscreencolor = 0;  // 0xRRGGBB
    int oldscreenborderstyle = 0;
    bool oldscreenmaxbutton = true, oldscreenminbutton = true;
    std::string oldscreencaption;
    int oldscreenscalemode = 0;
    std::string oldscreenicon;
    bool oldscreencenter = false;
};

class yi_app : public controls::PagingSet {
public:
    yi_app();  // `Init`: declares the shared variables with their start values
    ~yi_app();
    yi_app(const yi_app&) = delete;
    yi_app& operator=(const yi_app&) = delete;

    // ------------------------------------------------ services
    void yi_mess();            // shows message `gnmessnum`, answer in `gl_conf_yn`
    void edtpages_reset();     // the older cut of the lexicon (no clipboard step)
    void edtpgstore();         // the older store: "Page N" without the total
    void set_env(store::DataSession& session);  // the object environment list for a session
    void dia_mems_init();
    void dia_mems_release();

    // ------------------------------------------------ the books' own variables
    ReaderHandoff& reader() { return *reader_; }
    const ReaderHandoff& reader() const { return *reader_; }
    AppendixHandoff& appendix() { return *appendix_; }
    const AppendixHandoff& appendix() const { return *appendix_; }
    BookmarkHandoff& bookmark() { return *bookmark_; }
    const BookmarkHandoff& bookmark() const { return *bookmark_; }

    // ------------------------------------------------ start variables (start program)
    std::string gcyiworkdir;
    int gnguarun = 0;
    bool glactivated = false;
    int gnlastkey = 0;
    // glclipenabled and glcliptexton: in the paging set

    // ------------------------------------------------ shared variables
    const std::string cr = "\r";
    std::string point = " ";
    bool yi_entry = true;
    bool pass_ok = true;
    std::string gc_username;
    long long gn_usernumber = 0;
    std::string gc_dlstyle;
    int gn_gua_ed = 0;
    int gn_dia_ed = 0;
    bool gl_opmed = false;
    bool gl_sconf = true;
    bool gl_smess = true;
    int gc_guaseq = 0;  // a number, despite its prefix
    long long gn_resbkmk = 0;
    std::string gcdatefmt;
    std::string gc_opmed;
    int gnmessnum = 0;
    bool gl_conf_yn = false;
    std::string gcmsgplus;
    long long res_whichtext = 0;
    std::string lc_referencetext = " ";
    bool gl_indivsession = false;

    // The editor decision of the sign-in: only the yes/no and the name are kept.
    std::string gceditname;
    bool gl_editor = false;
    // The signed-in user's lock, held until sign-out or the end of the run.
    std::shared_ptr<UserLock> user_lock;

    // Book presence (set by the presence check) and the lexicon of the user.
    bool glgua = false, glmisc = false, glglossary = false, gllexicon = false, glessays = false,
         glbagua = false, glyilin = false;
    std::string gclexed, gclexedname;

    // ------------------------------------------------ bookcase panels and opening screens
    int gn_seqinterval = 3;   // speed step 1..6 of the sequence panels; the bookcase's Init sets 3
    bool glcntfuxi = false;   // the full-window splash is to cover the window

    // ------------------------------------------------ bookcase, sign-in and book presence
    // Edition dates of the books: the table file's date in `gcdatefmt`, empty when absent;
    // "not available" until the first check.
    std::string gcguadate = "not available", gcmiscdate = "not available", gcglossdate = "not available",
                gclexdate = "not available", gcessdate = "not available", gcbaguadate = "not available",
                gcyilindate = "not available";
    bool glnewinstall = false;  // this start is the installation's first
    bool glopenfast = false, glopenslow = false;  // the installation's opening style
    std::string gcnotebookcaller;  // who opens the notebook: "BOOKSHELF" or "VOLUME"

    // ------------------------------------------------ paging set: the controls::PagingSet base
    // (textfield, edtwidth, edtheight, edtpagecnt, mpagenos, mpg, gc_current_page, ...)

    // ------------------------------------------------ essays
    // The essays menu's private flag: Find in the Essays sets it true.
    std::optional<bool> glfindbkmk;
    // The essay headings the essays menu publishes for the Reference button.
    std::optional<std::string> lc_title1, lc_title2, lc_title3;

    // ------------------------------------------------ line pictures and line strips
    // Set by a host of a line-picture control before it applies a style: "DIARY" or "MUTATE".
    std::string gcyaostylecaller;
    // The divination session's hand-off to the diary viewer, declared while the session is open.
    std::optional<std::string> gc_idxheader;   // heading of the diary selection
    std::optional<bool> gl_diaryidx;           // the diary is filtered by an index
    std::optional<std::string> gcprefreading;  // name of the diary reading, set by the viewer

    // Set by the appendices' line strips and the diary's line buttons just before they call their host.
    int gnlineclicked = 0;  // 1 (bottom line) to 6

    // ------------------------------------------------ diary options menu `yi_opdia`
    // Alive while the menu is open: reload the reading and line style from the user's defaults.
    std::optional<bool> gldiaryopening;
    std::optional<std::string> gclistorder;  // "ASC" or "DESC": date order of the oracle list

    // ------------------------------------------------ declared and released during the run
    std::optional<SavedScreen> oldscreen;  // from `screenset` to `release_all_memvars`
    std::optional<DiaryVars> dia;
    std::optional<NuclearVars> nuc;
    std::optional<DiaryMenuFlags> diamenu;

    // ------------------------------------------------ the Ba Gua book
    std::optional<int> gnmenumode;          // contents: 1 the list, 2 a menu panel; while it is open
    std::optional<long long> tri_whichtext; // record of `tri` a viewer is to show; set for one click
    std::optional<std::string> gcattess;    // trigram viewer: "ESSAY" or "ATTRIB"; while it is open
    std::optional<int> gnpicturesize;       // diagram viewer: 1 normal, 2 enlarged; while it is open

    // ------------------------------------------------ Oracles Diary viewer `yi_diar2` and its selections
    int gn_whichgua = 1;                       // 1 the cast hexagram's views, 2 the second's
    std::string lc_first_gua;                  // the cast hexagram while another view is on
    std::optional<std::string> gcnotesimport;  // the last page text, for the notes' Import
    bool gllineset = false;                    // the diary is filtered by a number of moving lines
    std::optional<bool> gl_opendiary;          // the indexes or moving-lines form answered View
    bool gl_sessindiary = false;               // the sessions form was opened by the viewer
    bool gl_idxindiary = false;                // the indexes or moving-lines form was opened by the viewer
    long long gn_thisdiaentry = 0;             // the oracle in view while a selection form is open
    // The heading of the index applied to the diary.
    std::string lc_message;
    std::string lc_session_divs;  // the oracles of the session last shown by the sessions form
    // The moving-lines selection: the number pressed (0 until one is).
    int gnmovingnum = 0;
    // The indexes form: how many indexes there are and what its panel makes.
    long long gn_idxnum = 0;
    int gn_whichtext = 0;

private:
    std::unique_ptr<ReaderHandoff> reader_;
    std::unique_ptr<AppendixHandoff> appendix_;
    std::unique_ptr<BookmarkHandoff> bookmark_;
};

// The one application object of the run.
yi_app& oapp();
// Replaces it with a fresh one (start of a run; tests).
void reset_oapp();
// Releases it (end of a run); the next oapp() creates a fresh one.
void release_oapp();

}  // namespace frame
