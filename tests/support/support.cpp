/*
 * Gives installed tests their own copy of a full installation and brings the program's global
 * state back afterwards. A master installation is kept in the build folder and rebuilt when a
 * stamp of its sources no longer matches; file locks let several test processes share it. The
 * fixture copies the master, points Paths at the copy, and on the way out resets the seams before
 * the copy is deleted. The reader helpers script a modal form first and then open it, so a test's
 * checks run while the form is up, and the test fails if the form never came.
 */
#include "support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <QDirIterator>
#include <QFile>

#include "builder.h"
#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/bookcase.h"
#include "frame/handoff_reader.h"
#include "frame/password.h"
#include "frame/start.h"
#include "frame/upgrades.h"
#include "frame/usertables.h"
#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "library/yi_basic.h"
#include "library/yi_lin1b.h"
#include "library/yilin.h"
#include "oracle/dia_ent.h"
#include "oracle/yi_divs.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "reader/gua_seq.h"

namespace zdtest {

namespace {

// An flock on a file of the build folder, held for the object's lifetime.
class FileLock {
public:
    // Waits until the lock is granted, since no caller here passes LOCK_NB. The lock belongs to
    // this one open of the file, so two FileLocks in the same process can shut each other out as
    // well.
    FileLock(const fs::path& file, int how) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0 || ::flock(fd_, how) != 0) throw std::runtime_error("cannot lock " + file.string());
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

const fs::path& master_folder() {
    static const fs::path p = fs::path(ZD_BUILD_DIR) / "test-installation";
    return p;
}

// What the installation is built from: every library of the build folder, and the texts built
// into the program as resources (a static library keeps those in objects of their own, so an
// edited reading leaves every library as it was). A master built from anything else is built
// again.
std::string builder_stamp() {
    std::ostringstream s;
    for (QDirIterator it(":/", QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            s << f.fileName().toStdString() << ' ' << std::hash<std::string>{}(f.readAll().toStdString()) << '\n';
    }
    std::vector<fs::path> libs;
    for (const auto& e : fs::directory_iterator(ZD_BUILD_DIR)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("libzd_", 0) == 0 && n.rfind("libzd_test", 0) != 0 && e.path().extension() == ".a")
            libs.push_back(e.path());
    }
    // Directory order is not fixed; unsorted, the same libraries could give a different stamp and
    // force a needless build.
    std::sort(libs.begin(), libs.end());
    for (const auto& l : libs)
        s << l.filename().string() << ' ' << fs::file_size(l) << ' '
          << fs::last_write_time(l).time_since_epoch().count() << '\n';
    return s.str();
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stamp is compared under the exclusive lock, so a second process of the same build, having
// waited for the first one's work, finds it matching and returns at once.
void build_master_if_stale() {
    fs::create_directories(master_folder());
    FileLock lock(master_folder() / "lock", LOCK_EX);
    const fs::path stamp_file = master_folder() / "stamp";
    const fs::path master = master_folder() / "zd";
    const std::string stamp = builder_stamp();
    if (fs::exists(master) && fs::exists(stamp_file) && read_file(stamp_file) == stamp) return;
    fs::remove_all(master);
    fs::remove(stamp_file);
    // Built beside the master and renamed when finished, so a build cut short does not pass for a
    // master; its remains are removed here the next time.
    const fs::path fresh = master_folder() / "zd-new";
    fs::remove_all(fresh);
    installation::build(fresh);
    fs::rename(fresh, master);
    // Must come last: as long as there is no stamp file, the next run builds again.
    std::ofstream(stamp_file, std::ios::binary) << stamp;
}

}  // namespace

const fs::path& master_installation() {
    // Checked once per process; if the build throws, the static stays unset and the next call
    // tries again.
    static const fs::path master = [] {
        build_master_if_stale();
        return master_folder() / "zd";
    }();
    return master;
}

TempInstallation::TempInstallation() {
    // Must return before the shared lock is asked for: a build holds the exclusive lock, and
    // holding that while waiting for the other would hang this process.
    const fs::path& master = master_installation();
    base_ = new_temp_folder("zd-test");
    root_ = base_ / "zd";
    try {
        // Shared: a process rebuilding the master waits until no copy is being taken.
        FileLock lock(master_folder() / "lock", LOCK_SH);
        fs::copy(master, root_, fs::copy_options::recursive);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so a half-made copy
        // is removed here.
        std::error_code ec;
        fs::remove_all(base_, ec);
        throw;
    }
}

TempInstallation::~TempInstallation() {
    std::error_code ec;
    fs::remove_all(base_, ec);
}

namespace {
// The splash time as the program starts it; taken at the first reset, before any test has
// changed it.
double splash_seconds_at_start() {
    static const double s = frame::yi_base3::splash_seconds;
    return s;
}
}  // namespace

// Sets the state that tests start from, which is not always the program's own: messages are
// headless and passwords use the minimum cost.
void reset_seams() {
    const double splash_seconds = splash_seconds_at_start();
    frame::password::use_minimum_cost_for_tests(true);
    frame::reset_oapp();
    frame::message_script().clear();
    frame::message_script().headless = true;
    reset_platform_seams();
    reader::gua::print_to_pdf().reset();
    reader::gua_seq::wait() = {};
    library::yi_basic::print_to_pdf().reset();
    oracle::yi_divs::pause() = [](double s) { platform::timed_wait(s); };
    oracle::yi_divs::before_commit() = {};
    oracle::dia_ent::before_commit() = {};
    frame::yi_base3::splash_seconds = splash_seconds;
    library::yilin::before_link_hook() = {};
    library::yilin::between_steps_hook() = {};
    frame::user_making_hook() = {};
    library::yilin::state() = {};
    frame::start_failure_report() = frame::show_start_failure;
    library::yi_lin1b::choose_file() = {};
}

void use_root(const fs::path& root) {
    platform::Paths::set_root(root);
    auto& a = frame::oapp();
    a.gcyiworkdir = platform::Paths::root_with_separator();
}

void answer(std::initializer_list<frame::Press> presses) {
    for (auto p : presses) frame::message_script().answers.push_back(p);
}

std::vector<int> messages() {
    std::vector<int> ids;
    for (const auto& m : frame::message_script().log) ids.push_back(m.id);
    return ids;
}

// 0 is black and 255 white. qGray weighs the channels, so pure red counts as 255 * 11 / 32 = 87;
// an image without pixels gives 255.
int darkest_grey(QWidget& w) {
    const QImage shot = w.grab().toImage();
    int least = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) least = std::min(least, qGray(shot.pixel(x, y)));
    return least;
}

// ---------------------------------------------------------------- form stand-ins

FormStandIn::FormStandIn(std::string name, platform::FormRegistry::Factory factory)
    : name_(std::move(name)), before_(platform::FormRegistry::factory(name_)), active_(true) {
    if (!factory) factory = [n = name_] { return std::make_unique<platform::Form>(n); };
    platform::FormRegistry::add(name_, std::move(factory));
}

FormStandIn FormStandIn::absent(std::string name) {
    FormStandIn s;
    s.name_ = std::move(name);
    s.before_ = platform::FormRegistry::factory(s.name_);
    s.active_ = true;
    platform::FormRegistry::remove(s.name_);
    return s;
}

FormStandIn::FormStandIn(FormStandIn&& o) noexcept
    : name_(std::move(o.name_)), before_(std::move(o.before_)), active_(o.active_) {
    o.active_ = false;
}

FormStandIn::~FormStandIn() {
    if (!active_) return;
    if (before_) platform::FormRegistry::add(name_, before_);
    else platform::FormRegistry::remove(name_);
}

// ---------------------------------------------------------------- installed tests

void InstalledTest::SetUp() {
    installation_ = std::make_unique<TempInstallation>();
    base = installation_->base();
    root = installation_->root();
    platform::Paths::set_root(root);
}

void InstalledTest::TearDown() {
    reset_seams();  // its tables closed before their folder goes
    installation_.reset();
}

long long InstalledTest::sign_in(const std::string& name, const store::Values& settings) {
    store::DataSession s;
    auto& yiuser = s.use(yiuser_file(), "yiuser");
    user = frame::yiuser_default_settings(yiuser, name, "password");
    // Done before the row is read back below, so the caller's settings reach oapp as well as the
    // table.
    if (!settings.empty()) yiuser.table().replace(user, settings);
    user_name = store::upper(store::alltrim(name));
    frame::create_user_tables(root, user_name);
    auto& a = frame::oapp();
    a.gc_username = user_name;
    a.gn_usernumber = user;
    a.gcdatefmt = "DMY";
    frame::yiuser_store_settings(yiuser.table().read(user), a);
    s.close_all();
    return user;
}

fs::path InstalledTest::user_table(int n) const { return frame::user_table_file(root, user_name, n); }

// ---------------------------------------------------------------- the reader

void prepare_reader_tables() {
    frame::alter_gua();
    frame::alter_yiuser();
}

void with_reader(const std::function<void(reader::gua&)>& body) {
    bool ran = false;
    platform::ModalRunner::script("gua", [&](platform::Form& f) {
        ran = true;
        body(dynamic_cast<reader::gua&>(f));
    });
    ASSERT_TRUE(platform::ModalRunner::open("gua"));
    // Without this, a script that never ran would let the test pass with none of its checks made.
    EXPECT_TRUE(ran);
}

// Sets gc_guaseq, gn_gua_ed and the footer only where they are 0 or empty, so a test may choose
// its own beforehand; the hexagram number and gl_guagroup are overwritten each time.
void with_reader(int n, const std::function<void(reader::gua&)>& body) {
    auto& a = frame::oapp();
    a.reader().gc_guanum = gua::hexno_text(n);
    a.reader().gl_guagroup = false;
    if (a.gc_guaseq == 0) a.gc_guaseq = 1;
    if (a.gn_gua_ed == 0) a.gn_gua_ed = 1;
    if (a.reader().gc_gua_footer.empty()) a.reader().gc_gua_footer = "The 64 Hexagrams in the King Wen Sequence";
    with_reader(body);
}

store::Row hexagram_row(const std::string& kua) {
    // The King Wen number serves as the record number, so record 24 of the table has to be
    // hexagram 24.
    return store::Table::open(platform::Paths::table("gua"))->read(gua::king_wen_number(kua));
}

// Nests one modal form in another: the click on button(g) opens the form, body runs inside that
// click, and after runs once it has returned, with the reader still open. An empty before or after
// is passed over.
void with_appendix(int king_wen, const std::string& form, const std::function<controls::xcmdstd*(reader::gua&)>& button,
                   const std::function<void(platform::Form&, reader::gua&)>& body,
                   const std::function<void(reader::gua&)>& after, const std::function<void(reader::gua&)>& before) {
    bool ran = false;
    with_reader(king_wen, [&](reader::gua& g) {
        if (before) before(g);
        g.Shape2_MouseMove();
        g.Gua_menu->cmd_appndx->click();
        platform::ModalRunner::script(form, [&](platform::Form& a) {
            ran = true;
            body(a, g);
        });
        button(g)->click();
        if (after) after(g);
    });
    EXPECT_TRUE(ran) << form << " did not open";
}

void ReaderTest::SetUp() {
    InstalledTest::SetUp();
    prepare_reader_tables();
    // A bare row in place of sign_in: no user tables are created and no stored settings are read
    // into oapp.
    user = store::Table::open(yiuser_file())->append({{"pass1", "ANNE"}, {"ruler", false}});
    user_name = "ANNE";
    auto& app = frame::oapp();
    app.gc_guaseq = 1;
    app.gn_gua_ed = 1;
    app.gn_usernumber = user;
    app.gc_username = user_name;
    app.gcdatefmt = "DMY";
    app.reader().gc_guanum = "24";
    app.reader().gl_guagroup = false;
    app.reader().gc_gua_footer = "The 64 Hexagrams in the King Wen Sequence";
}

std::string ReaderTest::hexno(reader::gua& g) { return store::alltrim(g.current().text("hexno")); }

}  // namespace zdtest
