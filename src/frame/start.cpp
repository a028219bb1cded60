#include "frame/start.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "frame/app.h"
#include "frame/main_window.h"
#include "frame/message_ids.h"
#include "frame/upgrades.h"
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

bool has_screen() {
    const QString p = QGuiApplication::platformName();
    return p != "offscreen" && p != "minimal";
}

void report(const std::string& text) {
    if (start_failure_report()) start_failure_report()(text);
}

// The background picture: at the root as the start names it, else with the other pictures.
std::string background_picture() {
    for (const char* name : {"c:\\ze_doza\\yi_pass3.gif", "bmps\\yi_pass3.gif"})
        if (fs::is_regular_file(platform::Paths::resolve(name))) return name;
    return "c:\\ze_doza\\yi_pass3.gif";
}

}  // namespace

void show_start_failure(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (has_screen()) QMessageBox::critical(nullptr, caption, QString::fromStdString(text));
}

std::function<void(const std::string&)>& start_failure_report() {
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
    s.oldscreencolor = w.palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
    s.oldscreenborderstyle = w.border_style;
    s.oldscreenmaxbutton = w.max_button();
    s.oldscreenminbutton = w.min_button();
    s.oldscreencaption = w.windowTitle().toStdString();
    s.oldscreenscalemode = w.scale_mode;
    s.oldscreenicon = w.icon_name();
    s.oldscreencenter = w.auto_center;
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
    static std::vector<std::string> names;
    return names;
}

namespace {

// "a, b and c"; past `most` items, "a, b, c and 4 more".
std::string listed(const std::vector<std::string>& items, size_t most = 1000) {
    const size_t shown = std::min(items.size(), most);
    std::string list;
    for (size_t i = 0; i < shown; ++i)
        list += (i == 0 ? "" : i + 1 == shown && shown == items.size() ? " and " : ", ") + items[i];
    if (shown < items.size()) list += " and " + std::to_string(items.size() - shown) + " more";
    return list;
}

std::string busy_advice() { return " Close any other copy of the program and try again; no table was changed."; }
std::string damage_advice() {
    return " The table is damaged: put back a copy of it, or build a new installation with zedoza-setup.";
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
    std::vector<std::string> absent, folders;
    std::vector<fs::path> files;
    for (const auto& name : supplied_tables()) {
        if (auto f = platform::Paths::find_table(name)) {
            files.push_back(*f);
            continue;
        }
        std::error_code ec;
        const fs::path where = platform::Paths::table("data\\" + name);
        if (fs::exists(where, ec) || fs::is_symlink(where, ec))
            folders.push_back(where.filename().string());
        else
            absent.push_back(name);
    }
    if (!folders.empty())
        return "The Ze Doza cannot start in " + folder + ": in its data folder, " + listed(folders) +
               (folders.size() > 1 ? " are folders or other files" : " is a folder or other file") +
               " in place of a table file. Move it away and put back the table, or build a new installation "
               "with zedoza-setup.";
    if (auto missing = missing_start_tables(); !missing.empty())
        return "The folder " + folder + " is not a Ze Doza installation: the table" +
               (missing.size() > 1 ? "s " : " ") + listed(missing) + (missing.size() > 1 ? " are" : " is") +
               " missing from its data folder. Start the program from the installation folder.";
    if (!absent.empty())
        return "The installation in " + folder + " is incomplete: the table" + (absent.size() > 1 ? "s " : " ") +
               listed(absent) + (absent.size() > 1 ? " are" : " is") +
               " missing from its data folder. Build a new installation with zedoza-setup.";
    for (const auto& f : files) {
        try {
            store::Table::open(f, store::OpenMode::Shared);
        } catch (const store::TableBusy& e) {
            return "The Ze Doza cannot start in " + folder + ": " + e.what() + busy_advice();
        } catch (const store::StoreError& e) {
            return "The Ze Doza cannot start in " + folder + ": " + e.what() + damage_advice();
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
        } catch (const store::StoreError& e) {
            return "The Ze Doza cannot start in " + folder + ": " + e.what() + damage_advice();
        }
    }
    std::vector<std::string> lacking;
    for (const auto& m : message_catalogue())
        if (!ids.count(m.id)) lacking.push_back(std::to_string(m.id));
    if (!lacking.empty()) {
        const std::string what =
            lacking.size() == message_catalogue().size() ? std::string("holds none of its rows")
            : "lacks the row" + std::string(lacking.size() > 1 ? "s of the messages " : " of the message ") +
                  listed(lacking, 12);
        return "The Ze Doza cannot start in " + folder + ": the message table messconf " + what +
               ". Build a new installation with zedoza-setup.";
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
    } catch (const store::TableBusy& e) {
        return std::string("The Ze Doza cannot start in ") + folder + ": " + e.what() + busy_advice();
    } catch (const std::exception& e) {
        return std::string("The Ze Doza cannot start in ") + folder + ": " + e.what() +
               " No table was changed by this failed step; put back a copy of the table, or build a new "
               "installation with zedoza-setup.";
    }

    yi_app& app = oapp();
    app.gnguarun = 0;
    app.glactivated = false;
    app.gnbkmkimage = 0;
    app.gnlastkey = 0;
    app.glcliptexton = false;

    std::error_code ec;
    const fs::path yilin = platform::Paths::resolve("yilin");
    if (!fs::is_directory(yilin, ec)) {
        store::create_folders(yilin, ec);
        if (ec) return "The Ze Doza cannot create the folder " + yilin.string() + ": " + ec.message() + ".";
    }
    return {};
}

void shut_down() {
    YiMainWindow& w = main_window();
    w.hide();
    screenrestore();
    release_all_memvars();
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
        } catch (const std::exception& e) {
            report(std::string("The Ze Doza had to stop: ") + e.what());
            status = 1;
        }
    }
    shut_down();
    return status;
}

}  // namespace frame
