// The platform's test seams, and the store's below them, are put back before and after every
// test of the programs on this layer too, which have no form of the program: a test that
// replaces one and fails half-way cannot pass it on.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/random.h"
#include "platform/screenshot.h"
#include "store/store.h"
#include "widgets.h"

namespace {

int scripted_runs = 0;

std::vector<zdtest::Seam> seams() {
    using platform::Notices;
    return {
        {"transient notice time", [] { Notices::transient_seconds() = 0.1; },
         [] { return Notices::transient_seconds() == 5.0; }},
        {"captured notices", [] { Notices::warning("kept from an earlier test"); },
         [] { return Notices::captured().empty(); }},
        // After the captured notices, as its probe leaves none behind.
        {"notices captured", [] { Notices::set_capture(false); },
         [] {
             const size_t before = Notices::captured().size();
             Notices::timed("a capture probe", 0);
             const bool captured = Notices::captured().size() > before;
             Notices::clear_captured();
             return captured;
         }},
        {"modal runner scripts",
         [] { platform::ModalRunner::script("seamprobe", [](platform::Form&) { ++scripted_runs; }); },
         [] {
             // The probe's own script runs, and closes it, unless one left over stands before it.
             const int before = scripted_runs;
             platform::ModalRunner::script("seamprobe", [](platform::Form&) {});
             platform::Form probe("seamprobe", platform::SessionKind::Own);
             platform::ModalRunner::run(probe);
             return scripted_runs == before;
         }},
        {"random source", [] { platform::Random::set_source([] { return 0.25; }); },
         [] { return !(platform::Random::next() == 0.25 && platform::Random::next() == 0.25); }},
        {"hot keys", [] { platform::HotKeys::arm(Qt::Key_F12, [] {}); },
         [] { return !platform::HotKeys::armed(Qt::Key_F12); }},
        {"shots folder", [] { platform::set_shots_dir("elsewhere"); },
         [] { return platform::shots_dir() == std::filesystem::path(ZD_BUILD_DIR) / "shots"; }},
        {"store's busy timeout", [] { store::Table::busy_timeout_ms() = 0; },
         [] { return store::Table::busy_timeout_ms() == 5000; }},
    };
}

ZD_SEAM_TESTS(seams, zdtest::reset_platform_seams)

}  // namespace
