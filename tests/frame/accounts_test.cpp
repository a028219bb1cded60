// Where the signed-in user's tables and lexicon are found: only under a name and a stem that
// can name a file, and only when the file is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "frame/accounts.h"
#include "frame/app.h"
#include "platform/paths.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

// An installation folder of a few empty files, the root of the paths while the test runs.
class Accounts : public zdtest::SeamTest {
protected:
    void SetUp() override {
        zdtest::SeamTest::SetUp();
        old_root_ = platform::Paths::root();
        platform::Paths::set_root(folder_.path());
        for (const char* f : {"data/yidic.lex", "data/my_lex2.lex", "data/longer_th.lex", "yidic.lex", "diary/ANN1.db",
                              "diary/ann1.db", "diary/1.db"}) {
            fs::create_directories((folder_.path() / f).parent_path());
            std::ofstream(folder_.path() / f) << "x";
        }
    }
    void TearDown() override {
        platform::Paths::set_root(old_root_);
        zdtest::SeamTest::TearDown();
    }
    const fs::path& root() const { return folder_.path(); }

private:
    zdtest::TempFolder folder_;
    fs::path old_root_;
};

TEST_F(Accounts, TheLexiconIsFoundByAPlainStemInTheDataFolder) {
    EXPECT_EQ(frame::lexicon_stem(""), "yidic");
    EXPECT_EQ(frame::lexicon_stem("mine"), "mine");
    const struct {
        const char* stem;
        std::optional<const char*> file;
    } cases[] = {
        {"yidic", "data/yidic.lex"}, {"my_lex2", "data/my_lex2.lex"},
        {"absent", std::nullopt},    {"longer_th", std::nullopt},  // nine characters
        {"../yidic", std::nullopt},                                // out of the data folder
        {"bad-name", std::nullopt},  {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = frame::lexicon_file(c.stem);
        ASSERT_EQ(got.has_value(), c.file.has_value()) << c.stem;
        if (got) {
            EXPECT_EQ(*got, root() / *c.file) << c.stem;
        }
    }
}

TEST_F(Accounts, TheUsersTablesLieInTheDiaryFolderUnderAValidName) {
    auto& app = frame::oapp();
    app.gc_username = "ANN";
    EXPECT_EQ(frame::signed_in_table(1), root() / "diary" / "ANN1.db");
    EXPECT_EQ(frame::signed_in_table(3), root() / "diary" / "ANN3.db");
    EXPECT_EQ(frame::find_signed_in_table(1), root() / "diary" / "ANN1.db");
    EXPECT_EQ(frame::find_signed_in_table(2), std::nullopt);  // not there
    for (const char* name : {"ann", "", "../ANN"}) {
        app.gc_username = name;
        EXPECT_EQ(frame::find_signed_in_table(1), std::nullopt) << name;
    }
}

}  // namespace
