// The table's own opening (one SQLite database with its fields, tags and statements) and the
// helpers it shares between the files of the table: not for use outside the store.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <chrono>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/files.h"
#include "store/filter_sql.h"
#include "store/store.h"

namespace store {

namespace fs = std::filesystem;

const char* kind_code(FieldKind k);
std::optional<FieldKind> kind_of(const std::string& c);
const char* form_code(KeyPart::Form f);
std::optional<KeyPart::Form> form_of(const std::string& c);
std::string encode_parts(const std::vector<KeyPart>& parts);
std::optional<std::vector<KeyPart>> decode_parts(const std::string& s);
// Names become SQL identifiers, so only plain lower-case names are accepted.
bool plain_name(const std::string& n);
std::string q(const std::string& ident);
std::string key_col(const std::string& tag);
Value empty_value(const FieldDef& f);
double round_to(double v, int decimals);
std::string sql_default(const FieldDef& f);
std::string sql_type(const FieldDef& f);
// One part of an index key from a value of its field.
std::string key_text(const FieldDef& f, KeyPart::Form form, const Value& v);
// The text of an SQL value; "" for NULL.
std::string text_of(sqlite3_value* a);
// _zd_keypart(stored value, kind, width, decimals, form): key_text inside SQL, so that an
// update of many rows rewrites their keys in the same statement.
void keypart_function(sqlite3_context* ctx, int, sqlite3_value** argv);
void add_functions(SQLite::Database& db);
// _zd_computed(k, record number, mark, group count, fields...): the k-th computed column of the
// cursor being filled by the running statement (see select_into).
void computed_function(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// " WHERE ..." for a condition, leaving out marked rows unless they are included; "" for all.
std::string where_clause(const SqlCondition& c, bool include_deleted);
// What rows of one group share: the field, a memo without its trailing blanks.
std::string group_value(const FieldDef& f);

// Closing any descriptor of a file drops every POSIX lock this process holds on it, SQLite's
// own included. So the descriptor that carries an opening's advisory lock is unlocked when the
// opening ends, but closed only once no other opening of the same file is left in the process.
class LockFiles {
public:
    using Key = std::pair<dev_t, ino_t>;
    static void retain(Key k) {
        std::lock_guard<std::mutex> g(m());
        ++files()[k].count;
    }
    static void dispose(int fd, Key k, bool retained) {
        ::flock(fd, LOCK_UN);
        std::lock_guard<std::mutex> g(m());
        auto& e = files()[k];
        if (retained) --e.count;
        e.parked.push_back(fd);
        if (e.count <= 0) {
            for (int f : e.parked) ::close(f);
            files().erase(k);
        }
    }

private:
    struct Entry {
        int count = 0;
        std::vector<int> parked;
    };
    static std::mutex& m() {
        static std::mutex mu;
        return mu;
    }
    static std::map<Key, Entry>& files() {
        static std::map<Key, Entry> f;
        return f;
    }
};

class TableImpl {
public:
    fs::path file;
    std::string name;  // for messages
    OpenMode mode = OpenMode::Shared;
    bool cursor = false;
    int fd = -1;  // holds the advisory lock of this opening
    LockFiles::Key inode{};
    bool retained = false;
    std::unique_ptr<SQLite::Database> db;
    std::vector<FieldDef> fields;
    std::vector<TagDef> tags;
    long long schema_version = -1;
    int depth = 0;
    std::string cols;  // select list of a row
    std::string shared_name;  // a cursor another connection can attach: its URI
    std::map<std::string, std::vector<std::unique_ptr<SQLite::Statement>>> pool;

    ~TableImpl() {
        pool.clear();
        db.reset();
        if (fd >= 0) LockFiles::dispose(fd, inode, retained);
    }

    [[noreturn]] void fail(const std::string& what) const { throw StoreError(what); }

    // Runs f, turning SQLite's errors into StoreError naming the table.
    template <class F>
    auto guard(F&& f) const -> decltype(f()) {
        try {
            return f();
        } catch (const SQLite::Exception& e) {
            const int code = e.getErrorCode() & 0xff;
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
                throw TableBusy("The table " + name + " is in use by another program: " + e.what());
            throw StoreError("The table " + name + " could not be used: " + e.what());
        }
    }

    // A prepared statement borrowed from the pool and given back (reset) when done; a
    // statement in use (a filter reading the same table while a scan runs) is never shared.
    class Lease {
    public:
        Lease(TableImpl& t, std::string sql) : t_(t), sql_(std::move(sql)) {
            auto& v = t_.pool[sql_];
            if (v.empty()) {
                st_ = std::make_unique<SQLite::Statement>(*t_.db, sql_);
            } else {
                st_ = std::move(v.back());
                v.pop_back();
            }
        }
        ~Lease() {
            st_->tryReset();
            t_.pool[sql_].push_back(std::move(st_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SQLite::Statement* operator->() { return st_.get(); }
        SQLite::Statement& operator*() { return *st_; }

    private:
        TableImpl& t_;
        std::string sql_;
        std::unique_ptr<SQLite::Statement> st_;
    };

    void rebuild_cols() {
        cols = "_recno, _deleted";
        for (const auto& f : fields) cols += ", " + q(f.name);
    }

    int field_index(const std::string& n) const {
        std::string l = lower(n);
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == l) return static_cast<int>(i);
        return -1;
    }

    // The place of a field; StoreError for an unknown one.
    int field_index_of(const std::string& n) const {
        const int i = field_index(n);
        if (i < 0) fail("The table " + name + " has no field named " + n + ".");
        return i;
    }

    const FieldDef& field_def(const std::string& n) const {
        int i = field_index(n);
        if (i < 0) fail("The table " + name + " has no field named " + n + ".");
        return fields[static_cast<size_t>(i)];
    }

    const TagDef* find_tag(const std::string& n) const {
        std::string l = lower(n);
        for (const auto& t : tags)
            if (t.name == l) return &t;
        return nullptr;
    }

    const TagDef& tag_def(const std::string& n) {
        const TagDef* t = find_tag(n);
        if (!t) {
            sync_schema();  // another opening may have added it
            t = find_tag(n);
        }
        if (!t) fail("The table " + name + " has no index tag named " + n + ".");
        return *t;
    }

    // ---- schema bookkeeping

    void load_schema() {
        std::vector<FieldDef> fs_;
        std::vector<TagDef> ts;
        {
            // Fields, then tags, each in its order: one statement.
            SQLite::Statement st(*db,
                                 "SELECT 0, pos, name, kind, width, decimals FROM _fields UNION ALL "
                                 "SELECT 1, pos, name, parts, 0, 0 FROM _tags ORDER BY 1, 2");
            while (st.executeStep()) {
                std::string n = st.getColumn(2).getString();
                if (st.getColumn(0).getInt() == 0) {
                    auto k = kind_of(st.getColumn(3).getString());
                    if (!k || !plain_name(n)) throw std::runtime_error("bad field definition");
                    fs_.push_back({n, *k, st.getColumn(4).getInt(), st.getColumn(5).getInt()});
                } else {
                    auto parts = decode_parts(st.getColumn(3).getString());
                    if (!parts || !plain_name(n)) throw std::runtime_error("bad tag definition");
                    ts.push_back({n, *parts});
                }
            }
        }
        // Looked up in the schema the connection has read: no statement per opening.
        auto has_col = [&](const std::string& c) {
            return sqlite3_table_column_metadata(db->getHandle(), "main", "records", c.c_str(), nullptr, nullptr,
                                                 nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        if (!has_col("_recno") || !has_col("_deleted")) throw std::runtime_error("no records");
        for (const auto& f : fs_)
            if (!has_col(f.name)) throw std::runtime_error("missing column");
        for (const auto& t : ts) {
            if (!has_col("_key_" + t.name)) throw std::runtime_error("missing key");
            for (const auto& p : t.parts)
                if (std::none_of(fs_.begin(), fs_.end(), [&](const FieldDef& f) { return f.name == p.field; }))
                    throw std::runtime_error("tag on missing field");
        }
        fields = std::move(fs_);
        tags = std::move(ts);
        rebuild_cols();
        pool.clear();
        schema_version = db->execAndGet("PRAGMA schema_version").getInt64();
    }

    // Another opening of a shared table may have changed its definitions. A table held
    // exclusively changes only through this connection, which keeps them in memory as it
    // changes them (and reads them again after a rollback): nothing to look at.
    void sync_schema() {
        if (mode == OpenMode::Exclusive) return;
        long long version = 0;
        {
            Lease st(*this, "PRAGMA schema_version");
            st->executeStep();
            version = st->getColumn(0).getInt64();
        }
        if (version != schema_version) load_schema();
    }

    // ---- transactions

    template <class F>
    void write(F&& body) {
        guard([&] {
            if (depth == 0) {
                db->exec("BEGIN IMMEDIATE");
            } else {
                db->exec("SAVEPOINT sp" + std::to_string(depth));
            }
            ++depth;
            try {
                if (depth == 1) sync_schema();
                body();
            } catch (...) {
                --depth;
                try {
                    if (depth == 0) {
                        db->exec("ROLLBACK");
                    } else {
                        std::string sp = "sp" + std::to_string(depth);
                        db->exec("ROLLBACK TO " + sp + "; RELEASE " + sp);
                    }
                } catch (...) {
                }
                if (depth == 0) load_schema_quietly();
                throw;
            }
            --depth;
            if (depth == 0) {
                try {
                    db->exec("COMMIT");
                } catch (...) {
                    try { db->exec("ROLLBACK"); } catch (...) {}
                    load_schema_quietly();
                    throw;
                }
            } else {
                db->exec("RELEASE sp" + std::to_string(depth));
            }
        });
    }

    // After a rollback the definitions in memory may be ahead of the file.
    void load_schema_quietly() {
        try {
            load_schema();
        } catch (...) {
        }
    }

    // ---- values

    // A value as the field keeps it: cut, rounded, checked.
    Value normalise(const FieldDef& f, const Value& v) const {
        switch (f.kind) {
        case FieldKind::Character: return Value(pad_right(v.text(), static_cast<size_t>(f.width)));
        case FieldKind::Numeric: return Value(round_to(v.number(), f.decimals));
        case FieldKind::Date: {
            Date d;
            if (v.is_date()) {
                d = v.date();
            } else if (v.is_text() && !alltrim(v.text()).empty()) {
                d = Date::from_dtos(v.text());
                if (d.empty()) fail("The value " + v.text() + " is not a date (field " + f.name + ").");
            } else if (!v.is_text()) {
                fail("The field " + f.name + " of table " + name + " takes a date.");
            }
            if (!d.valid()) fail("The date given for the field " + f.name + " is not a calendar day.");
            return Value(d);
        }
        case FieldKind::Logical: return Value(v.logical());
        case FieldKind::Memo: return Value(v.text());
        case FieldKind::Picture: return Value(v.blob());
        }
        return v;
    }

    void bind(SQLite::Statement& st, int idx, const FieldDef& f, const Value& v) const {
        static const unsigned char none = 0;
        switch (f.kind) {
        case FieldKind::Character: st.bind(idx, rtrim(v.text())); break;
        case FieldKind::Numeric: st.bind(idx, v.number()); break;
        case FieldKind::Date: st.bind(idx, v.date().empty() ? std::string{} : v.date().dtos()); break;
        case FieldKind::Logical: st.bind(idx, v.logical() ? 1 : 0); break;
        case FieldKind::Memo: st.bind(idx, v.text()); break;
        case FieldKind::Picture: {
            const Blob& b = v.blob();
            st.bind(idx, b.empty() ? static_cast<const void*>(&none) : b.data(), static_cast<int>(b.size()));
            break;
        }
        }
    }

    static Value value_from(const FieldDef& f, const SQLite::Column& c) {
        switch (f.kind) {
        case FieldKind::Character: return Value(pad_right(c.getString(), static_cast<size_t>(f.width)));
        case FieldKind::Numeric: return Value(c.getDouble());
        case FieldKind::Date: return Value(Date::from_dtos(c.getString()));
        case FieldKind::Logical: return Value(c.getInt() != 0);
        case FieldKind::Memo: return Value(c.getString());
        case FieldKind::Picture: {
            auto p = static_cast<const unsigned char*>(c.getBlob());
            return Value(Blob(p, p + c.getBytes()));
        }
        }
        return {};
    }

    Row row_from(SQLite::Statement& st) const {
        Row r;
        r.recno = st.getColumn(0).getInt64();
        r.deleted = st.getColumn(1).getInt() != 0;
        for (size_t i = 0; i < fields.size(); ++i)
            r.values.emplace(fields[i].name, value_from(fields[i], st.getColumn(static_cast<int>(i) + 2)));
        return r;
    }

    // ---- filters

    const FieldDef* field_ptr(const std::string& n) const {
        const int i = field_index(n);
        return i < 0 ? nullptr : &fields[static_cast<size_t>(i)];
    }

    SqlCondition condition(const Filter& where, int first) const {
        return filter_sql(
            where, [this](const std::string& n) { return field_ptr(n); },
            [this](const FieldDef& f) { return date_key_col(f); }, name, first);
    }

    // The key column of a tag whose key is the date field `f` alone, or "".
    std::string date_key_col(const FieldDef& f) const {
        for (const auto& t : tags)
            if (t.parts.size() == 1 && t.parts[0].field == f.name &&
                (t.parts[0].form == KeyPart::Form::Plain || t.parts[0].form == KeyPart::Form::DateText))
                return key_col(t.name);
        return {};
    }

    static void bind_params(SQLite::Statement& st, const SqlCondition& c, int first) {
        int i = first;
        for (const auto& p : c.params) {
            if (auto s = std::get_if<std::string>(&p)) st.bind(i, *s);
            else if (auto d = std::get_if<double>(&p)) st.bind(i, *d);
            else st.bind(i, static_cast<int64_t>(std::get<long long>(p)));
            ++i;
        }
    }

    // The SQL that gives a tag's key from the columns; `field` (when given) reads ?1 instead.
    std::string key_sql(const TagDef& t, const std::string& field = {}) const {
        std::string s;
        for (const auto& p : t.parts) {
            const FieldDef& f = field_def(p.field);
            s += std::string(s.empty() ? "" : " || ") + "_zd_keypart(" + (f.name == field ? "?1" : q(f.name)) + ", '" +
                 kind_code(f.kind) + "', " + std::to_string(f.width) + ", " + std::to_string(f.decimals) + ", '" +
                 form_code(p.form) + "')";
        }
        return s;
    }

    Row blank() const {
        Row r;
        for (const auto& f : fields) r.values.emplace(f.name, empty_value(f));
        return r;
    }

    std::string key_part(const KeyPart& p, const Row& r) const {
        const FieldDef& f = field_def(p.field);
        return key_text(f, p.form, r.get(f.name));
    }

    std::string key(const TagDef& t, const Row& r) const {
        std::string k;
        for (const auto& p : t.parts) k += key_part(p, r);
        return k;
    }

    // ---- rows

    long long reccount() {
        Lease st(*this, "SELECT COALESCE(MAX(_recno), 0) FROM records");
        st->executeStep();
        return st->getColumn(0).getInt64();
    }

    std::optional<Row> try_read(long long recno) {
        Lease st(*this, "SELECT " + cols + " FROM records WHERE _recno = ?");
        st->bind(1, static_cast<int64_t>(recno));
        if (!st->executeStep()) return std::nullopt;
        return row_from(*st);
    }

    Row read(long long recno) {
        auto r = try_read(recno);
        if (!r) fail("The table " + name + " has no record " + std::to_string(recno) + ".");
        return *r;
    }

    void apply(Row& r, const Values& values) const {
        for (const auto& [n, v] : values) {
            const FieldDef& f = field_def(n);
            r.values[f.name] = normalise(f, v);
        }
    }

    // Writes the columns and every key of `r` (an insert when `insert`). An update writes only
    // the fields `changed` names (all when null), so a stored value that does not read back as
    // it stands (a date that is no calendar day) outlives a change to another field.
    void store_row(const Row& r, bool insert, const Values* changed = nullptr) {
        std::vector<const FieldDef*> written;
        for (const auto& f : fields)
            if (insert || !changed || std::any_of(changed->begin(), changed->end(),
                                                  [&](const auto& v) { return lower(v.first) == f.name; }))
                written.push_back(&f);
        std::string sql;
        if (insert) {
            sql = "INSERT INTO records(_recno, _deleted";
            std::string marks = "?, ?";
            for (const auto* f : written) sql += ", " + q(f->name), marks += ", ?";
            for (const auto& t : tags) sql += ", " + key_col(t.name), marks += ", ?";
            sql += ") VALUES(" + marks + ")";
        } else {
            sql = "UPDATE records SET _deleted = ?2";
            int i = 3;
            for (const auto* f : written) sql += ", " + q(f->name) + " = ?" + std::to_string(i++);
            for (const auto& t : tags) sql += ", " + key_col(t.name) + " = ?" + std::to_string(i++);
            sql += " WHERE _recno = ?1";
        }
        Lease st(*this, sql);
        st->bind(1, static_cast<int64_t>(r.recno));
        st->bind(2, r.deleted ? 1 : 0);
        int i = 3;
        for (const auto* f : written) bind(*st, i++, *f, r.get(f->name));
        for (const auto& t : tags) st->bind(i++, key(t, r));
        st->exec();
    }

    long long append(const Values& values) {
        long long n = 0;
        write([&] {
            Row r = blank();
            apply(r, values);
            r.recno = n = reccount() + 1;
            store_row(r, true);
        });
        return n;
    }

    void replace(long long recno, const Values& values) {
        write([&] {
            Row r = read(recno);
            apply(r, values);
            store_row(r, false, &values);
        });
    }

    std::vector<Row> all_rows() {
        std::vector<Row> rows;
        Lease st(*this, "SELECT " + cols + " FROM records ORDER BY _recno");
        while (st->executeStep()) rows.push_back(row_from(*st));
        return rows;
    }

    void need_exclusive(const char* what) const {
        if (!cursor && mode != OpenMode::Exclusive)
            fail(std::string("The table ") + name + " must be open for exclusive use to " + what + ".");
    }

    // ---- order

    // `from` 0: from the first (last) row.
    void scan(const std::string& tag, long long from, bool forward, bool include_deleted,
              const std::function<bool(const Row&)>& visit, const Filter* filter = nullptr) {
        std::string k = tag.empty() ? std::string{} : key_col(tag_def(tag).name);
        const char* dir = forward ? "" : " DESC";
        std::string sql = "SELECT " + cols + " FROM records";
        std::vector<std::string> where;
        if (from) {
            const char* cmp = forward ? ">" : "<";
            if (k.empty())
                where.push_back(std::string("_recno ") + cmp + " ?1");
            else
                where.push_back("(" + k + ", _recno) " + cmp + " ((SELECT " + k +
                                " FROM records WHERE _recno = ?1), ?1)");
        }
        if (!include_deleted) where.push_back("_deleted = 0");
        SqlCondition c;
        if (filter && !filter->all()) {
            c = condition(*filter, 2);
            where.push_back(c.sql);
        }
        for (size_t i = 0; i < where.size(); ++i) sql += (i ? " AND " : " WHERE ") + where[i];
        sql += " ORDER BY " + (k.empty() ? std::string{} : k + dir + ", ") + "_recno" + dir;
        Lease st(*this, sql);
        if (from) st->bind(1, static_cast<int64_t>(from));
        bind_params(*st, c, 2);
        while (st->executeStep())
            if (!visit(row_from(*st))) break;
    }

    // The fields a query's rows carry, and what follows its select list: FROM, WHERE (with the
    // parameters of `c` from 1), GROUP BY and ORDER BY.
    std::vector<const FieldDef*> query_fields(const Table::Query& query) const;
    std::string query_rest(const Table::Query& query, const SqlCondition& c) const;
    void run_query(const Table::Query& query, std::vector<const FieldDef*>& fs,
                   const std::function<bool(SQLite::Statement&)>& visit);
    // An empty cursor; an attachable one lives in memory under a name of its own.
    static std::shared_ptr<Table> new_cursor(const TableDef& def, bool attachable);
    // A new cursor filled from one query of `source`.
    static std::shared_ptr<Table> select_into(const Table& source, const Table::Query& query,
                                              const std::vector<Computed>& computed);

    std::optional<long long> step(const std::string& tag, long long from, bool forward,
                                  bool include_deleted) {
        std::optional<long long> out;
        scan(tag, from, forward, include_deleted, [&](const Row& r) {
            out = r.recno;
            return false;
        });
        return out;
    }
};

}  // namespace store
