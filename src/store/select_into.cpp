// Cursors filled from one query of a table.
#include "store/table_impl.h"

namespace store {

namespace {

// The computed columns of the cursor the running statement fills, and the source row they read.
struct Computing {
    const std::vector<const FieldDef*>& source;  // the fields handed after the first four arguments
    const std::vector<Computed>& computed;
    const TableImpl& cursor;
    size_t first;          // the cursor's first computed field
    long long recno = -1;  // the source row `row` holds
    Row row;
    std::exception_ptr error;
};
thread_local Computing* computing = nullptr;

class Computation {
public:
    explicit Computation(Computing& c) : saved_(computing) { computing = &c; }
    ~Computation() { computing = saved_; }
    Computation(const Computation&) = delete;
    Computation& operator=(const Computation&) = delete;

private:
    Computing* saved_;
};

// A stored value as the row of its field carries it (as TableImpl::value_from).
Value value_of(const FieldDef& f, sqlite3_value* a) {
    switch (f.kind) {
        case FieldKind::Character: return Value(pad_right(text_of(a), static_cast<size_t>(f.width)));
        case FieldKind::Numeric: return Value(sqlite3_value_double(a));
        case FieldKind::Date: return Value(Date::from_dtos(text_of(a)));
        case FieldKind::Logical: return Value(sqlite3_value_int(a) != 0);
        case FieldKind::Memo: return Value(text_of(a));
        case FieldKind::Picture: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(a));
            return Value(p ? Blob(p, p + sqlite3_value_bytes(a)) : Blob());
        }
    }
    return {};
}

// A value as its field stores it (as TableImpl::bind writes it).
void result_stored(sqlite3_context* ctx, const FieldDef& f, const Value& v) {
    auto text = [&](const std::string& s) {
        sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    };
    switch (f.kind) {
        case FieldKind::Character: text(rtrim(v.text())); break;
        case FieldKind::Numeric: sqlite3_result_double(ctx, v.number()); break;
        case FieldKind::Date: text(v.date().empty() ? std::string{} : v.date().dtos()); break;
        case FieldKind::Logical: sqlite3_result_int(ctx, v.logical() ? 1 : 0); break;
        case FieldKind::Memo: text(v.text()); break;
        case FieldKind::Picture: {
            static const unsigned char none = 0;  // an empty picture is a value, not NULL
            const Blob& b = v.blob();
            sqlite3_result_blob(ctx, b.empty() ? static_cast<const void*>(&none) : b.data(), static_cast<int>(b.size()),
                                SQLITE_TRANSIENT);
            break;
        }
    }
}

// Fills the cursor `c` with one INSERT ... SELECT run by the source's own connection, which
// attaches the cursor for that statement.
// False when the cursor cannot be attached (inside a transaction of the source, or not
// attachable): the caller then copies the rows one by one.
bool fill_in_one_statement(TableImpl& t, TableImpl& c, const Table::Query& query,
                           const std::vector<const FieldDef*>& fs, const std::vector<Computed>& computed) {
    if (c.shared_name.empty() || t.depth > 0 || !sqlite3_get_autocommit(t.db->getHandle())) return false;
    try {
        SQLite::Statement at(*t.db, "ATTACH ?1 AS zd_into");
        at.bind(1, c.shared_name);
        at.exec();
    } catch (const SQLite::Exception&) {
        return false;
    }
    struct Detach {
        SQLite::Database& db;
        ~Detach() {
            try {
                db.exec("DETACH zd_into");
            } catch (...) {
            }
        }
    } detach{*t.db};

    // The cursor's record numbers are given in the order the rows are inserted: the query's.
    const bool grouped = !query.first_of.empty();
    std::string values, args = grouped ? "MIN(_recno), _deleted, COUNT(*)" : "_recno, _deleted, 0";
    for (const FieldDef* f : fs) values += ", " + q(f->name), args += ", " + q(f->name);
    for (size_t k = 0; k < computed.size(); ++k) values += ", _zd_computed(" + std::to_string(k) + ", " + args + ")";
    std::string sql = "INSERT INTO zd_into.records(_deleted";
    for (const auto& f : c.fields) sql += ", " + q(f.name);
    const SqlCondition cond = t.condition(query.where, 1);
    sql += ") SELECT 0" + values + t.query_rest(query, cond);

    Computing comp{fs, computed, c, fs.size(), -1, {}, {}};
    Computation on(comp);
    try {
        SQLite::Statement st(*t.db, sql);
        TableImpl::bind_params(st, cond, 1);
        st.exec();
    } catch (const SQLite::Exception&) {
        if (comp.error) std::rethrow_exception(comp.error);
        throw;
    }
    return true;
}

}  // namespace

void computed_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Computing* c = computing;
    if (!c || argc != 4 + static_cast<int>(c->source.size())) {
        sqlite3_result_error(ctx, "no cursor is being filled", -1);
        return;
    }
    try {
        // The computed columns of one row are asked for one after the other: the row is made once.
        const long long recno = sqlite3_value_int64(argv[1]);
        if (recno != c->recno) {
            c->row.recno = recno;
            c->row.deleted = sqlite3_value_int(argv[2]) != 0;
            c->row.group_rows = sqlite3_value_int64(argv[3]);
            for (size_t i = 0; i < c->source.size(); ++i)  // the same fields each row: values replaced
                c->row.values[c->source[i]->name] = value_of(*c->source[i], argv[i + 4]);
            c->recno = recno;
        }
        const auto k = static_cast<size_t>(sqlite3_value_int(argv[0]));
        const FieldDef& f = c->cursor.fields.at(c->first + k);
        result_stored(ctx, f, c->cursor.normalise(f, c->computed.at(k).value(c->row)));
    } catch (...) {
        c->error = std::current_exception();
        sqlite3_result_error(ctx, "a computed column could not be made", -1);
    }
}

std::shared_ptr<Table> TableImpl::select_into(const Table& source, const Table::Query& query,
                                              const std::vector<Computed>& computed) {
    TableImpl& t = *source.impl_;
    TableDef def;
    t.guard([&] {
        t.sync_schema();
        for (const FieldDef* f : t.query_fields(query)) def.fields.push_back(*f);
    });
    const size_t selected = def.fields.size();
    for (const auto& c : computed) def.fields.push_back(c.field);
    auto cursor = new_cursor(def, true);
    TableImpl& c = *cursor->impl_;
    const bool filled = t.guard([&] { return fill_in_one_statement(t, c, query, t.query_fields(query), computed); });
    if (filled) return cursor;
    c.write([&] {
        std::string sql = "INSERT INTO records(_recno, _deleted";
        std::string marks = "?, 0";
        for (const auto& f : c.fields) sql += ", " + q(f.name), marks += ", ?";
        sql += ") VALUES(" + marks + ")";
        Lease ins(c, sql);
        long long recno = 0;
        Row r;  // what the computed columns read; its values are replaced row by row
        t.guard([&] {
            std::vector<const FieldDef*> fs;
            const bool grouped = !query.first_of.empty();
            t.run_query(query, fs, [&](SQLite::Statement& st) {
                ins->bind(1, static_cast<int64_t>(++recno));
                // The source's columns go across as stored: the cursor's fields are the same.
                for (size_t i = 0; i < selected; ++i) {
                    const SQLite::Column col = st.getColumn(static_cast<int>(i) + 2);
                    const int to = static_cast<int>(i) + 2;
                    switch (fs[i]->kind) {
                        case FieldKind::Numeric: ins->bind(to, col.getDouble()); break;
                        case FieldKind::Logical: ins->bind(to, col.getInt()); break;
                        case FieldKind::Picture: {
                            static const unsigned char none = 0;  // an empty picture is a value, not NULL
                            const void* b = col.getBytes() > 0 ? col.getBlob() : &none;
                            ins->bind(to, b, col.getBytes());
                            break;
                        }
                        default: ins->bind(to, col.getText()); break;
                    }
                    if (!computed.empty()) r.values[fs[i]->name] = value_from(*fs[i], col);
                }
                if (!computed.empty()) {
                    r.recno = st.getColumn(0).getInt64();
                    r.deleted = st.getColumn(1).getInt() != 0;
                    r.group_rows = grouped ? st.getColumn(static_cast<int>(fs.size()) + 2).getInt64() : 0;
                    for (size_t k = 0; k < computed.size(); ++k) {
                        const FieldDef& f = c.fields[selected + k];
                        c.bind(*ins, static_cast<int>(selected + k) + 2, f, c.normalise(f, computed[k].value(r)));
                    }
                }
                ins->exec();
                ins->reset();
                return true;
            });
        });
    });
    return cursor;
}

std::shared_ptr<Table> select_into_cursor(const Table& source, const Table::Query& query,
                                          const std::vector<Computed>& computed) {
    return TableImpl::select_into(source, query, computed);
}

}  // namespace store
