/*
 * Brings tables of older installations up to the present layout, in place. Most changes go through
 * marker_step, which takes the presence of one column as proof that its whole group was added, so
 * a finished step costs only a shared open at later starts. The user table gets more: its password
 * field is widened, and then clear passwords, lexicon names and old bookmarks are put right, in
 * that order. The trigram table also loses its stored pictures and is compacted. Errors are not
 * handled here but pass to the caller as exceptions.
 */
#include "frame/upgrades.h"

#include <array>
#include <cctype>
#include <map>

#include "frame/password.h"
#include "frame/tables.h"
#include "platform/paths.h"
#include "store/store.h"

namespace fs = std::filesystem;
using store::FieldDef;
using store::OpenMode;
using store::Table;

namespace frame {

namespace {

// For tables a start cannot do without. The trigram table is optional, so alter_tri looks it up
// itself and does not throw when it is absent.
fs::path required_table(const std::string& name) {
    auto file = platform::Paths::find_table(name);
    if (!file)
        throw store::StoreError("The table " + name + " is missing from " + platform::Paths::root().string() + ".");
    return *file;
}

// Opens shared, looks for the marker and closes again.
bool has_column(const fs::path& file, const std::string& marker) {
    // The handle is released on return, so the exclusive open that may follow in marker_step does
    // not meet this function's own shared one.
    auto t = Table::open(file, OpenMode::Shared);
    return t->has_field(store::upper(marker));
}

// One marker step: when the marker is missing, add the columns (exclusive use), filling each
// old row through `fill`.
void marker_step(const fs::path& file, const std::string& marker, const std::vector<FieldDef>& fields,
                 const std::function<store::Values(const store::Row&)>& fill = {}) {
    // The marker must be one of the columns in `fields`; otherwise it would still be missing at
    // the next start and the step would run again.
    if (has_column(file, marker)) return;
    auto t = Table::open(file, OpenMode::Exclusive);
    t->add_fields(fields, fill);
}

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// Rebuilds the table with one character field wider: every row, mark and tag kept, record
// numbers unchanged; the new file replaces the old only when it is complete.
void widen_character_field(const fs::path& file, const std::string& name, int width) {
    // For x.db the copy is x-widen.db in the same folder, so the rename at the end stays within
    // one file system. A copy left by a stopped run is deleted first.
    const fs::path tmp = file.parent_path() / (file.stem().string() + "-widen" + file.extension().string());
    std::error_code ec;
    fs::remove(tmp, ec);
    {
        // Held exclusively while the rows are copied, so no other copy of the program can add a
        // row that the new file would miss. The block ends before the rename, which closes both
        // tables.
        auto old = Table::open(file, OpenMode::Exclusive);
        store::TableDef def{old->fields(), old->tags()};
        for (auto& f : def.fields)
            if (store::lower(f.name) == store::lower(name)) f.width = width;
        try {
            auto fresh = Table::create(tmp, def);
            fresh->transaction([&] {
                // Every record is copied in order, deleted ones too, and the deletion mark is set
                // again afterwards. Skipping deleted rows would shift the numbers of the records
                // behind them.
                for (long long n = 1; n <= old->reccount(); ++n) {
                    store::Row r = old->read(n);
                    store::Values v(r.values.begin(), r.values.end());
                    for (auto& [field, value] : v)
                        if (value.is_text()) value = store::Value(store::rtrim(value.text()));
                    long long added = fresh->append(v);
                    if (r.deleted) fresh->mark_deleted(added, true);
                }
            });
        } catch (...) {
            fs::remove(tmp, ec);
            throw;
        }
    }
    // The rebuilt file keeps who may read it.
    fs::permissions(tmp, fs::status(file).permissions(), ec);
    // Permissions come first: if they cannot be set, the rename is skipped, the copy is removed
    // and the old table stays in use.
    if (!ec) fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw store::StoreError("The table " + file.string() + " could not be widened: " + ec.message());
    }
}

}  // namespace

// ---------------------------------------------------------------- yiuser

long long convert_gua_bookmark(long long value, const std::function<std::string(int)>& kua_of) {
    // Zero and negative values pass unchanged, and so does anything from 100000 up, which lets
    // this run at every start without converting a line code twice.
    if (value <= 0 || value >= 100000) return value;  // none, or a line code already
    if (value > 64) return 0;
    const std::string kua = store::alltrim(kua_of(static_cast<int>(value)));
    // Exactly six digits are required, so an empty answer for an unknown number gives 0. If
    // kua_of(5) returns "111212", the bookmark 5 becomes 111212.
    if (kua.size() != 6 || !all_digits(kua)) return 0;
    return std::stoll(kua);
}

void alter_yiuser() {
    const fs::path file = required_table("yiuser");

    marker_step(file, "medtuan",
                {FieldDef::logical("medtuan"), FieldDef::logical("medxuan"), FieldDef::logical("medyao")});
    marker_step(file, "deflex",
                {FieldDef::chr("deflex", 8), FieldDef::chr("deflexnm", 30), FieldDef::chr("ownlex", 8),
                 FieldDef::chr("ownlexnm", 30), FieldDef::chr("datefmt", 3)});
    marker_step(file, "ruler", {FieldDef::logical("ruler")}, [](const store::Row&) {
        return store::Values{{"ruler", true}};
    });
    {
        auto t = Table::open(file, OpenMode::Shared);
        auto pass3 = t->field("pass3");
        // An older `pass3` may be too narrow for a hash. It has to be widened before the
        // replace_all below stores hashes in it, and the shared handle is dropped first because
        // the widening opens the table exclusively.
        const bool narrow = pass3 && pass3->kind == store::FieldKind::Character && pass3->width < password_width;
        t.reset();
        if (narrow) widen_character_field(file, "pass3", password_width);
    }

    // Every start: the default lexicon, passwords still in clear, bookmarks of older tables.
    std::map<int, std::string> kua_by_number;
    {
        auto gua = Table::open(required_table("gua"), OpenMode::Shared);
        for (long long n = 1; n <= gua->reccount(); ++n) {
            store::Row r = gua->read(n);
            const std::string hexno = store::alltrim(r.text("hexno"));
            // At most two digits keeps std::stoi in range; "05" and "5" both give key 5. If two
            // rows share a number, emplace keeps the first.
            if (all_digits(hexno) && hexno.size() <= 2) kua_by_number.emplace(std::stoi(hexno), r.text("kua"));
        }
    }
    auto kua_of = [&](int n) {
        auto it = kua_by_number.find(n);
        return it == kua_by_number.end() ? std::string() : it->second;
    };

    auto t = Table::open(file, OpenMode::Shared);
    t->replace_all(
        [&](const store::Row& r) {
            store::Values v{{"deflex", std::string("yidic")}, {"deflexnm", std::string("Korvale Lexicon")}};
            if (password::form_of(r.text("pass3")) == password::Form::Clear)
                v.emplace_back("pass3", password::hash(r.text("pass3")));
            const long long bk = r.get("guabkmk").integer();
            const long long converted = convert_gua_bookmark(bk, kua_of);
            if (converted != bk) v.emplace_back("guabkmk", converted);
            return v;
        },
        [&](const store::Row& r) {
            // Chooses the rows to write, with the same tests that the first function uses to build
            // the values. The two must stay in step: a correction added above but not here would
            // not reach a row that is otherwise in order. Rows already in order are not written.
            const long long bk = r.get("guabkmk").integer();
            return !store::equals_whole(r.text("deflex"), "yidic") ||
                   !store::equals_whole(r.text("deflexnm"), "Korvale Lexicon") ||
                   password::form_of(r.text("pass3")) == password::Form::Clear ||
                   convert_gua_bookmark(bk, kua_of) != bk;
        });
}

// ---------------------------------------------------------------- fu_xi

void alter_fuxi() {
    const fs::path file = required_table("fu_xi");
    marker_step(file, "openinst",
                {FieldDef::logical("openinst"), FieldDef::logical("openfast"), FieldDef::logical("openslow")});
    marker_step(file, "appres", {FieldDef::chr("appres", 20)}, [](const store::Row&) {
        return store::Values{{"appres", std::string("800x600")}};
    });
    marker_step(file, "datefmt", {FieldDef::chr("datefmt", 3)}, [](const store::Row&) {
        return store::Values{{"datefmt", std::string("DMY")}};
    });
    marker_step(file, "cliptext", {FieldDef::logical("cliptext")}, [](const store::Row&) {
        return store::Values{{"cliptext", false}};
    });
    // The editor credential (empty: no editor) and the product's web address.
    marker_step(file, "editname", {FieldDef::chr("editname", 7), FieldDef::chr("editpass", password_width)});
    // Existing rows get the placeholder here. For a table that is still empty there is no row to
    // fill, and append_settings_row writes the same value later.
    marker_step(file, "website", {FieldDef::chr("website", 80)}, [](const store::Row&) {
        return store::Values{{"website", std::string(website_placeholder)}};
    });
}

// ---------------------------------------------------------------- gua

std::string rulers_of(const std::string& hexno) {
    static const std::array<const char*, 64> table = {
        "E",   "B",  "AE", "BE",  "E",  "E",   "BE", "E",  "dE",  "cE",   "BE",  "bE",  "BE",  "E",  "C",  "D",
        "AE",  "E",  "AB", "EF",  "E",  "BF",  "F",  "A",  "AE",  "EF",   "EF",  "BD",  "BE",  "BE", "DE", "B",
        "abE", "D",  "E",  "BEf", "BE", "BE",  "E",  "BE", "cEF", "aBdE", "Ef",  "aBE", "DE",  "aE", "BE", "E",
        "E",   "EF", "A",  "F",   "BE", "cEf", "E",  "E",  "adE", "AbEf", "bdE", "E",   "cdE", "BE", "B",  "E"};
    // The text must be two digits after trimming, so "1" gives an empty result while "01" gives
    // the first entry, "E". "36" reads index 35, "BEf". "00" and "65" are turned away before the
    // table is indexed.
    const std::string h = store::alltrim(hexno);
    if (h.size() != 2 || !all_digits(h)) return {};
    const int n = std::stoi(h);
    if (n < 1 || n > 64) return {};
    return table[static_cast<size_t>(n - 1)];
}

void alter_gua() {
    const fs::path file = required_table("gua");
    // populate_rulers: every row from the first, by its King Wen number.
    marker_step(file, "rulers", {FieldDef::chr("rulers", 6)}, [](const store::Row& r) {
        return store::Values{{"rulers", rulers_of(r.text("hexno"))}};
    });
}

// ---------------------------------------------------------------- tri

std::string tri_picture_path(const std::string& stored) {
    const std::string s = store::rtrim(stored);
    const size_t stop = s.find('.');
    // Positions count from 0, so the name starts at 10 and a full stop must be at 11 or later to
    // leave at least one character. "0123456789abc.bmp" has its stop at 13, which gives "abc" and
    // the file name abc.gif.
    if (s.size() < 11 || (stop != std::string::npos && stop < 11)) return {};
    const std::string part = store::alltrim(s.substr(10, stop == std::string::npos ? std::string::npos : stop - 10));
    if (part.empty()) return {};
    return "c:\\ze_doza\\bmps\\" + part + ".gif";
}

void alter_tri() {
    auto found = platform::Paths::find_table("c:\\ze_doza\\data\\tri.dbf");
    if (!found) return;
    const fs::path file = *found;
    if (has_column(file, "triname")) {
        // A start stopped during the compaction left the space unreclaimed: reclaim it now,
        // or at a later start when another copy holds the table.
        if (Table::open(file, OpenMode::Shared)->free_pages() == 0) return;
        // Compacting needs the table alone. If another copy has it open, nothing is lost: the free
        // pages remain and the next start tries again.
        try {
            Table::open(file, OpenMode::Exclusive)->compact();
        } catch (const store::TableBusy&) {
        }
        return;
    }
    auto t = Table::open(file, OpenMode::Exclusive);
    // The stored pictures go first and the marker columns last, so a start stopped half-way
    // does the whole step again.
    t->replace_all([&](const store::Row&) {
        store::Values v;
        // Either column may be absent, so each is checked. Emptying them again after a stopped run
        // does no harm.
        for (const char* f : {"tricon3", "trinm3"})
            if (t->has_field(f)) v.emplace_back(f, store::Blob{});
        return v;
    });
    // populate_tri: rows 9 on are diagrams, named by their own picture.
    t->add_fields({FieldDef::chr("triname", 40), FieldDef::chr("trilines", 40)}, [](const store::Row& r) {
        // Rows 1 to 8 take the name from `guanm1`, later rows from `tricon1`. A stored name that
        // is too short leaves the new column empty.
        return store::Values{{"triname", tri_picture_path(r.text(r.recno > 8 ? "tricon1" : "guanm1"))},
                             {"trilines", tri_picture_path(r.text("tricon2"))}};
    });
    // Gives back the space of the emptied pictures. If the program stops just before this, the
    // next start finds `triname` present and free pages left, and compacts then.
    t->compact();
}

}  // namespace frame
