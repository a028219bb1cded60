#include <gtest/gtest.h>

#include "frame/app.h"

// The diary work variables: a second declaration keeps what has no start value; the release
// keeps the nuclear and phase variables.
TEST(DiaryVariables, DeclareKeepAndRelease) {
    auto& app = frame::oapp();
    app.dia_mems_init();
    ASSERT_TRUE(app.dia && app.nuc);
    app.dia->ll_dl3move = true;
    app.dia->lc_thisentry_query = "What now?";
    app.nuc->lc_guanuc1 = "787878";
    app.dia_mems_init();
    EXPECT_FALSE(app.dia->ll_dl3move);
    EXPECT_EQ(app.dia->lc_thisentry_query, "What now?");
    app.diamenu.emplace();
    app.dia_mems_release();
    EXPECT_FALSE(app.dia);
    EXPECT_FALSE(app.diamenu);
    ASSERT_TRUE(app.nuc);
    EXPECT_EQ(app.nuc->lc_guanuc1, "787878");
    app.dia_mems_release();  // releasing what is gone does nothing
    EXPECT_TRUE(app.nuc);
}
