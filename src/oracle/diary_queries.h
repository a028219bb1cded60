// The selections the diary's books make on the diary table, each one statement of the store
// however large the diary grows: the rows of one date, the session list, an oracle by number
// and the last one, the rows of an index (also put on the diary's work area), of a catalogue
// search, of a moving-lines category, and the write of `linefilt`; besides, the tidying as the
// diary closes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "oracle/diary_books.h"
#include "store/store.h"

namespace oracle {

namespace diary_filters {
// The rows dated `day`.
store::Filter date_is(const store::Date& day);
// The rows whose `linefilt` is true.
store::Filter line_flagged();
// The rows of a moving-lines category: a line moves when its cast value begins with 6 or 9.
store::Filter moving(int n, MovingChoice c);
// The rows an index row of `dindex` selects; nullopt for a row of no known kind.
std::optional<store::Filter> index(const store::Row& dindex_row);
// The rows a catalogue search takes for the oracle in view (`kua` x, `kua3` e).
store::Filter catalogue(const CatalogueSearch& s, const std::string& x, const std::string& e);
}  // namespace diary_filters

// One row per date of the diary (whatever filter its work area has), ascending, with the
// `divnotes` of the date's first row in entry order and the number of its oracles.
struct SessionRow {
    store::Date date;
    std::string divnotes;
    long long oracles = 0;
};
std::vector<SessionRow> session_rows(const store::Table& diary, bool include_deleted = true);
// The same as the cursor `c_sess`: `date`, `divnotes`, `sesstit` (the notes' first line, cut
// to 200) and `divnum` ("1 oracle", "N oracles").
std::shared_ptr<store::Table> build_session_list(const store::Table& diary, bool include_deleted = true);
// Puts the session list of the `diary` of `s` under the alias `c_sess`: the one already there
// while the diary has not changed since it was made from it, else a new one.
void use_session_list(store::DataSession& s);
// The texts of a session's list line: the notes' first line, and "1 oracle" or "N oracles".
std::string session_title(const std::string& divnotes);
std::string divnum(long long oracles);

// The first row (record order) whose `oracleid` is `id`, with the fields a line of the page
// shows (`oracleid`, `date`, `question`, `hchname`).
std::optional<store::Row> find_oracle(const store::Table& diary, long long id, bool include_deleted);
// The diary's last row in record order.
std::optional<store::Row> last_oracle(const store::Table& diary, bool include_deleted);

// Applies the current row of `dindex` to the diary (`dia_setindex`): the filter of its kind,
// the index values, `lc_message` and `gc_idxheader`, and the diary on its first selected row.
// A row of no known kind, or none, changes nothing; false then.
bool apply_index(store::WorkArea& diary, store::WorkArea& dindex);

// What leaving the diary tidies (the table held exclusively): the viewer's scratch texts
// emptied, the marked rows packed away and the file compacted.
void tidy_diary(store::Table& diary);

// The rows of one date in entry order, with the fields the session texts need.
std::vector<store::Row> session_oracles(const store::Table& diary, const store::Date& day);
// The first row (entry order) of a date.
std::optional<long long> first_of_date(const store::Table& diary, const store::Date& day);

// The rows an index row of `dindex` selects, in record order, with `date`, `question` and
// `hchname`; nullopt for a row of no known kind.
std::optional<std::vector<store::Row>> index_oracles(const store::Table& diary, const store::Row& dindex_row);
// How many rows contain `subject` in their question (letter case significant).
long long count_subject(const store::Table& diary, const std::string& subject);
// How many rows are dated from `from` to `to`, both included.
long long count_period(const store::Table& diary, const store::Date& from, const store::Date& to);

// The rows a catalogue search takes for the oracle in view (`kua` x, `kua3` e), record order,
// with `date` and `question`.
std::vector<store::Row> catalogue_rows(const store::Table& diary, const CatalogueSearch& s, const std::string& x,
                                       const std::string& e);

// Writes `linefilt` on every row of the diary (true exactly on the rows of the category) in
// one transaction, and gives the chosen rows in entry order with `date`, `question`, `hchname`.
std::vector<store::Row> write_moving_selection(store::Table& diary, int n, MovingChoice c);

}  // namespace oracle
