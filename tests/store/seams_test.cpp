// The store's test seams are put back before and after every test of this program too, which
// has neither widgets nor the whole support: a test that shortens one cannot pass it on.
#include <gtest/gtest.h>

#include <vector>

#include "core.h"
#include "store/store.h"

namespace {

std::vector<zdtest::Seam> seams() {
    return {
        {"busy timeout", [] { store::Table::busy_timeout_ms() = 0; },
         [] { return store::Table::busy_timeout_ms() == 5000; }},
    };
}

ZD_SEAM_TESTS(seams, zdtest::reset_store_seams)

}  // namespace
