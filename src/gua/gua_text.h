// The texts of the reader: every reading and segment of a hexagram assembled from the fields
// of its `gua` record, the heading and its tooltip, the print words and the oracle history.
// Pure functions of the record, the reading, the segment, the width and the heading sign, so
// that the same record always gives the same characters (the whole text also goes to the
// clipboard).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "store/store.h"

namespace gua {

// Reads one field of the record as text, as stored (character fields padded to their width).
using Fields = std::function<std::string(const std::string& field)>;
inline Fields fields_of(const store::Row& row) {
    return [&row](const std::string& field) { return row.text(field); };
}

inline constexpr char CR = '\r';
// The heading sign that readings 1 to 4 set: character 16 and a blank.
inline const std::string kHeadingSign = std::string("\x10") + " ";

// Segments of readings 4 to 6 (`gc_whichtext`).
enum SegmentNo {
    kStructure = 1,
    kTexts = 2,
    kJudgement = 3,
    kImage = 4,
    kLine1 = 5,  // .. kLine6 = 10
    kAllLines = 11,
};

// "777777" or "888888": the only hexagrams with an all-lines text.
bool has_all_lines(const std::string& kua);

// `write_page_title`: the title of a reading 1..9 (empty otherwise).
std::string page_title(int reading);
// The segment title of readings 4, 5 and 6; empty for a segment the reading does not offer
// (all lines only for "777777" and "888888").
std::string segment_title(int reading, int segment, const std::string& kua);

// The separator of readings 2 and 4: `width` - 20 underscores.
std::string separator(int width);

// The print words of `gua_print_values`.
struct PrintValues {
    std::string mfirst, msec, mthir, mfour, mfive, mtop;
    std::string masix, manine;
    std::string mlval[6];  // ml1val .. ml6val
};
PrintValues gua_print_values(const Fields& f);

// What the Print command prints for a reading: the layout (empty for readings 5 and 6, which
// print nothing) and the report variables it reads beside the record's fields.
struct PrintJob {
    std::string layout;
    std::map<std::string, std::string> variables;
};
PrintJob print_job(const Fields& f, int reading, int sequence);

// The builders. `sign` is the heading sign in force (readings 1 to 4 are always given
// kHeadingSign by `gua_text`).
std::string gua_readtran(const Fields& f, const std::string& sign);
std::string gua_readantran(const Fields& f, const std::string& sign, int width);
std::string gua_readlit(const Fields& f, const std::string& sign);
std::string gua_readexplit(const Fields& f, int segment, const std::string& sign, int width);
std::string gua_readchengl(const Fields& f, int segment, const std::string& sign);
std::string gua_readedition(const Fields& f, int edition);  // 1..3

// The text of a reading (1..9) and segment as the reader shows it. Readings 1 to 4 set `point`
// to the heading sign before building, as the reader's builders do; reading 5 uses it as it is.
// Reading 6 gives an empty text (its text is a lexicon entry).
struct Assembled {
    std::string text;
    std::string segment_title;
};
Assembled gua_text(const Fields& f, int reading, int segment, int width, std::string& point);

// The heading of the hexagram in the sequence 1..3: "number: hchname, henname".
std::string gua_heading(const Fields& f, int sequence);
// The heading's tooltip, naming the numbers of the other two sequences.
std::string gua_heading_tooltip(const Fields& f, int sequence);
// Names of the readings (1..9) and of the sequences (1..3), and each sequence's tag of `gua`;
// empty outside their ranges.
std::string reading_name(int gn_gua_ed);
std::string sequence_name(int gc_guaseq);
std::string sequence_order(int gc_guaseq);
// The sequence in force by name and by tag, any number but 2 and 3 reading as King Wen:
// "King Wen Sequence", "Ma Wang-dui Sequence", "Shao Yung Sequence"; "hexno", "mwdno", "syno1".
std::string sequence_text(int sequence);
std::string sequence_tag(int sequence);
// "The 64 Hexagrams in the " + the sequence in force: the footer of every one-hexagram road.
std::string one_hexagram_footer(const std::string& gc_guaseq_txt);

// One oracle of the diary as the history lists it.
struct OracleLine {
    store::Date date;
    std::string question;
    std::string kua, kua2;
    std::string l[6];          // l1..l6 as stored (six characters)
    std::string second_hexno;  // the second hexagram's `hexno`, `hchname`, `henname`
    std::string second_hchname, second_henname;
};
// A date in the installation's order ("DMY" or "MDY"), four-digit year, "/" between.
std::string short_date(const store::Date& d, const std::string& datefmt);
// The oracles of `diary` cast as the hexagram `kua` (compared whole), in entry order with
// marked rows, each with the number and names of its second hexagram from `gua`.
std::vector<OracleLine> hexagram_oracles(const store::Table& diary, const store::Table& gua, const std::string& kua);
// The whole text of the oracle history (empty when there is no oracle).
std::string oracle_history_text(const std::vector<OracleLine>& oracles, const std::string& sign,
                                const std::string& datefmt);
inline const char* const kOracleHistoryTitle = "This hexagram as an Oracle or divination";

}  // namespace gua
