/*
 * Builds a new installation from steps that other files register. Each registration adds to one
 * shared list, which is copied and sorted by order number when it is needed. The build runs in a
 * hidden folder beside the target and is renamed into place only after the last step and the
 * access rights are done, so a failure leaves no partial installation under the final name.
 */
#include "builder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "frame/start.h"
#include "store/files.h"

namespace fs = std::filesystem;

namespace installation {

// Made before the first step, because write_report opens its file without creating "reports".
const char* const folders[6] = {"data", "diary", "yilin", "bmps", "icon", "reports"};

// The list is created on first use, so registrations made during static initialisation work
// whichever file comes first.
std::vector<Step>& steps() {
    static std::vector<Step> s;
    return s;
}

StepRegistration::StepRegistration(std::string name, int order,
                                   std::function<void(const fs::path&, const Options&)> run,
                                   std::vector<std::string> tables) {
    // The program's start check reads the same list.
    for (const auto& t : tables) frame::supplied_tables().push_back(t);
    // The tables are moved only here, after the loop above has copied their names.
    steps().push_back(Step{std::move(name), order, std::move(run), std::move(tables)});
}

std::vector<std::string> supplied_tables() {
    auto ordered = steps();
    // Steps with equal order keep their registration order.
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
    // An unreadable folder counts as no installation; build's later checks still apply.
    std::error_code ec;
    const fs::path data = root / "data";
    if (!fs::is_directory(data, ec)) return false;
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
            // Puts the step's name before the cause.
            throw std::runtime_error("Building the installation failed at " + step.name + ": " + e.what());
        }
    }
    // Pictures and layouts come from libraries with modes of their own.
    const auto folder_mode = fs::perms::owner_all;
    const auto file_mode = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(root, folder_mode, ec);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code keeps the walk's own error for the check after the loop.
        std::error_code one;
        fs::permissions(it->path(), it->is_directory(one) ? folder_mode : file_mode, one);
        if (one) throw std::runtime_error("Cannot set the access rights of " + it->path().string() + ": " + one.message());
    }
    if (ec) throw std::runtime_error("Cannot read the folder " + root.string() + ": " + ec.message());
}

}  // namespace

void build(const fs::path& given, const Options& options) {
    fs::path root = fs::absolute(given).lexically_normal();
    // "/a/yi/" has an empty file name after normalising; its parent is "/a/yi", which gives the
    // name needed below.
    if (!root.has_filename()) root = root.parent_path();
    std::error_code ec;
    if (is_installation(root))
        throw std::runtime_error("The folder " + root.string() + " already holds an installation; nothing was changed.");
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
    // For "/a/yi" and process 123 this is "/a/.yi.setup-123". Sharing the parent lets a plain
    // rename finish the job.
    const fs::path work = parent / ("." + root.filename().string() + ".setup-" + std::to_string(::getpid()));
    fs::remove_all(work, ec);
    try {
        store::create_folders(work, ec);
        if (ec) throw std::runtime_error("Cannot create the folder " + work.string() + ": " + ec.message());
        run_steps(work, options);
        // An empty folder of that name is replaced as a whole.
        fs::rename(work, root, ec);
        // If the target has been filled since the check, the rename fails and its content stays.
        if (ec) throw std::runtime_error("Cannot move the new installation to " + root.string() + ": " + ec.message());
    } catch (...) {
        // A failed clean-up must not hide the original error.
        std::error_code gone;
        fs::remove_all(work, gone);
        throw;
    }
}

}  // namespace installation
