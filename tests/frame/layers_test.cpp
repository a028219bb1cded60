// The folders of src are layers: a file includes only its own folder and the folders below it,
// and each folder's library links only the libraries below it, so that the linker keeps the
// layers too. The reader, the library and the oracle sit side by side on the frame, so the
// books include none of each other's forms (they open each other by name); the installation
// builder stands above them.
#include <gtest/gtest.h>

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
