// Tables: one SQLite file each (or an in-memory database for a cursor).
//
// Layout of a table file:
//   records(_recno INTEGER PRIMARY KEY, _deleted, <one column per field>, _key_<tag>...)
//   _fields(pos, name, kind, width, decimals), _tags(pos, name, parts)
// The record number is an explicit primary key so that VACUUM never renumbers rows. Each
// tag keeps its key materialised in a column with an index on (key, _recno), so moving to
// the next or previous row in tag order is one indexed query.
#include "store/table_impl.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "store/files.h"

namespace store {

// These letters are stored in the kind column of _fields, so changing one would make existing
// tables unreadable. A new kind needs its letter both here and in kind_of().
const char* kind_code(FieldKind k) {
    switch (k) {
        case FieldKind::Character: return "C";
        case FieldKind::Numeric: return "N";
        case FieldKind::Date: return "D";
        case FieldKind::Logical: return "L";
        case FieldKind::Memo: return "M";
        case FieldKind::Picture: return "P";
    }
    // Reached only by a value outside the enumerators; the switch has no default so that a
    // compiler can warn about a kind left out.
    return "C";
}

// Inverse of kind_code(). The match is exact and case-sensitive: "n" gives nullopt, and the caller
// decides what an unknown letter means.
std::optional<FieldKind> kind_of(const std::string& c) {
    if (c == "C") return FieldKind::Character;
    if (c == "N") return FieldKind::Numeric;
    if (c == "D") return FieldKind::Date;
    if (c == "L") return FieldKind::Logical;
    if (c == "M") return FieldKind::Memo;
    if (c == "P") return FieldKind::Picture;
    return std::nullopt;
}

// These words are stored inside _tags.parts and must stay in step with form_of().
const char* form_code(KeyPart::Form f) {
    switch (f) {
        case KeyPart::Form::Plain: return "plain";
        case KeyPart::Form::Upper: return "upper";
        case KeyPart::Form::Lower: return "lower";
        case KeyPart::Form::DateText: return "datetext";
        case KeyPart::Form::Folded: return "folded";
    }
    return "plain";
}

std::optional<KeyPart::Form> form_of(const std::string& c) {
    if (c == "plain") return KeyPart::Form::Plain;
    if (c == "upper") return KeyPart::Form::Upper;
    if (c == "lower") return KeyPart::Form::Lower;
    if (c == "datetext") return KeyPart::Form::DateText;
    if (c == "folded") return KeyPart::Form::Folded;
    return std::nullopt;
}

// Writes the parts in key order as field:form, joined by semicolons. A Plain part on city followed
// by an Upper part on name becomes "city:plain;name:upper". Neither separator can occur in a field
// name that plain_name() accepted, so nothing needs escaping.
std::string encode_parts(const std::vector<KeyPart>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : ";") + p.field + ":" + form_code(p.form);
    return s;
}

// Reads back what encode_parts() wrote. A missing colon, an unknown form or an empty list gives
// nullopt for the whole text, never a partial key. Whether the field exists is not checked here.
std::optional<std::vector<KeyPart>> decode_parts(const std::string& s) {
    std::vector<KeyPart> parts;
    size_t b = 0;
    while (b < s.size()) {
        size_t e = s.find(';', b);
        // The last item has no semicolon after it, so it runs to the end of the text. b then
        // becomes size + 1, which ends the loop.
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
    // The first character must be a letter, which keeps fields clear of the table's own columns: a
    // field can never be called _recno, _deleted or _key_ something.
    if (n.empty() || n.size() > 64 || !(n[0] >= 'a' && n[0] <= 'z')) return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Adds quotes but escapes nothing, so the name must already have passed plain_name(). The quotes
// let a field carry the name of an SQL keyword, such as order.
std::string q(const std::string& ident) { return "\"" + ident + "\""; }
std::string key_col(const std::string& tag) { return q("_key_" + tag); }

// The value a field holds when nothing was given for it. A Character value is filled with blanks
// to its full width, so the width must not be negative.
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

// Rounds halves away from zero: 2.5 with 0 decimals gives 3, and 3.14159 with 2 decimals goes
// through 314.159 and 314 to 3.14.
double round_to(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    double r = std::round(v * scale) / scale;
    // Turns negative zero into plain zero. For example, -0.004 with 2 decimals rounds to -0.0,
    // which could otherwise be written with a minus sign.
    return r == 0 ? 0.0 : r;
}

// An SQL literal pasted into the column definition. The columns are NOT NULL, and SQLite adds such
// a column to an existing table only if it has a default that is not null.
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

// One part of an index key from a value of its field.
std::string key_text(const FieldDef& f, KeyPart::Form form, const Value& v) {
    // Character values are padded to the field's width, so a short value and the same value with
    // trailing blanks make the same key. A Picture contributes an empty text.
    std::string s;
    switch (f.kind) {
        case FieldKind::Character: s = pad_right(v.text(), static_cast<size_t>(f.width)); break;
        case FieldKind::Numeric: s = str(v.number(), f.width, f.decimals); break;
        case FieldKind::Date: s = v.date().dtos(); break;
        case FieldKind::Logical: s = v.logical() ? "T" : "F"; break;
        case FieldKind::Memo: s = v.text(); break;
        case FieldKind::Picture: break;
    }
    // The form is applied to the finished text, after padding and number formatting. Plain and
    // DateText leave the text as the switch made it.
    if (form == KeyPart::Form::Upper) s = upper(s);
    if (form == KeyPart::Form::Lower) s = lower(s);
    if (form == KeyPart::Form::Folded) s = folded(s);
    return s;
}

// The text must be fetched before its length: sqlite3_value_text() may convert the value, and
// sqlite3_value_bytes() then counts the converted bytes. SQL NULL becomes an empty string, and the
// explicit length keeps embedded zero bytes.
std::string text_of(sqlite3_value* a) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(a));
    return p ? std::string(p, static_cast<size_t>(sqlite3_value_bytes(a))) : std::string();
}

// _zd_keypart(stored value, kind, width, decimals, form): key_text inside SQL, so that an
// update of many rows rewrites their keys in the same statement.
void keypart_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto kind = kind_of(text_of(argv[1]));
    const auto form = form_of(text_of(argv[4]));
    // An unknown kind or form fails the whole SQL statement, so no row is left with a key made by
    // guesswork.
    if (!kind || !form) {
        sqlite3_result_error(ctx, "bad key part", -1);
        return;
    }
    // The field is rebuilt from the arguments because the function has no access to a table. Its
    // name stays empty, as key_text() does not use it.
    const FieldDef f{"", *kind, sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3])};
    Value v;
    switch (*kind) {
        case FieldKind::Numeric: v = Value(sqlite3_value_double(argv[0])); break;
        case FieldKind::Date: v = Value(Date::from_dtos(text_of(argv[0]))); break;
        case FieldKind::Logical: v = Value(sqlite3_value_int(argv[0]) != 0); break;
        default: v = Value(text_of(argv[0])); break;
    }
    const std::string k = key_text(f, *form, v);
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because k is destroyed
    // on return.
    sqlite3_result_text(ctx, k.c_str(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
}

// SQL functions belong to one connection, so both open() and new_cursor() call this on the
// connection they have just made. Only _zd_keypart is declared deterministic; _zd_computed takes a
// variable number of arguments.
void add_functions(SQLite::Database& db) {
    sqlite3_create_function_v2(db.getHandle(), "_zd_keypart", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               keypart_function, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db.getHandle(), "_zd_computed", -1, SQLITE_UTF8, nullptr, computed_function, nullptr,
                               nullptr, nullptr);
}

// ---------------------------------------------------------------- opening

namespace {

// Reads a big-endian number, the byte order of SQLite's header: 00 00 01 02 gives 258. The casts
// come before the shifts because a byte of 0x80 or more shifted by 24 as a signed int would not
// fit.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Checks the file header before SQLite sees the file, so a file that is not a table (or a
// truncated one) is refused without anything written to it.
// A writer in another process may be between writing the new header and growing the file,
// so a size that does not match is looked at again before the file is refused.
void check_header(int fd, const fs::path& file, const std::string& shown, int attempts = 3) {
    // Always throws, so the code after each call may rely on the condition having been ruled out.
    auto refuse = [&](const std::string& why) {
        throw TableDamaged("The file " + shown + " is not a table (" + why + ").");
    };
    unsigned char h[100];
    struct stat sb {};
    if (::fstat(fd, &sb) != 0) refuse("it cannot be read");
    if (sb.st_size < 100 || ::pread(fd, h, 100, 0) != 100) refuse("it is too short");
    // The literal has 15 characters, and its closing zero byte is the 16th byte compared.
    if (std::memcmp(h, "SQLite format 3", 16) != 0) refuse("unknown content");
    uint32_t page = (uint32_t(h[16]) << 8) | h[17];
    // The size field has 16 bits, too few for 65536, so SQLite stores 1 for that page size.
    if (page == 1) page = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 4100 & 4099
    // is 4096 and is refused.
    if (page < 512 || (page & (page - 1)) != 0) refuse("damaged header");
    // These are the write and read format versions. 1 means a rollback journal; a file in
    // write-ahead-log mode has 2 and is refused.
    if (h[18] != 1 || h[19] != 1) refuse("unsupported journal");
    std::error_code ec;
    bool hot_journal = fs::exists(fs::path(file.string() + "-journal"), ec);
    // With a journal beside it, the file may have been left in the middle of a change. Its size
    // proves nothing until SQLite has rolled the journal back, so the size test is skipped.
    if (!hot_journal) {
        auto size = static_cast<uint64_t>(sb.st_size);
        uint32_t pages = be32(h + 28);
        // The page count is believed only if it is not zero and the change counter (offset 24)
        // equals the counter noted when the count was written (offset 92). With 4096-byte pages
        // and a count of 10, a file of 36864 bytes is too short, since 40960 are needed. A file
        // longer than its count says is accepted if it ends on a page boundary.
        if (size % page != 0 || (pages != 0 && be32(h + 24) == be32(h + 92) && size < uint64_t(pages) * page)) {
            if (attempts <= 1) refuse("it is truncated");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Starts again from fstat(), so both size and header are fresh. With the default of 3
            // attempts, a truly truncated file is refused after two waits, about 40 ms.
            check_header(fd, file, shown, attempts - 1);
        }
    }
}

constexpr long long kMappedBytes = 64LL * 1024 * 1024;
constexpr off_t kMapFrom = 256 * 1024;

// Both callers run this inside a transaction, so a refused field leaves no partial schema behind.
// Only def.fields is used; tags are added later through Table::add_tag(), which also makes their
// columns and indexes.
void create_schema(SQLite::Database& db, const TableDef& def, const std::string& shown) {
    std::vector<std::string> names;
    std::string sql = "CREATE TABLE records(_recno INTEGER PRIMARY KEY, _deleted INTEGER NOT NULL DEFAULT 0";
    for (const auto& f0 : def.fields) {
        FieldDef f = f0;
        // Lower-cased before the checks, so "Name" and "NAME" count as the same field.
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
    db.exec(
        "CREATE TABLE _fields(pos INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,"
        " width INTEGER NOT NULL, decimals INTEGER NOT NULL)");
    db.exec("CREATE TABLE _tags(pos INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, parts TEXT NOT NULL)");
    // pos is not given, so SQLite numbers the rows upwards from 1 as they are inserted. That
    // preserves the order of the fields.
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
    // This gives the usual case a clear message. It does not settle a race: another program may
    // create the file after this test, and link() below catches that.
    if (fs::exists(file, ec)) throw StoreError("The table " + shown + " already exists.");
    // Built under a temporary name and moved into place, so a failure leaves no half table.
    fs::path tmp = file;
    // The temporary file sits in the same directory as the table, because link() cannot cross file
    // systems. The process id keeps two programs creating the same table apart.
    tmp += ".new-" + std::to_string(::getpid());
    fs::remove(tmp, ec);
    // The file is made with its final mode before SQLite writes a byte (its journal takes the
    // same mode).
    const int made = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) {
        if (errno == ENOSPC || errno == EDQUOT)
            throw DiskFull("The table " + shown + " cannot be created: the disk is full.");
        throw StoreError("The table " + shown + " cannot be created: " + std::strerror(errno) + ".");
    }
    // The mode given to open() is reduced by the process's umask; fchmod() sets it exactly.
    const bool moded = ::fchmod(made, static_cast<mode_t>(new_file_mode(file.parent_path()))) == 0;
    ::close(made);
    if (!moded) {
        fs::remove(tmp, ec);
        throw StoreError("The table " + shown + " cannot be given its access rights.");
    }
    try {
        {
            // The inner block closes this connection before the file is linked, so SQLite has
            // finished with the temporary name by then.
            SQLite::Database db(tmp.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("PRAGMA synchronous = FULL");
            SQLite::Transaction t(db);
            create_schema(db, TableDef{def.fields, {}}, shown);
            t.commit();
        }
        // link() fails if the name is already taken, whereas rename() would silently replace a
        // table created in the meantime.
        if (::link(tmp.c_str(), file.c_str()) != 0) {
            // Saved first, because removing the temporary file may change errno.
            int e = errno;
            fs::remove(tmp, ec);
            throw StoreError("The table " + shown + " cannot be created: " + std::strerror(e) + ".");
        }
        // Until here the file has two names; removing the temporary one leaves the table under its
        // own.
        fs::remove(tmp, ec);
    } catch (const SQLite::Exception& e) {
        fs::remove(tmp, ec);
        // The low byte is the primary error code. Extended codes carry details above it: 266, a
        // failed read, is 10 (SQLITE_IOERR) in its low byte.
        if ((e.getErrorCode() & 0xff) == SQLITE_FULL)
            throw DiskFull("The table " + shown + " cannot be created: the disk is full.");
        throw StoreError("The table " + shown + " cannot be created: " + e.what() + ".");
    }
    auto t = open(file, OpenMode::Shared);
    try {
        // Tags need an open table, so they come after the file is in place. If one fails, the
        // table is closed and its file deleted, and the caller gets the original exception.
        for (const auto& tag : def.tags) t->add_tag(tag);
    } catch (...) {
        t.reset();
        fs::remove(file, ec);
        throw;
    }
    return t;
}

// The order matters: the file is opened, locked, its header checked, and only then given to
// SQLite. A file that is in use or is no table is thus refused before SQLite touches it.
std::shared_ptr<Table> Table::open(const fs::path& file, OpenMode mode) {
    auto impl = std::make_unique<TableImpl>();
    impl->file = file;
    impl->name = file.filename().string();
    impl->mode = mode;
    const std::string& shown = impl->name;
    // This descriptor serves the lock and the header check, so reading is enough; SQLite opens the
    // file again for itself.
    impl->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (impl->fd < 0) {
        if (errno == ENOENT) throw StoreError("The table " + shown + " does not exist.");
        throw StoreError("The table " + shown + " cannot be opened: " + std::strerror(errno) + ".");
    }
    struct stat sb {};
    // open() also succeeds on a directory when only reading is asked for, so the file type is
    // tested separately.
    if (::fstat(impl->fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(impl->fd);
        impl->fd = -1;
        throw StoreError("The file " + shown + " is not a table.");
    }
    impl->inode = {sb.st_dev, sb.st_ino};
    // flock() locks belong to the open file, not to the process, so two work areas of one program
    // exclude each other just as two programs do. LOCK_NB makes a conflict fail at once instead of
    // waiting.
    if (::flock(impl->fd, (mode == OpenMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (mode == OpenMode::Exclusive)
            throw TableBusy("The table " + shown + " is in use by another work area or program.");
        throw TableBusy("The table " + shown + " is in exclusive use by another work area or program.");
    }
    check_header(impl->fd, file, shown);
    try {
        // URIs are taken so that a cursor can be attached; a path is never read as one.
        std::string name = file.string();
        // With OPEN_URI set, a relative path such as "file:a" would be parsed as a URI. As
        // "./file:a" it stays a path.
        if (name.rfind("file:", 0) == 0) name = "./" + name;
        impl->db =
            std::make_unique<SQLite::Database>(name, SQLite::OPEN_READWRITE | SQLite::OPEN_URI, busy_timeout_ms());
        add_functions(*impl->db);
        // SQLite's schema and the store's definitions read under one lock of the file, not one
        // lock for each statement.
        impl->db->exec("BEGIN");
        impl->load_schema();
        impl->db->exec("COMMIT");
        impl->db->exec("PRAGMA synchronous = FULL");  // outside a transaction, as SQLite wants
        // Pages read straight from the file's mapping, not copied by a system call each; the
        // mapping is bounded, the rest of a larger file read as before. Mapping and unmapping
        // cost more than they save on a file of a few pages.
        if (sb.st_size >= kMapFrom) impl->db->exec("PRAGMA mmap_size = " + std::to_string(kMappedBytes));
    } catch (const StoreError&) {
        // Passed on as it is, so that the general handler below does not replace its message.
        throw;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode() & 0xff;
        // Only the generic SQLITE_ERROR, such as a missing _fields table, is taken to mean a
        // foreign file. A busy, full or failing file has its own code and keeps its own meaning.
        if (code != SQLITE_ERROR) impl->rethrow(e);
        // SQLite reads it, but the store's definitions are not there: another program's file.
        throw TableDamaged("The file " + shown + " is not a table (its definitions are missing or damaged).");
    } catch (const std::exception&) {
        throw TableDamaged("The file " + shown + " is not a table (its definitions are missing or damaged).");
    }
    LockFiles::retain(impl->inode);
    impl->retained = true;
    return std::shared_ptr<Table>(new Table(std::move(impl)));
}

namespace {

// Making a cursor's schema (three tables, the field definitions, read back) costs more than
// copying the few pages of an empty cursor with the same fields, so the empties are kept.
void copy_empty_cursor(SQLite::Database& into, const std::vector<FieldDef>& fields) {
    std::string key;
    // Everything create_schema() takes from a field is in the key: Name, Character, width 10 gives
    // "name C 10 0;". Anything new that shapes the schema must be added here too, or cursors would
    // share the wrong template.
    for (const auto& f : fields)
        key += lower(f.name) + ' ' + kind_code(f.kind) + ' ' + std::to_string(f.width) + ' ' +
               std::to_string(f.decimals) + ';';
    static std::mutex m;
    static std::map<std::string, std::unique_ptr<SQLite::Database>> empties;
    // Held until the copy is done, since the kept databases are shared by all threads and serve as
    // the source of the copy.
    std::lock_guard<std::mutex> g(m);
    auto it = empties.find(key);
    std::unique_ptr<SQLite::Database> made;
    SQLite::Database* from = it == empties.end() ? nullptr : it->second.get();
    if (!from) {
        made = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction t(*made);
        create_schema(*made, TableDef{fields, {}}, "cursor");
        t.commit();
        from = made.get();
    }
    // The backup interface reports its errors on the target connection, which is why the exception
    // is built from into.
    sqlite3_backup* b = sqlite3_backup_init(into.getHandle(), "main", from->getHandle(), "main");
    if (!b) throw SQLite::Exception(into.getHandle(), sqlite3_errcode(into.getHandle()));
    // -1 copies all pages in one step, so anything but SQLITE_DONE is a failure.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) throw SQLite::Exception("An empty cursor could not be made.", rc);
    // from may point to the database moved here, so this must follow the copy. Once 64 templates
    // are kept, further ones are made for a single use and dropped.
    if (made && empties.size() < 64) empties.emplace(key, std::move(made));  // a few field lists recur
}

}  // namespace

// Returns a reference, so assigning to the result changes the setting for the whole process.
// open() reads it when it connects; tables already open keep the timeout they got.
int& Table::busy_timeout_ms() {
    static int ms = 5000;
    return ms;
}

std::shared_ptr<Table> Table::create_cursor(const TableDef& def) { return TableImpl::new_cursor(def, false); }

std::shared_ptr<Table> TableImpl::new_cursor(const TableDef& def, bool attachable) {
    auto impl = std::make_unique<TableImpl>();
    impl->name = "cursor";
    impl->mode = OpenMode::Exclusive;
    impl->cursor = true;
    if (attachable) {
        // memdb shares a database whose name starts with "/" between the connections of the process.
        static std::atomic<unsigned long long> made{0};
        // The running number gives each attachable cursor a database of its own; reusing a name
        // would join two cursors to the same data.
        impl->shared_name = "file:/zd-cursor-" + std::to_string(++made) + "?vfs=memdb";
    }
    impl->guard([&] {
        impl->db = std::make_unique<SQLite::Database>(attachable ? impl->shared_name : std::string(":memory:"),
                                                      SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI);
        add_functions(*impl->db);
        copy_empty_cursor(*impl->db, def.fields);
        impl->load_schema();
    });
    auto t = std::shared_ptr<Table>(new Table(std::move(impl)));
    // Done last because add_tag() looks its fields up in the loaded definitions.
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
    // A hit in the loaded list is answered at once. Only a miss reads the definitions again, in
    // case another connection has added the tag since.
    impl_->guard([&] { impl_->sync_schema(); });
    return impl_->find_tag(name) != nullptr;
}

void Table::add_fields(const std::vector<FieldDef>& fields, const std::function<Values(const Row&)>& fill) {
    TableImpl& t = *impl_;
    // Checked before the change begins, so a table opened as shared is refused with nothing
    // altered.
    t.need_exclusive("add fields");
    t.write([&] {
        for (const auto& f0 : fields) {
            FieldDef f = f0;
            f.name = lower(f.name);
            if (!plain_name(f.name)) t.fail("The field name \"" + f0.name + "\" is not allowed.");
            // t.fields grows with each pass, so this also catches a name that occurs twice in the
            // new list.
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
        // Without fill, existing rows simply show the column default. With it, each row is passed
        // in with the new fields already present, and only the values returned are applied.
        if (fill) {
            for (Row r : t.all_rows()) {
                const Values v = fill(r);
                t.apply(r, v);
                t.store_row(r, false, &v);
            }
        }
        // Adding columns moved SQLite's schema version. The new number is noted because t.fields
        // already reflects this change.
        t.schema_version = t.db->execAndGet("PRAGMA schema_version").getInt64();
    });
}

// Adds a tag, or gives an existing one a new key. In the second case the column and index are
// kept, and only the stored parts and the key of every row are rewritten.
void Table::add_tag(const TagDef& tag0) {
    TableImpl& t = *impl_;
    TagDef tag = tag0;
    tag.name = lower(tag.name);
    if (!plain_name(tag.name)) t.fail("The tag name \"" + tag0.name + "\" is not allowed.");
    if (tag.parts.empty()) t.fail("The tag " + tag.name + " needs a key.");
    // Each part takes the field's name from the table's own definition, so the text stored in
    // _tags does not depend on how the caller spelled it.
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
            // Runs for new and changed tags alike, since a new column holds only empty keys and a
            // changed one holds keys of the old form. Deleted-marked rows need keys too if
            // all_rows() returns them.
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
        // SQLite refuses VACUUM inside a transaction; this test gives the caller a clearer
        // message.
        if (impl_->depth > 0) impl_->fail("The table " + impl_->name + " cannot be compacted inside a change.");
        impl_->pool.clear();
        impl_->db->exec("VACUUM");
    });
}

bool Table::intact() const {
    if (impl_->cursor) return true;
    try {
        return impl_->guard([&] {
            SQLite::Statement st(*impl_->db, "PRAGMA quick_check");
            // quick_check returns the single row "ok" for a sound file and one row per problem
            // otherwise, so both the text and the absence of a second row are tested.
            return st.executeStep() && st.getColumn(0).getString() == "ok" && !st.executeStep();
        });
    } catch (const TableDamaged&) {
        // Only damage is turned into false; a busy table or a failed read still reaches the caller
        // as an exception.
        return false;
    }
}

long long Table::free_pages() const {
    return impl_->guard([&] { return impl_->db->execAndGet("PRAGMA freelist_count").getInt64(); });
}

// Two equal stamps mean that nothing was changed between them. They can be compared only on the
// same open table, as both numbers belong to its connection.
Table::Stamp Table::stamp() const {
    TableImpl& t = *impl_;
    return t.guard([&] {
        // data_version moves with the commits of other connections only; this connection's own
        // changes are counted apart (rolled back ones too, which only costs a new reading).
        TableImpl::Lease st(t, "PRAGMA data_version");
        st->executeStep();
        return Stamp{st->getColumn(0).getInt64(), static_cast<long long>(sqlite3_total_changes64(t.db->getHandle()))};
    });
}

// ---------------------------------------------------------------- rows

long long Table::reccount() const {
    return impl_->guard([&] { return impl_->reccount(); });
}

Row Table::read(long long recno) const {
    return impl_->guard([&] { return impl_->read(recno); });
}

std::optional<Row> Table::try_read(long long recno) const {
    return impl_->guard([&] { return impl_->try_read(recno); });
}

Row Table::blank_row() const { return impl_->blank(); }

// Returns the column as SQLite holds it, without building a Row. The SQL takes the name from the
// field's definition, not from the caller.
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

long long Table::append_rows(const std::function<void(const std::function<void(const Values&)>& add)>& rows) {
    TableImpl& t = *impl_;
    long long added = 0;
    t.write([&] {
        std::string sql = "INSERT INTO records(_recno, _deleted";
        std::string marks = "?, 0";
        // The comma operator extends names and marks in one pass, so they cannot drift apart.
        // Parameter 1 is the record number, the fields start at 2 and the tag keys follow;
        // _deleted is a literal 0 and takes no parameter.
        for (const auto& f : t.fields) sql += ", " + q(f.name), marks += ", ?";
        for (const auto& tag : t.tags) sql += ", " + key_col(tag.name), marks += ", ?";
        sql += ") VALUES(" + marks + ")";
        // Numbering goes on from the current count: with 5 records, the first new row gets 6.
        long long recno = t.reccount();
        const Row blank = t.blank();
        // One slot per field, pointing into the caller's values. The pointers hold only during one
        // call of add, so they are cleared for every row.
        std::vector<const Value*> given(t.fields.size());
        TableImpl::Lease st(t, sql);
        rows([&](const Values& values) {
            st->bind(1, static_cast<int64_t>(++recno));
            if (t.tags.empty()) {
                // No key to make: each value is kept and bound as it comes, no row is built.
                std::fill(given.begin(), given.end(), nullptr);
                for (size_t i = 0; i < values.size(); ++i) {
                    const auto& [n, v] = values[i];
                    // Values usually come in the table's own field order, named as it names them.
                    const bool in_place = i < given.size() && n == t.fields[i].name;
                    // With fields a, b, c and values for a and c, a is in place at 0, while c at
                    // position 1 does not match b and is looked up as 2. The slot of b stays null
                    // and takes the blank value. A field given twice keeps its last value.
                    given[in_place ? i : static_cast<size_t>(t.field_index_of(n))] = &v;
                }
                for (size_t i = 0; i < given.size(); ++i) {
                    const FieldDef& f = t.fields[i];
                    if (given[i]) t.bind(*st, static_cast<int>(i) + 2, f, t.normalise(f, *given[i]));
                    else t.bind(*st, static_cast<int>(i) + 2, f, blank.get(f.name));
                }
            } else {
                // Keys are computed from a complete row, so here the values are applied to a copy
                // of the blank row first.
                Row r = blank;
                t.apply(r, values);
                r.recno = recno;
                int i = 2;
                for (const auto& f : t.fields) t.bind(*st, i++, f, r.get(f.name));
                for (const auto& tag : t.tags) st->bind(i++, t.key(tag, r));
            }
            st->exec();
            st->reset();
            ++added;
        });
    });
    return added;
}

void Table::replace(long long recno, const Values& values) { impl_->replace(recno, values); }

void Table::replace_all(const std::function<Values(const Row&)>& change, const Predicate& pred) {
    TableImpl& t = *impl_;
    t.write([&] {
        for (Row r : t.all_rows()) {
            // An empty pred selects every row. The test sees the row as it was before change is
            // applied.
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
        // An UPDATE for a number that does not exist would succeed and change nothing; reading the
        // row first makes a wrong number show.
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
        // Descending order of the negative numbers is the old ascending order, so -1, -3, -4 map
        // to 1, 2, 3. The map is stored first because numbers computed during the update would be
        // based on half-changed rows.
        t.db->exec("INSERT INTO _renumber SELECT _recno, row_number() OVER (ORDER BY _recno DESC) FROM records");
        // All old numbers are negative and all new ones positive, so no row can collide with one
        // not yet moved.
        t.db->exec("UPDATE records SET _recno = (SELECT new FROM _renumber WHERE old = records._recno)");
        t.db->exec("DROP TABLE _renumber");
    });
}

void Table::zap() {
    TableImpl& t = *impl_;
    t.need_exclusive("empty it");
    // Fields and tags stay defined. The emptied pages remain in the file as free pages until
    // compact() gives them back.
    t.write([&] { t.db->exec("DELETE FROM records"); });
}

void Table::transaction(const std::function<void()>& body) { impl_->write(body); }

}  // namespace store
