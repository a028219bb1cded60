#include "frame/start.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "frame/app.h"
#include "frame/handoff_bookmark.h"
#include "frame/main_window.h"
#include "frame/message_ids.h"
#include "frame/presence.h"
#include "frame/upgrades.h"
#include "gua/gua_facts.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "store/files.h"

namespace fs = std::filesystem;

namespace frame {

const char* const bookcase_form = "yi_base3";

namespace {

const char* const caption = "Vi Zava, Rad Ivuz ur Arirido";
const char* const icon_file = "c:\\ze_doza\\bmps\\yi6.ico";
constexpr int scale_pixels = 3;

// Qt's `offscreen` and `minimal` platforms show nothing to a user, so a modal message box there
// would wait for a click that cannot come.
bool has_screen() {
    const QString p = QGuiApplication::platformName();
    return p != "offscreen" && p != "minimal";
}

void report(const std::string& text) {
    // The reporter may be set to an empty function to silence reports; calling an empty
    // std::function would throw std::bad_function_call.
    if (start_failure_report()) start_failure_report()(text);
}

// The background picture: at the root as the start names it, else with the other pictures.
std::string background_picture() {
    // The first name that resolves to a regular file wins, and the name itself is returned, not
    // the resolved path. With neither file there, the caller still gets the first name.
    for (const char* name : {"c:\\ze_doza\\yi_pass3.gif", "bmps\\yi_pass3.gif"})
        if (fs::is_regular_file(platform::Paths::resolve(name))) return name;
    return "c:\\ze_doza\\yi_pass3.gif";
}

}  // namespace

void show_start_failure(const std::string& text) {
    // Standard error comes first because QMessageBox::critical blocks until it is closed.
    std::fprintf(stderr, "%s\n", text.c_str());
    if (has_screen()) QMessageBox::critical(nullptr, caption, QString::fromStdString(text));
}

std::function<void(const std::string&)>& start_failure_report() {
    // Handed out by reference, so assigning to the result replaces the reporter for later calls.
    // The static is built on the first call, which makes it usable from static initialisers in
    // other files.
    static std::function<void(const std::string&)> f = show_start_failure;
    return f;
}

void screenset() {
    YiMainWindow& w = main_window();
    SavedScreen s;
    s.oldscreenleft = w.x();
    s.oldscreentop = w.y();
    s.oldscreenheight = w.height();
    s.oldscreenwidth = w.width();
    // QColor::rgb() carries alpha in its top byte; the mask leaves red, green and blue, so opaque
    // black 0xFF000000 is kept as 0. QColor::fromRgb in screenrestore gives an opaque colour
    // again.
    s.oldscreencolor = w.palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
    s.oldscreenborderstyle = w.border_style;
    s.oldscreenmaxbutton = w.max_button();
    s.oldscreenminbutton = w.min_button();
    s.oldscreencaption = w.windowTitle().toStdString();
    s.oldscreenscalemode = w.scale_mode;
    s.oldscreenicon = w.icon_name();
    s.oldscreencenter = w.auto_center;
    // The snapshot must be complete before the changes below. A second call without a
    // screenrestore between would save the start's own look as the old one.
    oapp().oldscreen = s;

    w.setWindowTitle(caption);
    w.set_icon_name(icon_file);
    w.set_background(Qt::black);
    w.scale_mode = scale_pixels;
    w.resize(795, 560);
    w.auto_center = true;
    w.center();
    w.set_max_button(false);
    w.closable = false;
}

void screenrestore() {
    YiMainWindow& w = main_window();
    // With no saved screen the window keeps its look, and just the picture and the closable flag
    // below are set.
    if (oapp().oldscreen) {
        const SavedScreen& s = *oapp().oldscreen;
        w.set_max_button(s.oldscreenmaxbutton);
        w.set_min_button(s.oldscreenminbutton);
        w.setWindowTitle(QString::fromStdString(s.oldscreencaption));
        w.set_icon_name(s.oldscreenicon);
        w.set_background(QColor::fromRgb(s.oldscreencolor));
        w.border_style = s.oldscreenborderstyle;
        w.scale_mode = s.oldscreenscalemode;
        w.auto_center = s.oldscreencenter;
        w.resize(s.oldscreenwidth, s.oldscreenheight);
        w.move(s.oldscreenleft, s.oldscreentop);
    }
    w.set_picture("");  // clears the window's contents
    // This flag is not in SavedScreen; screenset turned it off, so it is turned on outright.
    w.closable = true;
}

void setsets(store::DataSession& session) {
    // Marked rows stay visible; the store keeps every row in a tag, leaves a failed seek on the
    // next key and compares texts by "begins with" without being told.
    session.hide_deleted = false;
    if (YiMainWindow* w = main_window_if_any()) {
        w->statusBar()->hide();
        if (w->menuWidget()) w->menuWidget()->hide();
        w->help_key = false;
    }
}

void release_all_memvars() {
    if (oapp().oldscreen) oapp().oldscreen.reset();
    release_oapp();
}

std::vector<std::string> missing_start_tables() {
    std::vector<std::string> missing;
    for (const char* t : {"gua", "yiuser", "fu_xi"})
        if (!platform::Paths::find_table(t)) missing.emplace_back(t);
    return missing;
}

std::vector<std::string>& supplied_tables() {
    // Starts empty. Until names are added, installation_fault has no supplied table to look for or
    // open, and checks just the three start tables and the message rows.
    static std::vector<std::string> names;
    return names;
}

namespace {

// "a, b and c"; past `most` items, "a, b, c and 4 more".
std::string listed(const std::vector<std::string>& items, size_t most = 1000) {
    const size_t shown = std::min(items.size(), most);
    std::string list;
    // A list cut short keeps commas up to its last shown item, since the closing count follows: 14
    // items with `most` 12 give twelve items joined by commas, then " and 2 more".
    for (size_t i = 0; i < shown; ++i)
        list += (i == 0 ? "" : i + 1 == shown && shown == items.size() ? " and " : ", ") + items[i];
    if (shown < items.size()) list += " and " + std::to_string(items.size() - shown) + " more";
    return list;
}

std::string sentence(std::string text) {
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

std::string busy_advice() { return " Close any other copy of the program and try again; no table was changed."; }
std::string full_disk_advice() {
    return " Nothing was written by the step that failed: free some space on the disk and start the program "
           "again; nothing else is needed.";
}

// A book of the shelf other than the Ze Doza: its table may be absent (the shelf shows it
// missing), but one that is there must be sound.
bool optional_book(Book b) { return b != Book::Gua; }

bool is_optional_book_table(const std::string& stem) {
    for (const auto& b : book_table())
        if (optional_book(b.book) && fs::path(b.file) == fs::path("data") / (stem + ".db")) return true;
    return false;
}

// The users' own tables: a new installation over this one would lose them.
bool holds_diaries() {
    std::error_code ec;
    for (fs::directory_iterator it(platform::Paths::resolve("diary"), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->path().extension() == ".db" && it->is_regular_file(kind)) return true;
    }
    return false;
}

// What to do about missing or damaged tables. A new installation is advised only where no
// user has a diary yet; the settings and user tables hold this installation's own rows, which
// no new installation has.
std::string repair_advice(size_t count, bool own_rows) {
    const std::string what = count > 1 ? "the tables" : "the table";
    if (!holds_diaries()) return " Put back a copy of " + what + ", or build a new installation with zedoza-setup.";
    const std::string keep = " Keep this installation: its diary folder holds the users' diaries.";
    if (own_rows) return " Put back a copy of " + what + " from a backup of this installation." + keep;
    return " Put back a copy of " + what + "; a new installation built with zedoza-setup in another folder holds " +
           (count > 1 ? "them." : "one.") + keep;
}

bool own_rows(const std::string& stem) { return stem == "yiuser" || stem == "fu_xi"; }

std::string damaged_text(const std::string& what, bool own) {
    const bool says = what.find(" is damaged") != std::string::npos;
    return sentence(what) + (says ? "" : " The table is damaged.") + repair_advice(1, own);
}

// How a failure of the start reads after "The Ze Doza cannot start in FOLDER: ".
std::string failure_text(const std::exception& e, bool own) {
    if (dynamic_cast<const store::TableBusy*>(&e)) return sentence(e.what()) + busy_advice();
    if (dynamic_cast<const store::DiskFull*>(&e)) return sentence(e.what()) + full_disk_advice();
    if (dynamic_cast<const store::TableDamaged*>(&e)) return damaged_text(e.what(), own);
    return sentence(e.what()) + " No table was changed by this failed step." + repair_advice(1, own);
}

struct TableFile {
    std::string stem;
    fs::path file;
};

// The hexagram table every reading starts from: one row per hexagram.
std::string gua_fault(const store::Table& gua) {
    const std::string shown = gua.file().filename().string();
    const long long rows = gua.reccount();
    if (rows != 64)
        return "The table " + shown + " is damaged: it holds " + (rows ? std::to_string(rows) : "no") +
               " rows in place of the 64 hexagrams.";
    if (!gua.has_field("kua")) return "The table " + shown + " is damaged: it has no line codes.";
    std::set<std::string> codes;
    store::Table::Query q;
    q.fields = {"kua"};
    gua.select(q, [&](const store::Row& r) {
        const std::string kua = store::rtrim(r.text("kua"));
        if (gua::is_line_code(kua)) codes.insert(kua);
        return true;
    });
    if (codes.size() != 64)
        return "The table " + shown + " is damaged: its 64 rows hold " + std::to_string(codes.size()) +
               " distinct line codes of hexagrams, not 64.";
    return {};
}

}  // namespace

std::vector<std::string> remove_start_leftovers() {
    std::vector<std::string> removed;
    for (const char* folder : {"data", "diary", "yilin"}) {
        const fs::path dir = platform::Paths::resolve(folder);
        for (auto& name : store::remove_leftovers(dir)) removed.push_back((dir / name).string());
    }
    return removed;
}

std::string installation_fault() {
    const std::string folder = platform::Paths::root().string();
    const fs::path root = platform::Paths::root();
    std::vector<std::string> absent, folders;
    std::vector<TableFile> files;
    bool holds_more = false;  // the data folder holds a table of an installation beside the start tables
    const auto start_tables = missing_start_tables();
    auto in_place = [&](const fs::path& where) {
        std::error_code ec;
        if (!fs::exists(where, ec) && !fs::is_symlink(where, ec)) return false;
        folders.push_back(where.filename().string());
        return true;
    };
    for (const auto& name : supplied_tables()) {
        if (is_optional_book_table(name)) continue;  // with the books below
        if (auto f = platform::Paths::find_table(name)) {
            files.push_back({name, *f});
            if (name != "gua" && name != "yiuser" && name != "fu_xi") holds_more = true;
        } else if (!in_place(platform::Paths::table("data\\" + name))) {
            absent.push_back(name);
        }
    }
    for (const auto& b : book_table()) {
        if (!optional_book(b.book)) continue;
        fs::path f = root / b.file;
        std::error_code ec;
        // An older lexicon file takes the lexicon's name at sign-in: it is the book then.
        if (b.book == Book::Lexicon && !fs::exists(f, ec) && fs::is_regular_file(root / "data/yidic.db", ec))
            f = root / "data/yidic.db";
        if (fs::is_regular_file(f, ec)) {
            files.push_back({f.stem().string(), f});
            if (f.parent_path().filename() == "data") holds_more = true;
        } else {
            in_place(f);
        }
    }
    if (!folders.empty())
        return "The Ze Doza cannot start in " + folder + ": " + listed(folders) +
               (folders.size() > 1 ? " are folders or other files" : " is a folder or other file") +
               " in place of a table file. Move " + (folders.size() > 1 ? "them" : "it") + " away." +
               repair_advice(folders.size(), false);
    // Only a start table missing where nothing else of an installation is: another folder.
    if (!start_tables.empty() && !holds_more)
        return "The folder " + folder + " is not a Ze Doza installation: the table" +
               (start_tables.size() > 1 ? "s " : " ") + listed(start_tables) +
               (start_tables.size() > 1 ? " are" : " is") +
               " missing from its data folder. Start the program from the installation folder.";
    if (!absent.empty())
        return "The installation in " + folder + " is incomplete: the table" + (absent.size() > 1 ? "s " : " ") +
               listed(absent) + (absent.size() > 1 ? " are" : " is") + " missing from its data folder." +
               repair_advice(absent.size(), std::any_of(absent.begin(), absent.end(), own_rows));
    for (const auto& f : files) {
        try {
            auto t = store::Table::open(f.file, store::OpenMode::Shared);
            std::string fault;
            if (!t->intact()) fault = "The table " + f.file.filename().string() + " is damaged.";
            else if (f.stem == "gua") fault = gua_fault(*t);
            if (!fault.empty())
                return "The Ze Doza cannot start in " + folder + ": " + damaged_text(fault, own_rows(f.stem));
        } catch (const std::exception& e) {
            return "The Ze Doza cannot start in " + folder + ": " + failure_text(e, own_rows(f.stem));
        }
    }
    // Every message the program raises needs its row: a missing one would ask nothing and
    // answer as if asked.
    std::set<long long> ids;
    if (auto messconf = platform::Paths::find_table("messconf")) {
        try {
            auto t = store::Table::open(*messconf, store::OpenMode::Shared);
            t->scan("", std::nullopt, true, true, [&](const store::Row& r) {
                ids.insert(r.get("id").integer());
                return true;
            });
        } catch (const std::exception& e) {
            return "The Ze Doza cannot start in " + folder + ": " + failure_text(e, false);
        }
    }
    std::vector<std::string> lacking;
    for (const auto& m : message_catalogue())
        if (!ids.count(m.id)) lacking.push_back(std::to_string(m.id));
    if (!lacking.empty()) {
        const std::string what = lacking.size() == message_catalogue().size()
                                     ? std::string("holds none of its rows")
                                     : "lacks the row" +
                                           std::string(lacking.size() > 1 ? "s of the messages " : " of the message ") +
                                           listed(lacking, 12);
        return "The Ze Doza cannot start in " + folder + ": the message table messconf " + what + "." +
               repair_advice(1, false);
    }
    return {};
}

namespace {

// Steps 8 to 11 of the start, which may fail on the installation; the message when they do.
std::string prepare_run(store::DataSession& session) {
    const std::string folder = platform::Paths::root().string();
    // The object is created afresh; the window properties saved before it are kept.
    const auto saved = oapp().oldscreen;
    reset_oapp();
    oapp().oldscreen = saved;
    oapp().set_env(session);

    for (const auto& file : remove_start_leftovers())
        std::fprintf(stderr, "Removed %s, left by a table creation that was stopped.\n", file.c_str());
    if (std::string fault = installation_fault(); !fault.empty()) return fault;
    try {
        alter_yiuser();
        alter_fuxi();
        alter_gua();
        alter_tri();
    } catch (const std::exception& e) {
        // Which table failed is named in the text; it may hold the installation's own rows.
        return "The Ze Doza cannot start in " + folder + ": " + failure_text(e, true);
    }

    yi_app& app = oapp();
    app.gnguarun = 0;
    app.glactivated = false;
    app.bookmark().gnbkmkimage = 0;
    app.gnlastkey = 0;
    app.glcliptexton = false;

    std::error_code ec;
    const fs::path yilin = platform::Paths::resolve("yilin");
    if (!fs::is_directory(yilin, ec)) {
        store::create_folders(yilin, ec);
        if (ec == std::errc::no_space_on_device)
            return "The Ze Doza cannot create the folder " + yilin.string() + ": the disk is full." +
                   full_disk_advice();
        if (ec) return "The Ze Doza cannot create the folder " + yilin.string() + ": " + ec.message() + ".";
    }
    return {};
}

void shut_down() {
    YiMainWindow& w = main_window();
    w.hide();
    // Has to come before release_all_memvars, which drops the saved screen read here.
    screenrestore();
    release_all_memvars();
    // The status bar and the help key were switched off by setsets and are not part of the saved
    // screen.
    w.statusBar()->show();
    w.help_key = true;
    w.setWindowState(Qt::WindowMaximized);
}

}  // namespace

int yi_fuxi() {
    YiMainWindow& w = main_window();
    w.hide();
    w.set_picture("");
    release_oapp();
    store::DataSession& session = platform::ModalRunner::default_session();
    session.close_all();

    screenset();
    platform::ModalRunner::set_main_window(&w);
    setsets(session);
    // The search path and the day-first order of the start session are the resolver's and the
    // store's own; the procedure file and class libraries are linked in.

    int status = 0;
    const std::string failure = prepare_run(session);
    if (!failure.empty()) {
        report(failure);
        status = 1;
    } else {
        w.set_background(Qt::black);
        w.set_picture(background_picture());
        try {
            // The bookcase's modal wait is the run; without a bookcase the run ends at once.
            platform::ModalRunner::open(bookcase_form);
        } catch (const store::DiskFull& e) {
            report(std::string("The Ze Doza had to stop: ") + e.what() + full_disk_advice());
            status = 1;
        } catch (const std::exception& e) {
            report("The Ze Doza had to stop: " + sentence(e.what()));
            status = 1;
        }
    }
    shut_down();
    return status;
}

}  // namespace frame
