// The shared reset puts every test seam back: a test that replaces one and fails half-way
// must not change what the next test (in any order) sees.
#include <gtest/gtest.h>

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

using zdtest::Seam;

// Raised by the replacements that need to be noticed when they run. It is not set back between
// checks, so a check compares it with its value just before the call instead of with 0.
int replaced_calls = 0;

// Each entry holds a name, a lambda that changes one seam and a lambda that returns true when the
// seam has its normal value again. Those normal values are written out here, such as 5.0 for the
// transient notice time and 5000 for the busy timeout, so changing a default means changing it
// here too. Hooks that are normally unset are checked with !hook(), which is true for an empty
// function.
std::vector<Seam> seams() {
    // count needs no capture, because replaced_calls is not a local variable. The entries below
    // copy count with [=]: the replacements run after this function has returned, when a reference
    // to the local lambda would dangle.
    const auto count = [] { ++replaced_calls; };
    return {
        {"start failure report", [=] { frame::start_failure_report() = [=](const std::string&) { count(); }; },
         [] {
             // This seam normally holds a working function, so a test for emptiness would say
             // nothing. Calling it does: with the replacement still in place the counter would go
             // from, say, 3 to 4 and the check would return false.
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
             // Checked by calling, like the start failure report, since a pause function is
             // expected here after the reset as well. It is called with 0, so the check itself
             // asks for no waiting time.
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
        {"Yi Lin picture chooser",
         [] { library::yi_lin1b::choose_file() = [] { return std::optional<std::string>(); }; },
         [] { return !library::yi_lin1b::choose_file(); }},
        {"application object", [] { frame::oapp().gn_usernumber = 12; },
         [] { return frame::oapp().gn_usernumber == 0; }},
    };
}

// Hands over the list function together with the shared reset, which has to undo what the first
// lambda of an entry did.
ZD_SEAM_TESTS(seams, zdtest::reset_seams)

}  // namespace
