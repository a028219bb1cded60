// Tables: one SQLite file each (or an in-memory database for a cursor).
//
// Layout of a table file:
//   records(_recno INTEGER PRIMARY KEY, _deleted, <one column per field>, _key_<tag>...)
//   _fields(pos, name, kind, width, decimals), _tags(pos, name, parts)
// The record number is an explicit primary key so that VACUUM never renumbers rows. Each
// tag keeps its key materialised in a column with an index on (key, _recno), so moving to
// the next or previous row in tag order is one indexed query.
#include "store/store.h"
#include "store/filter_sql.h"

#include "store/files.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <chrono>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

const char* kind_code(FieldKind k) {
    switch (k) {
    case FieldKind::Character: return "C";
    case FieldKind::Numeric: return "N";
    case FieldKind::Date: return "D";
    case FieldKind::Logical: return "L";
    case FieldKind::Memo: return "M";
    case FieldKind::Picture: return "P";
    }
    return "C";
}

std::optional<FieldKind> kind_of(const std::string& c) {
    if (c == "C") return FieldKind::Character;
    if (c == "N") return FieldKind::Numeric;
    if (c == "D") return FieldKind::Date;
    if (c == "L") return FieldKind::Logical;
    if (c == "M") return FieldKind::Memo;
    if (c == "P") return FieldKind::Picture;
    return std::nullopt;
}

const char* form_code(KeyPart::Form f) {
    switch (f) {
    case KeyPart::Form::Plain: return "plain";
    case KeyPart::Form::Upper: return "upper";
    case KeyPart::Form::Lower: return "lower";
    case KeyPart::Form::DateText: return "datetext";
    }
    return "plain";
}

std::optional<KeyPart::Form> form_of(const std::string& c) {
    if (c == "plain") return KeyPart::Form::Plain;
    if (c == "upper") return KeyPart::Form::Upper;
    if (c == "lower") return KeyPart::Form::Lower;
    if (c == "datetext") return KeyPart::Form::DateText;
    return std::nullopt;
}

std::string encode_parts(const std::vector<KeyPart>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : ";") + p.field + ":" + form_code(p.form);
    return s;
}

std::optional<std::vector<KeyPart>> decode_parts(const std::string& s) {
    std::vector<KeyPart> parts;
    size_t b = 0;
    while (b < s.size()) {
        size_t e = s.find(';', b);
        if (e == std::string::npos) e = s.size();
        std::string item = s.substr(b, e - b);
        size_t c = item.find(':');
        if (c == std::string::npos) return std::nullopt;
        auto f = form_of(item.substr(c + 1));
        if (!f) return std::nullopt;
        parts.push_back({item.substr(0, c), *f});
        b = e + 1;
    }
    if (parts.empty()) return std::nullopt;
    return parts;
}

// Names become SQL identifiers, so only plain lower-case names are accepted.
bool plain_name(const std::string& n) {
    if (n.empty() || n.size() > 64 || !(n[0] >= 'a' && n[0] <= 'z')) return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string q(const std::string& ident) { return "\"" + ident + "\""; }
std::string key_col(const std::string& tag) { return q("_key_" + tag); }

Value empty_value(const FieldDef& f) {
    switch (f.kind) {
    case FieldKind::Character: return Value(std::string(static_cast<size_t>(f.width), ' '));
    case FieldKind::Numeric: return Value(0.0);
    case FieldKind::Date: return Value(Date{});
    case FieldKind::Logical: return Value(false);
    case FieldKind::Memo: return Value(std::string{});
    case FieldKind::Picture: return Value(Blob{});
    }
    return {};
}

double round_to(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    double r = std::round(v * scale) / scale;
    return r == 0 ? 0.0 : r;
}

std::string sql_default(const FieldDef& f) {
    switch (f.kind) {
    case FieldKind::Numeric:
    case FieldKind::Logical: return "0";
    case FieldKind::Picture: return "X''";
    default: return "''";
    }
}

std::string sql_type(const FieldDef& f) {
    switch (f.kind) {
    case FieldKind::Numeric: return "REAL";
    case FieldKind::Logical: return "INTEGER";
    case FieldKind::Picture: return "BLOB";
    default: return "TEXT";
    }
}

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

// One part of an index key from a value of its field.
std::string key_text(const FieldDef& f, KeyPart::Form form, const Value& v) {
    std::string s;
    switch (f.kind) {
    case FieldKind::Character: s = pad_right(v.text(), static_cast<size_t>(f.width)); break;
    case FieldKind::Numeric: s = str(v.number(), f.width, f.decimals); break;
    case FieldKind::Date: s = v.date().dtos(); break;
    case FieldKind::Logical: s = v.logical() ? "T" : "F"; break;
    case FieldKind::Memo: s = v.text(); break;
    case FieldKind::Picture: break;
    }
    if (form == KeyPart::Form::Upper) s = upper(s);
    if (form == KeyPart::Form::Lower) s = lower(s);
    return s;
}

// _zd_keypart(stored value, kind, width, decimals, form): key_text inside SQL, so that an
// update of many rows rewrites their keys in the same statement.
void keypart_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto text_of = [](sqlite3_value* a) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(a));
        return p ? std::string(p, static_cast<size_t>(sqlite3_value_bytes(a))) : std::string();
    };
    const auto kind = kind_of(text_of(argv[1]));
    const auto form = form_of(text_of(argv[4]));
    if (!kind || !form) {
        sqlite3_result_error(ctx, "bad key part", -1);
        return;
    }
    const FieldDef f{"", *kind, sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3])};
    Value v;
    switch (*kind) {
    case FieldKind::Numeric: v = Value(sqlite3_value_double(argv[0])); break;
    case FieldKind::Date: v = Value(Date::from_dtos(text_of(argv[0]))); break;
    case FieldKind::Logical: v = Value(sqlite3_value_int(argv[0]) != 0); break;
    default: v = Value(text_of(argv[0])); break;
    }
    const std::string k = key_text(f, *form, v);
    sqlite3_result_text(ctx, k.c_str(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
}

void add_functions(SQLite::Database& db) {
    sqlite3_create_function_v2(db.getHandle(), "_zd_keypart", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               keypart_function, nullptr, nullptr, nullptr);
}

}  // namespace

// ---------------------------------------------------------------- implementation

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
            SQLite::Statement st(*db, "SELECT name, kind, width, decimals FROM _fields ORDER BY pos");
            while (st.executeStep()) {
                auto k = kind_of(st.getColumn(1).getString());
                std::string n = st.getColumn(0).getString();
                if (!k || !plain_name(n)) throw std::runtime_error("bad field definition");
                fs_.push_back({n, *k, st.getColumn(2).getInt(), st.getColumn(3).getInt()});
            }
        }
        {
            SQLite::Statement st(*db, "SELECT name, parts FROM _tags ORDER BY pos");
            while (st.executeStep()) {
                std::string n = st.getColumn(0).getString();
                auto parts = decode_parts(st.getColumn(1).getString());
                if (!parts || !plain_name(n)) throw std::runtime_error("bad tag definition");
                ts.push_back({n, *parts});
            }
        }
        std::vector<std::string> columns;
        {
            SQLite::Statement st(*db, "SELECT name FROM pragma_table_info('records')");
            while (st.executeStep()) columns.push_back(st.getColumn(0).getString());
        }
        auto has_col = [&](const std::string& c) {
            return std::find(columns.begin(), columns.end(), c) != columns.end();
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

    void sync_schema() {
        if (db->execAndGet("PRAGMA schema_version").getInt64() != schema_version) load_schema();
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
        return filter_sql(where, [this](const std::string& n) { return field_ptr(n); }, name, first);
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

// ---------------------------------------------------------------- opening

namespace {

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Checks the file header before SQLite sees the file, so a file that is not a table (or a
// truncated one) is refused without anything written to it.
// A writer in another process may be between writing the new header and growing the file,
// so a size that does not match is looked at again before the file is refused.
void check_header(int fd, const fs::path& file, const std::string& shown, int attempts = 3) {
    auto refuse = [&](const std::string& why) {
        throw StoreError("The file " + shown + " is not a table (" + why + ").");
    };
    unsigned char h[100];
    struct stat sb {};
    if (::fstat(fd, &sb) != 0) refuse("it cannot be read");
    if (sb.st_size < 100 || ::pread(fd, h, 100, 0) != 100) refuse("it is too short");
    if (std::memcmp(h, "SQLite format 3", 16) != 0) refuse("unknown content");
    uint32_t page = (uint32_t(h[16]) << 8) | h[17];
    if (page == 1) page = 65536;
    if (page < 512 || (page & (page - 1)) != 0) refuse("damaged header");
    if (h[18] != 1 || h[19] != 1) refuse("unsupported journal");
    std::error_code ec;
    bool hot_journal = fs::exists(fs::path(file.string() + "-journal"), ec);
    if (!hot_journal) {
        auto size = static_cast<uint64_t>(sb.st_size);
        uint32_t pages = be32(h + 28);
        if (size % page != 0 || (pages != 0 && be32(h + 24) == be32(h + 92) && size < uint64_t(pages) * page)) {
            if (attempts <= 1) refuse("it is truncated");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            check_header(fd, file, shown, attempts - 1);
        }
    }
}

void create_schema(SQLite::Database& db, const TableDef& def, const std::string& shown) {
    std::vector<std::string> names;
    std::string sql = "CREATE TABLE records(_recno INTEGER PRIMARY KEY, _deleted INTEGER NOT NULL DEFAULT 0";
    for (const auto& f0 : def.fields) {
        FieldDef f = f0;
        f.name = lower(f.name);
        if (!plain_name(f.name)) throw StoreError("The field name \"" + f0.name + "\" is not allowed.");
        if (std::find(names.begin(), names.end(), f.name) != names.end())
            throw StoreError("The table " + shown + " would have the field " + f.name + " twice.");
        if ((f.kind == FieldKind::Character || f.kind == FieldKind::Numeric) && f.width <= 0)
            throw StoreError("The field " + f.name + " needs a width.");
        names.push_back(f.name);
        sql += ", " + q(f.name) + " " + sql_type(f) + " NOT NULL DEFAULT " + sql_default(f);
    }
    sql += ")";
    db.exec(sql);
    db.exec("CREATE TABLE _fields(pos INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,"
            " width INTEGER NOT NULL, decimals INTEGER NOT NULL)");
    db.exec("CREATE TABLE _tags(pos INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, parts TEXT NOT NULL)");
    SQLite::Statement ins(db, "INSERT INTO _fields(name, kind, width, decimals) VALUES(?, ?, ?, ?)");
    for (const auto& f : def.fields) {
        ins.bind(1, lower(f.name));
        ins.bind(2, kind_code(f.kind));
        ins.bind(3, f.width);
        ins.bind(4, f.decimals);
        ins.exec();
        ins.reset();
    }
}

}  // namespace

Table::Table(std::unique_ptr<TableImpl> impl) : impl_(std::move(impl)) {}
Table::~Table() = default;

std::shared_ptr<Table> Table::create(const fs::path& file, const TableDef& def) {
    std::string shown = file.filename().string();
    std::error_code ec;
    if (fs::exists(file, ec)) throw StoreError("The table " + shown + " already exists.");
    // Built under a temporary name and moved into place, so a failure leaves no half table.
    fs::path tmp = file;
    tmp += ".new-" + std::to_string(::getpid());
    fs::remove(tmp, ec);
    // The file is made with its final mode before SQLite writes a byte (its journal takes the
    // same mode).
    const int made = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) throw StoreError("The table " + shown + " cannot be created: " + std::strerror(errno) + ".");
    const bool moded = ::fchmod(made, static_cast<mode_t>(new_file_mode(file.parent_path()))) == 0;
    ::close(made);
    if (!moded) {
        fs::remove(tmp, ec);
        throw StoreError("The table " + shown + " cannot be given its access rights.");
    }
    try {
        {
            SQLite::Database db(tmp.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("PRAGMA synchronous = FULL");
            SQLite::Transaction t(db);
            create_schema(db, TableDef{def.fields, {}}, shown);
            t.commit();
        }
        if (::link(tmp.c_str(), file.c_str()) != 0) {
            int e = errno;
            fs::remove(tmp, ec);
            throw StoreError("The table " + shown + " cannot be created: " + std::strerror(e) + ".");
        }
        fs::remove(tmp, ec);
    } catch (const SQLite::Exception& e) {
        fs::remove(tmp, ec);
        throw StoreError("The table " + shown + " cannot be created: " + e.what());
    }
    auto t = open(file, OpenMode::Shared);
    try {
        for (const auto& tag : def.tags) t->add_tag(tag);
    } catch (...) {
        t.reset();
        fs::remove(file, ec);
        throw;
    }
    return t;
}

std::shared_ptr<Table> Table::open(const fs::path& file, OpenMode mode) {
    auto impl = std::make_unique<TableImpl>();
    impl->file = file;
    impl->name = file.filename().string();
    impl->mode = mode;
    const std::string& shown = impl->name;
    impl->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (impl->fd < 0) {
        if (errno == ENOENT) throw StoreError("The table " + shown + " does not exist.");
        throw StoreError("The table " + shown + " cannot be opened: " + std::strerror(errno) + ".");
    }
    struct stat sb {};
    if (::fstat(impl->fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(impl->fd);
        impl->fd = -1;
        throw StoreError("The file " + shown + " is not a table.");
    }
    impl->inode = {sb.st_dev, sb.st_ino};
    if (::flock(impl->fd, (mode == OpenMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (mode == OpenMode::Exclusive)
            throw TableBusy("The table " + shown + " is in use by another work area or program.");
        throw TableBusy("The table " + shown + " is in exclusive use by another work area or program.");
    }
    check_header(impl->fd, file, shown);
    try {
        impl->db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE, 5000);
        impl->db->exec("PRAGMA synchronous = FULL");
        add_functions(*impl->db);
        impl->load_schema();
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw StoreError("The file " + shown + " is not a table (its definitions are missing or damaged).");
    }
    LockFiles::retain(impl->inode);
    impl->retained = true;
    return std::shared_ptr<Table>(new Table(std::move(impl)));
}

std::shared_ptr<Table> Table::create_cursor(const TableDef& def) {
    auto impl = std::make_unique<TableImpl>();
    impl->name = "cursor";
    impl->mode = OpenMode::Exclusive;
    impl->cursor = true;
    impl->guard([&] {
        impl->db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        add_functions(*impl->db);
        SQLite::Transaction t(*impl->db);
        create_schema(*impl->db, TableDef{def.fields, {}}, "cursor");
        t.commit();
        impl->load_schema();
    });
    auto t = std::shared_ptr<Table>(new Table(std::move(impl)));
    for (const auto& tag : def.tags) t->add_tag(tag);
    return t;
}

// ---------------------------------------------------------------- schema

const fs::path& Table::file() const { return impl_->file; }
OpenMode Table::mode() const { return impl_->mode; }
bool Table::is_cursor() const { return impl_->cursor; }
const std::vector<FieldDef>& Table::fields() const { return impl_->fields; }
const std::vector<TagDef>& Table::tags() const { return impl_->tags; }

std::optional<FieldDef> Table::field(const std::string& name) const {
    int i = impl_->field_index(name);
    if (i < 0) return std::nullopt;
    return impl_->fields[static_cast<size_t>(i)];
}

bool Table::has_tag(const std::string& name) const {
    if (impl_->find_tag(name)) return true;
    impl_->guard([&] { impl_->sync_schema(); });
    return impl_->find_tag(name) != nullptr;
}

void Table::add_fields(const std::vector<FieldDef>& fields, const std::function<Values(const Row&)>& fill) {
    TableImpl& t = *impl_;
    t.need_exclusive("add fields");
    t.write([&] {
        for (const auto& f0 : fields) {
            FieldDef f = f0;
            f.name = lower(f.name);
            if (!plain_name(f.name)) t.fail("The field name \"" + f0.name + "\" is not allowed.");
            if (t.field_index(f.name) >= 0) t.fail("The table " + t.name + " already has a field " + f.name + ".");
            if ((f.kind == FieldKind::Character || f.kind == FieldKind::Numeric) && f.width <= 0)
                t.fail("The field " + f.name + " needs a width.");
            t.db->exec("ALTER TABLE records ADD COLUMN " + q(f.name) + " " + sql_type(f) + " NOT NULL DEFAULT " +
                       sql_default(f));
            SQLite::Statement ins(*t.db, "INSERT INTO _fields(name, kind, width, decimals) VALUES(?, ?, ?, ?)");
            ins.bind(1, f.name);
            ins.bind(2, kind_code(f.kind));
            ins.bind(3, f.width);
            ins.bind(4, f.decimals);
            ins.exec();
            t.fields.push_back(f);
        }
        t.rebuild_cols();
        t.pool.clear();
        if (fill) {
            for (Row r : t.all_rows()) {
                const Values v = fill(r);
                t.apply(r, v);
                t.store_row(r, false, &v);
            }
        }
        t.schema_version = t.db->execAndGet("PRAGMA schema_version").getInt64();
    });
}

void Table::add_tag(const TagDef& tag0) {
    TableImpl& t = *impl_;
    TagDef tag = tag0;
    tag.name = lower(tag.name);
    if (!plain_name(tag.name)) t.fail("The tag name \"" + tag0.name + "\" is not allowed.");
    if (tag.parts.empty()) t.fail("The tag " + tag.name + " needs a key.");
    for (auto& p : tag.parts) p.field = t.field_def(p.field).name;
    t.write([&] {
        bool known = t.find_tag(tag.name) != nullptr;
        if (known) {
            SQLite::Statement up(*t.db, "UPDATE _tags SET parts = ? WHERE name = ?");
            up.bind(1, encode_parts(tag.parts));
            up.bind(2, tag.name);
            up.exec();
            for (auto& old : t.tags)
                if (old.name == tag.name) old = tag;
        } else {
            t.db->exec("ALTER TABLE records ADD COLUMN " + key_col(tag.name) + " TEXT NOT NULL DEFAULT ''");
            t.db->exec("CREATE INDEX " + q("_ix_" + tag.name) + " ON records(" + key_col(tag.name) + ", _recno)");
            SQLite::Statement ins(*t.db, "INSERT INTO _tags(name, parts) VALUES(?, ?)");
            ins.bind(1, tag.name);
            ins.bind(2, encode_parts(tag.parts));
            ins.exec();
            t.tags.push_back(tag);
        }
        t.pool.clear();
        {
            SQLite::Statement up(*t.db, "UPDATE records SET " + key_col(tag.name) + " = ? WHERE _recno = ?");
            for (const Row& r : t.all_rows()) {
                up.bind(1, t.key(tag, r));
                up.bind(2, static_cast<int64_t>(r.recno));
                up.exec();
                up.reset();
            }
        }
        t.schema_version = t.db->execAndGet("PRAGMA schema_version").getInt64();
    });
}

void Table::compact() {
    if (impl_->cursor) return;
    impl_->guard([&] {
        if (impl_->depth > 0) impl_->fail("The table " + impl_->name + " cannot be compacted inside a change.");
        impl_->pool.clear();
        impl_->db->exec("VACUUM");
    });
}

long long Table::free_pages() const {
    return impl_->guard([&] { return impl_->db->execAndGet("PRAGMA freelist_count").getInt64(); });
}

// ---------------------------------------------------------------- rows

long long Table::reccount() const {
    return impl_->guard([&] { return impl_->reccount(); });
}

Row Table::read(long long recno) const {
    return impl_->guard([&] { return impl_->read(recno); });
}

Row Table::blank_row() const { return impl_->blank(); }

std::string Table::stored_text(long long recno, const std::string& field) const {
    const FieldDef& f = impl_->field_def(field);
    return impl_->guard([&] {
        SQLite::Statement st(*impl_->db, "SELECT " + q(f.name) + " FROM records WHERE _recno = ?");
        st.bind(1, static_cast<int64_t>(recno));
        if (!st.executeStep()) impl_->fail("The table " + impl_->name + " has no row " + std::to_string(recno) + ".");
        return st.getColumn(0).getString();
    });
}

long long Table::append(const Values& values) { return impl_->append(values); }

void Table::replace(long long recno, const Values& values) { impl_->replace(recno, values); }

void Table::replace_all(const std::function<Values(const Row&)>& change, const Predicate& pred) {
    TableImpl& t = *impl_;
    t.write([&] {
        for (Row r : t.all_rows()) {
            if (pred && !pred(r)) continue;
            const Values v = change(r);
            t.apply(r, v);
            t.store_row(r, false, &v);
        }
    });
}

void Table::mark_deleted(long long recno, bool deleted) {
    TableImpl& t = *impl_;
    t.write([&] {
        t.read(recno);
        TableImpl::Lease st(t, "UPDATE records SET _deleted = ? WHERE _recno = ?");
        st->bind(1, deleted ? 1 : 0);
        st->bind(2, static_cast<int64_t>(recno));
        st->exec();
    });
}

void Table::pack() {
    TableImpl& t = *impl_;
    t.need_exclusive("pack it");
    t.write([&] {
        t.db->exec("DELETE FROM records WHERE _deleted <> 0");
        // Renumber 1..N keeping the order: first out of the way (negative), then into place.
        t.db->exec("UPDATE records SET _recno = -_recno");
        t.db->exec("CREATE TEMP TABLE _renumber(old INTEGER PRIMARY KEY, new INTEGER NOT NULL)");
        t.db->exec("INSERT INTO _renumber SELECT _recno, row_number() OVER (ORDER BY _recno DESC) FROM records");
        t.db->exec("UPDATE records SET _recno = (SELECT new FROM _renumber WHERE old = records._recno)");
        t.db->exec("DROP TABLE _renumber");
    });
}

void Table::zap() {
    TableImpl& t = *impl_;
    t.need_exclusive("empty it");
    t.write([&] { t.db->exec("DELETE FROM records"); });
}

void Table::transaction(const std::function<void()>& body) { impl_->write(body); }

// ---------------------------------------------------------------- order

std::string Table::key_of(const std::string& tag, long long recno) const {
    TableImpl& t = *impl_;
    return t.guard([&] {
        const TagDef& td = t.tag_def(tag);
        TableImpl::Lease st(t, "SELECT " + key_col(td.name) + " FROM records WHERE _recno = ?");
        st->bind(1, static_cast<int64_t>(recno));
        if (!st->executeStep()) t.fail("The table " + t.name + " has no record " + std::to_string(recno) + ".");
        return st->getColumn(0).getString();
    });
}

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

namespace {
std::string where_clause(const SqlCondition& c, bool include_deleted) {
    std::string w = c.sql == "1" ? std::string() : c.sql;
    if (!include_deleted) w += std::string(w.empty() ? "" : " AND ") + "_deleted = 0";
    return w.empty() ? std::string() : " WHERE " + w;
}
}  // namespace

long long Table::count(const Filter& where, bool include_deleted) const {
    TableImpl& t = *impl_;
    return t.guard([&] {
        t.sync_schema();
        const SqlCondition c = t.condition(where, 1);
        TableImpl::Lease st(t, "SELECT COUNT(*) FROM records" + where_clause(c, include_deleted));
        TableImpl::bind_params(*st, c, 1);
        st->executeStep();
        return static_cast<long long>(st->getColumn(0).getInt64());
    });
}

void Table::select(const Query& query, const std::function<bool(const Row&)>& visit) const {
    TableImpl& t = *impl_;
    t.guard([&] {
        t.sync_schema();
        std::vector<const FieldDef*> fs;
        if (query.fields.empty())
            for (const auto& f : t.fields) fs.push_back(&f);
        else
            for (const auto& n : query.fields) fs.push_back(&t.field_def(n));
        const bool grouped = !query.first_of.empty();
        std::string sql = grouped ? "SELECT MIN(_recno), _deleted" : "SELECT _recno, _deleted";
        for (const FieldDef* f : fs) sql += ", " + q(f->name);
        if (grouped) sql += ", COUNT(*)";
        const SqlCondition c = t.condition(query.where, 1);
        sql += " FROM records" + where_clause(c, query.include_deleted);
        auto value_of = [](const FieldDef& f) {
            return f.kind == FieldKind::Character || f.kind == FieldKind::Memo ? "rtrim(" + q(f.name) + ")" : q(f.name);
        };
        // Grouped: SQLite takes the plain columns from the row that gives MIN(_recno).
        if (grouped) sql += " GROUP BY " + value_of(t.field_def(query.first_of));
        sql += " ORDER BY ";
        for (const auto& o : query.order) sql += q(t.field_def(o.field).name) + (o.descending ? " DESC, " : ", ");
        sql += "1";
        TableImpl::Lease st(t, sql);
        TableImpl::bind_params(*st, c, 1);
        while (st->executeStep()) {
            Row r;
            r.recno = st->getColumn(0).getInt64();
            r.deleted = st->getColumn(1).getInt() != 0;
            for (size_t i = 0; i < fs.size(); ++i)
                r.values.emplace(fs[i]->name, TableImpl::value_from(*fs[i], st->getColumn(static_cast<int>(i) + 2)));
            if (grouped) r.group_rows = st->getColumn(static_cast<int>(fs.size()) + 2).getInt64();
            if (!visit(r)) break;
        }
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

void Table::for_each(const std::function<void(const Row&)>& visit) const {
    scan("", std::nullopt, true, true, [&](const Row& r) {
        visit(r);
        return true;
    });
}

}  // namespace store
