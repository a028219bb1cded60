// The table's opening: its definitions, statements, transactions and rows.
#include "store/table_impl.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace store {

// The order matters: pooled statements are finalized while their connection still exists, then the
// connection goes, and the lock descriptor is handed over last.
TableImpl::~TableImpl() {
    pool.clear();
    db.reset();
    if (fd >= 0) LockFiles::dispose(fd, inode, retained);
}

// Turns a database error into one of the store's own exceptions. It needs the failed call's state
// still in the connection, because the disk-full test reads the system errno from there; with no
// connection that errno counts as 0.
void TableImpl::rethrow(const SQLite::Exception& e) const {
    // The low byte is the primary result code, so extended codes fall into the same cases:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    const int code = e.getErrorCode() & 0xff;
    const int sys = db ? sqlite3_system_errno(db->getHandle()) : 0;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        throw TableBusy("The table " + name + " is in use by another program: " + e.what());
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw TableDamaged("The table " + name + " is damaged.");
    if (code == SQLITE_FULL || (code == SQLITE_IOERR && (sys == ENOSPC || sys == EDQUOT)))
        throw DiskFull("The table " + name + " could not be written: the disk is full.");
    throw StoreError("The table " + name + " could not be used: " + e.what() + ".");
}

// Borrows a prepared statement for this exact SQL text, preparing one only when none is idle. Two
// live leases on the same text therefore hold separate statements and cannot disturb each other's
// position.
TableImpl::Lease::Lease(TableImpl& t, std::string sql) : t_(t), sql_(std::move(sql)) {
    auto& v = t_.pool[sql_];
    if (v.empty()) {
        st_ = std::make_unique<SQLite::Statement>(*t_.db, sql_);
    } else {
        st_ = std::move(v.back());
        v.pop_back();
    }
}

TableImpl::Lease::~Lease() {
    // The reset ends the statement's read before it goes back to the pool. Bound values are not
    // cleared, so each borrower must bind all the parameters its SQL uses.
    st_->tryReset();
    t_.pool[sql_].push_back(std::move(st_));
}

// row_from() reads columns by position, so this list must keep the record number first, the
// deleted flag second and the fields after them in the order of the vector.
void TableImpl::rebuild_cols() {
    cols = "_recno, _deleted";
    for (const auto& f : fields) cols += ", " + q(f.name);
}

// Only the argument is lowered, so the names held in the definitions must already be in lower case
// to match.
int TableImpl::field_index(const std::string& n) const {
    std::string l = lower(n);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == l) return static_cast<int>(i);
    return -1;
}

int TableImpl::field_index_of(const std::string& n) const {
    const int i = field_index(n);
    if (i < 0) fail("The table " + name + " has no field named " + n + ".");
    return i;
}

// The reference points into the fields vector and lasts only until load_schema() replaces it. The
// same holds for the pointers from field_ptr() and, with tags, find_tag().
const FieldDef& TableImpl::field_def(const std::string& n) const {
    int i = field_index(n);
    if (i < 0) fail("The table " + name + " has no field named " + n + ".");
    return fields[static_cast<size_t>(i)];
}

const TagDef* TableImpl::find_tag(const std::string& n) const {
    std::string l = lower(n);
    for (const auto& t : tags)
        if (t.name == l) return &t;
    return nullptr;
}

// May reload the definitions when the tag is unknown, which invalidates references to fields and
// tags obtained earlier and can change cols.
const TagDef& TableImpl::tag_def(const std::string& n) {
    const TagDef* t = find_tag(n);
    if (!t) {
        sync_schema();  // another opening may have added it
        t = find_tag(n);
    }
    if (!t) fail("The table " + name + " has no index tag named " + n + ".");
    return *t;
}

// Reads and checks the definitions into local vectors first, so a bad definition or a missing
// column throws while the current fields and tags are still untouched.
void TableImpl::load_schema() {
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
        return sqlite3_table_column_metadata(db->getHandle(), "main", "records", c.c_str(), nullptr, nullptr, nullptr,
                                             nullptr, nullptr) == SQLITE_OK;
    };
    if (!has_col("_recno") || !has_col("_deleted")) throw std::runtime_error("no records");
    for (const auto& f : fs_)
        if (!has_col(f.name)) throw std::runtime_error("missing column");
    for (const auto& t : ts) {
        if (!has_col("_key_" + t.name)) throw std::runtime_error("missing key");
        // Keys are built by looking up each part's field, so a tag naming an absent field is
        // refused here rather than failing at the first write.
        for (const auto& p : t.parts)
            if (std::none_of(fs_.begin(), fs_.end(), [&](const FieldDef& f) { return f.name == p.field; }))
                throw std::runtime_error("tag on missing field");
    }
    fields = std::move(fs_);
    tags = std::move(ts);
    rebuild_cols();
    // Idle statements were prepared for the previous definitions, so they are dropped along with
    // them.
    pool.clear();
    schema_version = db->execAndGet("PRAGMA schema_version").getInt64();
}

// SQLite changes schema_version whenever the schema changes, so comparing one number shows whether
// a reload is needed. An exclusive opening skips the check and keeps what it loaded.
void TableImpl::sync_schema() {
    if (mode == OpenMode::Exclusive) return;
    long long version = 0;
    {
        // The inner scope returns this lease before load_schema() runs; otherwise its statement
        // would still be reading, and would rejoin the pool after the pool was cleared.
        Lease st(*this, "PRAGMA schema_version");
        st->executeStep();
        version = st->getColumn(0).getInt64();
    }
    if (version != schema_version) load_schema();
}

void TableImpl::load_schema_quietly() {
    try {
        load_schema();
    } catch (...) {
    }
}

// Brings a caller's value to the form a row holds in memory. Keys are computed from that form, so
// values must pass through here before store_row().
Value TableImpl::normalise(const FieldDef& f, const Value& v) const {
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

void TableImpl::bind(SQLite::Statement& st, int idx, const FieldDef& f, const Value& v) const {
    static const unsigned char none = 0;
    switch (f.kind) {
        // Trailing spaces are not stored; value_from() pads them back. With width 5, \"AB\" is
        // held in the row as \"AB\" plus three spaces, stored as \"AB\", and read padded again.
        case FieldKind::Character: st.bind(idx, rtrim(v.text())); break;
        case FieldKind::Numeric: st.bind(idx, v.number()); break;
        case FieldKind::Date: st.bind(idx, v.date().empty() ? std::string{} : v.date().dtos()); break;
        case FieldKind::Logical: st.bind(idx, v.logical() ? 1 : 0); break;
        case FieldKind::Memo: st.bind(idx, v.text()); break;
        case FieldKind::Picture: {
            const Blob& b = v.blob();
            // SQLite binds a null pointer as NULL, so an empty picture passes the address of a
            // dummy byte with length 0 and is stored as an empty blob.
            st.bind(idx, b.empty() ? static_cast<const void*>(&none) : b.data(), static_cast<int>(b.size()));
            break;
        }
    }
}

Value TableImpl::value_from(const FieldDef& f, const SQLite::Column& c) {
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

Row TableImpl::row_from(SQLite::Statement& st) const {
    Row r;
    r.recno = st.getColumn(0).getInt64();
    r.deleted = st.getColumn(1).getInt() != 0;
    for (size_t i = 0; i < fields.size(); ++i)
        r.values.emplace(fields[i].name, value_from(fields[i], st.getColumn(static_cast<int>(i) + 2)));
    return r;
}

const FieldDef* TableImpl::field_ptr(const std::string& n) const {
    const int i = field_index(n);
    return i < 0 ? nullptr : &fields[static_cast<size_t>(i)];
}

// The number given as first must also be passed to bind_params(), so that the values land on the
// parameters made for them.
SqlCondition TableImpl::condition(const Filter& where, int first) const {
    return filter_sql(
        where, [this](const std::string& n) { return field_ptr(n); },
        [this](const FieldDef& f) { return date_key_col(f); }, name, first);
}

// Finds a key column that can stand for one date field. Only a tag with that field as its single
// part qualifies, since a longer key also holds other text; an empty result means there is none.
std::string TableImpl::date_key_col(const FieldDef& f) const {
    for (const auto& t : tags)
        if (t.parts.size() == 1 && t.parts[0].field == f.name &&
            (t.parts[0].form == KeyPart::Form::Plain || t.parts[0].form == KeyPart::Form::DateText))
            return key_col(t.name);
    return {};
}

void TableImpl::bind_params(SQLite::Statement& st, const SqlCondition& c, int first) {
    int i = first;
    for (const auto& p : c.params) {
        if (auto s = std::get_if<std::string>(&p)) st.bind(i, *s);
        else if (auto d = std::get_if<double>(&p)) st.bind(i, *d);
        else st.bind(i, static_cast<int64_t>(std::get<long long>(p)));
        ++i;
    }
}

// Builds the SQL counterpart of key(), joining the parts in tag order. The named field is replaced
// by ?1: for parts city and born with field city, the first call takes ?1 and the second reads the
// column born. The connection must have _zd_keypart registered.
std::string TableImpl::key_sql(const TagDef& t, const std::string& field) const {
    std::string s;
    for (const auto& p : t.parts) {
        const FieldDef& f = field_def(p.field);
        s += std::string(s.empty() ? "" : " || ") + "_zd_keypart(" + (f.name == field ? "?1" : q(f.name)) + ", '" +
             kind_code(f.kind) + "', " + std::to_string(f.width) + ", " + std::to_string(f.decimals) + ", '" +
             form_code(p.form) + "')";
    }
    return s;
}

// Gives every field a value, so that an append naming only some fields still has something to bind
// and to build keys from.
Row TableImpl::blank() const {
    Row r;
    for (const auto& f : fields) r.values.emplace(f.name, empty_value(f));
    return r;
}

std::string TableImpl::key_part(const KeyPart& p, const Row& r) const {
    const FieldDef& f = field_def(p.field);
    return key_text(f, p.form, r.get(f.name));
}

std::string TableImpl::key(const TagDef& t, const Row& r) const {
    std::string k;
    for (const auto& p : t.parts) k += key_part(p, r);
    return k;
}

// Returns the highest record number, not the number of rows: records 1, 2 and 5 give 5. An empty
// table gives 0, which makes the first appended record number 1.
long long TableImpl::reccount() {
    Lease st(*this, "SELECT COALESCE(MAX(_recno), 0) FROM records");
    st->executeStep();
    return st->getColumn(0).getInt64();
}

std::optional<Row> TableImpl::try_read(long long recno) {
    Lease st(*this, "SELECT " + cols + " FROM records WHERE _recno = ?");
    st->bind(1, static_cast<int64_t>(recno));
    if (!st->executeStep()) return std::nullopt;
    return row_from(*st);
}

Row TableImpl::read(long long recno) {
    auto r = try_read(recno);
    if (!r) fail("The table " + name + " has no record " + std::to_string(recno) + ".");
    return *r;
}

// Values are filed under the defined name, so a caller's \"City\" overwrites \"city\" instead of
// adding a second entry. An unknown name fails.
void TableImpl::apply(Row& r, const Values& values) const {
    for (const auto& [n, v] : values) {
        const FieldDef& f = field_def(n);
        r.values[f.name] = normalise(f, v);
    }
}

// Writes all fields on insert or when changed is null, otherwise only the named ones. Every key
// column is written each time, so r must be a complete row even for a partial update.
void TableImpl::store_row(const Row& r, bool insert, const Values* changed) {
    std::vector<const FieldDef*> written;
    for (const auto& f : fields)
        if (insert || !changed ||
            std::any_of(changed->begin(), changed->end(), [&](const auto& v) { return lower(v.first) == f.name; }))
            written.push_back(&f);
    std::string sql;
    if (insert) {
        sql = "INSERT INTO records(_recno, _deleted";
        std::string marks = "?, ?";
        for (const auto* f : written) sql += ", " + q(f->name), marks += ", ?";
        for (const auto& t : tags) sql += ", " + key_col(t.name), marks += ", ?";
        sql += ") VALUES(" + marks + ")";
    } else {
        // Explicit numbers let both statements share the binding code below, although the record
        // number comes last in this text. With one field and one tag, the field is ?3, the key ?4
        // and the record number ?1.
        sql = "UPDATE records SET _deleted = ?2";
        int i = 3;
        for (const auto* f : written) sql += ", " + q(f->name) + " = ?" + std::to_string(i++);
        for (const auto& t : tags) sql += ", " + key_col(t.name) + " = ?" + std::to_string(i++);
        sql += " WHERE _recno = ?1";
    }
    Lease st(*this, sql);
    st->bind(1, static_cast<int64_t>(r.recno));
    st->bind(2, r.deleted ? 1 : 0);
    // These loops must run in the same order as those that built the SQL: written fields first,
    // then tags.
    int i = 3;
    for (const auto* f : written) bind(*st, i++, *f, r.get(f->name));
    for (const auto& t : tags) st->bind(i++, key(t, r));
    st->exec();
}

long long TableImpl::append(const Values& values) {
    long long n = 0;
    write([&] {
        Row r = blank();
        apply(r, values);
        // The number is taken in the same write() call as the insert; read earlier, it could be
        // out of date by the time the row is stored.
        r.recno = n = reccount() + 1;
        store_row(r, true);
    });
    return n;
}

void TableImpl::replace(long long recno, const Values& values) {
    write([&] {
        // The whole row is read first because a key may combine a changed field with unchanged
        // ones. A missing record fails here, before anything is stored.
        Row r = read(recno);
        apply(r, values);
        store_row(r, false, &values);
    });
}

std::vector<Row> TableImpl::all_rows() {
    std::vector<Row> rows;
    Lease st(*this, "SELECT " + cols + " FROM records ORDER BY _recno");
    while (st->executeStep()) rows.push_back(row_from(*st));
    return rows;
}

// An open cursor satisfies this check too; it fails only without a cursor and outside exclusive
// mode.
void TableImpl::need_exclusive(const char* what) const {
    if (!cursor && mode != OpenMode::Exclusive)
        fail(std::string("The table ") + name + " must be open for exclusive use to " + what + ".");
}

// Visits rows in tag order, or record order for an empty tag, until visit returns false. A nonzero
// from starts strictly beyond that record; 0 starts at the end the direction begins from.
void TableImpl::scan(const std::string& tag, long long from, bool forward, bool include_deleted,
                     const std::function<bool(const Row&)>& visit, const Filter* filter) {
    // This must come before cols is used, because tag_def() can reload the definitions and rebuild
    // that list.
    std::string k = tag.empty() ? std::string{} : key_col(tag_def(tag).name);
    const char* dir = forward ? "" : " DESC";
    std::string sql = "SELECT " + cols + " FROM records";
    std::vector<std::string> where;
    if (from) {
        const char* cmp = forward ? ">" : "<";
        if (k.empty()) where.push_back(std::string("_recno ") + cmp + " ?1");
        else where.push_back("(" + k + ", _recno) " + cmp + " ((SELECT " + k + " FROM records WHERE _recno = ?1), ?1)");
    }
    if (!include_deleted) where.push_back("_deleted = 0");
    SqlCondition c;
    if (filter && !filter->all()) {
        // Filter parameters begin at 2 because ?1 is kept for the starting record, even when there
        // is none.
        c = condition(*filter, 2);
        where.push_back(c.sql);
    }
    for (size_t i = 0; i < where.size(); ++i) sql += (i ? " AND " : " WHERE ") + where[i];
    // Both sort terms take the same direction, so a backward scan is the exact reverse of a
    // forward one, ties included.
    sql += " ORDER BY " + (k.empty() ? std::string{} : k + dir + ", ") + "_recno" + dir;
    Lease st(*this, sql);
    if (from) st->bind(1, static_cast<int64_t>(from));
    bind_params(*st, c, 2);
    while (st->executeStep())
        if (!visit(row_from(*st))) break;
}

// Stops the scan at its first row, giving the neighbour of from, or the first or last record when
// from is 0. An empty result means there is no further row.
std::optional<long long> TableImpl::step(const std::string& tag, long long from, bool forward, bool include_deleted) {
    std::optional<long long> out;
    scan(tag, from, forward, include_deleted, [&](const Row& r) {
        out = r.recno;
        return false;
    });
    return out;
}

namespace {

// Kept per lock file: the number of retained openings, and descriptors waiting to be closed.
struct LockEntry {
    int count = 0;
    std::vector<int> parked;
};

std::mutex& lock_mutex() {
    static std::mutex mu;
    return mu;
}

// Shared by the whole process; hold lock_mutex() for every access.
std::map<LockFiles::Key, LockEntry>& lock_files() {
    static std::map<LockFiles::Key, LockEntry> f;
    return f;
}

}  // namespace

void LockFiles::retain(Key k) {
    std::lock_guard<std::mutex> g(lock_mutex());
    ++lock_files()[k].count;
}

// Takes over fd, which the caller must not use or close afterwards. Pass retained as true only if
// retain() was called for this opening, or the count drops too far.
void LockFiles::dispose(int fd, Key k, bool retained) {
    ::flock(fd, LOCK_UN);
    std::lock_guard<std::mutex> g(lock_mutex());
    auto& e = lock_files()[k];
    if (retained) --e.count;
    // On POSIX systems, closing any descriptor of a file drops all the process's fcntl locks on
    // it, including those SQLite takes for other openings. So the descriptor waits: with two
    // retained openings the first dispose only parks, and the second closes both.
    e.parked.push_back(fd);
    if (e.count <= 0) {
        for (int f : e.parked) ::close(f);
        // The entry goes with its last descriptor, since the system may later give the same inode
        // number to another file.
        lock_files().erase(k);
    }
}

}  // namespace store
