// The folders of src are layers: a file includes only its own folder and the folders below it.
// The reader, the library and the oracle sit side by side on the frame, so the books include
// none of each other's forms (they open each other by name).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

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
    {"app", {"store", "platform", "controls", "gua", "frame", "reader", "library", "oracle", "app"}},
};

TEST(Layers, EveryIncludeGoesToTheSameOrALowerFolder) {
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/[^"]+")re");
    const fs::path src = fs::path(ZD_SOURCE_DIR) / "src";
    int seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string folder = fs::relative(e.path(), src).begin()->string();
        const auto allowed = kMayInclude.find(folder);
        ASSERT_NE(allowed, kMayInclude.end()) << "a new folder " << folder << ": give it its place in the layers";
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            ++seen;
            EXPECT_TRUE(allowed->second.count(m[1].str()))
                << fs::relative(e.path(), ZD_SOURCE_DIR).string() << ":" << n << " includes " << m[1].str();
        }
    }
    EXPECT_GT(seen, 100) << "the scan read the includes";
}

}  // namespace
