// The installation builder: what a new installation holds and who may read it, a failure
// half-way that leaves nothing behind, and the editor's password read from standard input.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "builder.h"
#include "frame/password.h"
#include "store/store.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

unsigned mode_of(const fs::path& p) {
    struct stat sb {};
    EXPECT_EQ(::lstat(p.c_str(), &sb), 0) << p;
    return sb.st_mode & 07777;
}

std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SetupRun {
    int code = -1;
    std::string err;
};

// zedoza-setup as a program, `input` on its standard input (then closed).
SetupRun setup(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString(ZD_BUILD_DIR) + "/zedoza-setup", args);
    EXPECT_TRUE(p.waitForStarted(30000));
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(180000));
    return {p.exitCode(), p.readAllStandardError().toStdString()};
}

class Build : public ::testing::Test {
protected:
    zdtest::TempFolder base_folder{"zd-build"};
    const fs::path base = base_folder.path();
};

}  // namespace

TEST_F(Build, EveryFolderIsTheOwnersAloneAndEveryFile0600) {
    const mode_t old = ::umask(0);  // a loose umask changes nothing
    installation::build(base / "zd");
    ::umask(old);
    int files = 0;
    EXPECT_EQ(mode_of(base / "zd"), 0700u);
    for (const auto& e : fs::recursive_directory_iterator(base / "zd")) {
        SCOPED_TRACE(e.path().string());
        if (e.is_directory()) {
            EXPECT_EQ(mode_of(e.path()), 0700u);
        } else {
            EXPECT_TRUE(e.is_regular_file());
            EXPECT_EQ(mode_of(e.path()), 0600u);
            ++files;
        }
    }
    EXPECT_GT(files, 100);                                     // tables, pictures and layouts alike
    EXPECT_EQ(entries(base), std::vector<std::string>{"zd"});  // no work folder left beside it
}

// The start's check relies on the steps naming their tables: a table added without its name
// would go unchecked.
TEST_F(Build, TheDataFolderHoldsExactlyTheTablesTheStepsName) {
    installation::build(base / "zd");
    std::set<std::string> built;
    for (const auto& e : fs::directory_iterator(base / "zd" / "data"))
        if (e.path().extension() == ".db" || e.path().extension() == ".lex") built.insert(e.path().stem().string());
    // The lexicon is built but not required: without it the shelf shows the book missing.
    EXPECT_EQ(built.erase("yidic"), 1u);
    const auto named = installation::supplied_tables();
    EXPECT_EQ(built, std::set<std::string>(named.begin(), named.end()))
        << "each table a step supplies is named in its Step, so the start checks it";
    EXPECT_EQ(named.size(), std::set<std::string>(named.begin(), named.end()).size()) << "a table named twice";
    for (const char* t : {"gua", "yiuser", "fu_xi", "messconf"})
        EXPECT_NE(std::find(named.begin(), named.end(), t), named.end()) << t;
}

TEST_F(Build, AFailureHalfWayLeavesNothingAndSaysWhere) {
    auto& steps = installation::steps();
    for (int order : {15, 1000}) {  // early, and after every real step
        SCOPED_TRACE(order);
        steps.push_back({"a step that fails",
                         order,
                         [](const fs::path& root, const installation::Options&) {
                             std::ofstream(root / "data" / "partial.db") << "half";
                             throw std::runtime_error("no space left on the device");
                         },
                         {}});
        try {
            installation::build(base / "zd");
            ADD_FAILURE() << "the build did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("a step that fails: no space left"), std::string::npos) << e.what();
        }
        steps.pop_back();
        EXPECT_TRUE(entries(base).empty()) << "left behind: " << entries(base).front();
    }
    // The target may be an empty folder; it is then the one that receives the installation.
    fs::create_directory(base / "empty");
    installation::build(base / "empty");
    EXPECT_TRUE(installation::is_installation(base / "empty"));
}

TEST_F(Build, AFolderThatHoldsAnythingIsRefusedUntouched) {
    fs::create_directories(base / "mine");
    std::ofstream(base / "mine" / "letter.txt") << "dear";
    std::ofstream(base / "file") << "x";
    for (const char* target : {"mine", "file"}) {
        EXPECT_THROW(installation::build(base / target), std::runtime_error) << target;
    }
    EXPECT_EQ(entries(base / "mine"), std::vector<std::string>{"letter.txt"});
    EXPECT_EQ(entries(base), (std::vector<std::string>{"file", "mine"}));
}

// A setup killed half-way leaves its hidden work folder beside the target; the next setup of
// that folder removes it, but not the work folder of a setup that still runs, nor another
// target's.
TEST_F(Build, TheNextSetupRemovesTheWorkFolderOfAKilledOne) {
    const fs::path folder = base / "zd";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString(ZD_BUILD_DIR) + "/zedoza-setup", {QString::fromStdString(folder.string())});
    ASSERT_TRUE(p.waitForStarted(30000));
    const fs::path killed = base / (".zd.setup-" + std::to_string(p.processId()));
    for (QDeadlineTimer deadline(60000); !fs::exists(killed / "data" / "yiuser.db") && !deadline.hasExpired();)
        ASSERT_FALSE(p.waitForFinished(5)) << "the setup ended before it could be killed";
    p.kill();
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_TRUE(fs::is_directory(killed));
    const fs::path running = base / ".zd.setup-1", other = base / ".mine.setup-999999999";
    for (const auto& f : {running, other}) fs::create_directories(f / "data");

    installation::build(folder);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(installation::is_installation(folder));
    EXPECT_EQ(entries(base), (std::vector<std::string>{".mine.setup-999999999", ".zd.setup-1", "zd"}));
}

// A real full file system: 16 MB (an installation with its lexicon pictures takes about 10),
// filled but for 1 MB, well short of an installation.
TEST_F(Build, SetupOnAFullDiskLeavesNoInstallationAndExitsWithTheReason) {
    zdtest::SmallDisk small(16);
    if (!small.mounted()) GTEST_SKIP() << small.why();
    const fs::path& disk = small.path();
    small.fill(1024 * 1024);
    const SetupRun r = setup({QString::fromStdString((disk / "zd").string())});
    EXPECT_EQ(r.code, 1) << r.err;
    // The reason, and the folder asked for: not the work folder, which is gone by then.
    EXPECT_NE(r.err.find("Building the installation in " + (disk / "zd").string() + " failed: the disk is full"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find(".setup-"), std::string::npos) << r.err;
    EXPECT_EQ(entries(disk), std::vector<std::string>{"filler"});
    // With the room back, the same folder is built.
    fs::remove(disk / "filler");
    const SetupRun again = setup({QString::fromStdString((disk / "zd").string())});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(installation::is_installation(disk / "zd"));
}

TEST_F(Build, TheEditorsPasswordComesFromStandardInputNeverTheCommandLine) {
    const QString folder = QString::fromStdString((base / "zd").string());
    // Refused, each before anything is built.
    struct Case {
        QStringList args;
        QByteArray input;
        int code;
        const char* says;
    };
    const Case refused[] = {
        {{folder, "--editor", "ED"}, "ELEVENCHARS\n", 1, "longer than 10 characters"},
        {{folder, "--editor", "ED"}, "tab\there\n", 1, "control character"},  // no one types it at sign-in
        {{folder, "--editor", "ED"}, "\n", 1, "password is empty"},
        {{folder, "--editor", "ED"}, "", 1, "No password"},
        {{folder, "--editor", "ED", "pw"}, "", 2, "standard input"},  // the old form
        {{folder, "--editor"}, "pw\n", 2, "usage"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const SetupRun r = setup(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(entries(base).empty());
    }
    // Ten characters, the most the sign-in box takes, from a pipe; the line end is not part of it.
    const SetupRun ok = setup({folder, "--editor", "ed"}, "Quill Pen!\r\n");
    ASSERT_EQ(ok.code, 0) << ok.err;
    auto t = store::Table::open(base / "zd" / "data" / "fu_xi.db");
    ASSERT_EQ(t->reccount(), 1);
    EXPECT_EQ(store::rtrim(t->read(1).text("editname")), "ED");
    EXPECT_TRUE(frame::password::check(t->read(1).text("editpass"), "quill pen!").ok);
}
