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
struct ReaderHandoff;      // frame/handoff_reader.h
struct AppendixHandoff;    // frame/handoff_appendix.h
struct BookmarkHandoff;    // frame/handoff_bookmark.h
struct BaguaHandoff;       // frame/handoff_bagua.h
struct EssaysHandoff;      // frame/handoff_essays.h
struct DiaryHandoff;       // frame/handoff_diary.h
struct OptionsHandoff;     // frame/handoff_options.h
struct DivinationHandoff;  // frame/handoff_divination.h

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
    void yi_mess();                             // shows message `gnmessnum`, answer in `gl_conf_yn`
    void edtpages_reset();                      // the older cut of the lexicon (no clipboard step)
    void edtpgstore();                          // the older store: "Page N" without the total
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
    BaguaHandoff& bagua() { return *bagua_; }
    const BaguaHandoff& bagua() const { return *bagua_; }
    EssaysHandoff& essays() { return *essays_; }
    const EssaysHandoff& essays() const { return *essays_; }
    DiaryHandoff& diary() { return *diary_; }
    const DiaryHandoff& diary() const { return *diary_; }
    OptionsHandoff& options() { return *options_; }
    const OptionsHandoff& options() const { return *options_; }
    DivinationHandoff& divination() { return *divination_; }
    const DivinationHandoff& divination() const { return *divination_; }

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

    // The editor decision of the sign-in: only the yes/no and the name are kept.
    std::string gceditname;
    bool gl_editor = false;
    // The signed-in user's lock, held until sign-out or the end of the run.
    std::shared_ptr<UserLock> user_lock;

    // Book presence (set by the presence check) and the lexicon of the user.
    bool glgua = false, glmisc = false, glglossary = false, gllexicon = false, glessays = false, glbagua = false,
         glyilin = false;
    std::string gclexed, gclexedname;

    // ------------------------------------------------ bookcase panels and opening screens
    int gn_seqinterval = 3;  // speed step 1..6 of the sequence panels; the bookcase's Init sets 3
    bool glcntfuxi = false;  // the full-window splash is to cover the window

    // ------------------------------------------------ bookcase, sign-in and book presence
    // Edition dates of the books: the table file's date in `gcdatefmt`, empty when absent;
    // "not available" until the first check.
    std::string gcguadate = "not available", gcmiscdate = "not available", gcglossdate = "not available",
                gclexdate = "not available", gcessdate = "not available", gcbaguadate = "not available",
                gcyilindate = "not available";
    bool glnewinstall = false;                    // this start is the installation's first
    bool glopenfast = false, glopenslow = false;  // the installation's opening style
    std::string gcnotebookcaller;                 // who opens the notebook: "BOOKSHELF" or "VOLUME"

    // ------------------------------------------------ paging set: the controls::PagingSet base
    // (textfield, edtwidth, edtheight, edtpagecnt, mpagenos, mpg, gc_current_page, ...)

    // ------------------------------------------------ line pictures and line strips
    // Set by a host of a line-picture control before it applies a style: "DIARY" or "MUTATE".
    std::string gcyaostylecaller;
    // Set by the appendices' line strips and the diary's line buttons just before they call their host.
    int gnlineclicked = 0;  // 1 (bottom line) to 6

    // ------------------------------------------------ declared and released during the run
    std::optional<SavedScreen> oldscreen;  // from `screenset` to `release_all_memvars`

private:
    std::unique_ptr<ReaderHandoff> reader_;
    std::unique_ptr<AppendixHandoff> appendix_;
    std::unique_ptr<BookmarkHandoff> bookmark_;
    std::unique_ptr<BaguaHandoff> bagua_;
    std::unique_ptr<EssaysHandoff> essays_;
    std::unique_ptr<DiaryHandoff> diary_;
    std::unique_ptr<OptionsHandoff> options_;
    std::unique_ptr<DivinationHandoff> divination_;
};

// The one application object of the run.
yi_app& oapp();
// Replaces it with a fresh one (start of a run; tests).
void reset_oapp();
// Releases it (end of a run); the next oapp() creates a fresh one.
void release_oapp();

}  // namespace frame
