/*
 * Builds the conditions the diary's forms need and runs them against the diary table. The
 * functions in `diary_filters` only compose filters; the ones after them select, count or write
 * with those filters, so the rule of a category, index or catalogue search stands in one place.
 * Row callbacks return true to go on reading and false to stop, which is how the single-row
 * lookups end at their first hit. `use_session_list` remembers its last list between calls, and
 * `apply_index` also sets texts held by the application.
 */
#include "oracle/diary_queries.h"

#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "oracle/yi_diar2_text.h"

namespace oracle {

using store::FieldDef;
using store::Filter;
using store::Row;

namespace diary_filters {

Filter date_is(const store::Date& day) { return Filter::equal("date", day); }
Filter line_flagged() { return Filter::equal("linefilt", true); }

namespace {
// Looks at the first character alone: n = 3 asks whether `l3` begins with 6 or 9.
Filter line_moves(int n) {
    const std::string f = "l" + std::to_string(n);
    return Filter::begins(f, "6") || Filter::begins(f, "9");
}
// How many of the six lines move (their cast value begins with 6 or 9) is from `low` to `high`.
Filter moving_lines(int low, int high) { return Filter::tally({"l1", "l2", "l3", "l4", "l5", "l6"}, "69", low, high); }
}  // namespace

// More and Fewer both include n itself, and Fewer starts at 1, so an oracle without moving lines
// is not among the fewer: for n = 3, Exact takes 3, More takes 3 to 6 and Fewer 1 to 3. A number
// outside 0 to 6, or Fewer with 0, gives the negated empty filter, which selects nothing.
Filter moving(int n, MovingChoice c) {
    if (n < 0 || n > 6) return !Filter();
    switch (c) {
        case MovingChoice::Exact: return moving_lines(n, n);
        case MovingChoice::More: return moving_lines(n, 6);
        case MovingChoice::Fewer: return n < 1 ? !Filter() : moving_lines(1, n);
    }
    return !Filter();
}

// The type is compared trimmed and in capitals, so "hex " counts as HEX. An unknown type gives
// nullopt rather than a filter, which lets a caller tell it from an index that finds no rows.
std::optional<Filter> index(const Row& ix) {
    const std::string type = store::upper(store::alltrim(ix.text("type")));
    const std::string subject = store::alltrim(ix.text("subject")), kua = store::alltrim(ix.text("kua"));
    // The subject is a bound value of a containment test, letter case counting.
    if (type == "SUB") return Filter::contains("question", subject);
    if (type == "HEX") return Filter::whole("kua", kua);
    // Oracles that reach the hexagram as their second; those that also have it as `kua` are left
    // out.
    if (type == "GUA") return Filter::whole("kua2", kua) && !Filter::whole("kua", kua);
    if (type == "DAT") return Filter::between("date", ix.date("date1"), ix.date("date2"));
    return std::nullopt;
}

Filter catalogue(const CatalogueSearch& s, const std::string& x, const std::string& e) {
    switch (s.rule) {
        case CatalogueRule::Hexagram: return Filter::whole("kua", x);
        case CatalogueRule::Exact: return Filter::whole("kua3", e);
        case CatalogueRule::Static: return Filter::whole("kua", x) && Filter::whole("kua2", x);
        // Shares no row with Static: x in both fields belongs there, x in `kua2` beside a
        // different `kua` belongs here.
        case CatalogueRule::Second: return Filter::whole("kua2", x) && !Filter::same("kua", "kua2");
        case CatalogueRule::Line:
            // The number becomes part of a field name, so anything but 1 to 6 has to stop here.
            if (s.line < 1 || s.line > 6) return !Filter();
            return Filter::whole("kua", x) && line_moves(s.line);
    }
    return !Filter();
}

}  // namespace diary_filters

namespace {
const std::vector<std::string> kListed = {"date", "question", "hchname"};

// Sets just the fields and the condition; the order and the treatment of deleted rows stay at the
// query's defaults.
std::vector<Row> rows_where(const store::Table& t, const Filter& f, const std::vector<std::string>& fields) {
    store::Table::Query q;
    q.fields = fields;
    q.where = f;
    return t.select(q);
}

// One row per date, ascending: only the first row of a date holds the session's notes.
store::Table::Query sessions_query(bool include_deleted) {
    return {{"date", "divnotes"}, {}, {{"date", false}}, include_deleted, "date"};
}
}  // namespace

// Cuts at the first carriage return or line feed; a memo that begins with one gives an empty
// title.
std::string session_title(const std::string& memo) {
    const auto end = memo.find_first_of("\r\n");
    return end == std::string::npos ? memo : memo.substr(0, end);
}

// The cursor column is 12 wide, which holds counts up to 9999 whole: four digits and the eight
// characters of " oracles".
std::string divnum(long long n) { return n == 1 ? std::string("1 oracle") : std::to_string(n) + " oracles"; }

std::vector<SessionRow> session_rows(const store::Table& diary, bool include_deleted) {
    std::vector<SessionRow> rows;
    diary.select(sessions_query(include_deleted), [&](const Row& r) {
        rows.push_back({r.date("date"), r.text("divnotes"), r.group_rows});
        return true;
    });
    return rows;
}

std::shared_ptr<store::Table> build_session_list(const store::Table& diary, bool include_deleted) {
    // Straight from the grouped selection into the cursor, as its rows are read.
    return store::select_into_cursor(
        diary, sessions_query(include_deleted),
        {{FieldDef::chr("sesstit", 200), [](const Row& r) { return store::Value(session_title(r.text("divnotes"))); }},
         {FieldDef::chr("divnum", 12), [](const Row& r) { return store::Value(divnum(r.group_rows)); }}});
}

void use_session_list(store::DataSession& s) {
    // The list last made, and the diary as it stood then.
    static struct {
        // Weak pointers, so that this record does not keep a closed table alive.
        std::weak_ptr<store::Table> diary, list;
        store::Table::Stamp stamp;
    } made;
    const auto diary = s.area("diary").table_ptr();
    const auto list = s.used("c_sess") ? s.area("c_sess").table_ptr() : nullptr;
    // Reuse needs the recorded list under the alias, the same diary table and an unchanged stamp.
    // `list` is tested for null first because an expired weak pointer also locks to null and would
    // equal an unused alias.
    if (list && list == made.list.lock() && diary == made.diary.lock() && diary->stamp() == made.stamp) return;
    auto fresh = build_session_list(*diary);
    made = {diary, fresh, diary->stamp()};
    s.use(fresh, "c_sess");
}

std::optional<Row> find_oracle(const store::Table& t, long long id, bool include_deleted) {
    std::optional<Row> found;
    t.select(
        {{"oracleid", "date", "question", "hchname"}, store::Filter::equal("oracleid", id), {}, include_deleted, {}},
        [&](const Row& r) {
            found = r;
            return false;
        });
    return found;
}

// The first row handed over ends the scan; it is the last of the diary because the scan is asked
// to run backwards.
std::optional<Row> last_oracle(const store::Table& diary, bool include_deleted) {
    std::optional<Row> last;  // read as it is found
    diary.scan("", std::nullopt, false, include_deleted, [&](const Row& r) {
        last = r;
        return false;
    });
    return last;
}

bool apply_index(store::WorkArea& diary, store::WorkArea& dindex) {
    if (dindex.eof() || dindex.bof()) return false;
    const store::Row& r = dindex.row();
    const auto rule = index_rule(r);
    if (!rule) return false;
    auto& app = frame::oapp();
    // The result is dereferenced untested, so `index_rule` and `diary_filters::index` must know
    // the same types; a type added to one belongs in both.
    diary.set_filter(*diary_filters::index(r));  // the same rows, selected in the store
    app.diary().lc_message = rule->lc_message;
    app.divination().gc_idxheader = rule->gc_idxheader;
    diary.go_top();
    return true;
}

// Compacting comes last, after the texts are emptied and the marked rows packed, so that the space
// both leave can be given back.
void tidy_diary(store::Table& diary) {
    // `ortexts` is the viewer's scratch text; the space of marked rows and old memos goes too.
    diary.update("ortexts", std::string(), !Filter::whole("ortexts", std::string()));
    diary.pack();
    diary.compact();
}

std::vector<Row> session_oracles(const store::Table& diary, const store::Date& day) {
    return rows_where(diary, diary_filters::date_is(day), {"date", "question", "kua", "kua2"});
}

std::optional<long long> first_of_date(const store::Table& diary, const store::Date& day) {
    std::optional<long long> first;
    store::Table::Query q;
    q.fields = {"date"};
    q.where = diary_filters::date_is(day);
    diary.select(q, [&](const Row& r) {
        first = r.recno;
        return false;
    });
    return first;
}

// An empty list means a known index that matches nothing; nullopt means the kind is unknown.
std::optional<std::vector<Row>> index_oracles(const store::Table& diary, const Row& dindex_row) {
    const auto f = diary_filters::index(dindex_row);
    if (!f) return std::nullopt;
    return rows_where(diary, *f, kListed);
}

long long count_subject(const store::Table& diary, const std::string& subject) {
    return diary.count(Filter::contains("question", subject));
}

long long count_period(const store::Table& diary, const store::Date& from, const store::Date& to) {
    return diary.count(Filter::between("date", from, to));
}

std::vector<Row> catalogue_rows(const store::Table& diary, const CatalogueSearch& s, const std::string& x,
                                const std::string& e) {
    return rows_where(diary, diary_filters::catalogue(s, x, e), {"date", "question"});
}

// The list is read back through the flag just written, not through the category again, so it shows
// what is stored. An n outside 0 to 6 clears the flag on every row and gives an empty list.
std::vector<Row> write_moving_selection(store::Table& diary, int n, MovingChoice c) {
    const Filter chosen = diary_filters::moving(n, c);
    diary.transaction([&] { diary.update_flag("linefilt", chosen); });
    return rows_where(diary, diary_filters::line_flagged(), kListed);
}

}  // namespace oracle
