/*
 * Derives permission modes from the folder that will hold a new file or folder, and clears away
 * files named for processes that have ended. The mode functions share one group test, so files and
 * folders follow the same rule. Failures come back through error codes or a plain false, not as
 * exceptions raised here.
 */
#include "store/files.h"

#include <cerrno>
#include <regex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

bool shared_with_group(const fs::path& folder) {
    struct stat sb {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &sb) != 0) return false;
    // All three group bits are required: 0770 passes, while 0750 leaves 0050 and counts as
    // private.
    return (sb.st_mode & S_IRWXG) == S_IRWXG;
}

}  // namespace

bool process_runs(long long pid) {
    // To kill, zero and negative ids mean process groups; larger ones would not survive the cast
    // to pid_t.
    if (pid <= 0 || pid > 0x7fffffff) return false;
    // Signal 0 only probes. A refusal such as EPERM still proves that the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

fs::perms new_file_mode(const fs::path& folder) {
    using p = fs::perms;
    return shared_with_group(folder) ? p::owner_read | p::owner_write | p::group_read | p::group_write
                                     : p::owner_read | p::owner_write;
}

fs::perms new_folder_mode(const fs::path& parent) {
    using p = fs::perms;
    return shared_with_group(parent) ? p::owner_all | p::group_all : p::owner_all;
}

void create_folders(const fs::path& folder, std::error_code& ec) {
    ec.clear();
    if (folder.empty() || fs::is_directory(folder, ec)) return;
    ec.clear();
    const fs::path parent = folder.parent_path();
    // The root is its own parent, so this comparison ends the recursion.
    if (!parent.empty() && parent != folder) {
        create_folders(parent, ec);
        if (ec) return;
    }
    const fs::perms mode = new_folder_mode(parent);
    if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0) {
        // Another process may have made the folder since the test above; that is success, and its
        // mode is left alone.
        if (errno == EEXIST && fs::is_directory(folder, ec)) return;
        ec = std::error_code(errno, std::generic_category());
        return;
    }
    // Exactly this mode, whatever the umask; a set-group bit inherited from the parent stays.
    struct stat sb {};
    const mode_t keep = ::stat(folder.c_str(), &sb) == 0 ? (sb.st_mode & S_ISGID) : 0;
    if (::chmod(folder.c_str(), static_cast<mode_t>(mode) | keep) != 0)
        ec = std::error_code(errno, std::generic_category());
}

void set_new_file_mode(const fs::path& file, std::error_code& ec) {
    ec.clear();
    if (::chmod(file.c_str(), static_cast<mode_t>(new_file_mode(file.parent_path()))) != 0)
        ec = std::error_code(errno, std::generic_category());
}

bool is_leftover_name(const std::string& name, long long* pid) {
    static const std::regex form(R"(^[^/]+\.(db|lex)\.new-([0-9]{1,10})(-journal)?$)");
    std::smatch m;
    if (!std::regex_match(name, m, form)) return false;
    // At most ten digits match, so the conversion cannot overflow: "a.db.new-4711-journal" gives
    // 4711.
    if (pid) *pid = std::stoll(m[2]);
    return true;
}

std::vector<std::string> remove_leftovers(const fs::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        long long pid = 0;
        // Kept apart from `ec`, so trouble with one file does not end the loop.
        std::error_code kind;
        if (!is_leftover_name(name, &pid) || !it->is_regular_file(kind) || process_runs(pid)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) removed.push_back(name);
    }
    return removed;
}

}  // namespace store
