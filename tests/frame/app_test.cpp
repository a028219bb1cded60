#include <gtest/gtest.h>

#include "frame/app.h"
#include "frame/handoff_diary.h"

// The diary work variables: a second declaration keeps what has no start value; the release
// keeps the nuclear and phase variables.
TEST(DiaryVariables, DeclareKeepAndRelease) {
    auto& app = frame::oapp();
    app.dia_mems_init();
    ASSERT_TRUE(app.diary().dia && app.diary().nuc);
    app.diary().dia->ll_dl3move = true;
    app.diary().dia->lc_thisentry_query = "What now?";
    app.diary().nuc->lc_guanuc1 = "787878";
    app.dia_mems_init();
    EXPECT_FALSE(app.diary().dia->ll_dl3move);
    EXPECT_EQ(app.diary().dia->lc_thisentry_query, "What now?");
    app.diary().diamenu.emplace();
    app.dia_mems_release();
    EXPECT_FALSE(app.diary().dia);
    EXPECT_FALSE(app.diary().diamenu);
    ASSERT_TRUE(app.diary().nuc);
    EXPECT_EQ(app.diary().nuc->lc_guanuc1, "787878");
    app.dia_mems_release();  // releasing what is gone does nothing
    EXPECT_TRUE(app.diary().nuc);
}
