// Locks, killed processes and damaged files: the table is never corrupted or changed.
#include "store_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

namespace {

// Puts table files through competing openings, a kill in the middle of a change and damaged
// content, then checks what a reader finds afterwards. Other processes come from fork, and the
// parent learns their outcome from a pipe byte, an exit code or the signal that ended them. The
// state before and after is compared as raw file bytes or as one string for each row. A table is
// closed before its bytes are taken as a reference, so each comparison starts from a settled file.
std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const std::filesystem::path& p, const std::string& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << b;
}

// The mark is part of the text, so a lost or added deletion mark shows up as a difference: record
// 7, when marked, gives a string starting "7*|".
std::vector<std::string> dump(const Table& t) {
    std::vector<std::string> rows;
    t.for_each([&](const Row& r) {
        std::string s = std::to_string(r.recno) + (r.deleted ? "*" : "");
        for (const auto& [k, v] : r.values) s += "|" + k + "=" + v.text();
        rows.push_back(s);
    });
    return rows;
}

// The handle that open returns is dropped at the end of the statement, so a successful probe holds
// nothing afterwards. Only StoreError counts as a refusal; another exception goes on to the test.
bool opens(const std::filesystem::path& p, OpenMode m) {
    try {
        Table::open(p, m);
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// A child process that holds the table open in `mode` until the parent says so.
class Holder {
public:
    // The pipes must exist before the fork so that both processes share them. The constructor
    // returns only once the child has reported, so the caller can rely on the table being held
    // when holding is true.
    Holder(const std::filesystem::path& p, OpenMode mode) {
        if (pipe(ready_) != 0 || pipe(done_) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            // Stays 'n' unless open returns, so the byte sent from the catch block reports a
            // refusal.
            char c = 'n';
            try {
                // t lives to the end of the try block, so the table stays open while the child
                // waits in read for the parent's byte.
                auto t = Table::open(p, mode);
                c = 'y';
                (void)!write(ready_[1], &c, 1);
                (void)!read(done_[0], &c, 1);
            } catch (...) {
                (void)!write(ready_[1], &c, 1);
            }
            // The child is a copy of the test process: it must end here and not return into the
            // test body. _exit also skips exit handlers and buffered output copied from the
            // parent.
            _exit(0);
        }
        char c = 0;
        (void)!read(ready_[0], &c, 1);
        holding = c == 'y';
    }
    // A child that was refused has already gone without reading, and the byte is then simply
    // dropped with the pipe. Waiting for the exit matters: only after it are the child's locks
    // surely released, so the next block of a test can open the table.
    ~Holder() {
        char c = 'x';
        (void)!write(done_[1], &c, 1);
        waitpid(pid_, nullptr, 0);
        for (int fd : {ready_[0], ready_[1], done_[0], done_[1]}) close(fd);
    }
    bool holding = false;

private:
    // ready_ carries the child's answer to the parent, done_ the parent's release to the child;
    // index 0 is the read end and 1 the write end.
    int ready_[2], done_[2];
    pid_t pid_ = -1;
};

// The tag keeps its keys in capitals, so a seek for the title "row 1999" has to pass "ROW 1999".
TableDef notes_def() {
    return {{FieldDef::chr("title", 20), FieldDef::memo("body"), FieldDef::num("n", 5)},
            {{"title", {{"title", KeyPart::Form::Upper}}}}};
}

}  // namespace

TEST_F(StoreTest, ExclusiveAndSharedWithinProcess) {
    auto p = path("t.db");
    Table::create(p, notes_def());
    {
        auto a = Table::open(p);
        auto b = Table::open(p);
        // Two shared openings live side by side, but either is enough to refuse an exclusive one.
        // Both close with the block, which lets the exclusive opening below succeed.
        EXPECT_FALSE(opens(p, OpenMode::Exclusive));
    }
    auto x = Table::open(p, OpenMode::Exclusive);
    try {
        Table::open(p);
        FAIL() << "shared open while held exclusively";
    } catch (const StoreError& e) {
        // The message has to name the file, so that a user can tell which table is in use.
        EXPECT_NE(std::string(e.what()).find("t.db"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(opens(p, OpenMode::Exclusive));
    DataSession s;
    EXPECT_THROW(s.use(p), StoreError);
    // Dropping the handle gives up the exclusive hold; nothing else has to be called.
    x.reset();
    EXPECT_TRUE(opens(p, OpenMode::Exclusive));
}

TEST_F(StoreTest, ExclusiveAndSharedAcrossProcesses) {
    auto p = path("t.db");
    Table::create(p, notes_def());
    {
        Holder h(p, OpenMode::Exclusive);
        ASSERT_TRUE(h.holding);
        EXPECT_FALSE(opens(p, OpenMode::Shared));
        EXPECT_FALSE(opens(p, OpenMode::Exclusive));
    }
    {
        Holder h(p, OpenMode::Shared);
        ASSERT_TRUE(h.holding);
        EXPECT_TRUE(opens(p, OpenMode::Shared));
        EXPECT_FALSE(opens(p, OpenMode::Exclusive));
    }
    // The roles are turned round: the parent holds the table first, so it is the child's opening
    // that must fail.
    auto mine = Table::open(p, OpenMode::Exclusive);
    Holder h(p, OpenMode::Shared);
    EXPECT_FALSE(h.holding);
}

// Run by the test below in a fresh process (a forked child would inherit SQLite's record of
// the parent's locks and answer busy on its own): tries to start writing the table.
TEST(StoreChild, TryToWrite) {
    // An ordinary run of the whole suite has no such variable and skips this test.
    const char* p = std::getenv("ZD_STORE_TRY_WRITE");
    if (!p) GTEST_SKIP() << "only run as the child of RefusedOpeningKeepsTheLocksOfAChange";
    try {
        SQLite::Database db(p, SQLite::OPEN_READWRITE);
        // BEGIN IMMEDIATE asks for the write lock at once, so the answer comes without changing a
        // row.
        db.exec("BEGIN IMMEDIATE");
    } catch (const SQLite::Exception&) {
        _exit(0);  // busy: the other process still holds its lock
    }
    // The lock was granted, which the parent counts as a failure. Exit code 0 means refused, 1
    // means writing was possible, and 2 comes from the parent's test when the program could not be
    // started.
    _exit(1);
}

// A refused second opening must not drop the locks SQLite holds for the first one (closing
// any descriptor of a file drops all of the process's POSIX locks on it): while this process
// is inside a change, another process must still be kept from writing.
TEST_F(StoreTest, RefusedOpeningKeepsTheLocksOfAChange) {
    auto p = path("t.db");
    auto t = Table::create(p, notes_def());
    t->transaction([&] {
        t->append({{"title", "mine"}});
        // Both probes open and close the file inside the change, one refused and one accepted,
        // before the other process tries the lock.
        EXPECT_FALSE(opens(p, OpenMode::Exclusive));
        EXPECT_TRUE(opens(p, OpenMode::Shared));
        pid_t pid = fork();
        if (pid == 0) {
            // Set after the fork, so the variable exists in the child only and the parent's own
            // run is not affected.
            setenv("ZD_STORE_TRY_WRITE", p.c_str(), 1);
            // /proc/self/exe is the running test program itself; the filter limits the new process
            // to the one test that reads the variable.
            execl("/proc/self/exe", "test_store", "--gtest_filter=StoreChild.TryToWrite", nullptr);
            _exit(2);
        }
        // With -1 a failed waitpid is not taken for a normal exit with code 0, which an initial 0
        // would be.
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process could write mid-change";
    });
    EXPECT_EQ(t->reccount(), 1);
}

// A change asked for while another opening of the file is inside one is refused as busy once
// the busy timeout (here none) has passed, naming the table; the file keeps what the other
// commits.
TEST_F(StoreTest, AChangeWhileAnotherIsUnderWayIsRefusedAsBusy) {
    auto p = path("t.db");
    auto t = Table::create(p, notes_def());
    Table::busy_timeout_ms() = 0;
    auto other = Table::open(p);
    t->transaction([&] {
        t->append({{"title", "mine"}});
        try {
            other->append({{"title", "theirs"}});
            ADD_FAILURE() << "written in the middle of another change";
        } catch (const TableBusy& e) {
            EXPECT_NE(std::string(e.what()).find("t.db"), std::string::npos) << e.what();
        }
    });
    EXPECT_EQ(dump(*other).size(), 1u);
    other->append({{"title", "theirs"}});  // the file is free again
    EXPECT_EQ(t->reccount(), 2);
}

// The child is killed in the middle of one multi-row change, after part of the rows are
// written and (with rows larger than the page cache) part of them spilled to the file.
TEST_F(StoreTest, KilledInTheMiddleOfAChangeLeavesTableAsBefore) {
    struct Case {
        const char* what;
        std::function<void(Table&)> change;  // kills the process part way
    };
    // The 1500th call kills the process, so of the 2000 rows 1499 have been handled. SIGKILL
    // cannot be caught, so no destructor or rollback code runs in the child.
    auto killer = [](int& n) {
        if (++n == 1500) kill(getpid(), SIGKILL);
    };
    const Case cases[] = {
        {"replace_all",
         [killer](Table& t) {
             int n = 0;
             t.replace_all([&](const Row& r) {
                 killer(n);
                 // 1500 characters replace 1000, so about 2.2 MB of new text is produced before
                 // the kill.
                 return Values{{"body", std::string(1500, 'z')}, {"title", "changed"}, {"n", r.recno * 2}};
             });
         }},
        {"add_fields",
         [killer](Table& t) {
             int n = 0;
             t.add_fields({FieldDef::memo("extra")}, [&](const Row&) {
                 killer(n);
                 // The callback also empties an existing field, so the old body must come back
                 // along with the removal of the new field.
                 return Values{{"extra", std::string(1500, 'y')}, {"body", ""}};
             });
         }},
        {"transaction",
         [killer](Table& t) {
             int n = 0;
             t.transaction([&] {
                 // reccount is read again on each turn and grows with the append below, so the
                 // kill ends this loop and not its bound.
                 for (long long r = 1; r <= t.reccount(); ++r) {
                     killer(n);
                     t.replace(r, {{"body", std::string(1500, 'x')}});
                     t.append({{"title", "new"}});
                 }
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = path(std::string(c.what) + ".db");
        {
            auto t = Table::create(p, notes_def());
            t->transaction([&] {
                // Row i gets record number i + 1, so "row 1999" is record 2000.
                for (int i = 0; i < 2000; ++i)
                    t->append({{"title", "row " + std::to_string(i)}, {"body", std::string(1000, 'a')}, {"n", i}});
            });
            t->mark_deleted(7);
        }
        std::vector<std::string> before = dump(*Table::open(p));
        std::string file_before = bytes_of(p);

        // The parent has no table open at this point; an SQLite connection must not be carried
        // across a fork.
        pid_t pid = fork();
        if (pid == 0) {
            try {
                // Exclusive because add_fields is refused on a shared table.
                auto t = Table::open(p, OpenMode::Exclusive);
                c.change(*t);
            } catch (...) {
            }
            _exit(3);  // not reached when the kill worked
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_NE(bytes_of(p), file_before) << "the child wrote nothing to the file: the case shows nothing";

        // This first opening after the kill has to undo the pages already written to the file,
        // using the journal the child left behind.
        auto t = Table::open(p);
        EXPECT_EQ(dump(*t), before);
        // Still the three fields of notes_def: the half-made "extra" must be gone from the
        // definitions too.
        EXPECT_EQ(t->fields().size(), 3u);
        // Finding the last row by its key shows that the tag was restored together with the rows.
        EXPECT_EQ(t->seek("title", "ROW 1999", true).recno, 2000);
    }
}

TEST_F(StoreTest, DamagedFilesAreRefusedAndLeftAlone) {
    auto good = path("good.db");
    {
        auto t = Table::create(good, notes_def());
        t->transaction([&] {
            for (int i = 0; i < 300; ++i) t->append({{"title", "row"}, {"body", std::string(300, 'b')}});
        });
    }
    const std::string table = bytes_of(good);
    std::mt19937 rng(42);
    std::string noise(8192, '\0');
    for (char& ch : noise) ch = static_cast<char>(rng());

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* says;  // a whole sentence
    };
    const Case cases[] = {
        {"random.db", [&](const auto& p) { write_bytes(p, noise); }, "is not a table (unknown content)."},
        {"empty.db", [&](const auto& p) { write_bytes(p, ""); }, "is not a table (it is too short)."},
        {"text.db", [&](const auto& p) { write_bytes(p, "title,body\nnot,a table\n"); }, "is not a table"},
        {"header_only.db", [&](const auto& p) { write_bytes(p, table.substr(0, 100)); }, "is not a table"},
        {"half.db", [&](const auto& p) { write_bytes(p, table.substr(0, table.size() / 2)); }, "(it is truncated)."},
        {"ragged.db", [&](const auto& p) { write_bytes(p, table.substr(0, table.size() - 1000)); }, "is not a table"},
        {"plain_sqlite.db",
         [&](const auto& p) {
             SQLite::Database db(p.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE records(_recno INTEGER PRIMARY KEY, _deleted INTEGER, title TEXT)");
         },
         "is not a table (its definitions are missing or damaged)."},
        {"no_fields.db",
         [&](const auto& p) {
             write_bytes(p, table);
             SQLite::Database db(p.string(), SQLite::OPEN_READWRITE);
             db.exec("DROP TABLE _fields");
         },
         "is not a table (its definitions are missing or damaged)."},
        {"lost_column.db",
         [&](const auto& p) {
             write_bytes(p, table);
             SQLite::Database db(p.string(), SQLite::OPEN_READWRITE);
             db.exec("ALTER TABLE records DROP COLUMN body");
         },
         "is not a table"},
        // Garbage pages past the schema, as a failing disk leaves them: the table is damaged,
        // whatever page the reading meets first.
        {"bad_pages.db",
         [&](const auto& p) {
             std::string b = table;
             b.replace(4096 * 3, 4096 * 4, noise.substr(0, 4096 * 2) + noise.substr(0, 4096 * 2));
             write_bytes(p, b);
         },
         "The table bad_pages.db is damaged."},
        {"bad_definitions.db",
         [&](const auto& p) {
             std::string b = table;
             b.replace(4096, 4096 * 2, noise.substr(0, 4096 * 2));
             write_bytes(p, b);
         },
         "The table bad_definitions.db is damaged."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = path(c.name);
        c.make(p);
        const std::string before = bytes_of(p);
        try {
            auto t = Table::open(p);
            EXPECT_FALSE(t->intact());  // the quick check finds what a reading would meet
            dump(*t);                   // damage past the definitions shows when the rows are read
            for (auto r = t->first("title", true); r; r = t->next("title", *r, true)) {
            }
            ADD_FAILURE() << "opened and read a damaged table";
        } catch (const TableDamaged& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_TRUE(std::string(e.what()).ends_with(".")) << e.what();
        } catch (const StoreError& e) {
            ADD_FAILURE() << "not called damaged: " << e.what();
        }
        EXPECT_EQ(bytes_of(p), before);
        EXPECT_FALSE(std::filesystem::exists(p.string() + "-journal"));
    }
    EXPECT_THROW(Table::open(path("missing.db")), StoreError);
    EXPECT_TRUE(Table::open(good)->intact());
}
