/*
 * Checks how names with backslashes, a drive or other letter case lead to files under one root
 * folder, and how evenly the random draw spreads. The root is held for the whole program, so the
 * fixture points it at a temporary folder and puts the former one back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace fs = std::filesystem;
using platform::Paths;

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "data");
        fs::create_directories(root / "Reports");
        fs::create_directories(root / "bmps");
        std::ofstream(root / "data" / "gua.db") << "x";
        std::ofstream(root / "data" / "yidic.lex") << "x";
        std::ofstream(root / "Reports" / "gua1c.db") << "x";
        // The capital Y makes a lookup of yi6.ico succeed only when letter case is ignored.
        std::ofstream(root / "bmps" / "Yi6.ico") << "x";
        old = Paths::root();
        Paths::set_root(root);
    }
    void TearDown() override { Paths::set_root(old); }
    // Must stay above root, which reads its path while the members are initialised in order.
    zdtest::TempFolder folder{"zd-paths"};
    const fs::path root = folder.path();
    fs::path old;
};

TEST_F(PathsTest, SystemNamesMapOntoTheRoot) {
    struct Case {
        const char* name;
        fs::path expect;
    } cases[] = {
        {"bmps\\yi6.ico", "bmps/Yi6.ico"},
        {"c:\\ze_doza\\bmps\\yi6.ico", "bmps/Yi6.ico"},
        {"C:\\ZE_DOZA\\BMPS\\YI6.ICO", "bmps/Yi6.ico"},
        {"\\ZE_DOZA\\bmps\\yi6.ico", "bmps/Yi6.ico"},
        {"icon\\back2.bmp", "icon/back2.bmp"},  // missing: kept as written
        {"\\ZE_DOZA", ""},                      // the default folder itself
        {"c:\\ze_doza\\", ""},
        {"yilin", "yilin"},
    };
    // An empty expectation means the root itself: root / "" would end in a separator and compare
    // unequal.
    for (const auto& c : cases) EXPECT_EQ(Paths::resolve(c.name), c.expect.empty() ? root : root / c.expect) << c.name;
}

TEST_F(PathsTest, TablesFollowTheSearchPathAndTheStoreEnding) {
    EXPECT_EQ(Paths::table("gua"), root / "data/gua.db");
    EXPECT_EQ(Paths::table("GUA.DBF"), root / "data/gua.db");
    // No such table exists, yet its name still maps to where it would be.
    EXPECT_EQ(Paths::table("c:\\ze_doza\\data\\tri.dbf"), root / "data/tri.db");
    EXPECT_EQ(Paths::table("gua1c"), root / "Reports/gua1c.db");
    EXPECT_EQ(Paths::table("data\\yidic.lex"), root / "data/yidic.lex");
    EXPECT_TRUE(Paths::table_exists("yidic.lex"));
    EXPECT_FALSE(Paths::table_exists("tri"));
    EXPECT_FALSE(Paths::table_exists("gu"));  // no prefix match on file names
}

TEST(RandomTest, UniformDrawGivesEveryValueTheSameShare) {
    // The draw floor(n*r)+1 over evenly spaced r hits each of 1..16 equally often.
    int hits[17] = {};
    int i = 0;
    // Draws 0 to 99 give 16 * r from 0.005 to 0.995, hence the value 1; draw 100 gives 1.005,
    // hence 2.
    platform::Random::set_source([&] { return (i++ + 0.5) / 1600.0; });
    for (int k = 0; k < 1600; ++k) ++hits[platform::Random::uniform(16)];
    // The source refers to the local i, so it must be taken out before the test ends.
    platform::Random::set_source({});
    for (int v = 1; v <= 16; ++v) EXPECT_EQ(hits[v], 100) << v;
    for (int k = 0; k < 1000; ++k) {
        int v = platform::Random::uniform(64);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 64);
    }
}

}  // namespace
