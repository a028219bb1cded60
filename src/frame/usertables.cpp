/*
 * Makes, checks and upgrades the three numbered tables each user has in the diary folder: diary,
 * notebook and index. New tables are built under staging names and then moved into place, and the
 * user's row is stored only after that, so a stopped run leaves files without a row rather than a
 * row without files. make_user recognises such leftovers because they hold no rows, and clears
 * them before it starts again. Failures while making tables are reported as UserTablesError. The
 * last part upgrades older notebooks and builds the list of their entries.
 */
#include "frame/usertables.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <QString>

#include "frame/dates.h"
#include "store/files.h"

namespace fs = std::filesystem;
using store::FieldDef;

namespace frame {

namespace {
store::TagDef date_tag() { return {"date", {{"date", store::KeyPart::Form::DateText}}}; }
}  // namespace

store::TableDef diary_def() {
    return {{FieldDef::date("date"),        FieldDef::memo("question"),  FieldDef::chr("hexno", 2),
             FieldDef::chr("kua", 6),       FieldDef::chr("kua2", 6),    FieldDef::chr("kua3", 6),
             FieldDef::chr("l1", 6),        FieldDef::chr("l2", 6),      FieldDef::chr("l3", 6),
             FieldDef::chr("l4", 6),        FieldDef::chr("l5", 6),      FieldDef::chr("l6", 6),
             FieldDef::memo("notes"),       FieldDef::chr("temp", 1),    FieldDef::chr("hchname", 10),
             FieldDef::memo("divnotes"),    FieldDef::memo("ortexts"),   FieldDef::memo("or2texts"),
             FieldDef::logical("linefilt"), FieldDef::num("oracleid", 6)},
            {date_tag()}};
}

store::TableDef notebook_def() {
    return {{FieldDef::date("date"), FieldDef::memo("entry"), FieldDef::chr("title", 40)}, {date_tag()}};
}

store::TableDef dindex_def() {
    return {{FieldDef::chr("title", 50), FieldDef::chr("type", 3), FieldDef::chr("subject", 21),
             FieldDef::chr("kua", 6), FieldDef::date("date1"), FieldDef::date("date2")},
            {}};
}

// The name becomes part of a file name, so after trimming only capitals, digits and inner spaces
// pass, seven characters at most, the width of `pass1`. Small letters are refused, not converted;
// dots and slashes cannot get into a path this way.
bool valid_user_name(const std::string& name) {
    const std::string n = store::alltrim(name);
    if (n.empty() || n.size() > 7) return false;
    for (char c : n)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) return false;
    return true;
}

// The table number is the last character before the extension, so names cannot run into each
// other: ANNA has ANNA1.db, while ANNA1 has ANNA11.db.
fs::path user_table_file(const fs::path& root, const std::string& name, int n) {
    return root / "diary" / (store::alltrim(name) + std::to_string(n) + ".db");
}

// One file of the three is enough. A file that cannot be examined counts as absent here, but the
// move in stage_and_place still refuses to replace it.
bool user_tables_exist(const fs::path& root, const std::string& name) {
    std::error_code ec;
    for (int n = 1; n <= 3; ++n)
        if (fs::exists(user_table_file(root, name, n), ec)) return true;
    return false;
}

// `n` must be 1 to 3: it indexes the array unchecked, and entry 0 only fills the gap.
std::string user_table_title(const std::string& name, int n) {
    static const char* const titles[] = {"", "Oracles Diary", "Study Notebook", "diary indexes"};
    return std::string(titles[n]) + " (" + store::alltrim(name) + std::to_string(n) + ".db)";
}

// Empty unless someone assigns to the returned reference. step_done then calls it after each
// finished step, and an exception thrown from it during staging or placing undoes the work like a
// real failure.
std::function<void(UserStep)>& user_making_hook() {
    static std::function<void(UserStep)> hook;
    return hook;
}

namespace {
store::TableDef def_of(int n) { return n == 1 ? diary_def() : n == 2 ? notebook_def() : dindex_def(); }

void ensure_diary_folder(const fs::path& root) {
    std::error_code ec;
    store::create_folders(root / "diary", ec);
    if (ec || !fs::is_directory(root / "diary"))
        throw UserTablesError("The diary folder " + (root / "diary").string() + " cannot be created.");
}

void check_name(const std::string& name) {
    // The name becomes part of file names: checked again here, whoever called.
    if (!valid_user_name(name)) throw UserTablesError("The name \"" + name + "\" cannot be used for diary files.");
}

// Where a table is made whole before it takes its own name: never a name the program reads.
fs::path staging_file(const fs::path& root, const std::string& name, int n) {
    return root / "diary" / (store::alltrim(name) + std::to_string(n) + ".making.db");
}

fs::path journal_of(const fs::path& f) { return fs::path(f.string() + "-journal"); }

// The journal goes with its table, since SQLite could take a journal left under the same name as
// belonging to the next table made there. Files that do not exist are no error.
void remove_with_journal(const fs::path& f) {
    std::error_code ec;
    fs::remove(f, ec);
    fs::remove(journal_of(f), ec);
}

void step_done(UserStep step) {
    if (auto& hook = user_making_hook()) hook(step);
}

// The moves are on disk before the row that counts on them is written.
void sync_folder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The three tables under staging names, then each moved to its own name in one step that
// never replaces a file. On a failure, everything of this call is removed.
void stage_and_place(const fs::path& root, const std::string& name) {
    static const UserStep staged[] = {UserStep::Staged1, UserStep::Staged2, UserStep::Staged3};
    static const UserStep placed[] = {UserStep::Placed1, UserStep::Placed2, UserStep::Placed3};
    // Count the finished creations and moves, so that the clean-up knows which files belong to
    // this call.
    int made = 0, moved = 0;
    try {
        for (int n = 1; n <= 3; ++n) {
            // The returned handle is dropped at once, so the table is no longer held open here
            // when it is moved.
            store::Table::create(staging_file(root, name, n), def_of(n));
            made = n;
            step_done(staged[n - 1]);
        }
        for (int n = 1; n <= 3; ++n) {
            const fs::path from = staging_file(root, name, n), to = user_table_file(root, name, n);
            // RENAME_NOREPLACE makes the check and the move one operation, so a file that turned
            // up since the earlier checks is not overwritten.
            if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
                throw UserTablesError("The file " + to.filename().string() +
                                      " cannot be put in place: " + std::strerror(errno) + ".");
            moved = n;
            step_done(placed[n - 1]);
        }
        sync_folder(root / "diary");
    } catch (const std::exception& e) {
        for (int n = 1; n <= made; ++n) remove_with_journal(staging_file(root, name, n));
        // Only files this call moved are removed. If the second move fails because NAME2.db
        // exists, `moved` is 1: NAME1.db goes and the NAME2.db that was there stays.
        for (int n = 1; n <= moved; ++n) remove_with_journal(user_table_file(root, name, n));
        if (dynamic_cast<const UserTablesError*>(&e)) throw;
        throw UserTablesError(std::string("The diary files could not be created: ") + e.what());
    }
}
}  // namespace

void create_user_tables(const fs::path& root, const std::string& name) {
    check_name(name);
    ensure_diary_folder(root);
    // Stricter than make_user: an existing file stops the creation even if it holds no rows.
    if (user_tables_exist(root, name))
        throw UserTablesError("Diary files for the name " + store::alltrim(name) + " already lie in the diary folder.");
    stage_and_place(root, name);
}

std::vector<std::string> kept_user_files(const fs::path& root, const std::string& name) {
    check_name(name);
    std::vector<std::string> kept;
    std::error_code ec;
    for (int n = 1; n <= 3; ++n) {
        const fs::path f = user_table_file(root, name, n);
        // symlink_status looks at the link itself, so a link to a missing target is not passed
        // over as absent.
        if (!fs::exists(fs::symlink_status(f, ec))) continue;
        bool empty = false;
        try {
            // Opening through the store rolls back a stopped write first, so its rows count.
            empty = store::Table::open(f, store::OpenMode::Exclusive)->reccount() == 0;
        } catch (const std::exception&) {
            empty = false;  // unreadable, or in use: kept
        }
        if (!empty) kept.push_back(f.filename().string());
    }
    return kept;
}

void make_user(const fs::path& root, const std::string& name, const std::function<void()>& store_row) {
    check_name(name);
    ensure_diary_folder(root);
    const std::vector<std::string> kept = kept_user_files(root, name);
    // One table with rows, or one that could not be read, stops the making before anything is
    // deleted.
    if (!kept.empty()) {
        std::string list;
        for (const auto& f : kept) list += (list.empty() ? "" : ", ") + f;
        throw UserTablesError("The diary folder holds entries under the name " + store::alltrim(name) + " (" + list +
                              "); they are kept.");
    }
    // No row holds the name, and its files hold nothing: an interrupted making left them.
    for (int n = 1; n <= 3; ++n) {
        // Old files must go first, because the moves in stage_and_place fail on a name already
        // taken.
        remove_with_journal(staging_file(root, name, n));
        remove_with_journal(user_table_file(root, name, n));
    }
    stage_and_place(root, name);
    try {
        // Last on purpose: when the row appears, its three tables are in place. If storing it
        // throws, the tables just made are removed and the name can be tried again.
        store_row();
    } catch (const std::exception& e) {
        for (int n = 1; n <= 3; ++n) remove_with_journal(user_table_file(root, name, n));
        throw UserTablesError(std::string("The new user could not be stored: ") + e.what());
    }
    step_done(UserStep::Stored);
}

std::vector<int> missing_user_tables(const fs::path& root, const std::string& name) {
    check_name(name);
    std::vector<int> missing;
    std::error_code ec;
    for (int n = 1; n <= 3; ++n)
        if (!fs::exists(fs::symlink_status(user_table_file(root, name, n), ec))) missing.push_back(n);
    return missing;
}

// Fills gaps for an existing user and returns how many tables it made. Each is created directly
// under its own name; a failure throws, but tables made earlier in the loop stay, and a later call
// makes only the rest.
int create_missing_user_tables(const fs::path& root, const std::string& name) {
    check_name(name);
    ensure_diary_folder(root);
    int made = 0;
    for (int n : missing_user_tables(root, name)) {
        const fs::path f = user_table_file(root, name, n);
        try {
            store::Table::create(f, def_of(n));
        } catch (const std::exception& e) {
            throw UserTablesError("The file " + f.filename().string() + " could not be created: " + e.what());
        }
        ++made;
    }
    return made;
}

long long upgrade_diary(const fs::path& diary_file, long long diabkmk) {
    auto diary = store::Table::open(diary_file, store::OpenMode::Exclusive);
    const bool need_linefilt = !diary->has_field("linefilt");
    const bool need_oracleid = !diary->has_field("oracleid");
    // A diary from diary_def has both columns and leaves here with its bookmark unchanged.
    if (!need_linefilt && !need_oracleid) return diabkmk;
    std::vector<FieldDef> add;
    if (need_linefilt) add.push_back(FieldDef::logical("linefilt"));
    if (need_oracleid) add.push_back(FieldDef::num("oracleid", 6));
    const long long rows = diary->reccount();
    // One add: both columns and the numbering in one transaction.
    diary->add_fields(add, [need_oracleid](const store::Row& r) {
        store::Values v;
        if (need_oracleid) v.emplace_back("oracleid", r.recno);
        return v;
    });
    // Without `oracleid` the bookmark was a record number and has to become the number given to
    // that record. With 40 rows, 12 is looked up in record 12 and gives 12; with 10 rows it points
    // past the end and gives 0. If only `linefilt` was missing, the bookmark stays as it is.
    if (!need_oracleid || diabkmk <= 0) return diabkmk;
    if (diabkmk > rows) return 0;
    return diary->read(diabkmk).get("oracleid").integer();
}

// ---------------------------------------------------------------- the notebook

namespace {

// The text broken at line breaks (CR, CRLF, LF) and wrapped at `width` characters.
std::vector<QString> wrapped_lines(const std::string& text, int width, size_t at_most) {
    std::vector<QString> out;
    const QString all = QString::fromStdString(text);
    QString raw;
    auto wrap = [&](QString s) {
        if (s.isEmpty()) {
            out.push_back(s);
            return;
        }
        while (!s.isEmpty() && out.size() < at_most) {
            if (s.size() <= width) {
                out.push_back(s);
                return;
            }
            // Cuts at the last blank that fits, or at the full width if there is none. With width
            // 5, "abcdefgh ij" gives "abcde", "fgh" and "ij". A blank at position 0 does not
            // count, as it would give an empty piece. The one blank at the cut is dropped below.
            int cut = width;
            if (s[width] != ' ') {
                const int blank = s.lastIndexOf(' ', width - 1);
                if (blank > 0) cut = blank;
            }
            out.push_back(s.left(cut));
            s = s.mid(cut);
            if (!s.isEmpty() && s[0] == ' ') s.remove(0, 1);
        }
    };
    for (qsizetype i = 0; i < all.size() && out.size() < at_most; ++i) {
        const QChar c = all[i];
        if (c == '\r' || c == '\n') {
            // CR followed by LF is one break; counted as two, it would add an empty line after
            // each line.
            if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
            wrap(raw);
            raw.clear();
        } else {
            raw += c;
        }
    }
    // Text after the last break is still a line, but a text that ends with a break gets no empty
    // line added.
    if (!raw.isEmpty() && out.size() < at_most) wrap(raw);
    if (out.size() > at_most) out.resize(at_most);
    return out;
}

}  // namespace

std::string dnote_first_line(const std::string& entry) {
    // Only the first ten wrapped lines are searched, so an entry that begins with ten blank lines
    // gives an empty result. The cut at 60 matches the width of `line1` in the list.
    for (const QString& line : wrapped_lines(entry, 80, 10))
        if (!line.trimmed().isEmpty()) return line.left(60).toStdString();
    return {};
}

std::shared_ptr<store::Table> dnote_list_cursor(const store::Table& dnotes) {
    // `datestr` and `line1` are worked out from each row for the list and are not stored in the
    // notebook itself.
    store::SelectSpec spec;
    spec.computed = {
        {FieldDef::chr("datestr", 30), [](const store::Row& r) { return store::Value(long_date(r.date("date"))); }},
        {FieldDef::chr("line1", 60),
         [](const store::Row& r) { return store::Value(dnote_first_line(r.text("entry"))); }},
    };
    return store::select_into_cursor(dnotes, spec);
}

bool dnote_upgrade(const std::filesystem::path& file) {
    auto t = store::Table::open(file, store::OpenMode::Exclusive);
    if (t->has_field("title")) return false;
    // Column and tag go in together. Since the column alone marks the upgrade as done, a stop
    // between the two would otherwise leave the table without its tag for good.
    t->transaction([&] {
        t->add_fields({FieldDef::chr("title", 40)});
        t->add_tag({"title", {{"title"}}});
    });
    return true;
}

}  // namespace frame
