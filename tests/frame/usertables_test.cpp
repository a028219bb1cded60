/*
 * Runs the user-table code against real files in a TempFolder: name checks, creating and refilling
 * the three tables under diary/, upgrading an older diary, and making a whole user. Results are
 * read back by opening the files again, so the tests see what reached the disk. The user-making
 * tests steer through user_making_hook, which make_user calls with the step it has reached; a kill
 * or a throw from there stops the work at that point. The rows in yiuser.db and the files in
 * diary/ then show what state was left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "bookcase_fixture.h"
#include "frame/tables.h"
#include "frame/usertables.h"

namespace fs = std::filesystem;
using namespace frame;
using bktest::TempFolder;

TEST(UserNames, OnlyLettersDigitsAndBlanksOneToSeven) {
    // Outer blanks count as valid characters, so " JOHN " passes, but blanks alone fail: at least
    // one letter or digit is needed. "JOHNSMIT" is eight characters, one over the limit.
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"JOHN", true},    {"A B", true},    {"1234567", true},    {" JOHN ", true}, {"JOHNSMIT", false},
        {"", false},       {"   ", false},   {"john", false},      {"../X", false},  {"JO/HN", false},
        {"JO\\HN", false}, {"JO.HN", false}, {"J\xC3\x84", false}, {"A*", false},
    };
    for (const auto& c : cases) EXPECT_EQ(valid_user_name(c.name), c.ok) << '"' << c.name << '"';
}

TEST(UserTables, NewUserGetsThreeTablesWithTheirFieldsAndTags) {
    TempFolder root;  // no diary folder yet: it is made
    create_user_tables(root.path(), "JOHN");
    auto diary = store::Table::open(root.path() / "diary/JOHN1.db");
    auto notes = store::Table::open(root.path() / "diary/JOHN2.db");
    auto index = store::Table::open(root.path() / "diary/JOHN3.db");
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(diary->fields().size(), 20u);
    EXPECT_EQ(diary->fields().front().name, "date");
    EXPECT_EQ(diary->fields().back().name, "oracleid");
    EXPECT_EQ(diary->field("oracleid")->width, 6);
    EXPECT_EQ(diary->field("hchname")->width, 10);
    EXPECT_EQ(diary->field("question")->kind, store::FieldKind::Memo);
    EXPECT_TRUE(diary->has_tag("date"));
    ASSERT_EQ(notes->fields().size(), 3u);
    EXPECT_EQ(notes->field("title")->width, 40);
    EXPECT_TRUE(notes->has_tag("date"));
    EXPECT_FALSE(notes->has_tag("title"));
    ASSERT_EQ(index->fields().size(), 6u);
    EXPECT_EQ(index->field("subject")->width, 21);
    EXPECT_TRUE(index->tags().empty());
}

TEST(UserTables, AnExistingFileIsRefusedAndNothingIsMade) {
    TempFolder root;
    fs::create_directories(root.path() / "diary");
    // The clash is on the middle file. Work that went in number order and stopped there would
    // leave JOHN1.db behind, which the checks below rule out.
    store::Table::create(root.path() / "diary/JOHN2.db", notebook_def());
    EXPECT_THROW(create_user_tables(root.path(), "JOHN"), UserTablesError);
    EXPECT_FALSE(fs::exists(root.path() / "diary/JOHN1.db"));
    EXPECT_FALSE(fs::exists(root.path() / "diary/JOHN3.db"));
    // Beside JOHNNY's tables, JOHN's are made.
    create_user_tables(root.path(), "JOHNNY");
    // JOHN2.db is still in the folder and doesn't block JOHNNY: a clash means the same file name,
    // not a shared beginning.
    EXPECT_TRUE(fs::exists(root.path() / "diary/JOHNNY1.db"));
}

TEST(UserTables, AnInvalidNameBuildsNoPath) {
    TempFolder root;
    EXPECT_THROW(create_user_tables(root.path(), "../EVIL"), UserTablesError);
    EXPECT_THROW(create_missing_user_tables(root.path(), "A/B"), UserTablesError);
    // diary/../EVIL1.db would resolve to this path, so this is where a file would land if the name
    // were used.
    EXPECT_FALSE(fs::exists(root.path() / "EVIL1.db"));
}

TEST(UserTables, MissingFilesAtSignInBecomeEmptyOnes) {
    TempFolder root;
    create_user_tables(root.path(), "ANN");
    fs::remove(root.path() / "diary/ANN1.db");
    fs::remove(root.path() / "diary/ANN3.db");
    // The result is the number of files made: two here, and none on the second call below.
    EXPECT_EQ(create_missing_user_tables(root.path(), "ANN"), 2);
    EXPECT_EQ(store::Table::open(root.path() / "diary/ANN1.db")->reccount(), 0);
    EXPECT_EQ(create_missing_user_tables(root.path(), "ANN"), 0);
}

namespace {
// An older diary: the fields before `linefilt` and `oracleid`, with `rows` oracles.
fs::path old_diary(const fs::path& dir, int rows, bool with_oracleid = false) {
    store::TableDef def = diary_def();
    // Relies on diary_def() ending with linefilt and oracleid; a field added after them would make
    // these two calls drop the wrong ones.
    def.fields.pop_back();
    def.fields.pop_back();
    if (with_oracleid) def.fields.push_back(store::FieldDef::num("oracleid", 6));
    const fs::path f = dir / "OLD1.db";
    auto t = store::Table::create(f, def);
    // The text counts from 0 but records count from 1, so record 1 holds "q0".
    for (int i = 0; i < rows; ++i) t->append({{"kua", std::string("777777")}, {"question", "q" + std::to_string(i)}});
    // The numbers start at 101 so that they differ from the record numbers; an upgrade that
    // numbered the rows again would show.
    if (with_oracleid)
        for (int i = 1; i <= rows; ++i) t->replace(i, {{"oracleid", 100 + i}});
    return f;
}
// Reads the numbers in record order from a newly opened table; a table without rows gives an empty
// list.
std::vector<long long> oracle_ids(const fs::path& f) {
    auto t = store::Table::open(f);
    std::vector<long long> ids;
    for (long long r = 1; r <= t->reccount(); ++r) ids.push_back(t->read(r).get("oracleid").integer());
    return ids;
}
}  // namespace

TEST(DiaryUpgrade, NumbersTheOraclesAndConvertsTheBookmark) {
    // The mark goes in as a record number and comes out as an oracle number. Rows are numbered
    // from 1 in order, so 5 of 9 stays 5, while 12 of 9, or 3 in an empty diary, points at no row
    // and becomes 0.
    const struct {
        int rows;
        long long mark, expected;
    } cases[] = {{9, 5, 5}, {9, 12, 0}, {9, 0, 0}, {9, 9, 9}, {0, 3, 0}};
    for (const auto& c : cases) {
        TempFolder dir;
        const fs::path f = old_diary(dir.path(), c.rows);
        EXPECT_EQ(upgrade_diary(f, c.mark), c.expected) << c.rows << " rows, mark " << c.mark;
        auto t = store::Table::open(f);
        EXPECT_TRUE(t->has_field("linefilt"));
        std::vector<long long> want;
        for (int i = 1; i <= c.rows; ++i) want.push_back(i);
        EXPECT_EQ(oracle_ids(f), want);
        if (c.rows) {
            // Record 9 of 9 was appended with i = 8, so it must still hold "q8".
            EXPECT_EQ(t->read(c.rows).text("question"), "q" + std::to_string(c.rows - 1));  // rows kept
        }
    }
}

TEST(DiaryUpgrade, OnlyMissingFieldsAreAddedAndASecondRunChangesNothing) {
    TempFolder dir;
    const fs::path f = old_diary(dir.path(), 4, /*with_oracleid=*/true);
    // Comes back unchanged although no row has the number 3: with oracleid present the mark is not
    // looked up or converted.
    EXPECT_EQ(upgrade_diary(f, 3), 3);  // the bookmark is already an oracle number
    EXPECT_EQ(oracle_ids(f), (std::vector<long long>{101, 102, 103, 104}));
    EXPECT_TRUE(store::Table::open(f)->has_field("linefilt"));
    EXPECT_EQ(upgrade_diary(f, 3), 3);
    // Twenty shows that linefilt went in once; adding it on each run would give 21.
    EXPECT_EQ(store::Table::open(f)->fields().size(), 20u);
}

// ---------------------------------------------------------------- making a user

namespace {

// An installation's diary folder and user table, as far as making a user needs them.
struct UserFolder {
    TempFolder root;
    // Must stay declared after root, since members are initialised in that order and this path is
    // built from root.
    fs::path users = root.path() / "yiuser.db";
    UserFolder() { store::Table::create(users, supplied_yiuser_def()); }
    void make(const std::string& name) const {
        // make_user gets the storing of the row as a callback, so it decides when the row is
        // written relative to the tables.
        make_user(root.path(), name, [&] { store::Table::open(users)->append({{"pass1", name}}); });
    }
    long long rows() const { return store::Table::open(users)->reccount(); }
    // Matches by beginning, so any leftover whose name starts with the user's name is listed too.
    // The folder must exist, or directory_iterator throws. The result is sorted because directory
    // order is unspecified.
    std::vector<std::string> files_of(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(root.path() / "diary"))
            if (e.path().filename().string().rfind(name, 0) == 0) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    bool whole_tables(const std::string& name) const {
        for (int n = 1; n <= 3; ++n) {
            auto t = store::Table::open(user_table_file(root.path(), name, n));
            // Expected shape by number: 20 fields for 1, 3 for 2, 6 for 3, with a date tag on the
            // first two only.
            if (t->fields().size() != (n == 1 ? 20u : n == 2 ? 3u : 6u) || t->has_tag("date") != (n != 3)) return false;
        }
        return true;
    }
};

const UserStep kSteps[] = {UserStep::Staged1, UserStep::Staged2, UserStep::Staged3, UserStep::Placed1,
                           UserStep::Placed2, UserStep::Placed3, UserStep::Stored};
// Kept in sorted order, to compare equal with what files_of returns.
const std::vector<std::string> kJohnsFiles = {"JOHN1.db", "JOHN2.db", "JOHN3.db"};

}  // namespace

class UserMaking : public zdtest::SeamTest {};

// The program killed after each step of making JOHN: either JOHN is whole (his row and his
// three tables), or no row holds the name and making him again succeeds.
TEST_F(UserMaking, AKillAfterAnyStepLeavesTheWholeUserOrAUsableName) {
    for (const UserStep step : kSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        UserFolder f;
        // The kill has to hit a separate process. SIGKILL runs no destructors, so the child's
        // files stay as they were at that step for the parent to inspect.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Set after the fork, so only the child has it; the parent's own make below runs to
            // its end.
            user_making_hook() = [step](UserStep s) {
                if (s == step) ::kill(::getpid(), SIGKILL);
            };
            // No exception may leave the child's branch, or a second copy of the test program
            // would carry on with the remaining tests.
            try {
                f.make("JOHN");
            } catch (...) {
            }
            ::_exit(3);  // not reached when the kill worked
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An exit with code 3 fails here: the step was never reached, or making the user threw
        // first.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        if (step == UserStep::Stored) {
            EXPECT_EQ(f.rows(), 1);
            EXPECT_EQ(f.files_of("JOHN"), kJohnsFiles);
            EXPECT_TRUE(f.whole_tables("JOHN"));
            continue;
        }
        EXPECT_EQ(f.rows(), 0);
        // Whatever the killed run left holds no rows, so it doesn't count as someone's data and
        // can't block the name.
        EXPECT_TRUE(kept_user_files(f.root.path(), "JOHN").empty());
        f.make("JOHN");
        EXPECT_EQ(f.rows(), 1);
        EXPECT_EQ(f.files_of("JOHN"), kJohnsFiles);
        EXPECT_TRUE(f.whole_tables("JOHN"));
    }
}

// A failure at any step before the row (a full disk) takes back everything that was made.
TEST_F(UserMaking, AFailureBeforeTheRowLeavesNothing) {
    for (const UserStep step : kSteps) {
        // At this step the row is already in, so the rule of leaving nothing doesn't apply.
        if (step == UserStep::Stored) continue;
        SCOPED_TRACE(static_cast<int>(step));
        UserFolder f;
        user_making_hook() = [step](UserStep s) {
            if (s == step) throw store::StoreError("The disk is full.");
        };
        // The hook throws a StoreError, but callers of make_user are to see a UserTablesError.
        EXPECT_THROW(f.make("JOHN"), UserTablesError);
        EXPECT_EQ(f.rows(), 0);
        EXPECT_TRUE(f.files_of("JOHN").empty());
    }
    // The row itself refused: the tables go again.
    UserFolder f;
    EXPECT_THROW(make_user(f.root.path(), "JOHN", [] { throw store::StoreError("The disk is full."); }),
                 UserTablesError);
    EXPECT_TRUE(f.files_of("JOHN").empty());
}

// Files of the name that hold rows are someone's data: kept, named, and the name refused.
TEST_F(UserMaking, FilesThatHoldRowsAreKeptAndNamed) {
    UserFolder f;
    create_user_tables(f.root.path(), "JOHN");
    store::Table::open(user_table_file(f.root.path(), "JOHN", 2))->append({{"entry", "my page"}});
    // JOHN1.db and JOHN3.db exist as well but are empty, so only the notebook is reported.
    EXPECT_EQ(kept_user_files(f.root.path(), "JOHN"), std::vector<std::string>{"JOHN2.db"});
    // Caught by hand rather than with EXPECT_THROW, because the message must name the file that
    // stands in the way.
    try {
        f.make("JOHN");
        ADD_FAILURE() << "made over a notebook with a page";
    } catch (const UserTablesError& e) {
        EXPECT_NE(std::string(e.what()).find("JOHN2.db"), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.rows(), 0);
    // The refusal leaves the two empty tables in place too, not just the one with the page.
    EXPECT_EQ(f.files_of("JOHN"), kJohnsFiles);
    EXPECT_EQ(store::Table::open(user_table_file(f.root.path(), "JOHN", 2))->reccount(), 1);
    // A file that is no table at all is kept as well.
    std::ofstream(user_table_file(f.root.path(), "JOHN", 3)) << "not a table";
    // The stream above is a temporary, closed at the end of its statement, so its text is on file
    // before this check.
    EXPECT_EQ(kept_user_files(f.root.path(), "JOHN"), (std::vector<std::string>{"JOHN2.db", "JOHN3.db"}));
}
