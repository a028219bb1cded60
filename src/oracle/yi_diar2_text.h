// The diary viewer's pure parts: the oracle's codes and page texts, the main menu's rule and
// the index rule, built from rows and values only, so tables of cases test them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "gua/gua_text.h"
#include "store/store.h"

namespace oracle {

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
std::string diary_translation(const gua::Fields& g, const Movers& m, const std::string& point);
std::string diary_transliteration(const gua::Fields& g, const Movers& m, const std::string& point);
std::string diary_trans2(const gua::Fields& g);
std::string diary_translit2(const gua::Fields& g);
std::string diary_persed(const gua::Fields& g, int edition);  // 1..3

// The text of one segment button (`lcclickname` "CMDSTRUCTURE" .. "CMDLINEALL"; not
// "CMDTEXTS") in reading 1 or 2; nullopt for any other name or reading.
std::optional<std::string> diary_segment_text(const gua::Fields& g, int reading, const std::string& lcclickname,
                                              const std::array<int, 6>& values, const std::string& point);

// ---------------------------------------------------------------- the main menu's rule

enum class DiaryView { Cast, Second, Nuclear1, YangPhase, YinPhase, Nuclear2 };
enum class Selection { Whole, Session, Index, Lines };
enum class Panel { None, Notes, Query, Catalogue, Options };

// The eleven visible buttons of the main menu, top to bottom.
enum MenuButton {
    MNotes,
    MSession,
    MCatalogue,
    MIndex,
    MQuery,
    MPrint,
    MOptions,
    MBookmark,
    MRelated,
    MLines,
    MReference,
    kMenuButtons
};
// Which of them are on for a view (cast or second; the others show no menu), a selection,
// inside a divination session or not, and the panel that is open.
std::array<bool, kMenuButtons> menu_states(DiaryView view, Selection sel, bool indivsession, Panel open);

// The headings of an index row of `dindex` (the rows it selects: `diary_filters::index`).
struct IndexRule {
    std::string gc_idxheader, lc_message;
};
std::optional<IndexRule> index_rule(const store::Row& dindex_row);

}  // namespace oracle
