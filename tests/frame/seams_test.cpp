// The shared reset puts every test seam back: a test that replaces one and fails half-way
// must not change what the next test (in any order) sees.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/bookcase.h"
#include "frame/messages.h"
#include "frame/start.h"
#include "frame/usertables.h"
#include "library/yi_basic.h"
#include "library/yi_lin1b.h"
#include "library/yilin.h"
#include "oracle/dia_ent.h"
#include "oracle/yi_divs.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "reader/gua_form.h"
#include "reader/gua_seq.h"
#include "store/store.h"
#include "support.h"

namespace {

struct Seam {
    const char* name;
    std::function<void()> replace;
    std::function<bool()> at_start;
};

int replaced_calls = 0;

std::vector<Seam> seams() {
    const auto count = [] { ++replaced_calls; };
    return {
        {"start failure report", [=] { frame::start_failure_report() = [=](const std::string&) { count(); }; },
         [] {
             const int before = replaced_calls;
             frame::start_failure_report()("a start that cannot go on");
             return replaced_calls == before;
         }},
        {"transient notice time", [] { platform::Notices::transient_seconds() = 0.1; },
         [] { return platform::Notices::transient_seconds() == 5.0; }},
        {"store's busy timeout", [] { store::Table::busy_timeout_ms() = 0; },
         [] { return store::Table::busy_timeout_ms() == 5000; }},
        {"captured notices", [] { platform::Notices::warning("kept from an earlier test"); },
         [] { return platform::Notices::captured().empty(); }},
        {"queued answers", [] { zdtest::answer({frame::Press::No}); },
         [] { return frame::message_script().answers.empty() && frame::message_script().headless; }},
        {"shown messages", [] { frame::message_script().log.push_back({}); },
         [] { return frame::message_script().log.empty(); }},
        {"hot keys", [] { platform::HotKeys::arm(Qt::Key_F12, [] {}); },
         [] { return !platform::HotKeys::armed(Qt::Key_F12); }},
        {"splash time", [] { frame::yi_base3::splash_seconds = 0; },
         [] { return frame::yi_base3::splash_seconds == 1.5; }},
        {"reader's printout file", [] { reader::gua::print_to_pdf() = "x.pdf"; },
         [] { return !reader::gua::print_to_pdf(); }},
        {"basic texts' printout file", [] { library::yi_basic::print_to_pdf() = "x.pdf"; },
         [] { return !library::yi_basic::print_to_pdf(); }},
        {"sequence show's wait", [] { reader::gua_seq::wait() = [](double) { return 0; }; },
         [] { return !reader::gua_seq::wait(); }},
        {"divination pauses", [=] { oracle::yi_divs::pause() = [=](double) { count(); }; },
         [] {
             const int before = replaced_calls;
             oracle::yi_divs::pause()(0);
             return replaced_calls == before;
         }},
        {"divination before commit", [=] { oracle::yi_divs::before_commit() = count; },
         [] { return !oracle::yi_divs::before_commit(); }},
        {"manual entry before commit", [=] { oracle::dia_ent::before_commit() = count; },
         [] { return !oracle::dia_ent::before_commit(); }},
        {"Yi Lin link hook", [=] { library::yilin::before_link_hook() = count; },
         [] { return !library::yilin::before_link_hook(); }},
        {"Yi Lin rename and delete hook", [=] { library::yilin::between_steps_hook() = count; },
         [] { return !library::yilin::between_steps_hook(); }},
        {"user making hook", [] { frame::user_making_hook() = [](frame::UserStep) {}; },
         [] { return !frame::user_making_hook(); }},
        {"Yi Lin manager state", [] { library::yilin::state().gnlin = 7; },
         [] { return library::yilin::state().gnlin == 0; }},
        {"Yi Lin picture chooser", [] { library::yi_lin1b::choose_file() = [] { return std::optional<std::string>(); }; },
         [] { return !library::yi_lin1b::choose_file(); }},
        {"application object", [] { frame::oapp().gn_usernumber = 12; }, [] { return frame::oapp().gn_usernumber == 0; }},
    };
}

TEST(SeamReset, PutsEveryReplacedSeamBack) {
    zdtest::reset_seams();
    const auto all = seams();
    for (const auto& s : all) {
        ASSERT_TRUE(s.at_start()) << s.name << " is not at its start before the test";
        s.replace();
        EXPECT_FALSE(s.at_start()) << s.name << ": the replacement does not show";
    }
    zdtest::reset_seams();
    for (const auto& s : all) EXPECT_TRUE(s.at_start()) << s.name << " kept what the test put there";
}

// Run by the test below in a fresh process, in this order and with no fixture: the first
// leaves every seam replaced (from their start, so that nothing real is shown), the second
// must find each at its start.
bool seam_child() { return std::getenv("ZD_SEAM_CHILD") != nullptr; }

TEST(SeamChild, LeavesEverySeamReplaced) {
    if (!seam_child()) GTEST_SKIP() << "only run as the child of SeamReset.TheNextTestFindsEverySeamAtItsStart";
    zdtest::reset_seams();
    for (const auto& s : seams()) s.replace();
}

TEST(SeamChild, FindsEverySeamAtItsStart) {
    if (!seam_child()) GTEST_SKIP() << "only run as the child of SeamReset.TheNextTestFindsEverySeamAtItsStart";
    for (const auto& s : seams()) EXPECT_TRUE(s.at_start()) << s.name << " came over from the test before";
}

TEST(SeamReset, TheNextTestFindsEverySeamAtItsStart) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZD_SEAM_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SeamChild.LeavesEverySeamReplaced:SeamChild.FindsEverySeamAtItsStart",
                 "--gtest_shuffle=0", "--gtest_repeat=1"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string out = child.readAllStandardOutput().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 2 tests."), std::string::npos) << out;
}

}  // namespace
