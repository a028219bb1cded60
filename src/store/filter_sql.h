// Inside the store: a Filter as an SQL condition over the columns of `records`.
#pragma once

#include "store/store.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace store {

struct Filter::Node {
    enum class Op { All, Equal, Whole, Contains, Between, Same, Tally, And, Or, Not };
    Op op = Op::All;
    std::string field, other;
    Value v, high;
    std::vector<std::string> fields;  // Tally: the fields counted, `v` the first characters
    long long low_count = 0, high_count = 0;
    std::shared_ptr<const Node> a, b;
};

const Filter::Node* filter_node(const Filter& f);

using SqlParam = std::variant<std::string, double, long long>;

struct SqlCondition {
    std::string sql;               // "1" for every row
    std::vector<SqlParam> params;  // bound to ?first, ?first+1, ...
};

// `field_of` gives the definition of a field, or null when the table has none (a StoreError
// naming `table`). `date_key_of` gives the key column of a tag whose key is that date field
// alone (its "YYYYMMDD", 8 blanks for the empty date), or "": a comparison or a range on the
// field is then made on the key, so that SQLite reads it through the tag's index. Parameters
// are numbered from `first`.
using FieldOf = std::function<const FieldDef*(const std::string&)>;
using DateKeyOf = std::function<std::string(const FieldDef&)>;
SqlCondition filter_sql(const Filter& f, const FieldOf& field_of, const DateKeyOf& date_key_of,
                        const std::string& table, int first);

}  // namespace store
