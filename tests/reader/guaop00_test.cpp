// The Ze Doza contents menu: its heading and bookmark line from the user's row, the reader at
// the bookmark, the forms it opens, and the way back to the bookshelf.
#include "reader/guaop00.h"
#include "frame/handoff_reader.h"
#include "gua/gua_text.h"
#include "gua/sequences.h"
#include "guaop00_fixture.h"

using namespace contentstest;
using frame::Press;
using platform::Form;
using platform::ModalRunner;

namespace {
// Throws std::bad_cast when the form is not the contents menu, so a script bound to the wrong form
// fails at once.
reader::guaop00& menu(Form& f) { return dynamic_cast<reader::guaop00&>(f); }
}  // namespace

TEST_F(Contents, HeadingNamesTheReadingAndTheSequence) {
    const std::tuple<int, int, std::string> cases[] = {
        {1, 1, "The Translation in the King Wen Sequence"},
        {2, 2, "The Annotated Translation in the Ma Wang-dui Sequence"},
        {5, 1, "Chinese - English in the King Wen Sequence"},
        {9, 3, "The Third Personal Edition in the Shao Yung Sequence"},
    };
    for (const auto& [ed, seq, want] : cases) {
        // The sequence goes into the user's row but the reading into the shared variable, because
        // the menu is expected to take each from there.
        set_user({{"guaseq", seq}});
        frame::oapp().gn_gua_ed = ed;
        // Zero is none of the three sequences, so the value checked after the run can only have
        // been loaded from the row while the menu was open.
        frame::oapp().gc_guaseq = 0;
        std::string heading, order;
        ModalRunner::script("guaop00", [&](Form& f) {
            // Heading and order are copied inside the script, because the menu and its data
            // session are gone once open returns.
            heading = menu(f).lblHeading->text().toStdString();
            order = f.session().area("gua").order();
            if (ed == 9) platform::save_screenshot(f, "guaop00");
        });
        ASSERT_TRUE(ModalRunner::open("guaop00"));
        EXPECT_EQ(heading, want);
        EXPECT_EQ(frame::oapp().gc_guaseq, seq);
        EXPECT_EQ(frame::oapp().reader().gc_guaseq_txt, gua::sequence_name(seq));
        // The sequence picks the index that `gua` is left in: 1 gives hexno, 2 gives mwdno, and
        // the remaining case, 3, gives syno1.
        EXPECT_EQ(order, std::string(seq == 1 ? "hexno" : seq == 2 ? "mwdno" : "syno1"));
    }
    EXPECT_FALSE(frame::oapp().reader().gcgualistid.has_value());  // released when the menu closes
}

TEST_F(Contents, BookmarkLineAndTheReaderAtTheBookmark) {
    // Four reader openings are scripted up front; the first half of the test must use none of
    // them, the second exactly one.
    record("gua");
    std::string without, with;
    ModalRunner::script("guaop00", [&](Form& f) {
        without = menu(f).lblBookmark->text().toStdString();
        menu(f).lblItem4->click();  // notice 128, nothing opens
    });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    EXPECT_EQ(without, "Your bookmark is not placed in the Ze Doza.");
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(messages(), std::vector<int>({128}));

    // Clearing the log keeps the 128 of the first half out of the second, where 101 must stand
    // alone.
    frame::message_script().log.clear();
    // The bookmark is stored as a number made from the six-digit line code, bottom line first:
    // hexagram 24 has one solid line at the bottom, which gives 788888.
    set_user({{"guabkmk", std::stoll(gua::king_wen_code(24))}, {"guaseq", 3}});
    ModalRunner::script("guaop00", [&](Form& f) {
        with = menu(f).lblBookmark->text().toStdString();
        menu(f).lblItem4->click();
    });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    const auto gua = store::Table::open(root / "data" / "gua.db");
    // Record 24 is read directly as hexagram 24, which relies on `gua` being stored in King Wen
    // order.
    const store::Row r24 = gua->read(24);
    EXPECT_EQ(with, "Your bookmark is placed at the hexagram " + store::alltrim(r24.text("hchname")) + ", " +
                        store::alltrim(r24.text("henname")) + ", [KW24]");
    // The size is asserted first, since the lines below index element 0 and would read past the
    // end of an empty list.
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].gc_guanum, "24");
    // The footer follows the sequence just stored in the row, 3, although the bookmark itself
    // names the hexagram by its lines.
    EXPECT_EQ(opened()[0].gc_gua_footer, "The 64 Hexagrams in the Shao Yung Sequence");
    EXPECT_FALSE(opened()[0].gl_guagroup);
    EXPECT_EQ(messages(), std::vector<int>({101}));
}

TEST_F(Contents, BookmarkChangedInTheReaderShowsWhenTheMenuIsBack) {
    std::string after;
    // This script stands for a user moving the bookmark in the reader: it writes the new code to
    // the row while the menu waits underneath.
    ModalRunner::script("gua", [this](Form&) { set_user({{"guabkmk", 888888}}); });
    ModalRunner::script("guaop00", [&](Form& f) {
        // The menu is already open without a bookmark, so the row is filled and gua_bookmark reads
        // it again. Without that, item 4 would only give its notice and never reach the reader.
        set_user({{"guabkmk", 777777}});
        menu(f).gua_bookmark();
        menu(f).lblItem4->click();  // the reader moves the bookmark to hexagram 2
        // The click has returned, so the reader is closed; the label must show 888888, hexagram 2,
        // and no longer 777777, hexagram 1.
        after = menu(f).lblBookmark->text().toStdString();
    });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    EXPECT_NE(after.find("[KW02]"), std::string::npos) << after;
}

TEST_F(Contents, ABookmarkThatNamesNoHexagramCountsAsNone) {
    // 123456 is not zero, the value for no bookmark, yet it matches no line code. The menu must
    // therefore look the code up and not merely test it for zero.
    set_user({{"guabkmk", 123456}});
    std::string line;
    ModalRunner::script("guaop00", [&](Form& f) { line = menu(f).lblBookmark->text().toStdString(); });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    EXPECT_EQ(line, "Your bookmark is not placed in the Ze Doza.");
    EXPECT_FALSE(frame::oapp().reader().gl_guabkmkplace);
}

TEST_F(Contents, IntroductionOnlyWithTheForewordTable) {
    // Starts at -1, a value the check below rejects, so the test fails if yi_basic never opens.
    long long during = -1;
    ModalRunner::script("yi_basic", [&](Form&) { during = frame::oapp().res_whichtext; });
    ModalRunner::script("guaop00", [](Form& f) {
        frame::oapp().glmisc = false;
        menu(f).lblIntro->click();
        frame::oapp().glmisc = true;
        menu(f).lblIntro->click();
    });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    EXPECT_EQ(during, 1);
    // The choice of text holds only while the introduction is open; it must be back at 0
    // afterwards.
    EXPECT_EQ(frame::oapp().res_whichtext, 0);
}

TEST_F(Contents, SubFormsSeeTheChainFlagAndTheGroupSwitch) {
    std::vector<std::pair<bool, bool>> seen;  // gl_gotogua declared, gl_guagroup
    // Each script adds one entry when its form opens, so `seen` follows the order of the clicks:
    // guaop02 for item 2, gua_seq for item 3, guapref1 for item 5. Item 6 adds none, hence three
    // entries after four clicks.
    for (const char* name : {"guaop02", "gua_seq", "guapref1"})
        ModalRunner::script(name, [&](Form&) {
            seen.emplace_back(frame::oapp().reader().gl_gotogua.has_value(), frame::oapp().reader().gl_guagroup);
        });
    ModalRunner::script("guaop00", [](Form& f) {
        menu(f).lblItem2->click();
        menu(f).lblItem3->click();
        menu(f).lblItem5->click();
        menu(f).lblItem6->click();
    });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    ASSERT_EQ(seen.size(), 3u);
    // Section II must find the group switch already on; for the other two forms only the chain
    // flag is checked.
    EXPECT_EQ(seen[0], std::make_pair(true, true));
    EXPECT_TRUE(seen[1].first);
    EXPECT_TRUE(seen[2].first);
    // gl_gotogua is an optional that has a value only during the menu's run, so it must be empty
    // again after the close.
    EXPECT_FALSE(frame::oapp().reader().gl_gotogua.has_value());
}

TEST_F(Contents, BackToTheBookshelfAfterMessage55) {
    // Answers are used in order: No meets item 7 and leaves the menu open, Yes meets the button
    // and releases it. Both controls ask 55.
    answer({Press::No, Press::Yes});
    bool after_no = false, after_yes = false;
    ModalRunner::script("guaop00", [&](Form& f) {
        menu(f).lblItem7->click();
        after_no = f.released();
        menu(f).Cmdbookshelf1->click();
        after_yes = f.released();
    });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    EXPECT_FALSE(after_no);
    EXPECT_TRUE(after_yes);
    EXPECT_EQ(messages(), std::vector<int>({55, 55}));
}

TEST_F(Contents, WhatASubFormChangedShowsWhenTheMenuIsBack) {
    using Click = void (reader::guaop00::*)();
    struct Case {
        const char* form;
        Click click;
        // These flags choose which label is checked for a case; the order of `gua` and the
        // sequence text are checked for every case.
        bool bookmark_line, heading;  // refreshed after this sub-form
    };
    const Case cases[] = {
        {"guaop01", &reader::guaop00::lblItem1_Click, true, false},
        {"guaop02", &reader::guaop00::lblItem2_Click, true, false},
        {"gua_seq", &reader::guaop00::lblItem3_Click, false, true},
        {"guapref1", &reader::guaop00::lblItem5_Click, false, true},
    };
    for (const auto& c : cases) {
        // The previous case left sequence 3, reading 4 and a bookmark behind, so each case starts
        // again from known values.
        set_user({{"guaseq", 1}, {"gua_ed", 1}, {"guabkmk", 0}});
        frame::oapp().gn_gua_ed = 1;
        // The sub-form stores Shao Yung, the Expounded Transliteration and a bookmark on
        // hexagram 2, and leaves `gua` in another order.
        ModalRunner::script(c.form, [this](Form& f) {
            set_user({{"guaseq", 3}, {"gua_ed", 4}, {"guabkmk", 888888}});
            frame::oapp().gc_guaseq = 3;
            frame::oapp().gn_gua_ed = 4;
            // Sequence 3 belongs with syno1, so leaving mwdno here shows whether the menu sets the
            // order again after the sub-form closes.
            f.session().area("gua").set_order("mwdno");
        });
        std::string line, heading, order, seq_txt;
        ModalRunner::script("guaop00", [&](Form& f) {
            auto& m = menu(f);
            (m.*c.click)();
            line = m.lblBookmark->text().toStdString();
            heading = m.lblHeading->text().toStdString();
            order = f.session().area("gua").order();
            seq_txt = frame::oapp().reader().gc_guaseq_txt;
        });
        ASSERT_TRUE(ModalRunner::open("guaop00")) << c.form;
        EXPECT_EQ(order, "syno1") << c.form;
        EXPECT_EQ(seq_txt, "Shao Yung Sequence") << c.form;
        if (c.bookmark_line) {
            EXPECT_NE(line.find("[KW02]"), std::string::npos) << c.form << ": " << line;
        }
        if (c.heading) {
            EXPECT_EQ(heading, "The Expounded Transliteration in the Shao Yung Sequence") << c.form;
        }
    }
}
