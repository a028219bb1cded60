/*
 * Builds store filters for the diary's selections and runs them on a table. The functions in
 * `diary_filters` only compose conditions; the ones after them pass such a condition to a select,
 * a count or a flag update, so that the store does the choosing. `write_moving_selection` is the
 * one that changes data: it sets a flag by filter and then reads the flagged rows back.
 */
#include "oracle/diary_queries.h"

namespace oracle {

using store::Filter;
using store::Row;

namespace diary_filters {

Filter date_is(const store::Date& day) { return Filter::equal("date", day); }
Filter line_flagged() { return Filter::equal("linefilt", true); }

namespace {
// `n` is not checked here; `catalogue` lets only 1 to 6 through. For 3 the field is `l3`.
Filter line_moves(int n) {
    const std::string f = "l" + std::to_string(n);
    return Filter::begins(f, "6") || Filter::begins(f, "9");
}
// How many of the six lines move (their cast value begins with 6 or 9) is from `low` to `high`.
Filter moving_lines(int low, int high) {
    return Filter::tally({"l1", "l2", "l3", "l4", "l5", "l6"}, "69", low, high);
}
}  // namespace

Filter moving(int n, MovingChoice c) {
    // A negated empty filter is the answer for "no rows", here and in the other out-of-range cases
    // below.
    if (n < 0 || n > 6) return !Filter();
    switch (c) {
        case MovingChoice::Exact: return moving_lines(n, n);
        case MovingChoice::More: return moving_lines(n, 6);
        // Both ranges include `n`: for 3, More takes 3 to 6 and Fewer takes 1 to 3. Fewer starts
        // at 1, so oracles without a moving line are left out.
        case MovingChoice::Fewer: return n < 1 ? !Filter() : moving_lines(1, n);
    }
    return !Filter();
}

std::optional<Filter> index(const Row& ix) {
    const std::string type = store::upper(store::alltrim(ix.text("type")));
    const std::string subject = store::alltrim(ix.text("subject")), kua = store::alltrim(ix.text("kua"));
    // The subject is a bound value of a containment test, letter case counting.
    if (type == "SUB") return Filter::contains("question", subject);
    if (type == "HEX") return Filter::whole("kua", kua);
    // Rows whose cast hexagram is the same one are excluded, so an oracle that did not change is
    // not listed as related.
    if (type == "GUA") return Filter::whole("kua2", kua) && !Filter::whole("kua", kua);
    if (type == "DAT") return Filter::between("date", ix.date("date1"), ix.date("date2"));
    // Lets callers tell an unknown kind from an index that merely finds nothing.
    return std::nullopt;
}

Filter catalogue(const CatalogueSearch& s, const std::string& x, const std::string& e) {
    switch (s.rule) {
        case CatalogueRule::Hexagram: return Filter::whole("kua", x);
        case CatalogueRule::Exact: return Filter::whole("kua3", e);
        case CatalogueRule::Static: return Filter::whole("kua", x) && Filter::whole("kua2", x);
        // The second condition drops the oracles that stayed unchanged, which Static finds.
        case CatalogueRule::Second: return Filter::whole("kua2", x) && !Filter::same("kua", "kua2");
        case CatalogueRule::Line:
            if (s.line < 1 || s.line > 6) return !Filter();
            return Filter::whole("kua", x) && line_moves(s.line);
    }
    return !Filter();
}

}  // namespace diary_filters

namespace {
const std::vector<std::string> kListed = {"date", "question", "hchname"};

// Ask for every field the caller will read; the record number comes along without being listed.
std::vector<Row> rows_where(const store::Table& t, const Filter& f, const std::vector<std::string>& fields) {
    store::Table::Query q;
    q.fields = fields;
    q.where = f;
    return t.select(q);
}
}  // namespace

std::vector<Row> session_oracles(const store::Table& diary, const store::Date& day) {
    return rows_where(diary, diary_filters::date_is(day), {"date", "question", "kua", "kua2"});
}

std::optional<long long> first_of_date(const store::Table& diary, const store::Date& day) {
    std::optional<long long> first;
    store::Table::Query q;
    q.fields = {"date"};
    q.where = diary_filters::date_is(day);
    // Returning false ends the select at the first row; going on would overwrite `first` with
    // later ones.
    diary.select(q, [&](const Row& r) {
        first = r.recno;
        return false;
    });
    return first;
}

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

std::vector<Row> write_moving_selection(store::Table& diary, int n, MovingChoice c) {
    const Filter chosen = diary_filters::moving(n, c);
    // The flags must be written before the select below, which finds its rows by them. A number
    // out of range clears every flag and gives an empty list.
    diary.transaction([&] { diary.update_flag("linefilt", chosen); });
    return rows_where(diary, diary_filters::line_flagged(), kListed);
}

}  // namespace oracle
