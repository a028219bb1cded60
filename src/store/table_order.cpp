// Tables: the orders of the tags, the set operations and the whole-table visits.
#include "store/table_impl.h"

namespace store {

// ---------------------------------------------------------------- order

std::string Table::key_of(const std::string& tag, long long recno) const {
    // The key is stored in a column of its own, so it is read as last written, not rebuilt from
    // the fields. The mark is not tested: a deleted row gives its key too. Only a number with no
    // row ends in this StoreError.
    TableImpl& t = *impl_;
    return t.guard([&] {
        const TagDef& td = t.tag_def(tag);
        TableImpl::Lease st(t, "SELECT " + key_col(td.name) + " FROM records WHERE _recno = ?");
        st->bind(1, static_cast<int64_t>(recno));
        if (!st->executeStep()) t.fail("The table " + t.name + " has no record " + std::to_string(recno) + ".");
        return st->getColumn(0).getString();
    });
}

// A start of 0 means no starting record, which works because record numbers begin at 1; the
// direction flag then picks the first or the last row.
std::optional<long long> Table::first(const std::string& tag, bool include_deleted) const {
    return impl_->guard([&] { return impl_->step(tag, 0, true, include_deleted); });
}

std::optional<long long> Table::last(const std::string& tag, bool include_deleted) const {
    return impl_->guard([&] { return impl_->step(tag, 0, false, include_deleted); });
}

std::optional<long long> Table::next(const std::string& tag, long long recno, bool include_deleted) const {
    return impl_->guard([&] { return impl_->step(tag, recno, true, include_deleted); });
}

std::optional<long long> Table::prev(const std::string& tag, long long recno, bool include_deleted) const {
    return impl_->guard([&] { return impl_->step(tag, recno, false, include_deleted); });
}

Table::SeekResult Table::seek(const std::string& tag, const std::string& key, bool include_deleted) const {
    return seek(tag, key, include_deleted, nullptr);
}

// The trimmed key is compared with the first row, in key and then record order, whose key is not
// below it. That row is returned even when it does not match: with the keys ADAMS and BAKER, a
// seek for B gives BAKER with found true, and a seek for AL gives BAKER with found false. When all
// keys are below the wanted one, recno stays unset and near_row is not written.
Table::SeekResult Table::seek(const std::string& tag, const std::string& key, bool include_deleted,
                              Row* near_row) const {
    TableImpl& t = *impl_;
    return t.guard([&] {
        const TagDef& td = t.tag_def(tag);
        std::string k = key_col(td.name);
        std::string want = rtrim(key);
        TableImpl::Lease st(t, "SELECT " + t.cols + ", " + k + " FROM records WHERE " + k + " >= ?" +
                                   (include_deleted ? "" : " AND _deleted = 0") + " ORDER BY " + k + ", _recno");
        st->bind(1, want);
        SeekResult r;
        if (st->executeStep()) {
            r.recno = st->getColumn(0).getInt64();
            // The key was added after the row's own columns, which are the record number, the mark
            // and the fields: with three fields those are columns 0 to 4 and the key is column 5.
            r.found = begins_with(st->getColumn(static_cast<int>(t.fields.size()) + 2).getString(), want);
            if (near_row) *near_row = t.row_from(*st);
        }
        return r;
    });
}

void Table::scan(const std::string& tag, std::optional<long long> from, bool forward, bool include_deleted,
                 const std::function<bool(const Row&)>& visit) const {
    long long start = from ? *from : 0;
    impl_->guard([&] { impl_->scan(tag, start, forward, include_deleted, visit); });
}

void Table::scan(const std::string& tag, std::optional<long long> from, bool forward, bool include_deleted,
                 const Filter& where, const std::function<bool(const Row&)>& visit) const {
    long long start = from ? *from : 0;
    impl_->guard([&] { impl_->scan(tag, start, forward, include_deleted, visit, &where); });
}

// ---------------------------------------------------------------- set operations

std::string where_clause(const SqlCondition& c, bool include_deleted) {
    // A condition of plain 1 holds for every row and is dropped, which can leave no WHERE at all
    // or only the test of the mark. Any other condition is joined with AND as it stands, so one
    // with an OR at its top level has to bring its own brackets.
    std::string w = c.sql == "1" ? std::string() : c.sql;
    if (!include_deleted) w += std::string(w.empty() ? "" : " AND ") + "_deleted = 0";
    return w.empty() ? std::string() : " WHERE " + w;
}

std::string group_value(const FieldDef& f) {
    return f.kind == FieldKind::Memo ? "rtrim(" + q(f.name) + ")" : q(f.name);  // characters are stored trimmed
}

long long Table::count(const Filter& where, bool include_deleted) const {
    TableImpl& t = *impl_;
    return t.guard([&] {
        // The definitions are brought up to date before the condition is built, since another
        // opening may have changed the fields it names.
        t.sync_schema();
        const SqlCondition c = t.condition(where, 1);
        TableImpl::Lease st(t, "SELECT COUNT(*) FROM records" + where_clause(c, include_deleted));
        TableImpl::bind_params(*st, c, 1);
        // COUNT(*) without GROUP BY gives exactly one row, 0 when nothing matches, so the result
        // of the step needs no test.
        st->executeStep();
        return static_cast<long long>(st->getColumn(0).getInt64());
    });
}

std::string Table::query_plan(const Filter& where, bool include_deleted) const {
    TableImpl& t = *impl_;
    return t.guard([&] {
        t.sync_schema();
        const SqlCondition c = t.condition(where, 1);
        // Prepared directly and not borrowed from the pool, so this statement is gone when the
        // call returns. Column 3 of SQLite's answer is the readable detail.
        SQLite::Statement st(*t.db, "EXPLAIN QUERY PLAN SELECT _recno FROM records" + where_clause(c, include_deleted) +
                                        " ORDER BY _recno");
        TableImpl::bind_params(st, c, 1);
        std::string plan;
        while (st.executeStep()) plan += st.getColumn(3).getString() + "\n";
        return plan;
    });
}

std::vector<const FieldDef*> TableImpl::query_fields(const Table::Query& query) const {
    // The pointers lead into `fields` and hold only while that vector is unchanged, so run_query
    // asks for them after sync_schema, not before. Their order is the order of the selected
    // columns.
    std::vector<const FieldDef*> fs;
    if (query.fields.empty())
        for (const auto& f : fields) fs.push_back(&f);
    else
        for (const auto& n : query.fields) fs.push_back(&field_def(n));
    return fs;
}

std::string TableImpl::query_rest(const Table::Query& query, const SqlCondition& c) const {
    const bool grouped = !query.first_of.empty();
    std::string sql = " FROM records" + where_clause(c, query.include_deleted);
    // Grouped: SQLite takes the plain columns from the row that gives MIN(_recno).
    if (grouped) sql += " GROUP BY " + group_value(field_def(query.first_of));
    sql += " ORDER BY ";
    // Every term ends in a comma and a blank, because the record number normally follows as the
    // last sort key and gives rows with equal values a fixed order.
    for (const auto& o : query.order) sql += q(field_def(o.field).name) + (o.descending ? " DESC, " : ", ");
    // Groups ordered by their own field cannot tie: no second sort by record number.
    const bool by_group =
        grouped && query.order.size() == 1 && field_def(query.order[0].field).name == field_def(query.first_of).name;
    if (by_group) sql.resize(sql.size() - 2);
    else sql += grouped ? "MIN(_recno)" : "_recno";
    return sql;
}

// Runs a query: `visit` gets the statement on each row (columns: record number, mark, the fields
// `fs`, then the group's count when grouped) until it returns false.
void TableImpl::run_query(const Table::Query& query, std::vector<const FieldDef*>& fs,
                          const std::function<bool(SQLite::Statement&)>& visit) {
    sync_schema();
    fs = query_fields(query);
    const bool grouped = !query.first_of.empty();
    std::string sql = grouped ? "SELECT MIN(_recno), _deleted" : "SELECT _recno, _deleted";
    for (const FieldDef* f : fs) sql += ", " + q(f->name);
    if (grouped) sql += ", COUNT(*)";
    const SqlCondition c = condition(query.where, 1);
    Lease st(*this, sql + query_rest(query, c));
    bind_params(*st, c, 1);
    while (st->executeStep())
        if (!visit(*st)) break;
}

void Table::select(const Query& query, const std::function<bool(const Row&)>& visit) const {
    TableImpl& t = *impl_;
    t.guard([&] {
        std::vector<const FieldDef*> fs;
        const bool grouped = !query.first_of.empty();
        t.run_query(query, fs, [&](SQLite::Statement& st) {
            Row r;
            r.recno = st.getColumn(0).getInt64();
            r.deleted = st.getColumn(1).getInt() != 0;
            for (size_t i = 0; i < fs.size(); ++i)
                r.values.emplace(fs[i]->name, TableImpl::value_from(*fs[i], st.getColumn(static_cast<int>(i) + 2)));
            if (grouped) r.group_rows = st.getColumn(static_cast<int>(fs.size()) + 2).getInt64();
            return visit(r);
        });
    });
}

std::vector<Row> Table::select(const Query& query) const {
    std::vector<Row> rows;
    select(query, [&](const Row& r) {
        rows.push_back(r);
        return true;
    });
    return rows;
}

long long Table::update(const std::string& field, const Value& v, const Filter& where, bool include_deleted) {
    TableImpl& t = *impl_;
    long long changed = 0;
    t.write([&] {
        const FieldDef& f = t.field_def(field);
        // Parameter 1 is the new value and the condition's own start at 2. Keys that contain the
        // field are set in the same statement from ?1, since a column read on the right of SET
        // still has its old value. The value is normalised before it is bound, so field and keys
        // are cut and rounded alike.
        std::string sql = "UPDATE records SET " + q(f.name) + " = ?1";
        for (const auto& tag : t.tags)
            if (std::any_of(tag.parts.begin(), tag.parts.end(), [&](const KeyPart& p) { return p.field == f.name; }))
                sql += ", " + key_col(tag.name) + " = " + t.key_sql(tag, f.name);
        const SqlCondition c = t.condition(where, 2);
        sql += where_clause(c, include_deleted);
        TableImpl::Lease st(t, sql);
        t.bind(*st, 1, f, t.normalise(f, v));
        TableImpl::bind_params(*st, c, 2);
        changed = st->exec();
    });
    return changed;
}

long long Table::update_flag(const std::string& field, const Filter& where, bool include_deleted) {
    TableImpl& t = *impl_;
    long long changed = 0;
    t.write([&] {
        const FieldDef& f = t.field_def(field);
        if (f.kind != FieldKind::Logical) throw StoreError("The field " + f.name + " is not a logical field.");
        const SqlCondition c = t.condition(where, 1);
        // The condition decides the value, not which rows are written: rows that fail it, or for
        // which it is NULL, get 0. The count returned therefore includes them.
        const std::string flag = "CASE WHEN (" + c.sql + ") THEN 1 ELSE 0 END";
        std::string sql = "UPDATE records SET " + q(f.name) + " = " + flag;
        // A key is made from the new value, which the SET expressions cannot read back.
        for (const auto& tag : t.tags)
            if (std::any_of(tag.parts.begin(), tag.parts.end(), [&](const KeyPart& p) { return p.field == f.name; })) {
                std::string key = t.key_sql(tag, f.name);
                const std::string param = "_zd_keypart(?1,";
                const std::string with = "_zd_keypart(" + flag + ",";
                // key_sql reads the field as ?1, but here ?1 is the condition's first parameter,
                // so each such call gets the flag expression in its place. The search goes on
                // behind the inserted text: a ?1 inside the condition itself is not replaced, and
                // the loop ends.
                for (size_t at = key.find(param); at != std::string::npos; at = key.find(param, at + with.size()))
                    key.replace(at, param.size(), with);
                sql += ", " + key_col(tag.name) + " = " + key;
            }
        sql += where_clause(SqlCondition{"1", {}}, include_deleted);
        TableImpl::Lease st(t, sql);
        TableImpl::bind_params(*st, c, 1);
        changed = st->exec();
    });
    return changed;
}

void Table::for_each(const std::function<void(const Row&)>& visit) const {
    // Marked rows are visited as well, so a caller that does not want them has to test `deleted`
    // itself, as select_into_cursor does.
    scan("", std::nullopt, true, true, [&](const Row& r) {
        visit(r);
        return true;
    });
}

std::optional<long long> first_row(const Table& t, const Predicate& pred) {
    std::optional<long long> hit;
    t.scan("", std::nullopt, true, true, [&](const Row& r) {
        // Returning true goes on to the next row and false ends the scan, so the first hit is the
        // one kept; a marked row can be a hit too.
        if (!pred(r)) return true;
        hit = r.recno;
        return false;
    });
    return hit;
}

}  // namespace store
