/*
 * Defines the layouts of a user's diary, notebook and index tables, and creates, completes,
 * removes and upgrades their files. A table is known by its number from 1 to 3: user_table_file
 * turns it into a path and def_of into a layout, so the two must agree. The creating functions
 * test the name, then the folder, and only then touch a table. Nothing is remembered between
 * calls; what lies on the disk decides.
 */
#include "frame/usertables.h"

#include <system_error>

#include "store/files.h"

namespace fs = std::filesystem;
using store::FieldDef;

namespace frame {

namespace {
store::TagDef date_tag() { return {"date", {{"date", store::KeyPart::Form::DateText}}}; }
}  // namespace

// linefilt and oracleid are also added to older diaries by upgrade_diary, so a change of their
// type or width has to be made in both places.
store::TableDef diary_def() {
    return {{FieldDef::date("date"), FieldDef::memo("question"), FieldDef::chr("hexno", 2), FieldDef::chr("kua", 6),
             FieldDef::chr("kua2", 6), FieldDef::chr("kua3", 6), FieldDef::chr("l1", 6), FieldDef::chr("l2", 6),
             FieldDef::chr("l3", 6), FieldDef::chr("l4", 6), FieldDef::chr("l5", 6), FieldDef::chr("l6", 6),
             FieldDef::memo("notes"), FieldDef::chr("temp", 1), FieldDef::chr("hchname", 10),
             FieldDef::memo("divnotes"), FieldDef::memo("ortexts"), FieldDef::memo("or2texts"),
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

bool valid_user_name(const std::string& name) {
    // The trimmed text is measured, as it is what the file name uses: " ANNA " passes with four
    // characters, "ANNA LEE" fails with eight. Slashes and dots do not pass, so the name cannot
    // lead out of the diary folder.
    const std::string n = store::alltrim(name);
    if (n.empty() || n.size() > 7) return false;
    for (char c : n)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) return false;
    return true;
}

fs::path user_table_file(const fs::path& root, const std::string& name, int n) {
    // For example, " ANNA " with number 2 gives diary/ANNA2.db.
    return root / "diary" / (store::alltrim(name) + std::to_string(n) + ".db");
}

bool user_tables_exist(const fs::path& root, const std::string& name) {
    std::error_code ec;
    for (int n = 1; n <= 3; ++n)
        if (fs::exists(user_table_file(root, name, n), ec)) return true;
    return false;
}

namespace {
// Any number other than 1 or 2 gives the index layout; the loops here pass only 1 to 3.
store::TableDef def_of(int n) { return n == 1 ? diary_def() : n == 2 ? notebook_def() : dindex_def(); }

void ensure_diary_folder(const fs::path& root) {
    std::error_code ec;
    store::create_folders(root / "diary", ec);
    // The second test catches a `diary` that exists but is not a folder.
    if (ec || !fs::is_directory(root / "diary"))
        throw UserTablesError("The diary folder " + (root / "diary").string() + " cannot be created.");
}
}  // namespace

void create_user_tables(const fs::path& root, const std::string& name) {
    // The name becomes part of three file names: check it again here, whoever called.
    if (!valid_user_name(name)) throw UserTablesError("The name \"" + name + "\" cannot be used for diary files.");
    ensure_diary_folder(root);
    if (user_tables_exist(root, name))
        throw UserTablesError("Diary files for the name " + store::alltrim(name) + " already lie in the diary folder.");
    // Raised only after a table has been made: when the third creation fails, made is 2 and files
    // 1 and 2 are removed. The existence test above comes first so that the undo does not reach a
    // user's older files.
    int made = 0;
    try {
        for (int n = 1; n <= 3; ++n) {
            store::Table::create(user_table_file(root, name, n), def_of(n));
            made = n;
        }
    } catch (const std::exception& e) {
        std::error_code ec;
        for (int n = 1; n <= made; ++n) fs::remove(user_table_file(root, name, n), ec);
        throw UserTablesError(std::string("The diary files could not be created: ") + e.what());
    }
}

void remove_user_tables(const fs::path& root, const std::string& name) {
    std::error_code ec;
    // A missing file is no error for remove, and a failed removal does not stop the loop from
    // trying the next one.
    for (int n = 1; n <= 3; ++n) fs::remove(user_table_file(root, name, n), ec);
}

int create_missing_user_tables(const fs::path& root, const std::string& name) {
    if (!valid_user_name(name)) throw UserTablesError("The name \"" + name + "\" cannot be used for diary files.");
    ensure_diary_folder(root);
    int made = 0;
    std::error_code ec;
    for (int n = 1; n <= 3; ++n) {
        const fs::path f = user_table_file(root, name, n);
        // Existing files are left as they are, whatever they hold. When a later creation fails,
        // the tables made before it stay, and the next call passes over them.
        if (fs::exists(f, ec)) continue;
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
    if (!need_linefilt && !need_oracleid) return diabkmk;
    std::vector<FieldDef> add;
    if (need_linefilt) add.push_back(FieldDef::logical("linefilt"));
    if (need_oracleid) add.push_back(FieldDef::num("oracleid", 6));
    const long long rows = diary->reccount();
    // One add: both columns and the numbering in one transaction.
    diary->add_fields(add, [need_oracleid](const store::Row& r) {
        // Only oracleid gets a value here; linefilt is added without one.
        store::Values v;
        if (need_oracleid) v.emplace_back("oracleid", r.recno);
        return v;
    });
    // If oracleid was there before, the bookmark is already an oracle number and must not be
    // converted again. Otherwise it is a row number: with 20 rows, 7 gives the number just stored
    // in row 7, and 25 gives 0.
    if (!need_oracleid || diabkmk <= 0) return diabkmk;
    if (diabkmk > rows) return 0;
    return diary->read(diabkmk).get("oracleid").integer();
}

}  // namespace frame
