// Shared test support of the tests on the program (the controls and every layer above): their
// test programs link it. It stands on the lower parts, which it includes: widgets.h (the
// platform's seams, PDF text), which the platform's and gua's tests link, and core.h
// (temporary folders, the store's seams), which the store's tests link alone, without Qt.
//
//   class MyTest : public zdtest::InstalledTest {};       // a fresh installation per test
//   TEST_F(MyTest, Something) {
//       const long long user = sign_in("JOHN", {{"dia_ed", 2}});  // row, tables, shared variables
//       answer({frame::Press::Yes});                       // queued message answers
//       zdtest::FormStandIn viewer("yi_diar2");            // a plain form until the end of scope
//       zdtest::with_reader(24, [](reader::gua& g) { ... });  // the reader open on King Wen 24
//       EXPECT_EQ(messages(), (std::vector<int>{46}));
//   }
//
// - The master installation is built once per build folder (build/test-installation, rebuilt
//   when the libraries change) and copied into a temporary folder per test; the copy is always
//   removed, so a run leaves no folder behind. Any other folder a test writes is a TempFolder.
// - reset_seams() puts every test seam of the program back to its start (message script,
//   the application object, print and wait hooks of the books, the start's failure report)
//   and, through reset_platform_seams() and reset_store_seams(), those of the layers below
//   (modal runner scripts, random source, notices, hot keys, printer hooks, the store's busy
//   timeout). The test main runs the reset of the layers a program links before and after
//   every test, plain TEST()s included, so a fixture never resets a seam. A new seam is added
//   to its layer's reset, not in a fixture, and to the table of tests/frame/seams_test.
// - The test main registers every form and installation step, as the program's main does.
//   A test that replaces or removes a registered form does it with FormStandIn, which puts
//   the registration back when it goes out of scope, so the tests run in any order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/messages.h"
#include "platform/form.h"
#include "platform/screenshot.h"  // save_screenshot: PNGs into the build folder's shots
#include "store/store.h"
#include "widgets.h"

namespace controls {
class xcmdstd;
}
namespace reader {
class gua;
}

namespace zdtest {

// The master installation of this build folder (read-only: copy it, never write into it).
const fs::path& master_installation();

// A copy of the master installation in a new temporary folder, removed with the object.
class TempInstallation {
public:
    TempInstallation();
    ~TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;
    const fs::path& base() const { return base_; }  // the temporary folder
    const fs::path& root() const { return root_; }  // the installation inside it

private:
    fs::path base_, root_;
};

// Every test seam back to its start, the lower layers' included.
void reset_seams();

// Makes `root` the installation root as the start does: of the path resolver and of the
// application object's start folder.
void use_root(const fs::path& root);

// Queues answers for the next questions of the message service.
void answer(std::initializer_list<frame::Press> presses);
// The numbers of the messages shown so far.
std::vector<int> messages();
// The darkest grey `w` draws (0 black to 255 white): the ink of its text or picture.
int darkest_grey(QWidget& w);

// Installs a stand-in under a form name for its lifetime and then restores what was
// registered before (the real form, or nothing). Without a factory the stand-in is a plain
// form of that name; FormStandIn::absent(name) takes the name out of the registry instead.
class FormStandIn {
public:
    explicit FormStandIn(std::string name, platform::FormRegistry::Factory factory = {});
    static FormStandIn absent(std::string name);
    ~FormStandIn();
    FormStandIn(FormStandIn&& other) noexcept;
    FormStandIn(const FormStandIn&) = delete;
    FormStandIn& operator=(const FormStandIn&) = delete;
    FormStandIn& operator=(FormStandIn&&) = delete;

private:
    FormStandIn() = default;
    std::string name_;
    platform::FormRegistry::Factory before_;
    bool active_ = false;
};

// Tests that need no installation.
using SeamTest = ::testing::Test;

// Tests on a fresh copy of the installation (the root of the paths), with the seams reset.
class InstalledTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs `name` in as the sign-in does for a new user: the program's own default row in
    // `yiuser` (then `settings` over it), the three user tables, and the user's preferences in
    // the shared variables. Returns the user's record number.
    long long sign_in(const std::string& name, const store::Values& settings = {});
    // The signed-in user's table 1 (diary), 2 (notebook) or 3 (indexes).
    fs::path user_table(int n) const;
    fs::path yiuser_file() const { return root / "data" / "yiuser.db"; }

    static void answer(std::initializer_list<frame::Press> presses) { zdtest::answer(presses); }
    static std::vector<int> messages() { return zdtest::messages(); }

    fs::path base, root;
    long long user = 0;
    std::string user_name;

private:
    std::unique_ptr<TempInstallation> installation_;
};

// Opens the reader `gua` on the reader hand-off of the shared variables as it stands, runs
// `body` while it is open and closes it; fails the test when the reader did not open.
void with_reader(const std::function<void(reader::gua&)>& body);
// The same on King Wen hexagram n (1..64), not in a group; the sequence and reading default
// to King Wen and the Translation when unset.
void with_reader(int n, const std::function<void(reader::gua&)>& body);
// Brings `gua` and `yiuser` up to date as the start program does before anyone reads.
void prepare_reader_tables();

// The row of `gua` (under the installation root) of the hexagram with line code `kua`.
store::Row hexagram_row(const std::string& kua);
// Opens the reader on King Wen hexagram `king_wen`, runs `before` on it, opens its appendix
// menu and, by the menu's button that `button` picks, the appendix `form`; runs `body` while
// the appendix is open and `after` on the reader once it has closed. Fails the test when the
// appendix did not open.
void with_appendix(int king_wen, const std::string& form, const std::function<controls::xcmdstd*(reader::gua&)>& button,
                   const std::function<void(platform::Form& appendix, reader::gua& reader)>& body,
                   const std::function<void(reader::gua&)>& after = {},
                   const std::function<void(reader::gua&)>& before = {});

// Reader tests: a fresh installation brought up to date, the reader user ANNE (record 1, no
// ruler) and the hand-off on King Wen 24 in the King Wen sequence and the Translation.
class ReaderTest : public InstalledTest {
protected:
    void SetUp() override;
    static void run(const std::function<void(reader::gua&)>& body) { with_reader(body); }
    static std::string hexno(reader::gua& g);  // of the hexagram in view
};

}  // namespace zdtest
