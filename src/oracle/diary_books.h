// The rules and texts of the diary's books: divination sessions, the moving-lines selection,
// the indexes, the viewer's catalogue, the printout of an oracle and the dates typed into
// them. Pure functions of the rows they are given, so that the forms only fetch rows and show
// what these compose.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gua/gua_text.h"
#include "store/store.h"

namespace oracle {

// A hexagram as the session texts name it.
struct GuaName {
    std::string hchname, henname, hexno;
};

// ---------------------------------------------------------------- sessions

struct SessionOracle {
    std::string question, kua, kua2;
    GuaName cast, second;  // empty names when a code matches no hexagram
};

// The heading `lbl_date` of a session of `n` oracles on `day`.
std::string session_heading(const store::Date& day, long long n);
// The oracle box scrolls (and is enabled) only with more than six oracles.
inline bool session_box_scrolls(long long n) { return n > 6; }
// `lc_session_divs`: one numbered line per oracle, each ending with a line break.
std::string session_lines(const std::vector<SessionOracle>& oracles);
// The printout's numbered list (`or2texts` of the first row) and its notes (`mdivnotes`).
std::string session_print_text(const std::vector<SessionOracle>& oracles);
std::string session_print_notes(const std::string& divnotes);

// ---------------------------------------------------------------- moving lines

// The number of lines of a row whose cast value (`l1`..`l6`, first character) is 6 or 9.
int moving_count(const store::Row& diary_row);

enum class MovingChoice { Exact = 1, More = 2, Fewer = 3 };
// Whether an oracle with `m` moving lines belongs to the category for the number `n`.
bool moving_chosen(int m, int n, MovingChoice c);
// Which category buttons a number 1..6 enables: exact, or more, or fewer.
struct MovingButtons {
    bool exact, more, fewer;
};
MovingButtons moving_buttons(int n);
// "Oracles with N moving lines" and its variants (the heading and `gc_idxheader`).
std::string moving_heading(int n, MovingChoice c);
// "There are no oracles with N ..." for a category that found nothing.
std::string moving_none_heading(int n, MovingChoice c);
// The list heading: "One oracle" or "N Oracles".
std::string moving_list_heading(long long q);

// ---------------------------------------------------------------- indexes

inline constexpr size_t kIndexTitleWidth = 50;
inline constexpr size_t kIndexSubjectWidth = 21;

// The King Wen number typed in the number box: one or two digits (blanks aside) worth 1 to 64.
std::optional<int> parse_guanum(const std::string& typed);

// The row a new index stores (`type`, `title`, `subject`, `kua`, `date1`, `date2`).
store::Values subject_index(const std::string& typed);
store::Values hexagram_index(bool related, const store::Row& gua_row);
store::Values period_index(const store::Date& from, const store::Date& to, const std::string& datefmt);

// The panel's heading and text for what is being made (`gn_whichtext` 1 subject, 2 hexagram,
// 3 period, 4 help, 5 related hexagram); the period's text names the date order in force.
std::string index_panel_heading(int whichtext);
std::string index_panel_text(int whichtext, const std::string& datefmt);
// The heading over the index list for `n` indexes.
std::string index_count_heading(long long n);
// The oracle-list heading: "One oracle" + message, else n + " oracles" + message.
std::string index_oracles_heading(long long n, const std::string& lc_message);

// ---------------------------------------------------------------- the catalogue

enum class CatalogueRule { Hexagram, Exact, Static, Second, Line };
struct CatalogueSearch {
    CatalogueRule rule = CatalogueRule::Hexagram;
    int line = 0;  // 1..6 for Line
};
// The search a strip button asks for by its name (`CMDHEX1`, `CMDEXACT`, `CMDSTATIC`,
// `CMDHEX2`, `CMDLINE1`..`CMDLINE6`); none for any other name (`CMDINDEX` among them).
std::optional<CatalogueSearch> catalogue_search(const std::string& gcthisname);
// Whether a diary row is taken, for the oracle in view's `kua` (x) and `kua3` (e).
bool catalogue_matches(const CatalogueSearch& s, const std::string& x, const std::string& e, const store::Row& row);
// W, the words naming what was searched (each ends with a blank).
std::string catalogue_words(const CatalogueSearch& s);
// One taken row of the list: the prefix, the date, ": " and the question.
std::string catalogue_entry(const store::Row& row, const std::string& point, const std::string& datefmt);
// The text shown for the taken entries.
std::string catalogue_text(const CatalogueSearch& s, const std::vector<std::string>& entries);
// The explanation shown when the panel opens.
std::string catalogue_explanation();

// ---------------------------------------------------------------- printing an oracle

struct OraclePrint {
    std::string ortexts, or2texts;  // P1, P2
    std::string mtrans, mhch1, mhch2, mhch3;
};
// The texts of the oracle in view for reading `reading` (1..5). `cast` and `second` read the
// `gua` rows of `kua` and `kua2`; `moves` are the line flags `ll_dl1move`..`ll_dl6move`.
// The oracle changes when its cast and second hexagrams differ; one whose six lines all move
// has no line flags and prints the all-lines text of the cast hexagram instead.
OraclePrint oracle_print(const store::Row& oracle, const gua::Fields& cast, const gua::Fields& second,
                         const std::array<bool, 6>& moves, int reading, const std::string& point);
// The separator line of the printout.
inline const std::string kPrintSeparator(23, '_');

// A date typed in the installation's order ("DMY": day, month, year; "MDY": month, day, year),
// the parts separated by "/", ":", ".", "-" or a blank, with a four-digit year; nothing when
// the text is not a real calendar day.
std::optional<store::Date> parse_typed_date(const std::string& text, const std::string& datefmt);

// The list of the oracles a visit of the manual entry has written (`c_write`): `date`,
// `question`, `hchname` C(10).
store::TableDef c_write_def();

}  // namespace oracle
