// Who may read the files the store makes, and the leftovers of stopped table creations.
#include "store_fixture.h"

#include "store/files.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace store;

namespace {

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type. When stat
// fails, the zeroed struct makes the result 0, so a caller's comparison fails too instead of
// reading garbage.
unsigned mode_of(const fs::path& p) {
    struct stat sb {};
    EXPECT_EQ(::stat(p.c_str(), &sb), 0) << p;
    return sb.st_mode & 07777;
}

TableDef small_def() { return {{FieldDef::chr("name", 10), FieldDef::date("day")}, {{"name", {{"name"}}}}}; }

}  // namespace

// The mode does not depend on the umask: a loose one must not open a diary to every account.
TEST_F(StoreTest, NewTablesAndFoldersAreTheOwnersOrTheSharedGroupsOnly) {
    // With a umask of 0 no bit is taken away from what a call asks for, so a plain creation would
    // show up as 0666 or 0777. The umask belongs to the whole process, hence the kept old value.
    const mode_t old = ::umask(0);
    struct Case {
        const char* folder;
        unsigned folder_mode;
        unsigned file;
        unsigned sub;
    };
    // What decides is the folder's group write bit: 0770 gives the group 0660 files and 0770
    // subfolders. In 0750 and 0755 others may read the folder but not write to it, and new entries
    // stay with the owner.
    const Case cases[] = {{"private", 0700, 0600, 0700},
                          {"readable", 0755, 0600, 0700},
                          {"group", 0770, 0660, 0770},
                          {"group-read", 0750, 0600, 0700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path dir = path(c.folder);
        fs::create_directory(dir);
        ::chmod(dir.c_str(), c.folder_mode);
        Table::create(dir / "t.db", small_def())->append({{"name", "A"}});
        EXPECT_EQ(mode_of(dir / "t.db"), c.file);
        std::error_code ec;
        // Neither level exists yet, so one call makes both, and the parent made on the way must
        // get the same mode as the last folder.
        create_folders(dir / "a" / "b", ec);
        ASSERT_FALSE(ec) << ec.message();
        EXPECT_EQ(mode_of(dir / "a"), c.sub);
        EXPECT_EQ(mode_of(dir / "a" / "b"), c.sub);
        // The stream creates the picture as 0666 under this umask; set_new_file_mode then has to
        // narrow it to the mode a table would get here.
        std::ofstream(dir / "picture.gif") << "x";
        set_new_file_mode(dir / "picture.gif", ec);
        EXPECT_EQ(mode_of(dir / "picture.gif"), c.file);
    }
    ::umask(old);
}

TEST(LeftoverNames, OnlyTheExactFormOfATableBeingCreated) {
    struct Case {
        const char* name;
        bool leftover;
        long long pid;
    };
    // A match needs a name before .db or .lex, then .new- and digits alone, with -journal as the
    // one ending allowed after them. So 12x fails on its letter and .db.new-5 on its empty name.
    const Case cases[] = {{"ANNA1.db.new-4242", true, 4242}, {"gua.db.new-17-journal", true, 17},
                          {"yidic.lex.new-99", true, 99},    {"ANNA1.db", false, 0},
                          {"ANNA1.db.new-", false, 0},       {"ANNA1.db.new-12x", false, 0},
                          {"notes.txt.new-123", false, 0},   {"ANNA1.db.new-123.bak", false, 0},
                          {".db.new-5", false, 0},           {"ANNA1.db.new-123-journal-old", false, 0}};
    for (const auto& c : cases) {
        long long pid = 0;
        EXPECT_EQ(is_leftover_name(c.name, &pid), c.leftover) << c.name;
        if (c.leftover) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

// A process id above the kernel's largest never runs; this process's own does.
TEST_F(StoreTest, LeftoversOfStoppedProcessesGoAndEverythingElseStays) {
    const std::string dead = "999999999", alive = std::to_string(::getpid());
    const std::vector<std::string> gone = {"ANNA1.db.new-" + dead, "ANNA1.db.new-" + dead + "-journal"};
    // Each of these misses by one condition: no .new- part, a process that still runs, a file that
    // is no table, and text after the process id.
    const std::vector<std::string> kept = {"ANNA1.db", "ANNA2.db.new-" + alive, "letter.txt.new-" + dead,
                                           "ANNA1.db.new-" + dead + ".txt"};
    for (const auto& n : gone) std::ofstream(path(n)) << "half";
    for (const auto& n : kept) std::ofstream(path(n)) << "mine";
    fs::create_directory(path("BOX.db.new-" + dead));  // a folder is never a leftover file
    auto removed = remove_leftovers(path(""));
    // Sorting makes the comparison independent of the order in which the names come back; gone is
    // already written in sorted order.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, gone);
    for (const auto& n : gone) EXPECT_FALSE(fs::exists(path(n))) << n;
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(path(n))) << n;
    EXPECT_TRUE(fs::is_directory(path("BOX.db.new-" + dead)));
}

TEST_F(StoreTest, ABadStoredDateReadsEmptyButItsTextIsKept) {
    auto t = Table::create(path("t.db"), small_def());
    t->append({{"name", "A"}, {"day", Date{2024, 2, 29}}});
    t->append({{"name", "B"}});
    t->append({{"name", "C"}});
    t.reset();
    {
        // The bad date goes in through SQLite itself, since a table write refuses such a value.
        // Month 13 and day 99 make it no date at all.
        SQLite::Database db(path("t.db").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE records SET day = '20241399' WHERE _recno = 3");
    }
    t = Table::open(path("t.db"));
    EXPECT_EQ(t->read(1).date("day"), (Date{2024, 2, 29}));
    EXPECT_TRUE(t->read(2).date("day").empty());
    EXPECT_TRUE(t->read(3).date("day").empty());
    EXPECT_EQ(t->stored_text(1, "day"), "20240229");
    EXPECT_EQ(t->stored_text(2, "day"), "");
    EXPECT_EQ(t->stored_text(3, "DAY"), "20241399");
    // A change to another field of the row leaves the stored text as it was.
    t->replace(3, {{"name", "C2"}});
    // The name comes back padded to ten characters, so without rtrim the plus sign would land in
    // the eleventh place and not fit the field.
    t->replace_all([](const Row& r) { return Values{{"name", rtrim(r.text("name")) + "+"}}; });
    EXPECT_EQ(t->stored_text(3, "day"), "20241399");
    EXPECT_EQ(rtrim(t->read(3).text("name")), "C2+");
    EXPECT_THROW(t->stored_text(4, "day"), StoreError);
    EXPECT_THROW(t->stored_text(1, "nosuch"), StoreError);
}

TEST_F(StoreTest, AHeldTableIsBusyNotDamaged) {
    Table::create(path("t.db"), small_def());
    auto held = Table::open(path("t.db"), OpenMode::Exclusive);
    EXPECT_THROW(Table::open(path("t.db"), OpenMode::Shared), TableBusy);
    held.reset();
    std::ofstream(path("junk.db"), std::ios::binary) << std::string(4096, 'x');
    // TableBusy has its own handler ahead of StoreError: a busy report fails the test, while any
    // other StoreError is the expected outcome.
    try {
        Table::open(path("junk.db"));
        ADD_FAILURE() << "a file of junk opened";
    } catch (const TableBusy&) {
        ADD_FAILURE() << "junk reported as busy";
    } catch (const StoreError&) {
    }
}

TEST_F(StoreTest, CompactionLeavesNoFreePages) {
    auto t = Table::create(path("t.db"), {{FieldDef::memo("text")}, {}});
    t->transaction([&] {
        // 10000 characters do not fit a default SQLite page of 4096 bytes, so each text spills
        // over; emptying the texts later frees those pages.
        for (int i = 0; i < 200; ++i) t->append({{"text", std::string(10000, 'a')}});  // overflow pages
    });
    t.reset();
    t = Table::open(path("t.db"), OpenMode::Exclusive);
    t->replace_all([](const Row&) { return Values{{"text", std::string()}}; });
    // Checked first, because a count of 0 after compact() proves something only if there were free
    // pages before it.
    EXPECT_GT(t->free_pages(), 0);
    t->compact();
    EXPECT_EQ(t->free_pages(), 0);
    EXPECT_EQ(t->reccount(), 200);
}
