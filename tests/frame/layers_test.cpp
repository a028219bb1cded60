// The folders of src are layers: a file includes only its own folder and the folders below it,
// and each folder's library links only the libraries below it, so that the linker keeps the
// layers too; each folder declares its names in its own namespace. The reader, the library and
// the oracle sit side by side on the frame, so the books include none of each other's forms
// (they open each other by name); the installation builder stands above them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"store", {"store"}},
    {"platform", {"store", "platform"}},
    {"controls", {"store", "platform", "controls"}},
    {"gua", {"store", "platform", "gua"}},
    {"frame", {"store", "platform", "controls", "gua", "frame"}},
    {"reader", {"store", "platform", "controls", "gua", "frame", "reader"}},
    {"library", {"store", "platform", "controls", "gua", "frame", "library"}},
    {"oracle", {"store", "platform", "controls", "gua", "frame", "oracle"}},
    {"installation", {"store", "platform", "controls", "gua", "frame", "reader", "library", "oracle"}},
    {"app", {"store", "platform", "controls", "gua", "frame", "reader", "library", "oracle", "app"}},
};

struct Include {
    std::string where;   // file:line
    std::string folder;  // the folder of the header
};

// The includes of a header in a folder ("frame/app.h") in the sources below `dir`.
std::vector<Include> includes_below(const fs::path& dir) {
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/[^"]+")re");
    std::vector<Include> found;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include))
                found.push_back({fs::relative(e.path(), ZD_SOURCE_DIR).string() + ":" + std::to_string(n), m[1].str()});
        }
    }
    return found;
}

// Each folder of src and the installation builder, with the sources' path.
std::map<std::string, fs::path> layer_folders() {
    std::map<std::string, fs::path> folders;
    for (const auto& e : fs::directory_iterator(fs::path(ZD_SOURCE_DIR) / "src"))
        if (e.is_directory()) folders.emplace(e.path().filename().string(), e.path());
    folders.emplace("installation", fs::path(ZD_SOURCE_DIR) / "installation");
    return folders;
}

TEST(Layers, EveryIncludeGoesToTheSameOrALowerFolder) {
    int seen = 0;
    for (const auto& [folder, dir] : layer_folders()) {
        const auto allowed = kMayInclude.find(folder);
        ASSERT_NE(allowed, kMayInclude.end()) << "a new folder " << folder << ": give it its place in the layers";
        for (const Include& i : includes_below(dir)) {
            ++seen;
            EXPECT_TRUE(allowed->second.count(i.folder)) << i.where << " includes " << i.folder;
        }
    }
    EXPECT_GT(seen, 100) << "the scan read the includes";
}

// The namespace that each folder of src declares its names in.
const std::map<std::string, std::string> kNamespaceOf = {
    {"store", "store"},   {"platform", "platform"}, {"controls", "controls"}, {"gua", "gua"}, {"frame", "frame"},
    {"reader", "reader"}, {"library", "library"},   {"oracle", "oracle"},     {"app", "app"},
};

// The source with its comments and literals blanked, so that their words and braces do not count.
std::string code_of(const std::string& s) {
    std::string code;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = std::min(s.find('\n', i), s.size());
        } else if (s.compare(i, 2, "/*") == 0) {
            i = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
            code += ' ';
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i++];
            while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
            ++i;
            code += "\"\"";
        } else {
            code += s[i++];
        }
    }
    return code;
}

struct NamespaceBlock {
    std::string name;  // the first name of "a::b"
    bool only_declares_classes = false;
};

// The named namespaces that the code opens outside any other.
std::vector<NamespaceBlock> outer_namespaces(const std::string& code) {
    const std::regex opening(R"re(\bnamespace\s+([A-Za-z_]\w*)(::\w+)*\s*\{)re");
    const std::regex forward_declarations(R"re((\s*(class|struct)\s+\w+\s*;)*\s*)re");
    std::vector<NamespaceBlock> blocks;
    int depth = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        std::smatch m;
        if (depth == 0 && code.compare(i, 9, "namespace") == 0 &&
            (i == 0 || !(std::isalnum(static_cast<unsigned char>(code[i - 1])) || code[i - 1] == '_')) &&
            std::regex_search(code.cbegin() + static_cast<long>(i), code.cend(), m, opening,
                              std::regex_constants::match_continuous)) {
            const size_t open = i + static_cast<size_t>(m.length(0));
            size_t close = open;
            for (int inner = 1; close < code.size() && inner > 0; ++close)
                inner += code[close] == '{' ? 1 : code[close] == '}' ? -1 : 0;
            const std::string body = code.substr(open, close - 1 - open);
            blocks.push_back({m[1].str(), std::regex_match(body, forward_declarations)});
            i = close - 1;
        } else if (code[i] == '{') {
            ++depth;
        } else if (code[i] == '}') {
            --depth;
        }
    }
    return blocks;
}

TEST(Layers, EachFolderDeclaresItsNamesInItsOwnNamespace) {
    int seen = 0;
    for (const auto& e : fs::directory_iterator(fs::path(ZD_SOURCE_DIR) / "src")) {
        const std::string folder = e.path().filename().string();
        const auto own = kNamespaceOf.find(folder);
        ASSERT_NE(own, kNamespaceOf.end()) << "a new folder " << folder << ": give it its namespace";
        for (const auto& f : fs::directory_iterator(e.path())) {
            std::ifstream in(f.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const NamespaceBlock& b : outer_namespaces(code_of(text))) {
                ++seen;
                // A lower layer's class may be declared ahead of its header.
                const bool declares_lower = b.only_declares_classes && kMayInclude.at(folder).count(b.name);
                EXPECT_TRUE(b.name == own->second || declares_lower)
                    << fs::relative(f.path(), ZD_SOURCE_DIR).string() << " opens namespace " << b.name;
            }
        }
    }
    EXPECT_GT(seen, 100) << "the scan found the namespaces";
}

// The link line of every library and program, as the build writes it: target, then what it
// links directly.
using LinkLines = std::map<std::string, std::vector<std::string>>;
LinkLines link_lines() {
    LinkLines lines;
    std::ifstream in(fs::path(ZD_BUILD_DIR) / "link_lines.txt");
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos) continue;
        std::vector<std::string>& linked = lines[line.substr(0, colon)];
        std::istringstream items(line.substr(colon + 2));
        for (std::string item; std::getline(items, item, ';');)
            if (!item.empty()) linked.push_back(item);
    }
    return lines;
}

// All that `target` links, directly or through the libraries it links.
std::set<std::string> linked_through(const LinkLines& lines, const std::string& target) {
    std::set<std::string> seen;
    std::vector<std::string> next{target};
    while (!next.empty()) {
        const std::string t = next.back();
        next.pop_back();
        const auto it = lines.find(t);
        if (it == lines.end()) continue;
        for (const auto& l : it->second)
            if (seen.insert(l).second) next.push_back(l);
    }
    return seen;
}

// The folders whose library `linked` holds (zd_frame: frame).
std::set<std::string> folders_of(const std::set<std::string>& linked) {
    std::set<std::string> folders;
    for (const auto& l : linked)
        if (l.rfind("zd_", 0) == 0 && kMayInclude.count(l.substr(3))) folders.insert(l.substr(3));
    return folders;
}

// A library that used a layer it does not link would build only where a program happens to
// link that layer too.
TEST(Layers, EachLibraryLinksOnlyTheLayersBelowItAndAllThatItIncludes) {
    const LinkLines lines = link_lines();
    ASSERT_TRUE(lines.count("zd_frame")) << "no link lines in the build folder";
    for (const auto& [folder, dir] : layer_folders()) {
        if (folder == "app") continue;  // the program, not a library
        SCOPED_TRACE(folder);
        const std::string lib = "zd_" + folder;
        ASSERT_TRUE(lines.count(lib)) << lib << " has no link line";
        const auto& allowed = kMayInclude.at(folder);
        for (const std::string& below : folders_of({lines.at(lib).begin(), lines.at(lib).end()}))
            EXPECT_TRUE(below != folder && allowed.count(below)) << lib << " links zd_" << below;
        const std::set<std::string> reached = folders_of(linked_through(lines, lib));
        for (const Include& i : includes_below(dir))
            EXPECT_TRUE(i.folder == folder || reached.count(i.folder))
                << i.where << " uses " << i.folder << ", which " << lib << " does not link";
    }
}

// A test program links the layers its tests include; those of the layers below the controls
// link nothing above their own, and the store's tests no Qt at all.
TEST(Layers, EachTestProgramLinksWhatItsTestsIncludeAndTheLowOnesNoMore) {
    const LinkLines lines = link_lines();
    for (const auto& e : fs::directory_iterator(fs::path(ZD_SOURCE_DIR) / "tests")) {
        const std::string mod = e.path().filename().string();
        const std::string program = "test_" + mod;
        if (!lines.count(program)) continue;  // the support
        SCOPED_TRACE(program);
        const std::set<std::string> linked = linked_through(lines, program);
        const std::set<std::string> reached = folders_of(linked);
        for (const Include& i : includes_below(e.path())) {
            if (kMayInclude.count(i.folder) && i.folder != "app") {
                EXPECT_TRUE(reached.count(i.folder)) << i.where << " uses " << i.folder;
            }
        }
        if (mod == "store" || mod == "platform" || mod == "gua") {
            for (const std::string& f : reached) EXPECT_TRUE(kMayInclude.at(mod).count(f)) << "links zd_" << f;
        }
        if (mod == "store") {
            for (const std::string& l : linked) EXPECT_NE(l.rfind("Qt6::", 0), 0u) << "links " << l;
        }
    }
    EXPECT_TRUE(lines.count("test_store") && lines.count("test_forms"));
}

// Whole archives would link every library into every program again, whatever it uses.
TEST(Layers, NoProgramLinksWholeArchives) {
    std::ifstream in(fs::path(ZD_SOURCE_DIR) / "CMakeLists.txt");
    const std::string cmake((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(cmake.empty());
    EXPECT_EQ(cmake.find("whole-archive"), std::string::npos);
    for (const auto& [target, linked] : link_lines())
        for (const auto& l : linked) EXPECT_EQ(l.find("whole-archive"), std::string::npos) << target;
}

}  // namespace
