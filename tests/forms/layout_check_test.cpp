// The layout walk's rules on a small page: a control must keep a clear margin from the line
// drawn round the page, and may not stand on it or past it.
#include <gtest/gtest.h>

#include "controls/base.h"
#include "controls/forms.h"
#include "forms/layout_check.h"
#include "support/support.h"

namespace {

class LayoutCheck : public zdtest::SeamTest {};

TEST_F(LayoutCheck, AControlNeedsAClearMarginFromThePagesLine) {
    // The reader's page draws its line at x and y 19 and at 781 and 581.
    struct Case {
        const char* what;
        QRect place;
        bool fault;
    };
    const Case cases[] = {
        {"on the line at the left", {19, 200, 80, 40}, true},
        {"touching the line from inside", {20, 200, 80, 40}, true},
        {"a pixel short of the margin", {22, 200, 80, 40}, true},
        {"the margin clear at the left", {23, 200, 80, 40}, false},
        {"the margin clear at the right", {696, 200, 80, 40}, false},
        {"touching at the right", {699, 200, 80, 40}, true},
        {"the margin clear at the bottom", {300, 536, 80, 40}, false},
        {"touching at the bottom", {300, 540, 80, 40}, true},
        {"on the line at the top", {300, 19, 80, 40}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controls::yigua form("layout_page");
        auto* b = new controls::xcmdstd(&form);
        b->setObjectName("cmdPlaced");
        b->set_caption("&Go");
        b->setGeometry(c.place);
        const auto faults = formtest::layout_faults(form, formtest::frame_rules(form));
        EXPECT_EQ(!faults.empty(), c.fault) << (faults.empty() ? std::string() : faults.front());
    }
    // A form without a drawn line keeps only its own edges.
    QWidget bare;
    bare.resize(800, 600);
    auto* b = new controls::xcmdstd(&bare);
    b->set_caption("&Go");
    b->setGeometry(0, 0, 80, 40);
    EXPECT_TRUE(formtest::layout_faults(bare, formtest::frame_rules(bare)).empty());
}

}  // namespace
