// The table's own opening (one SQLite database with its fields, tags and statements) and the
// helpers it shares between the files of the table: not for use outside the store.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    static void retain(Key k);
    static void dispose(int fd, Key k, bool retained);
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
    std::string cols;         // select list of a row
    std::string shared_name;  // a cursor another connection can attach: its URI
    std::map<std::string, std::vector<std::unique_ptr<SQLite::Statement>>> pool;

    ~TableImpl();

    [[noreturn]] void fail(const std::string& what) const { throw StoreError(what); }

    // Runs f, turning SQLite's errors into StoreError naming the table.
    template <class F>
    auto guard(F&& f) const -> decltype(f()) {
        try {
            return f();
        } catch (const SQLite::Exception& e) {
            rethrow(e);
        }
    }

    // SQLite's error as the store's own: a busy file, a damaged one and a full disk each
    // have their class and a whole sentence.
    [[noreturn]] void rethrow(const SQLite::Exception& e) const;

    // A prepared statement borrowed from the pool and given back (reset) when done; a
    // statement in use (a filter reading the same table while a scan runs) is never shared.
    class Lease {
    public:
        Lease(TableImpl& t, std::string sql);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SQLite::Statement* operator->() { return st_.get(); }
        SQLite::Statement& operator*() { return *st_; }

    private:
        TableImpl& t_;
        std::string sql_;
        std::unique_ptr<SQLite::Statement> st_;
    };

    void rebuild_cols();
    int field_index(const std::string& n) const;  // -1 for an unknown field
    // The place of a field; StoreError for an unknown one.
    int field_index_of(const std::string& n) const;
    const FieldDef& field_def(const std::string& n) const;
    const TagDef* find_tag(const std::string& n) const;
    const TagDef& tag_def(const std::string& n);

    // ---- schema bookkeeping

    void load_schema();

    // Another opening of a shared table may have changed its definitions. A table held
    // exclusively changes only through this connection, which keeps them in memory as it
    // changes them (and reads them again after a rollback): nothing to look at.
    void sync_schema();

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
                    try {
                        db->exec("ROLLBACK");
                    } catch (...) {
                    }
                    load_schema_quietly();
                    throw;
                }
            } else {
                db->exec("RELEASE sp" + std::to_string(depth));
            }
        });
    }

    // After a rollback the definitions in memory may be ahead of the file.
    void load_schema_quietly();

    // ---- values

    // A value as the field keeps it: cut, rounded, checked.
    Value normalise(const FieldDef& f, const Value& v) const;

    void bind(SQLite::Statement& st, int idx, const FieldDef& f, const Value& v) const;
    static Value value_from(const FieldDef& f, const SQLite::Column& c);
    Row row_from(SQLite::Statement& st) const;

    // ---- filters

    const FieldDef* field_ptr(const std::string& n) const;
    SqlCondition condition(const Filter& where, int first) const;
    // The key column of a tag whose key is the date field `f` alone, or "".
    std::string date_key_col(const FieldDef& f) const;
    static void bind_params(SQLite::Statement& st, const SqlCondition& c, int first);

    // The SQL that gives a tag's key from the columns; `field` (when given) reads ?1 instead.
    std::string key_sql(const TagDef& t, const std::string& field = {}) const;

    Row blank() const;
    std::string key_part(const KeyPart& p, const Row& r) const;
    std::string key(const TagDef& t, const Row& r) const;

    // ---- rows

    long long reccount();
    std::optional<Row> try_read(long long recno);
    Row read(long long recno);
    void apply(Row& r, const Values& values) const;

    // Writes the columns and every key of `r` (an insert when `insert`). An update writes only
    // the fields `changed` names (all when null), so a stored value that does not read back as
    // it stands (a date that is no calendar day) outlives a change to another field.
    void store_row(const Row& r, bool insert, const Values* changed = nullptr);

    long long append(const Values& values);
    void replace(long long recno, const Values& values);
    std::vector<Row> all_rows();
    void need_exclusive(const char* what) const;

    // ---- order

    // `from` 0: from the first (last) row.
    void scan(const std::string& tag, long long from, bool forward, bool include_deleted,
              const std::function<bool(const Row&)>& visit, const Filter* filter = nullptr);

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

    std::optional<long long> step(const std::string& tag, long long from, bool forward, bool include_deleted);
};

}  // namespace store
