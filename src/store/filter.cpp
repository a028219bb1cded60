// Filters: one tree, read two ways. `matches` is the rule; the SQL form must take exactly the
// rows `matches` takes, so every text test there works on bytes (CAST ... AS BLOB) and never
// through LIKE or GLOB, whose wildcards a value could carry.
#include "store/filter_sql.h"

namespace store {

using Op = Filter::Node::Op;

namespace {

std::shared_ptr<const Filter::Node> leaf(Op op, std::string field, Value v = {}, Value high = {},
                                         std::string other = {}) {
    auto n = std::make_shared<Filter::Node>();
    n->op = op;
    n->field = lower(field);
    n->other = lower(other);
    n->v = std::move(v);
    n->high = std::move(high);
    return n;
}

std::shared_ptr<const Filter::Node> branch(Op op, std::shared_ptr<const Filter::Node> a,
                                           std::shared_ptr<const Filter::Node> b = {}) {
    auto n = std::make_shared<Filter::Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
}

bool contains_text(const std::string& a, const std::string& b) { return rtrim(a).find(rtrim(b)) != std::string::npos; }

// The value `v` compared with a row's value `x`: -1, 0, 1, in the kind of `x`.
int compare(const Value& x, const Value& v) {
    if (x.is_text()) {
        const int c = rtrim(x.text()).compare(rtrim(v.text()));
        return c < 0 ? -1 : c > 0;
    }
    if (x.is_number()) {
        const double a = x.number(), b = v.number();
        return a < b ? -1 : a > b;
    }
    if (x.is_date()) {
        const Date a = x.date(), b = v.date();
        return a < b ? -1 : b < a;
    }
    if (x.is_logical()) return static_cast<int>(x.logical()) - static_cast<int>(v.logical());
    throw StoreError("A picture field cannot be compared.");
}

// How many of the node's fields begin with one of its characters.
long long tally_of(const Filter::Node& n, const Row& r) {
    const std::string& firsts = n.v.text();
    long long k = 0;
    for (const auto& f : n.fields) {
        const Value& x = r.get(f);
        if (!x.is_text()) throw StoreError("The field " + f + " holds no text to count.");
        const std::string& s = x.text();
        if (!s.empty() && firsts.find(s[0]) != std::string::npos) ++k;
    }
    return k;
}

bool test(const Filter::Node& n, const Row& r) {
    switch (n.op) {
        case Op::All: return true;
        case Op::Equal: {
            const Value& x = r.get(n.field);
            return x.is_text() ? begins_with(x.text(), n.v.text()) : compare(x, n.v) == 0;
        }
        case Op::Whole: return compare(r.get(n.field), n.v) == 0;
        case Op::Contains: return contains_text(r.get(n.field).text(), n.v.text());
        case Op::Between: {
            const Value& x = r.get(n.field);
            return compare(x, n.v) >= 0 && compare(x, n.high) <= 0;
        }
        case Op::Same: {
            const Value& x = r.get(n.field);
            const Value& y = r.get(n.other);
            if (x.is_text() != y.is_text() || x.is_number() != y.is_number() || x.is_date() != y.is_date())
                throw StoreError("The fields " + n.field + " and " + n.other + " are of different kinds.");
            return compare(x, y) == 0;
        }
        case Op::Tally: {
            const long long k = tally_of(n, r);
            return k >= n.low_count && k <= n.high_count;
        }
        case Op::And: return test(*n.a, r) && test(*n.b, r);
        case Op::Or: return test(*n.a, r) || test(*n.b, r);
        case Op::Not: return !test(*n.a, r);
    }
    return false;
}

bool is_text(FieldKind k) { return k == FieldKind::Character || k == FieldKind::Memo; }

class Translator {
public:
    Translator(const FieldOf& field_of, const DateKeyOf& date_key_of, const std::string& table, int first)
        : field_of_(field_of), date_key_of_(date_key_of), table_(table), next_(first) {}

    std::string sql(const Filter::Node& n) {
        switch (n.op) {
            case Op::All: return "1";
            case Op::Equal: {
                const FieldDef& f = field(n.field);
                if (const std::string k = date_key(f); !k.empty()) return k + " = " + key_param(n.v);
                if (!is_text(f.kind)) return col(f) + " = " + param(f, n.v);
                const std::string t = rtrim(n.v.text());
                if (t.empty()) return "1";
                // Begins with: the first bytes of the stored text (kept without its padding). An
                // empty text gives NULL there, which would turn a NOT around it into no row.
                const std::string len = add(static_cast<long long>(t.size()));
                return "coalesce(substr(CAST(" + col(f) + " AS BLOB), 1, " + len + "), X'') = CAST(" + add(t) +
                       " AS BLOB)";
            }
            case Op::Whole: {
                const FieldDef& f = field(n.field);
                if (const std::string k = date_key(f); !k.empty()) return k + " = " + key_param(n.v);
                return value_of(f) + " = " + param(f, n.v);
            }
            case Op::Contains: {
                const FieldDef& f = field(n.field);
                if (!is_text(f.kind)) throw StoreError("The field " + f.name + " holds no text to search.");
                const std::string t = rtrim(n.v.text());
                if (t.empty()) return "1";
                return "instr(CAST(" + value_of(f) + " AS BLOB), CAST(" + add(t) + " AS BLOB)) > 0";
            }
            case Op::Between: {
                const FieldDef& f = field(n.field);
                if (const std::string k = date_key(f); !k.empty()) {
                    const std::string lo = key_param(n.v);
                    return k + " BETWEEN " + lo + " AND " + key_param(n.high);
                }
                const std::string lo = param(f, n.v);
                return value_of(f) + " BETWEEN " + lo + " AND " + param(f, n.high);
            }
            case Op::Same: {
                const FieldDef& f = field(n.field);
                const FieldDef& g = field(n.other);
                if (is_text(f.kind) != is_text(g.kind) || (!is_text(f.kind) && f.kind != g.kind))
                    throw StoreError("The fields " + f.name + " and " + g.name + " are of different kinds.");
                return value_of(f) + " = " + value_of(g);
            }
            case Op::Tally: {
                // A sum of 0/1 comparisons of each field's first character with the bound ones.
                // The characters are single bytes, so text equality is byte equality, and the
                // first character of an empty text is an empty text, never NULL.
                std::string set;
                for (char c : n.v.text()) set += std::string(set.empty() ? "" : ", ") + add(std::string(1, c));
                std::string sum;
                for (const auto& name : n.fields) {
                    const FieldDef& f = field(name);
                    if (!is_text(f.kind)) throw StoreError("The field " + f.name + " holds no text to count.");
                    if (!set.empty())
                        sum +=
                            std::string(sum.empty() ? "" : " + ") + "(substr(" + col(f) + ", 1, 1) IN (" + set + "))";
                }
                if (sum.empty()) sum = "0";
                const std::string lo = add(n.low_count);
                return "((" + sum + ") BETWEEN " + lo + " AND " + add(n.high_count) + ")";
            }
            case Op::And:
            case Op::Or: {
                // Parameters are numbered as written: the left side first.
                const std::string left = sql(*n.a);
                const std::string right = sql(*n.b);
                return "(" + left + (n.op == Op::And ? " AND " : " OR ") + right + ")";
            }
            case Op::Not: return "NOT (" + sql(*n.a) + ")";
        }
        return "1";
    }

    std::vector<SqlParam> params;

private:
    const FieldDef& field(const std::string& name) {
        const FieldDef* f = field_of_(name);
        if (!f) throw StoreError("The table " + table_ + " has no field named " + name + ".");
        if (f->kind == FieldKind::Picture) throw StoreError("A picture field cannot be compared.");
        return *f;
    }
    // Field names are checked plain lower-case names (the table refuses any other).
    static std::string col(const FieldDef& f) { return "\"" + f.name + "\""; }
    // The store writes a character field without its padding blanks, so only a memo, which keeps
    // its text as given, needs them dropped before a whole comparison; no rtrim runs per row else.
    static std::string value_of(const FieldDef& f) {
        return f.kind == FieldKind::Memo ? "rtrim(" + col(f) + ")" : col(f);
    }

    // The key column of a tag on the date field alone; "" for any other field. The key reads
    // a stored text that is no calendar day as the empty date, as `matches` does.
    std::string date_key(const FieldDef& f) const {
        return f.kind == FieldKind::Date && date_key_of_ ? date_key_of_(f) : std::string();
    }
    std::string key_param(const Value& v) { return add(v.date().dtos()); }

    std::string add(SqlParam p) {
        params.push_back(std::move(p));
        return "?" + std::to_string(next_++);
    }
    // `v` as the column of `f` stores it.
    std::string param(const FieldDef& f, const Value& v) {
        switch (f.kind) {
            case FieldKind::Character:
            case FieldKind::Memo: return add(rtrim(v.text()));
            case FieldKind::Numeric: return add(v.number());
            case FieldKind::Date: {
                const Date d = v.date();
                return add(d.empty() ? std::string() : d.dtos());
            }
            case FieldKind::Logical: return add(v.logical() ? 1LL : 0LL);
            case FieldKind::Picture: break;
        }
        throw StoreError("A picture field cannot be compared.");
    }

    const FieldOf& field_of_;
    const DateKeyOf& date_key_of_;
    const std::string& table_;
    int next_;
};

}  // namespace

Filter::Filter() : node_(leaf(Op::All, {})) {}

Filter Filter::equal(std::string field, Value v) { return Filter(leaf(Op::Equal, std::move(field), std::move(v))); }
Filter Filter::whole(std::string field, Value v) { return Filter(leaf(Op::Whole, std::move(field), std::move(v))); }
Filter Filter::begins(std::string field, std::string text) { return equal(std::move(field), Value(std::move(text))); }
Filter Filter::contains(std::string field, std::string text) {
    return Filter(leaf(Op::Contains, std::move(field), Value(std::move(text))));
}
Filter Filter::between(std::string field, Value low, Value high) {
    return Filter(leaf(Op::Between, std::move(field), std::move(low), std::move(high)));
}
Filter Filter::same(std::string field, std::string other) {
    return Filter(leaf(Op::Same, std::move(field), {}, {}, std::move(other)));
}

Filter Filter::tally(std::vector<std::string> fields, std::string firsts, int low, int high) {
    for (unsigned char c : firsts)
        if (c <= ' ' || c >= 0x80) throw StoreError("Only single-byte characters other than blanks can be counted.");
    auto n = std::make_shared<Filter::Node>();
    n->op = Op::Tally;
    for (auto& f : fields) n->fields.push_back(lower(f));
    n->v = Value(std::move(firsts));
    n->low_count = low;
    n->high_count = high;
    return Filter(n);
}

Filter operator&&(const Filter& a, const Filter& b) {
    if (a.all()) return b;
    if (b.all()) return a;
    return Filter(branch(Op::And, a.node_, b.node_));
}
Filter operator||(const Filter& a, const Filter& b) {
    if (a.all()) return a;
    if (b.all()) return b;
    return Filter(branch(Op::Or, a.node_, b.node_));
}
Filter operator!(const Filter& a) { return Filter(branch(Op::Not, a.node_)); }

bool Filter::all() const { return node_->op == Op::All; }

bool Filter::matches(const Row& r) const { return test(*node_, r); }

const Filter::Node* filter_node(const Filter& f) { return f.node_.get(); }

SqlCondition filter_sql(const Filter& f, const FieldOf& field_of, const DateKeyOf& date_key_of,
                        const std::string& table, int first) {
    Translator t(field_of, date_key_of, table, first);
    SqlCondition c;
    c.sql = t.sql(*filter_node(f));
    c.params = std::move(t.params);
    return c;
}

}  // namespace store
