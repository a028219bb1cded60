// The casting engine of the divination session: the two line tables, the words that describe a
// drawn line, the cast and second hexagram codes, the one-line summary of an oracle and the
// append of the oracle record to the user's diary.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "frame/dates.h"
#include "store/store.h"

namespace oracle {

// The sixteen-value table: 1..16 onto 6, 7, 8, 9 with the yarrow-stalk odds 1, 5, 7 and 3 in
// 16 under a uniform draw (9 gives 6; 2, 6, 12 give 9; 4, 7, 11, 14, 16 give 7; the rest 8).
int yao_number(int divcycle);
// The twelve-value table: 1..12 onto 7 and 8 only (1, 3, 5, 7, 9 give 8).
int yao_number2(int divcycle);

// " at the beginning", " in the second place" ... " at the top" for places 1..6.
const char* position_phrase(int place);
// The line label of the casting display: the digit followed by the position phrase.
std::string line_label(int value, int place);
// The description of a line (`gcyaocasttext`) in wording 1..3, ending in a line break (CR).
std::string yao_cast_text(int value, int place, int wording);

// The three codes of a cast from its six values, place 1 first: the values as drawn, the cast
// hexagram (6 to 8, 9 to 7) and the second hexagram (6 to 7, 9 to 8).
struct CastCodes {
    std::string lines, ident, second;
    bool changing() const { return ident != second; }
};
CastCodes cast_codes(const std::string& lines);

// One hexagram found in `gua` by its line code: King Wen number, Chinese and English name,
// trimmed; `hchname_stored` as the table holds it.
struct GuaNames {
    bool found = false;
    std::string hexno, hchname, henname, hchname_stored;
};
GuaNames gua_names(const store::Table& gua, const std::string& kua);

// "Chinese English [KWnn]", and "   (changing to)   " with the second hexagram's three when
// it differs; at most 100 characters.
std::string guastring(const GuaNames& cast, const GuaNames* second);

// The longest question an oracle holds, on one line.
inline constexpr int kQuestionChars = 80;

// The session's oracle list `coracle` (in memory, one row per query).
store::TableDef coracle_def();
inline constexpr const char* kInterrupted = "This divination was interrupted or cancelled...";

// What the store of one oracle wrote.
struct StoredOracle {
    long long oracleid = 0;
    long long recno = 0;
    std::string guastring;
};

// Appends the oracle record of `codes` to the diary open in `diary` (exclusively), as one
// transaction: `oracleid` one more than the last row's (1 in an empty diary), `kua`, `kua2`,
// `kua3`, `l1`..`l6` left-aligned, `date`, `question` and the cast hexagram's `hchname`.
// A StoreError leaves the diary as it was. `before_commit` runs inside the transaction
// (tests: a failure or a kill at the last moment). Non-empty `divnotes` (a session's notes not
// yet written for want of a row of their date) go into the new row with it.
StoredOracle store_oracle(store::Table& diary, const store::Table& gua, const CastCodes& codes,
                          const std::string& question, const store::Date& date,
                          const std::function<void()>& before_commit = {}, const std::string& divnotes = {});

// Writes a divination session's notes into `divnotes` of the first row (in entry order) of the
// session's date, as one transaction; false, and nothing written, when the diary holds no row
// of that date yet. A StoreError leaves the diary as it was.
bool write_session_notes(store::Table& diary, const store::Date& date, const std::string& notes);
// The notes of the session of `date` (`divnotes` of its first row); nothing when the diary
// holds no row of that date.
std::optional<std::string> session_notes(const store::Table& diary, const store::Date& date);

// "Sunday 27 December 2026".
using frame::long_date;  // the long form of a date

}  // namespace oracle
