#include "oracle/diary_queries.h"

namespace oracle {

using store::Filter;
using store::Row;

namespace diary_filters {

Filter date_is(const store::Date& day) { return Filter::equal("date", day); }
Filter line_flagged() { return Filter::equal("linefilt", true); }

namespace {
Filter line_moves(int n) {
    const std::string f = "l" + std::to_string(n);
    return Filter::begins(f, "6") || Filter::begins(f, "9");
}
Filter none_of(const std::vector<Filter>& fs) {
    Filter out;
    for (const auto& f : fs) out = out && !f;
    return out;
}
// At least `k` of the six lines move: some set of k lines all move.
Filter at_least(int k) {
    if (k <= 0) return Filter();
    std::vector<Filter> any;
    for (int mask = 0; mask < 64; ++mask) {
        if (__builtin_popcount(static_cast<unsigned>(mask)) != k) continue;
        Filter all;
        for (int n = 1; n <= 6; ++n)
            if (mask & (1 << (n - 1))) all = all && line_moves(n);
        any.push_back(all);
    }
    Filter out = any.front();
    for (size_t i = 1; i < any.size(); ++i) out = out || any[i];
    return out;
}
}  // namespace

Filter moving(int n, MovingChoice c) {
    if (n > 6) return !Filter();
    switch (c) {
        case MovingChoice::Exact: return n >= 6 ? at_least(6) : at_least(n) && !at_least(n + 1);
        case MovingChoice::More: return at_least(n);
        case MovingChoice::Fewer: {
            if (n < 1) return !Filter();
            std::vector<Filter> lines;
            for (int i = 1; i <= 6; ++i) lines.push_back(line_moves(i));
            const Filter some = !none_of(lines);
            return n >= 6 ? some : some && !at_least(n + 1);
        }
    }
    return !Filter();
}

std::optional<Filter> index(const Row& ix) {
    const std::string type = store::upper(store::alltrim(ix.text("type")));
    const std::string subject = store::alltrim(ix.text("subject")), kua = store::alltrim(ix.text("kua"));
    // The subject is a bound value of a containment test, letter case counting.
    if (type == "SUB") return Filter::contains("question", subject);
    if (type == "HEX") return Filter::whole("kua", kua);
    if (type == "GUA") return Filter::whole("kua2", kua) && !Filter::whole("kua", kua);
    if (type == "DAT") return Filter::between("date", ix.date("date1"), ix.date("date2"));
    return std::nullopt;
}

Filter catalogue(const CatalogueSearch& s, const std::string& x, const std::string& e) {
    switch (s.rule) {
        case CatalogueRule::Hexagram: return Filter::whole("kua", x);
        case CatalogueRule::Exact: return Filter::whole("kua3", e);
        case CatalogueRule::Static: return Filter::whole("kua", x) && Filter::whole("kua2", x);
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
    diary.transaction([&] { diary.update_flag("linefilt", chosen); });
    return rows_where(diary, diary_filters::line_flagged(), kListed);
}

}  // namespace oracle
