// The table store: one SQLite file per table, fixed-kind fields, record numbers in append
// order, delete marks, index tags, work areas with their own pointer, order and filter, data
// sessions, cursors. Every form of the system relies on these semantics.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace store {

// ---------------------------------------------------------------- errors

// Everything the store cannot do (a locked file, a file that is not a table, an unknown
// field) is reported as this, with a message a user can read; the file is left unchanged.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table is held by another opening (another copy of the program, or exclusively here).
class TableBusy : public StoreError {
public:
    using StoreError::StoreError;
};

// The file is not a sound table: its content is damaged, or it never was a table.
class TableDamaged : public StoreError {
public:
    using StoreError::StoreError;
};

// A change could not be written because the disk (or the account's quota) is full; the change
// was rolled back.
class DiskFull : public StoreError {
public:
    using StoreError::StoreError;
};

// ---------------------------------------------------------------- values

struct Date {
    int year = 0, month = 0, day = 0;  // all zero: the empty date
    bool empty() const { return year == 0; }
    bool valid() const;                           // empty or a real calendar day
    std::string dtos() const;                     // "YYYYMMDD", or 8 blanks when empty
    static Date from_dtos(const std::string& s);  // empty Date when s is blank or invalid
    static Date today();
    auto operator<=>(const Date&) const = default;
};

using Blob = std::vector<unsigned char>;

enum class FieldKind { Character, Numeric, Date, Logical, Memo, Picture };

// A value of any field kind. Text holds Character and Memo values, Blob holds Picture values.
class Value {
public:
    Value() : v_(std::string{}) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(double d) : v_(d) {}
    Value(int i) : v_(static_cast<double>(i)) {}
    Value(long long i) : v_(static_cast<double>(i)) {}
    Value(bool b) : v_(b) {}
    Value(Date d) : v_(d) {}
    Value(Blob b) : v_(std::move(b)) {}

    bool is_text() const { return std::holds_alternative<std::string>(v_); }
    bool is_number() const { return std::holds_alternative<double>(v_); }
    bool is_logical() const { return std::holds_alternative<bool>(v_); }
    bool is_date() const { return std::holds_alternative<Date>(v_); }
    bool is_blob() const { return std::holds_alternative<Blob>(v_); }

    // Accessors convert loosely where a form would (a number read as text gives its digits);
    // a value of an unrelated kind gives the empty value of the asked kind.
    std::string text() const;
    double number() const;
    long long integer() const { return static_cast<long long>(number()); }
    bool logical() const;
    Date date() const;
    const Blob& blob() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::string, double, bool, Date, Blob> v_;
};

// ---------------------------------------------------------------- schema

struct FieldDef {
    std::string name;  // lower case
    FieldKind kind = FieldKind::Character;
    int width = 0;     // Character and Numeric
    int decimals = 0;  // Numeric

    static FieldDef chr(std::string n, int w) { return {std::move(n), FieldKind::Character, w, 0}; }
    static FieldDef num(std::string n, int w, int d = 0) { return {std::move(n), FieldKind::Numeric, w, d}; }
    static FieldDef date(std::string n) { return {std::move(n), FieldKind::Date, 8, 0}; }
    static FieldDef logical(std::string n) { return {std::move(n), FieldKind::Logical, 1, 0}; }
    static FieldDef memo(std::string n) { return {std::move(n), FieldKind::Memo, 0, 0}; }
    static FieldDef picture(std::string n) { return {std::move(n), FieldKind::Picture, 0, 0}; }
};

// One part of an index key. The key of a tag is the concatenation of its parts, each as
// text: characters padded to the field width, numbers right-aligned in the field width
// (as a fixed-width number to text conversion gives them), dates as "YYYYMMDD".
struct KeyPart {
    // Folded: lower case with Latin letters stripped of their accents and digits left out, so
    // that romanised words with tone marks or tone numbers sort and match by their letters.
    enum class Form { Plain, Upper, Lower, DateText, Folded };
    std::string field;
    Form form = Form::Plain;
};

struct TagDef {
    std::string name;  // lower case
    std::vector<KeyPart> parts;
};

struct TableDef {
    std::vector<FieldDef> fields;
    std::vector<TagDef> tags;
};

// ---------------------------------------------------------------- rows

// The values of one row, by field name (lower case), with the row's place.
class Row {
public:
    long long recno = 0;  // 1..N; 0 when the pointer is at BOF/EOF
    bool deleted = false;

    const Value& get(const std::string& field) const;  // StoreError for an unknown field
    bool has(const std::string& field) const;
    std::string text(const std::string& f) const { return get(f).text(); }
    double number(const std::string& f) const { return get(f).number(); }
    bool logical(const std::string& f) const { return get(f).logical(); }
    Date date(const std::string& f) const { return get(f).date(); }

    std::map<std::string, Value> values;
    long long group_rows = 0;  // in a selection of the first row of each group: the group's rows
};

using Predicate = std::function<bool(const Row&)>;
using Values = std::vector<std::pair<std::string, Value>>;

// ---------------------------------------------------------------- filters

// A condition on a row that the store runs as SQL (a WHERE clause with bound parameters; no
// text of a value ever becomes SQL) and, with the same result, in C++ (`matches`). A condition
// no Filter can say stays a Predicate.
//
// Text follows the store's rules: padding blanks never count; `equal` on text is "begins
// with" (trailing blanks of the value not counting, an empty value matches every row);
// `whole` compares whole texts once trailing blanks are dropped. On numbers, dates and
// logicals `equal` and `whole` are plain equality. Comparisons are byte by byte, letter case
// counting.
//
//   using F = store::Filter;
//   auto f = F::whole("kua", "778888") && !F::same("kua", "kua2");
//   diary.set_filter(f);                                  // moves, counts under it in SQL
//   long long n = table.count(F::between("date", d1, d2));
//   table.select({{"date", "question"}, f, {{"date", true}}}, [](const Row& r) { ...; return true; });
//   table.update("ortexts", std::string(), F::contains("question", "money"));
//   table.count(F::tally({"l1", "l2", "l3"}, "69", 2, 3));  // two or three of them begin with 6 or 9
class Filter {
public:
    Filter();  // every row

    static Filter equal(std::string field, Value v);
    static Filter whole(std::string field, Value v);
    static Filter begins(std::string field, std::string text);        // text: the same as `equal`
    static Filter contains(std::string field, std::string text);      // empty text: every row
    static Filter between(std::string field, Value low, Value high);  // both ends included
    static Filter same(std::string field, std::string other);         // `whole` of two fields of one row
    // How many of the text `fields` begin with one of the characters of `firsts` is from `low`
    // to `high` (both included). `firsts` holds single-byte characters, no blank.
    static Filter tally(std::vector<std::string> fields, std::string firsts, int low, int high);

    friend Filter operator&&(const Filter& a, const Filter& b);
    friend Filter operator||(const Filter& a, const Filter& b);
    friend Filter operator!(const Filter& a);

    bool all() const;  // a filter that takes every row
    bool matches(const Row& r) const;

    struct Node;  // the store's own

private:
    explicit Filter(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
    std::shared_ptr<const Node> node_;
    friend const Node* filter_node(const Filter& f);
};

// ---------------------------------------------------------------- tables

enum class OpenMode { Shared, Exclusive };

class TableImpl;

// A table: a file on disk (NAME.db, the lexicon NAME.lex) or a cursor in memory. A Table
// object is one opening of it; several Table objects over one file (several work areas, or
// other processes) see each other's committed changes.
class Table {
public:
    // Creates a new table file with its fields and tags; refuses an existing file.
    static std::shared_ptr<Table> create(const std::filesystem::path& file, const TableDef& def);
    // Opens an existing table. Exclusive fails while any other opening (this process or
    // another) holds the file; shared fails while another opening holds it exclusively.
    // A file that is not a table gives StoreError naming the file and is not touched.
    static std::shared_ptr<Table> open(const std::filesystem::path& file, OpenMode mode = OpenMode::Shared);
    // A temporary writable table in memory (a cursor).
    static std::shared_ptr<Table> create_cursor(const TableDef& def);
    // How long a table opened from now on waits for another opening's change to end before it
    // reports the file busy (5000 ms); tests shorten it.
    static int& busy_timeout_ms();

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::filesystem::path& file() const;  // empty for a cursor
    OpenMode mode() const;
    bool is_cursor() const;

    // Schema.
    const std::vector<FieldDef>& fields() const;
    std::optional<FieldDef> field(const std::string& name) const;  // name compared without case
    bool has_field(const std::string& name) const { return field(name).has_value(); }
    const std::vector<TagDef>& tags() const;
    bool has_tag(const std::string& name) const;
    // Adds columns; old rows get the empty value (or `fill` computes one per row), all in one
    // transaction. Needs exclusive use.
    void add_fields(const std::vector<FieldDef>& fields, const std::function<Values(const Row&)>& fill = {});
    void add_tag(const TagDef& tag);
    void compact();  // reclaims free space; rows and numbers unchanged
    // SQLite's quick check over the whole file: false when a page of it is damaged.
    bool intact() const;
    long long free_pages() const;  // space a compaction would reclaim (0 once compacted)

    // Differs from an earlier stamp of this opening whenever a row may have changed since,
    // through this opening or another: what was read from the table holds while it is equal.
    struct Stamp {
        long long others = 0, own = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;

    // Rows by record number (1..reccount), marked rows included.
    long long reccount() const;
    Row read(long long recno) const;                     // StoreError when out of range
    std::optional<Row> try_read(long long recno) const;  // nothing when out of range
    long long append(const Values& values = {});         // returns the new record number
    // Appends many rows in one transaction through one prepared statement: `rows` calls `add`
    // once for each new row. Returns the rows appended.
    long long append_rows(const std::function<void(const std::function<void(const Values&)>& add)>& rows);
    void replace(long long recno, const Values& values);
    // Applies `change` to every row (that `pred` accepts) in one transaction.
    void replace_all(const std::function<Values(const Row&)>& change, const Predicate& pred = {});
    void mark_deleted(long long recno, bool deleted = true);
    void pack();  // removes marked rows and renumbers 1..N; needs exclusive use
    void zap();   // removes every row; needs exclusive use

    // Record numbers in tag order (equal keys in record order); an empty tag name gives
    // record order. `after` and `before` navigate relative to a row without a full scan.
    std::string key_of(const std::string& tag, long long recno) const;
    std::optional<long long> first(const std::string& tag, bool include_deleted) const;
    std::optional<long long> last(const std::string& tag, bool include_deleted) const;
    std::optional<long long> next(const std::string& tag, long long recno, bool include_deleted) const;
    std::optional<long long> prev(const std::string& tag, long long recno, bool include_deleted) const;
    // First row whose key is >= key in tag order (the "near" row of a seek), and whether its
    // key begins with `key` (trailing blanks of `key` not counting).
    struct SeekResult {
        std::optional<long long> recno;
        bool found = false;
    };
    SeekResult seek(const std::string& tag, const std::string& key, bool include_deleted) const;
    // The same, also reading the near row into `near_row` (when there is one) in the same query.
    SeekResult seek(const std::string& tag, const std::string& key, bool include_deleted, Row* near_row) const;

    // Visits rows in tag order ("" for record order) from the row after `from` (before it when
    // going back), or from the first (last) row when `from` is empty, until `visit` returns
    // false. One indexed query, read lazily: stopping early costs nothing further.
    void scan(const std::string& tag, std::optional<long long> from, bool forward, bool include_deleted,
              const std::function<bool(const Row&)>& visit) const;
    // Every row in record order, marked rows included.
    void for_each(const std::function<void(const Row&)>& visit) const;
    // A row of this table's fields holding their empty values.
    Row blank_row() const;
    // A field of a row as the file holds it, as text. A stored date that is no calendar day
    // reads as the empty date; this tells it from a blank one.
    std::string stored_text(long long recno, const std::string& field) const;

    // Runs several changes as one transaction: all of them or none.
    void transaction(const std::function<void()>& body);

    // Set operations, each one SQL statement over the table (marked rows per
    // `include_deleted`). See Filter for what rows a filter takes.
    struct Order {
        std::string field;
        bool descending = false;
    };
    struct Query {
        std::vector<std::string> fields;  // the fields the rows carry; empty: every field
        Filter where;
        std::vector<Order> order;  // equal rows, and no order at all: record order
        bool include_deleted = true;
        // When set: only the first row (in record order) of each value of this field, with
        // `group_rows` the number of rows of that value.
        std::string first_of;
    };
    long long count(const Filter& where = {}, bool include_deleted = true) const;
    // How SQLite reads the rows `where` takes in record order: the details of its query plan,
    // one a line (whether a selection goes through an index).
    std::string query_plan(const Filter& where, bool include_deleted = true) const;
    // Visits the rows as read, until `visit` returns false.
    void select(const Query& q, const std::function<bool(const Row&)>& visit) const;
    std::vector<Row> select(const Query& q) const;
    // Sets one field on every row that matches, keys included; returns the rows changed.
    long long update(const std::string& field, const Value& v, const Filter& where = {}, bool include_deleted = true);
    // Sets a logical field on every row: true where `where` takes the row, false elsewhere;
    // one statement. Returns the rows written.
    long long update_flag(const std::string& field, const Filter& where, bool include_deleted = true);
    // `scan` with only the rows that `where` takes.
    void scan(const std::string& tag, std::optional<long long> from, bool forward, bool include_deleted,
              const Filter& where, const std::function<bool(const Row&)>& visit) const;

private:
    explicit Table(std::unique_ptr<TableImpl> impl);
    std::unique_ptr<TableImpl> impl_;
    friend class TableImpl;
};

// The first row in record order, marked rows included, that `pred` accepts; the scan stops there.
std::optional<long long> first_row(const Table& t, const Predicate& pred);

// ---------------------------------------------------------------- work areas

class DataSession;

// An alias open on a table within a data session: its own record pointer, order and filter.
class WorkArea {
public:
    WorkArea(std::string alias, std::shared_ptr<Table> table, DataSession* session);

    const std::string& alias() const { return alias_; }
    Table& table() { return *table_; }
    const Table& table() const { return *table_; }
    std::shared_ptr<Table> table_ptr() const { return table_; }

    // Pointer.
    long long recno() const;  // current record number; reccount()+1 at EOF, 0 in an empty table
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void go_top();
    void go_bottom();
    void go(long long recno);    // StoreError when out of range; ignores order and filter
    void skip(long long n = 1);  // honours order, filter and the session's hidden marked rows
    const Row& row() const;      // the current row (blank values at EOF/BOF)
    Value get(const std::string& field) const { return row().get(field); }
    std::string text(const std::string& f) const { return row().text(f); }
    double number(const std::string& f) const { return row().number(f); }
    bool logical(const std::string& f) const { return row().logical(f); }
    Date date(const std::string& f) const { return row().date(f); }
    void refresh();  // reads the current row again

    // Order and filter.
    void set_order(const std::string& tag);  // "" for record order; StoreError for an unknown tag
    const std::string& order() const { return order_; }
    void set_filter(Predicate pred);       // takes effect at the next move
    void set_filter(const Filter& where);  // the same, run as SQL
    void clear_filter() { set_filter(Predicate{}); }
    bool has_filter() const { return static_cast<bool>(filter_); }
    bool visible(const Row& r) const;  // passes the filter and the hidden-marked rule

    // Search. Locate starts from the top (in the current order, under the filter) and
    // stops on the first match or at EOF; continue goes on after the current row.
    bool locate(Predicate pred);
    bool continue_locate();
    // Seek on the current order: found, or left on the next key in order, or at EOF.
    bool seek(const std::string& key);
    bool found() const { return found_; }
    long long count(const Predicate& pred = {}) const;  // visible rows (that pred accepts)
    long long count(const Filter& where) const;         // visible rows that `where` takes

    // Changes to the current row or the table.
    void replace(const Values& values);      // the current row; StoreError at EOF/BOF
    long long append_blank();                // appends and moves to the new row
    long long append(const Values& values);  // likewise, with values
    void delete_current(bool deleted = true);
    void replace_all(const std::function<Values(const Row&)>& change, const Predicate& pred = {});

private:
    bool hide_deleted() const;
    std::optional<Row> step_from(std::optional<long long> start, bool forward, const Predicate& also = {}) const;
    void land(const Row& r);
    void set_eof();

    std::string alias_;
    std::shared_ptr<Table> table_;
    DataSession* session_;
    std::string order_;
    Predicate filter_;
    std::optional<Filter> where_;  // the filter, when it is a Filter
    Predicate locate_;
    long long recno_ = 0;
    bool bof_ = true, eof_ = true, found_ = false;
    Row row_;
};

// A set of work areas, one per alias, and the settings that hold in them.
class DataSession {
public:
    DataSession() = default;
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    // Opens a table under an alias (the table's file stem when empty), replacing an alias of
    // the same name. The pointer starts on the first visible row.
    WorkArea& use(const std::filesystem::path& file, const std::string& alias = {}, OpenMode mode = OpenMode::Shared);
    WorkArea& use(std::shared_ptr<Table> table, const std::string& alias);
    WorkArea& area(const std::string& alias);  // StoreError when not open
    WorkArea* find(const std::string& alias);
    bool used(const std::string& alias) const;
    void close(const std::string& alias);
    void close_all();
    std::vector<std::string> aliases() const;

    // The selected work area ("select alias").
    void select(const std::string& alias);
    WorkArea* selected();
    const std::string& selected_alias() const { return selected_; }

    // Marked rows hidden from navigation and counts (false: they stay visible).
    bool hide_deleted = false;

private:
    std::map<std::string, std::unique_ptr<WorkArea>> areas_;
    std::string selected_;
};

// ---------------------------------------------------------------- cursors

struct Computed {
    FieldDef field;
    std::function<Value(const Row&)> value;
};

struct SelectSpec {
    std::vector<std::string> fields;  // source fields to copy; empty: all
    std::vector<Computed> computed;   // extra columns
    Predicate where;                  // rows to take; empty: all (marked rows per `include_deleted`)
    // Order of the result: comparator over source rows; empty keeps record order.
    std::function<bool(const Row&, const Row&)> order_by;
    bool include_deleted = true;
};

// Selects rows of a table into a new writable cursor (in memory).
std::shared_ptr<Table> select_into_cursor(const Table& source, const SelectSpec& spec);
// The same from one selection of the store, rows going straight into the cursor as they are
// read: the query's fields (every field when none is named), then the computed columns.
std::shared_ptr<Table> select_into_cursor(const Table& source, const Table::Query& query,
                                          const std::vector<Computed>& computed = {});
// The one-row helper of the list idiom: one blank row with a text column of `width`.
std::shared_ptr<Table> one_row_cursor(const std::string& field, int width);

// ---------------------------------------------------------------- text semantics

std::string rtrim(const std::string& s);
std::string ltrim(const std::string& s);
std::string alltrim(const std::string& s);
std::string pad_right(const std::string& s, size_t width);  // cut or padded with blanks
std::string pad_left(const std::string& s, size_t width);
std::string upper(const std::string& s);  // ASCII letters only
std::string lower(const std::string& s);
std::string folded(const std::string& s);  // the Folded key form of a text
std::string proper(const std::string& s);  // first letter of each word upper, the rest lower
// The store's "=" on texts: `a` begins with `b`, trailing blanks of `b` not counting; an empty
// `b` matches any `a`.
bool begins_with(const std::string& a, const std::string& b);
// The whole comparison: equal once trailing blanks are dropped from both.
bool equals_whole(const std::string& a, const std::string& b);
// A number as a fixed-width text field shows it (right-aligned, `decimals` places).
std::string str(double value, int width, int decimals = 0);

}  // namespace store
