/*
 * Turns the system's file names into real paths below one root folder. A name is first cut into
 * parts relative to the root, then the parts are matched one by one against the entries on disk.
 * Tables take two further steps: their ending is changed to the store's, and a name without a
 * folder is tried in the root and along the search path. The root is shared static state, so it
 * must be set before names are looked up; until then it is the folder the process started in.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

// Order matters: a table present in both DATA and DIARY is found in DATA.
const char* const Paths::search_folders[11] = {"DATA", "PROGS",   "FORMS", "LIBS",   "REPORTS", "BMPS",
                                               "HELP", "BITMAPS", "DIARY", "DICBMP", "CLASS"};

namespace {

fs::path g_root = fs::current_path();

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool starts_with_ci(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && lowered(s.substr(0, prefix.size())) == lowered(prefix);
}

// The entry of `dir` whose name equals `part` without regard to case, or `part` itself.
fs::path child_ci(const fs::path& dir, const std::string& part) {
    // An exact match wins, which settles names differing just in case. When the folder is missing
    // or unreadable, the error code ends the scan and the part is kept as written.
    std::error_code ec;
    if (fs::exists(dir / part, ec)) return dir / part;
    const std::string want = lowered(part);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (lowered(it->path().filename().string()) == want) return it->path();
    }
    return dir / part;
}

// Splits a system name into its parts below the root.
std::vector<std::string> parts_below_root(std::string name) {
    // Backslashes go first, since the prefix tests below expect forward slashes. Thus
    // "c:\ze_doza\data\tri.dbf" becomes "/ze_doza/data/tri.dbf", then "data/tri.dbf", and ends as
    // the parts "data" and "tri.dbf".
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        name = name.substr(2);  // drive prefix
    for (const char* home : {"/ze_doza/", "ze_doza/"}) {
        if (starts_with_ci(name, home)) {
            name = name.substr(std::string(home).size());
            break;
        }
    }
    if (lowered(name) == "/ze_doza") name.clear();  // the default folder itself
    const std::string root = g_root.generic_string() + "/";
    if (starts_with_ci(name, root)) name = name.substr(root.size());
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string p = name.substr(start, end - start);
        // Dropping empty parts makes doubled, leading and trailing slashes harmless. An empty name
        // gives no parts, which callers take as the root itself or as no table.
        if (!p.empty() && p != ".") parts.push_back(p);
        start = end + 1;
    }
    return parts;
}

// "JOHN1.dbf" gives "JOHN1.db", "gua" gives "gua.db", and a name with another ending is unchanged.
std::string with_store_ending(const std::string& file) {
    const std::string low = lowered(file);
    if (low.size() > 4 && low.ends_with(".dbf")) return file.substr(0, file.size() - 4) + ".db";
    if (fs::path(file).has_extension()) return file;
    return file + ".db";
}

}  // namespace

void Paths::set_root(const fs::path& root) {
    g_root = fs::absolute(root).lexically_normal();
    // Removes the trailing separator, because root_with_separator and parts_below_root add their
    // own and a doubled one would spoil the prefix comparison.
    if (!g_root.has_filename() && g_root.has_parent_path()) g_root = g_root.parent_path();  // "dir/"
}

const fs::path& Paths::root() { return g_root; }

std::string Paths::root_with_separator() { return g_root.string() + "/"; }

fs::path Paths::resolve(const std::string& name) {
    const auto parts = parts_below_root(name);
    fs::path p = g_root;
    for (const auto& part : parts) p /= part;
    // Most names are written as the files are: one look-up instead of one per folder.
    std::error_code ec;
    if (parts.empty() || fs::exists(p, ec)) return p;
    p = g_root;
    // Matching goes folder by folder, as the spelling of any level may differ; each step starts
    // from the real name found by the one before.
    for (const auto& part : parts) p = child_ci(p, part);
    return p;
}

fs::path Paths::table(const std::string& name) {
    auto parts = parts_below_root(name);
    if (parts.empty()) return g_root;
    parts.back() = with_store_ending(parts.back());
    // A bare name found nowhere is placed in the root: "gua" then gives gua.db there, not in DATA.
    if (parts.size() == 1) {
        if (auto found = find_table(name)) return *found;
        return child_ci(g_root, parts.back());
    }
    fs::path p = g_root;
    for (const auto& part : parts) p = child_ci(p, part);
    return p;
}

std::optional<fs::path> Paths::find_table(const std::string& name) {
    auto parts = parts_below_root(name);
    if (parts.empty()) return std::nullopt;
    parts.back() = with_store_ending(parts.back());
    std::error_code ec;
    // A name that carries a folder is looked for in that place alone; the search path is not
    // tried.
    if (parts.size() > 1) {
        fs::path p = g_root;
        for (const auto& part : parts) p = child_ci(p, part);
        if (fs::is_regular_file(p, ec)) return p;
        return std::nullopt;
    }
    fs::path p = child_ci(g_root, parts.back());
    // Asking for a regular file keeps a folder of the same name from passing as a table.
    if (fs::is_regular_file(p, ec)) return p;
    for (const char* folder : search_folders) {
        fs::path d = child_ci(g_root, folder);
        if (!fs::is_directory(d, ec)) continue;
        p = child_ci(d, parts.back());
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

}  // namespace platform
