// The start program on installations in temporary folders: the upgrades, the folder checks,
// the main window during the run and after it.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QProcess>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

#include "frame/main_window.h"
#include "frame/start.h"
#include "frame/tables.h"
#include "frame/upgrades.h"
#include "frame_fixture.h"
#include "platform/screenshot.h"
#include "store/store.h"

namespace fs = std::filesystem;
using store::Table;

namespace {

// Names come in the table's own column order. The table is closed on return, so a helper call does
// not hold the file against the next start.
std::vector<std::string> field_names(const fs::path& file) {
    std::vector<std::string> names;
    auto t = Table::open(file);
    for (const auto& f : t->fields()) names.push_back(f.name);
    return names;
}

// Reads rows 1 to reccount, each as a map from field name to value, so two results can be compared
// whole with ==.
std::vector<std::map<std::string, store::Value>> rows_of(const fs::path& file) {
    std::vector<std::map<std::string, store::Value>> rows;
    auto t = Table::open(file);
    for (long long n = 1; n <= t->reccount(); ++n) rows.push_back(t->read(n).values);
    return rows;
}

class Start : public frametest::Installation {
protected:
    void SetUp() override {
        frametest::Installation::SetUp();
        frame::start_failure_report() = [this](const std::string& m) { failures.push_back(m); };
    }
    // Returns 0 when the start went through and 1 when it stopped; in the second case the reason
    // is in `failures`.
    int start() { return frame::yi_fuxi(); }
    // The start only, no run of the bookcase; the real one is back after the test.
    zdtest::FormStandIn no_bookcase = zdtest::FormStandIn::absent(frame::bookcase_form);
    std::vector<std::string> failures;
};

// Stands in for the bookcase: records what it finds and closes.
struct Probe {
    static inline std::function<void()> on_open;
};
// Does its work in Init: it calls the hook while the start is waiting on the bookcase, then
// releases itself, so the run ends without any input.
class ProbeForm : public platform::Form {
public:
    ProbeForm() : platform::Form("yi_base3", platform::SessionKind::Own) {}

protected:
    bool Init() override {
        if (Probe::on_open) Probe::on_open();
        release();
        return true;
    }
};

}  // namespace

// Checks the first start on a supplied installation: columns are added to four tables, but yiuser
// and fu_xi stay without rows.
TEST_F(Start, NewInstallationGetsItsColumnsAndNoRows) {
    ASSERT_EQ(start(), 0) << (failures.empty() ? "" : failures[0]);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(fs::is_directory(root / "yilin"));

    const std::vector<std::string> user_added = {"medtuan", "medxuan",  "medyao",  "deflex", "deflexnm",
                                                 "ownlex",  "ownlexnm", "datefmt", "ruler"};
    auto users = field_names(data("yiuser"));
    for (const auto& f : user_added) EXPECT_NE(std::find(users.begin(), users.end(), f), users.end()) << f;
    // The exact total, the supplied columns plus these nine, rules out a column added under some
    // other name.
    EXPECT_EQ(users.size(), frame::supplied_yiuser_def().fields.size() + user_added.size());
    const std::vector<std::string> settings = {"opening", "date",     "openinst", "openfast", "openslow", "appres",
                                               "datefmt", "cliptext", "editname", "editpass", "website"};
    // Compared as a whole list, so the order of the columns counts as well as their names.
    EXPECT_EQ(field_names(data("fu_xi")), settings);
    EXPECT_EQ(Table::open(data("yiuser"))->reccount(), 0);
    EXPECT_EQ(Table::open(data("fu_xi"))->reccount(), 0);
    EXPECT_EQ(Table::open(data("yiuser"))->field("pass3")->width, frame::password_width);
    EXPECT_TRUE(Table::open(data("gua"))->has_field("rulers"));
    EXPECT_TRUE(Table::open(data("tri"))->has_field("triname"));
}

// After the first start has added the columns, two users are written so that each lacks exactly
// what one of the repeated steps changes. The second start must then alter those fields and
// nothing else in the tables compared.
TEST_F(Start, SecondStartAddsNothingAndOnlyTheEveryStartStepsChangeRows) {
    ASSERT_EQ(start(), 0);
    {
        // The block closes the tables and the session before the second start opens the same
        // files.
        auto fuxi = Table::open(data("fu_xi"));
        store::DataSession s;
        auto& area = s.use(fuxi, "fuxi");
        frame::append_settings_row(area);
        auto users = Table::open(data("yiuser"));
        // ANNA has a lexicon of her own but a bookmark already in the six-digit form, so only her
        // lexicon fields should change.
        users->append({{"pass1", "ANNA"},
                       {"pass3", frame::password::hash("x")},
                       {"guabkmk", 777888},
                       {"deflex", "mylex"},
                       {"deflexnm", "My Lexicon"},
                       {"ruler", false}});
        // BEN is the reverse: his lexicon is already the default, while bookmark 12 is still a
        // plain number and must become 888777.
        users->append({{"pass1", "BEN"},
                       {"pass3", frame::password::hash("y")},
                       {"guabkmk", 12},
                       {"deflex", "yidic"},
                       {"deflexnm", "Korvale Lexicon"}});
    }
    // The state before the second start is kept in full, so an unexpected change in any field of
    // these tables shows up.
    auto names_user = field_names(data("yiuser")), names_fuxi = field_names(data("fu_xi"));
    auto before_users = rows_of(data("yiuser")), before_fuxi = rows_of(data("fu_xi"));
    auto before_gua = rows_of(data("gua"));

    ASSERT_EQ(start(), 0);
    EXPECT_EQ(field_names(data("yiuser")), names_user);
    EXPECT_EQ(field_names(data("fu_xi")), names_fuxi);
    EXPECT_EQ(rows_of(data("fu_xi")), before_fuxi);
    EXPECT_EQ(rows_of(data("gua")), before_gua);
    auto after = rows_of(data("yiuser"));
    ASSERT_EQ(after.size(), 2u);
    // only the lexicon reset and the bookmark conversion
    before_users[0]["deflex"] = store::Value(store::pad_right("yidic", 8));
    // Character fields are stored padded to their width, 8 for deflex and 30 for deflexnm, so the
    // expected values need the same padding to be equal.
    before_users[0]["deflexnm"] = store::Value(store::pad_right("Korvale Lexicon", 30));
    before_users[1]["guabkmk"] = store::Value(888777.0);
    EXPECT_EQ(after, before_users);
    EXPECT_EQ(Table::open(data("fu_xi"))->read(1).text("website"), store::pad_right(frame::website_placeholder, 80));
}

// The bookmark is looked up as a whole number: 5 becomes 777878 and 64 becomes 878787. Numbers
// that are neither 1 to 64 nor a six-digit code, such as 65 or 99999, become 0.
TEST_F(Start, BookmarkConversionIsAWholeNumericLookUp) {
    struct Case {
        long long before, after;
    };
    // 777888 is already converted and must map to itself; otherwise the conversion, which also
    // runs on later starts, would destroy the bookmark it wrote the time before.
    const Case cases[] = {{0, 0},  {1, 777777},      {5, 777878},  {12, 888777}, {64, 878787},
                          {65, 0}, {777888, 777888}, {50, 877787}, {99999, 0}};
    std::vector<installation::fixture::OldUser> users;
    // Names run U0, U1 and so on from the size before the insertion. The users keep this order in
    // the table, so case i is found in row i + 1.
    for (const auto& c : cases) users.push_back({"U" + std::to_string(users.size()), "PW", c.before});
    installation::fixture::make_old_yiuser(root, users);
    ASSERT_EQ(start(), 0) << (failures.empty() ? "" : failures[0]);
    auto t = Table::open(data("yiuser"));
    ASSERT_EQ(t->reccount(), static_cast<long long>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t->read(static_cast<long long>(i) + 1).get("guabkmk").integer(), cases[i].after)
            << "bookmark " << cases[i].before;
}

// An old table with clear passwords goes through one start, which must widen pass3 to hold a hash,
// convert both users and keep them in their rows.
TEST_F(Start, OlderUserTableIsWidenedAndItsClearPasswordsHashed) {
    installation::fixture::make_old_yiuser(root, {{"ANNA", "ROSE", 0}, {"BEN", "TULIP", 5}});
    ASSERT_EQ(start(), 0) << (failures.empty() ? "" : failures[0]);
    auto t = Table::open(data("yiuser"));
    EXPECT_EQ(t->field("pass3")->width, frame::password_width);
    ASSERT_EQ(t->reccount(), 2);
    EXPECT_EQ(store::rtrim(t->read(1).text("pass1")), "ANNA");
    // The old rows hold ROSE and TULIP but are checked with small letters, so the upgrade must not
    // make a password depend on capitals. The form is checked as well as the match, so that a
    // password left in the clear cannot pass.
    for (auto [n, pw] : {std::pair{1, "rose"}, {2, "tulip"}}) {
        const std::string stored = t->read(n).text("pass3");
        EXPECT_EQ(frame::password::form_of(stored), frame::password::Form::Hash);
        EXPECT_TRUE(frame::password::check(stored, pw).ok);
    }
    EXPECT_TRUE(t->read(1).logical("ruler"));  // users that existed when the column came see the rulers
}

TEST_F(Start, RulersAreFilledOnceAndHandEditsKept) {
    ASSERT_EQ(start(), 0);
    // Opens the table anew on each call, so it reads what the last start wrote and holds no handle
    // while the next one runs.
    auto rulers_of = [&](int n) { return store::rtrim(Table::open(data("gua"))->read(n).text("rulers")); };
    EXPECT_EQ(rulers_of(1), "E");
    EXPECT_EQ(rulers_of(42), "aBdE");
    EXPECT_EQ(rulers_of(64), "E");
    // Row 1 was filled with E. If a later start filled the column again, BE would turn back into
    // E.
    Table::open(data("gua"))->replace(1, {{"rulers", "BE"}});
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(rulers_of(1), "BE");
    // Hexagram numbers run from 01 to 64; the numbers just outside give an empty text, not an
    // error.
    EXPECT_EQ(frame::rulers_of("00"), "");
    EXPECT_EQ(frame::rulers_of("65"), "");
}

// The start turns the stored picture names into the new path columns, empties two picture fields
// and shrinks the file. The second half shows that the paths are not worked out again once the
// columns exist.
TEST_F(Start, TrigramTableGetsItsPicturePathsOnce) {
    fs::remove(data("tri"));  // the fixture's own stored names in place of the supplied book
    installation::fixture::make_tri(root);
    // Measured while the fixture's pictures are still in the table, as the figure the compacted
    // file must fall below.
    const auto size_before = fs::file_size(data("tri"));
    ASSERT_EQ(start(), 0) << (failures.empty() ? "" : failures[0]);
    auto t = Table::open(data("tri"));
    ASSERT_EQ(t->reccount(), 15);
    EXPECT_EQ(store::rtrim(t->read(1).text("triname")), "c:\\ze_doza\\bmps\\qiannm.gif");
    EXPECT_EQ(store::rtrim(t->read(1).text("trilines")), "c:\\ze_doza\\bmps\\qianln.gif");
    EXPECT_EQ(store::rtrim(t->read(8).text("triname")), "c:\\ze_doza\\bmps\\duinm.gif");
    EXPECT_EQ(store::rtrim(t->read(9).text("triname")), "c:\\ze_doza\\bmps\\fuxidg.gif");  // from tricon1
    for (long long n = 1; n <= 15; ++n) {
        EXPECT_TRUE(t->read(n).get("tricon3").blob().empty());
        EXPECT_TRUE(t->read(n).get("trinm3").blob().empty());
    }
    // The handle is let go before the size is read and before the next start needs the file.
    t.reset();
    EXPECT_LT(fs::file_size(data("tri")), size_before);  // the pictures' space is given back
    // Row 2 gets another source name. A second conversion would carry it into triname, so finding
    // kunnm.gif there proves that the step was passed over.
    Table::open(data("tri"))->replace(2, {{"guanm1", "c:\\yi\\bmp\\other.bmp"}});
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(store::rtrim(Table::open(data("tri"))->read(2).text("triname")), "c:\\ze_doza\\bmps\\kunnm.gif");
}

TEST(TriPicturePath, OddStoredNames) {
    // The folder and the extension are replaced and the bare name is kept: qian.bmp becomes
    // qian.gif under the new folder. A name without the folder part, an empty one, or one with
    // nothing before the full stop gives an empty path, so no path to a nameless picture is made.
    EXPECT_EQ(frame::tri_picture_path("c:\\yi\\bmp\\qian.bmp"), "c:\\ze_doza\\bmps\\qian.gif");
    EXPECT_EQ(frame::tri_picture_path("c:\\yi\\bmp\\qian"), "c:\\ze_doza\\bmps\\qian.gif");  // no full stop
    EXPECT_EQ(frame::tri_picture_path("short.bmp"), "");
    EXPECT_EQ(frame::tri_picture_path(""), "");
    EXPECT_EQ(frame::tri_picture_path("c:\\yi\\bmp\\.bmp"), "");
}

// The folder has a data folder and a sound fu_xi, so the message must name just the two tables
// that are lacking.
TEST_F(Start, FolderThatIsNoInstallationStopsWithOneMessage) {
    const fs::path empty = root.parent_path() / "elsewhere";
    fs::create_directories(empty / "data");
    Table::create(empty / "data" / "fu_xi.db", frame::supplied_fu_xi_def());
    platform::Paths::set_root(empty);
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(empty.string()), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("gua and yiuser"), std::string::npos) << failures[0];
    // The yilin folder is made by a start that goes on; its absence here shows that the check
    // comes before anything is created.
    EXPECT_FALSE(fs::exists(empty / "yilin"));
}

TEST_F(Start, DamagedOrLockedTableStopsWithOneMessage) {
    {
        // The exclusive handle plays the part of the other copy. It must be gone before the table
        // is opened again below, hence the block.
        auto held = Table::open(data("yiuser"), store::OpenMode::Exclusive);  // another copy holds it
        EXPECT_EQ(start(), 1);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("yiuser"), std::string::npos) << failures[0];
    // medtuan is one of the columns the upgrade adds, so its absence shows that the start stopped
    // before changing the table.
    EXPECT_FALSE(Table::open(data("yiuser"))->has_field("medtuan"));

    failures.clear();
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the start reads it.
    std::ofstream(data("fu_xi"), std::ios::binary | std::ios::trunc) << "not a table at all";
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("fu_xi"), std::string::npos) << failures[0];
}

// Runs the built program as a separate process, because the exit status and the text on standard
// error cannot be seen by calling yi_fuxi here.
TEST_F(Start, ProgramExitsWithStatusOneOutsideAnInstallation) {
    const fs::path empty = root.parent_path() / "nothing";
    fs::create_directories(empty);
    QProcess p;
    // The program gets no arguments, so the working directory is what leads it to this folder; the
    // message must name that path.
    p.setWorkingDirectory(QString::fromStdString(empty.string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the program run on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString(ZD_BUILD_DIR) + "/zedoza", {});
    // Asserted because the exit code means nothing while the process is still running; after 30
    // seconds the test gives up.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    const std::string err = p.readAllStandardError().toStdString();
    EXPECT_NE(err.find(empty.string()), std::string::npos) << err;
    // Here even the data folder is missing, so three tables are named where the folder with its
    // own fu_xi gave two.
    EXPECT_NE(err.find("gua, yiuser and fu_xi"), std::string::npos) << err;
}

// The window gets recognisable properties, the start runs with a probe in place of the bookcase,
// and the probe notes what the window looks like in the middle of the run. Afterwards the
// properties must be back, except that the window is now set to maximised.
TEST_F(Start, MainWindowDuringTheRunAndAfterIt) {
    frame::YiMainWindow& w = frame::main_window();
    w.setWindowTitle("before");
    w.resize(300, 200);
    w.move(10, 20);
    w.set_background(QColor(10, 20, 30));
    w.set_max_button(true);
    w.setWindowState(Qt::WindowNoState);

    // Each flag starts at the opposite of what is expected, so the test fails if the probe is
    // never called.
    bool hidden = false, closable = true, max_button = true;
    QString caption;
    QSize size;
    QColor colour;
    std::string icon, picture;
    // The values are only noted here and compared after the run. They are read before
    // show_centred, because showing the window would spoil both `hidden` and the size.
    Probe::on_open = [&] {
        hidden = !w.isVisible();
        caption = w.windowTitle();
        size = w.size();
        colour = w.palette().color(QPalette::Window);
        icon = w.icon_name();
        picture = w.picture_name();
        max_button = w.max_button();
        w.show_centred(QSize(800, 600));
        platform::save_screenshot(w, "main_window");
        QCloseEvent e;
        // sendEvent delivers at once, and a close event counts as accepted unless the window
        // ignores it. The window must therefore refuse actively, and must also still be visible
        // afterwards.
        QCoreApplication::sendEvent(&w, &e);
        closable = e.isAccepted() || !w.isVisible();
    };
    {
        const zdtest::FormStandIn probe(frame::bookcase_form, [] { return std::make_unique<ProbeForm>(); });
        EXPECT_EQ(start(), 0);
    }
    // The hook refers to locals of this test and must not outlive them.
    Probe::on_open = nullptr;

    EXPECT_TRUE(hidden);
    EXPECT_EQ(caption.toStdString(), "Vi Zava, Rad Ivuz ur Arirido");
    EXPECT_EQ(size, QSize(795, 560));
    EXPECT_EQ(colour, QColor(Qt::black));
    EXPECT_EQ(icon, "c:\\ze_doza\\bmps\\yi6.ico");
    EXPECT_NE(picture.find("yi_pass3.gif"), std::string::npos);
    EXPECT_FALSE(max_button);
    EXPECT_FALSE(closable);

    // after the run: the saved properties are back, the status bar is on, the window maximised
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "before");
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_TRUE(w.max_button());
    EXPECT_EQ(w.picture_name(), "");
    EXPECT_FALSE(w.statusBar()->isHidden());
    // The state is a set of flags, so only the maximised bit is tested.
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w.closable);
}

TEST_F(Start, YilinFolderWithResourcesIsLeftAlone) {
    fs::create_directories(root / "yilin");
    // The text is no table. The start can return 0 only if it does not check this file as it
    // checks the supplied ones.
    std::ofstream(root / "yilin" / "mine.db") << "resource";  // a user's own; the start reads none of them
    ASSERT_EQ(start(), 0);
    std::ifstream in(root / "yilin" / "mine.db");
    std::string s;
    in >> s;
    EXPECT_EQ(s, "resource");
}

// ---------------------------------------------------------------- what keeps a start from going on

// Each fault of the installation is named as what it is; none is taken for another copy.
TEST_F(Start, EachFaultOfTheInstallationIsNamedForWhatItIs) {
    // `says` lists fragments that must occur in the message, and `never` one that belongs to a
    // different diagnosis and must not. With `held_elsewhere` the test itself keeps the copy's
    // yiuser open exclusively during the start.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> harm;
        std::vector<const char*> says;
        const char* never;
        bool held_elsewhere = false;
    };
    const Case cases[] = {
        {"a supplied table missing",
         [](const fs::path& r) { fs::remove(r / "data" / "version.db"); },
         {"incomplete", "the table version is missing"},
         "other copy"},
        {"two missing",
         [](const fs::path& r) {
             // messconf is removed first but the message names version first, so the order in the
             // message does not follow the order of removal.
             fs::remove(r / "data" / "messconf.db");
             fs::remove(r / "data" / "version.db");
         },
         {"the tables version and messconf are missing"},
         "other copy"},
        {"a folder in place of a table",
         [](const fs::path& r) {
             // The path still exists, so a check for existence alone would let the folder through;
             // the message has to say what is there and must not call the table missing.
             fs::remove(r / "data" / "gua.db");
             fs::create_directory(r / "data" / "gua.db");
         },
         {"gua.db is a folder or other file in place of a table file"},
         "missing"},
        {"a damaged table",
         [](const fs::path& r) { std::ofstream(r / "data" / "version.db", std::ios::trunc) << std::string(4096, 'x'); },
         {"version.db is not a table", "damaged"},
         "other copy"},
        {"a table held by another copy",
         [](const fs::path&) {},
         {"yiuser.db is in", "Close any other copy"},
         "damaged",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each fault is applied to a new copy beside the root, so the cases do not add up and the
        // fixture's own installation stays whole.
        const fs::path copy = root.parent_path() / "copy";
        fs::remove_all(copy);
        fs::copy(root, copy, fs::copy_options::recursive);
        c.harm(copy);
        platform::Paths::set_root(copy);
        failures.clear();
        std::shared_ptr<Table> held;
        if (c.held_elsewhere) held = Table::open(copy / "data" / "yiuser.db", store::OpenMode::Exclusive);
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(failures.size(), 1u);
        for (const char* part : c.says) EXPECT_NE(failures[0].find(part), std::string::npos) << failures[0];
        EXPECT_EQ(failures[0].find(c.never), std::string::npos) << failures[0];
        // The lock has to go first, or the open on the next line would meet the test's own
        // exclusive handle.
        held.reset();
        EXPECT_FALSE(Table::open(copy / "data" / "yiuser.db")->has_field("medtuan")) << "an upgrade ran";
    }
}

// An empty or damaged message table would turn every question into an empty box answering Yes.
TEST_F(Start, AMessageTableLackingARowIsRefusedNamingTheRows) {
    auto messconf = Table::open(data("messconf"), store::OpenMode::Exclusive);
    // Rows are found by message number, not by position; 0 means that no row has the number, since
    // real rows count from 1.
    const auto find = [&](int id) {
        for (long long n = 1; n <= messconf->reccount(); ++n)
            if (messconf->read(n).get("id").integer() == id) return n;
        return 0LL;
    };
    messconf->transaction([&] {
        // The rows are marked in the order 111, 54, while the message is expected to name them in
        // rising order, 54 and 111.
        messconf->mark_deleted(find(111));
        messconf->mark_deleted(find(54));
        messconf->pack();
    });
    // Releases the exclusive hold. Otherwise the start would meet a table in use and not the
    // missing rows.
    messconf.reset();
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("messconf lacks the rows of the messages 54 and 111"), std::string::npos) << failures[0];

    failures.clear();
    // A table with no rows at all has its own wording, in place of a long list of numbers. The
    // temporary handle closes with the statement.
    Table::open(data("messconf"), store::OpenMode::Exclusive)->zap();
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("messconf holds none of its rows"), std::string::npos) << failures[0];
    EXPECT_FALSE(Table::open(data("yiuser"))->has_field("medtuan"));
}

// What a stopped table creation left is removed at the next start; a file of the user's that
// merely looks alike, and a running copy's creation, are not.
TEST_F(Start, LeftoversOfStoppedCreationsAreRemovedAtStart) {
    fs::create_directories(root / "diary");
    fs::create_directories(root / "yilin");
    // The leftover's name ends in the process number of the copy that made it. 999999999 lies
    // above the highest number Linux hands out, so no such process runs; the other is this test's
    // own process, which surely does.
    const std::string dead = "999999999", alive = std::to_string(::getpid());
    // Leftovers are placed in data, diary and yilin, and one has the -journal ending, so that the
    // clean-up is shown to cover the three folders and the companion file.
    const std::vector<fs::path> gone = {data("gua") += ".new-" + dead, root / "diary" / ("ANNA1.db.new-" + dead),
                                        root / "diary" / ("ANNA1.db.new-" + dead + "-journal"),
                                        root / "yilin" / ("mine.db.new-" + dead)};  // a copy stopped half-way
    // Each file differs from a leftover in one point: the process is alive, the name before the
    // mark does not end in .db, or the .new- mark is missing.
    const std::vector<fs::path> kept = {root / "diary" / ("ANNA2.db.new-" + alive),
                                        root / "diary" / ("ANNA.txt.new-" + dead), root / "diary" / "ANNA1.db.old",
                                        root / "yilin" / ("ours.db.new-" + alive)};
    for (const auto& f : gone) std::ofstream(f) << "half";
    for (const auto& f : kept) std::ofstream(f) << "mine";
    ASSERT_EQ(start(), 0) << (failures.empty() ? "" : failures[0]);
    for (const auto& f : gone) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
}

// A start stopped during the trigram table's compaction: the columns are there, the space is
// not given back yet. The next start gives it back.
TEST_F(Start, AnInterruptedCompactionOfTheTrigramTableIsRedone) {
    // The fixture's table with pictures replaces the supplied one, so that there is space to be
    // given back.
    fs::remove(data("tri"));
    installation::fixture::make_tri(root);
    const auto size_before = fs::file_size(data("tri"));
    {
        // Builds the half-way state by hand: the pictures are emptied and the two columns added,
        // but the file is not compacted. The block closes the table before the start.
        auto t = Table::open(data("tri"), store::OpenMode::Exclusive);
        t->replace_all([](const store::Row&) {
            return store::Values{{"tricon3", store::Blob{}}, {"trinm3", store::Blob{}}};
        });
        t->add_fields({store::FieldDef::chr("triname", 40), store::FieldDef::chr("trilines", 40)});
        // Makes sure the set-up left free pages; without them the check after the start would
        // prove nothing.
        ASSERT_GT(t->free_pages(), 0);
    }
    // The file has not shrunk yet, so the smaller size found later is the work of the start.
    ASSERT_GE(fs::file_size(data("tri")), size_before);
    ASSERT_EQ(start(), 0) << (failures.empty() ? "" : failures[0]);
    EXPECT_EQ(Table::open(data("tri"))->free_pages(), 0);
    EXPECT_LT(fs::file_size(data("tri")), size_before);
    EXPECT_EQ(Table::open(data("tri"))->reccount(), 15);
}

// A rebuilt table keeps who may read it.
TEST_F(Start, TheWidenedUserTableKeepsItsMode) {
    installation::fixture::make_old_yiuser(root, {{"ANNA", "ROSE", 0}});
    // Read and write for the owner and read for the group, nothing for others: a set that a newly
    // created file would not usually get, so a mode lost in the rebuild shows.
    fs::permissions(data("yiuser"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(start(), 0) << (failures.empty() ? "" : failures[0]);
    // The new width proves that the table really was rebuilt; an untouched file would keep its
    // mode anyway.
    EXPECT_EQ(Table::open(data("yiuser"))->field("pass3")->width, frame::password_width);
    EXPECT_EQ(fs::status(data("yiuser")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
