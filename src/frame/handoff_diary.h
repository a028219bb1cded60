// The Oracles Diary's hand-off: the work variables of the divination and diary books, and what
// the diary viewer `yi_diar2` and its selection forms hand each other.
#pragma once

#include <optional>
#include <string>

#include "store/store.h"

namespace frame {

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

struct DiaryHandoff {
    // Declared and released during the run.
    std::optional<DiaryVars> dia;
    std::optional<NuclearVars> nuc;
    std::optional<DiaryMenuFlags> diamenu;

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
};

}  // namespace frame
