/*
 * Builds an installation by running the registered steps in a work folder beside the target and
 * renaming that folder into place once they have succeeded. register_steps() fills the shared list
 * behind steps(), so it has to run before build() or supplied_tables(), which sort a copy of it by
 * order. build() checks the editor and the target before it creates anything. When a step or the
 * move throws, the work folder is removed, and failure_text() rewords a standard exception to name
 * the target.
 */
#include "builder.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "frame/start.h"
#include "store/files.h"

namespace fs = std::filesystem;

namespace installation {

const char* const folders[6] = {"data", "diary", "yilin", "bmps", "icon", "reports"};

std::vector<Step>& steps() {
    static std::vector<Step> s;
    return s;
}

void register_steps() {
    for (auto step :
         {frame_tables_step,    messages_step,     frame_art_step,     art_controls_step, art_bookcase_step,
          gua_data_step,        lexicon_data_step, art_lexicon_step,   tri_data_step,     art_bagua_step,
          reader_reports_step,  art_reader_step,   diary_reports_step, art_contents_step, art_groups_step,
          art_editions_step,    aterms_step,       art_panels_step,    art_oracle_step,   art_diary_step,
          art_diary_books_step, misc_texts_step,   art_library_step,   essays_step,       yilin_korvale_step,
          art_yilin_step}) {
        // A second call of register_steps() would append the steps and their tables again, and
        // build() would then run each step twice.
        steps().push_back(step());
        // The program's start check reads the same list.
        for (const auto& t : steps().back().tables) frame::supplied_tables().push_back(t);
    }
}

std::vector<std::string> supplied_tables() {
    auto ordered = steps();
    // Steps of equal order stay as register_steps() lists them. The tables of order 10 (yiuser,
    // fu_xi, version) come before yi_res1, whose step has order 67.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
    std::vector<std::string> names;
    for (const auto& s : ordered) names.insert(names.end(), s.tables.begin(), s.tables.end());
    return names;
}

void write_report(const fs::path& root, const std::string& name, const std::string& text) {
    const fs::path file = root / "reports" / (name + ".report");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();  // a full disk shows only when the buffer is written
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

bool is_installation(const fs::path& root) {
    std::error_code ec;
    const fs::path data = root / "data";
    if (!fs::is_directory(data, ec)) return false;
    // One regular file directly in the data folder is enough, whatever its name; subfolders do not
    // count. A folder that cannot be opened gives false.
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) return true;
    return false;
}

namespace {

void run_steps(const fs::path& root, const Options& options) {
    std::error_code ec;
    for (const char* f : folders) {
        store::create_folders(root / f, ec);
        if (ec) throw std::runtime_error("Cannot create the folder " + (root / f).string() + ": " + ec.message());
    }
    auto ordered = steps();
    std::stable_sort(ordered.begin(), ordered.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
    for (const auto& step : ordered) {
        try {
            step.run(root, options);
        } catch (const std::exception& e) {
            // The opening words matter: failure_text() looks for them to insert the target folder.
            throw std::runtime_error("Building the installation failed at " + step.name + ": " + e.what());
        }
    }
    // Pictures and layouts come from libraries with modes of their own.
    const auto folder_mode = fs::perms::owner_all;
    const auto file_mode = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(root, folder_mode, ec);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code for the entry leaves ec to the walk itself, which the loop condition and
        // the check after the loop read.
        std::error_code one;
        fs::permissions(it->path(), it->is_directory(one) ? folder_mode : file_mode, one);
        if (one)
            throw std::runtime_error("Cannot set the access rights of " + it->path().string() + ": " + one.message());
    }
    if (ec) throw std::runtime_error("Cannot read the folder " + root.string() + ": " + ec.message());
}

// The work folders ".NAME.setup-PID" of earlier setups of `root` that were killed half-way;
// a setup still running keeps its own.
void remove_dead_work_folders(const fs::path& root) {
    const std::string prefix = "." + root.filename().string() + ".setup-";
    std::error_code ec;
    for (fs::directory_iterator it(root.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // One to ten characters may follow the prefix, which as digits fit the long long of
        // std::stoll. For a root named ze, ".ze.setup-812" passes and yields 812, while
        // ".ze.setup-" is skipped.
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 10 ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string pid = name.substr(prefix.size());
        std::error_code kind;
        // The order counts: digits are confirmed before std::stoll, which throws on text without a
        // number. is_directory() follows a link, so is_symlink() is needed to leave links alone.
        if (pid.find_first_not_of("0123456789") != std::string::npos || !it->is_directory(kind) ||
            it->is_symlink(kind) || store::process_runs(std::stoll(pid)))
            continue;
        std::error_code gone;
        fs::remove_all(it->path(), gone);
    }
}

// A failure as the user reads it: the installation's own folder, not the work folder that is
// gone by then; a full disk said as such.
std::string failure_text(const std::string& what, const fs::path& work, const fs::path& root, bool disk_full) {
    if (disk_full)
        return "Building the installation in " + root.string() + " failed: the disk is full (" + std::strerror(ENOSPC) +
               "). Free some space on it and run zedoza-setup again; nothing was left behind.";
    std::string text = what;
    // The loop ends because the target's path never contains the work folder's:
    // "/srv/.ze.setup-812" becomes "/srv/ze".
    for (size_t at; (at = text.find(work.string())) != std::string::npos;)
        text.replace(at, work.string().size(), root.string());
    const std::string head = "Building the installation";
    // "Building the installation failed at ..." becomes "Building the installation in /srv/ze
    // failed at ..."; a message that already names the target stays as it is.
    if (text.compare(0, head.size(), head) == 0 && text.find(root.string()) == std::string::npos)
        text.insert(head.size(), " in " + root.string());
    return text;
}

// Too little room left to write a picture: the step failed for want of space.
bool nearly_full(const fs::path& folder) {
    struct statvfs sv {};
    if (::statvfs(folder.c_str(), &sv) != 0) return false;
    // Counts the blocks open to ordinary users. With blocks of 4096 bytes, 255 free ones give
    // 1044480 bytes, below the limit of 1048576; 256 reach it and do not count as full.
    return static_cast<unsigned long long>(sv.f_bavail) * sv.f_frsize < 1024ULL * 1024;
}

}  // namespace

void build(const fs::path& given, const Options& options) {
    try {
        // Runs before the disk is touched, which makes the words added below true.
        check_editor(options);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + " Nothing was built.");
    }
    fs::path root = fs::absolute(given).lexically_normal();
    // "/srv/ze/" has an empty last part, and its parent is "/srv/ze". Without this step the work
    // folder would lie inside the target and lack its name.
    if (!root.has_filename()) root = root.parent_path();
    std::error_code ec;
    if (is_installation(root))
        throw std::runtime_error("The folder " + root.string() +
                                 " already holds an installation; nothing was changed.");
    if (fs::exists(root, ec)) {
        if (!fs::is_directory(root, ec))
            throw std::runtime_error("The name " + root.string() + " is taken by a file; nothing was changed.");
        if (!fs::is_empty(root, ec))
            throw std::runtime_error("The folder " + root.string() +
                                     " is not empty; choose a new or empty folder for the installation.");
    }
    const fs::path parent = root.parent_path();
    store::create_folders(parent, ec);
    if (ec) throw std::runtime_error("Cannot create the folder " + parent.string() + ": " + ec.message());
    remove_dead_work_folders(root);
    // A sibling of the target normally shares its file system, which rename() needs. The process
    // number keeps two running setups apart and lets remove_dead_work_folders() tell a dead one's
    // folder.
    const fs::path work = parent / ("." + root.filename().string() + ".setup-" + std::to_string(::getpid()));
    fs::remove_all(work, ec);
    try {
        store::create_folders(work, ec);
        if (ec) throw std::runtime_error("Cannot create the folder " + work.string() + ": " + ec.message());
        run_steps(work, options);
        // An empty folder of that name is replaced as a whole.
        fs::rename(work, root, ec);
        if (ec) throw std::runtime_error("Cannot move the new installation to " + root.string() + ": " + ec.message());
    } catch (const std::exception& e) {
        // Free space is measured before remove_all(), which would give back the room the work
        // folder took and so hide a full disk.
        const bool full = nearly_full(parent) || std::string(e.what()).find(std::strerror(ENOSPC)) != std::string::npos;
        std::error_code gone;
        fs::remove_all(work, gone);
        throw std::runtime_error(failure_text(e.what(), work, root, full));
    } catch (...) {
        std::error_code gone;
        fs::remove_all(work, gone);
        throw;
    }
}

}  // namespace installation
