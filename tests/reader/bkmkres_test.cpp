// The bookmark dialog of the four books: Insert, Find and Remove on the caller's table in the
// caller's data session, the descriptions, the alternating picture, and a caller's filter.
#include "reader/bkmkres.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_essays.h"
#include "gua/gua_table.h"
#include "guaop00_fixture.h"

using namespace contentstest;
using frame::Press;
using platform::Form;
using platform::ModalRunner;

namespace {

// Runs the bookmark dialog on top of a caller form and checks what it leaves behind. in_caller()
// opens the host form, the test places its record, and bookmark() opens the dialog, where a click
// on Insert, Find or Remove acts on the caller's table. Results show in the caller's record
// position, in the user field that keeps the bookmark, and in the flags of oapp().bookmark().
// Replies are queued with answer() before the click that asks for them, and messages() then gives
// the numbers raised, in order.
reader::bkmkres& dialog(Form& f) { return dynamic_cast<reader::bkmkres&>(f); }

class Bookmarks : public Contents {
protected:
    // Runs `body` in a caller form with a session of its own holding `gua` (King Wen order).
    void in_caller(const std::function<void(Form&)>& body) {
        Form host("host", platform::SessionKind::Own);
        // Registered before run(), which is modal: `body` runs inside it, while the host and its
        // session exist, so capturing by reference is enough.
        ModalRunner::script("host", [&](Form& f) {
            f.session().use(platform::Paths::table("gua"), "gua").set_order("hexno");
            body(f);
        });
        ModalRunner::run(host);
    }
    // Opens the dialog for `book` and runs `body` in it.
    void bookmark(int book, const std::function<void(reader::bkmkres&)>& body) {
        // The dialog is opened by name without arguments, so the book goes in through oapp(): 1 is
        // Ze Doza, 2 the diary, 3 the essays and 4 the lexicon.
        frame::oapp().bookmark().gn_whichbkmk = book;
        // Cleared for each opening, so that a true seen afterwards comes from this Find and not an
        // earlier one.
        frame::oapp().bookmark().gl_bkmk_find = false;
        ModalRunner::script("bkmkres", [body](Form& f) { body(dialog(f)); });
        ASSERT_TRUE(ModalRunner::open("bkmkres"));
    }
};

}  // namespace

TEST_F(Bookmarks, ZeDozaInsertFindRemoveRoundTrip) {
    answer({Press::Yes, Press::Yes, Press::Yes});
    in_caller([&](Form& f) {
        store::WorkArea& gua = f.session().area("gua");
        gua.go(2);
        bookmark(1, [](reader::bkmkres& d) {
            EXPECT_EQ(d.lblTitle->text(), "Ze Doza Bookmark");
            EXPECT_TRUE(d.lblHeader->text().isEmpty());
            EXPECT_FALSE(d.cmdRemove->isEnabled());
            EXPECT_FALSE(d.cmdFind->isEnabled());
            EXPECT_TRUE(d.cmdInsert->isEnabled());
            d.cmdInsert->click();
        });
        EXPECT_EQ(user_field("guabkmk"), 888888);

        // Away from the bookmarked record, so that Find has to bring the caller back from 40 to 2.
        gua.go(40);
        std::string header;
        bookmark(1, [&](reader::bkmkres& d) {
            header = d.lblHeader->text().toStdString();
            EXPECT_EQ(d.cmdFind->toolTip().toStdString(), header);
            EXPECT_TRUE(d.cmdRemove->isEnabled());
            platform::save_screenshot(d, "bkmkres");
            d.cmdFind->click();
        });
        const auto r2 = gua.table().read(2);
        EXPECT_EQ(header, store::alltrim(r2.text("hchname")) + ", " + store::alltrim(r2.text("henname")) + ", [KW02]");
        EXPECT_EQ(gua.recno(), 2);
        EXPECT_TRUE(frame::oapp().bookmark().gl_bkmk_find.value_or(false));

        // Remove writes 0, which the dialog takes as no bookmark: the next opening has an empty
        // header, with Find and Remove disabled as at the start.
        bookmark(1, [](reader::bkmkres& d) { d.cmdRemove->click(); });
        EXPECT_EQ(user_field("guabkmk"), 0);
        bookmark(1, [](reader::bkmkres& d) {
            EXPECT_TRUE(d.lblHeader->text().isEmpty());
            EXPECT_FALSE(d.cmdRemove->isEnabled());
            EXPECT_FALSE(d.cmdFind->isEnabled());
            d.cmdClose->click();
        });
    });
    EXPECT_EQ(messages(), std::vector<int>({125, 127, 126}));
    EXPECT_FALSE(frame::oapp().bookmark().glbkmkexist.has_value());
}

TEST_F(Bookmarks, FindWithoutABookmarkAndNoAnswers) {
    answer({Press::No, Press::No});
    set_user({{"guabkmk", 777777}});
    in_caller([&](Form& f) {
        store::WorkArea& gua = f.session().area("gua");
        gua.go(5);
        bookmark(1, [](reader::bkmkres& d) { d.cmdFind->click(); });  // 127 declined
        EXPECT_EQ(gua.recno(), 5);
        // value_or(true) makes an unset flag fail too: after a refusal it must be there and false.
        EXPECT_FALSE(frame::oapp().bookmark().gl_bkmk_find.value_or(true));
        bookmark(1, [](reader::bkmkres& d) { d.cmdInsert->click(); });  // 125 declined
        EXPECT_EQ(user_field("guabkmk"), 777777);
        set_user({{"guabkmk", 0}});
        bookmark(1, [](reader::bkmkres& d) { d.cmdFind_Click(); });  // disabled, yet called
        EXPECT_FALSE(frame::oapp().bookmark().gl_bkmk_find.value_or(true));
        EXPECT_EQ(gua.recno(), 5);
    });
    EXPECT_EQ(messages(), std::vector<int>({127, 125, 128}));
}

TEST_F(Bookmarks, PictureAlternatesFromTheMountain) {
    std::vector<std::string> shown;
    in_caller([&](Form&) {
        // Each pass opens the dialog anew, so the last picture has to be remembered between
        // openings. The third pass shows the first picture coming round again.
        for (int i = 0; i < 3; ++i)
            bookmark(1, [&](reader::bkmkres& d) { shown.push_back(d.pctImage->picture_name()); });
    });
    EXPECT_EQ(shown, std::vector<std::string>({"bmps\\bkmk.gif", "bmps\\bamboo.gif", "bmps\\bkmk.gif"}));
}

// Find is confirmed, but record 1 lies outside the filter of 10 to 20. The caller must stay where
// go_top() and skip(3) put it, record 13 in King Wen order, and not at the end of the table; the
// flag stays false to tell it that nothing was found.
TEST_F(Bookmarks, ABookmarkOutsideTheCallersFilterLeavesItOnItsFilter) {
    answer({Press::Yes});
    set_user({{"guabkmk", 777777}});  // hexagram 1
    in_caller([&](Form& f) {
        store::WorkArea& gua = f.session().area("gua");
        gua.set_filter([](const store::Row& r) { return r.recno >= 10 && r.recno <= 20; });
        gua.go_top();
        gua.skip(3);
        const long long before = gua.recno();
        bookmark(1, [](reader::bkmkres& d) { d.cmdFind->click(); });
        EXPECT_EQ(gua.recno(), before);
        EXPECT_FALSE(gua.eof());
        EXPECT_FALSE(frame::oapp().bookmark().gl_bkmk_find.value_or(true));
    });
}

TEST_F(Bookmarks, DiaryFoundByOracleNumber) {
    diary->append({{"date", store::Date{2024, 3, 1}},
                   {"question", std::string("First question")},
                   {"hchname", std::string("Kun")},
                   {"oracleid", 4}});
    // Oracle number 9 sits in record 2, so a record number stored by mistake would show. The
    // spaces round the question check that the description trims it.
    diary->append({{"date", store::Date{2024, 3, 9}},
                   {"question", std::string("  Will the bridge hold?  ")},
                   {"hchname", std::string("Fu")},
                   {"oracleid", 9}});
    in_caller([&](Form& f) {
        store::WorkArea& d = f.session().use(diary, "diary");
        d.go(2);
        answer({Press::Yes});
        bookmark(2, [](reader::bkmkres& b) { b.cmdInsert->click(); });
        EXPECT_EQ(user_field("diabkmk"), 9);
        d.go(1);
        std::string header;
        bookmark(2, [&](reader::bkmkres& b) {
            EXPECT_EQ(b.lblTitle->text(), "Oracles Diary Bookmark");
            header = b.lblHeader->text().toStdString();
            b.cmdFind->click();  // no question
        });
        EXPECT_EQ(header, "09/03/2024, Will the bridge hold? : Fu");
        EXPECT_EQ(d.recno(), 2);
        EXPECT_TRUE(frame::oapp().bookmark().gl_bkmk_find.value_or(false));
    });
    EXPECT_EQ(messages(), std::vector<int>({123}));
}

TEST_F(Bookmarks, EssaysDescribedByTheirLevelsAndFoundByRecordNumber) {
    auto res =
        store::Table::create_cursor({{FieldDef::chr("heading", 10), FieldDef::chr("title1", 40),
                                      FieldDef::chr("key1", 3), FieldDef::chr("key2", 3), FieldDef::chr("key3", 3)},
                                     {}});
    res->append(
        {{"heading", std::string("Section")}, {"title1", std::string(" The Old Texts ")}, {"key2", std::string("A")}});
    res->append({{"heading", std::string("Part")},
                 {"title1", std::string("Oracle Bones")},
                 {"key1", std::string("A")},
                 {"key2", std::string("B")}});
    res->append({{"heading", std::string("Chapter")},
                 {"title1", std::string("Shells")},
                 {"key2", std::string("A")},
                 {"key3", std::string("B")}});
    res->append({{"heading", std::string("Article")}, {"title1", std::string("On Reading")}});
    // A row's description is its heading and title, preceded by those of the row one level up.
    // Record 2 has key1 A, the key2 of the Section; record 3 has key3 B, the key2 of the Part, and
    // goes no further up. Headings keep their width of 10, so Part is followed by six spaces,
    // while titles are trimmed.
    const std::pair<int, std::string> cases[] = {
        {1, "Section   The Old Texts"},
        {2, "Section   The Old Texts Part      Oracle Bones"},
        {3, "Part      Oracle Bones Chapter   Shells"},
        {4, "Article   On Reading"},
    };
    for (const auto& [rec, want] : cases) EXPECT_EQ(reader::bookmark_description(3, *res, rec, "DMY"), want);

    set_user({{"resbkmk", 3}});
    in_caller([&](Form& f) {
        store::WorkArea& r = f.session().use(res, "yi_res1");
        r.go(1);
        // Find must raise this flag along with gl_bkmk_find; it is cleared here because bookmark()
        // clears only the other one.
        frame::oapp().essays().glfindbkmk = false;
        bookmark(3, [](reader::bkmkres& b) { b.cmdFind->click(); });
        EXPECT_EQ(r.recno(), 3);
        EXPECT_TRUE(frame::oapp().essays().glfindbkmk.value_or(false));
        EXPECT_TRUE(frame::oapp().bookmark().gl_bkmk_find.value_or(false));
    });
}

TEST_F(Bookmarks, LexiconStoresAndFindsTheEntryNumber) {
    auto lex = store::Table::create_cursor(
        {{FieldDef::num("num", 6), FieldDef::chr("pinyin", 20), FieldDef::chr("wgiles", 20), FieldDef::chr("pmgs", 40)},
         {{"num", {{"num"}}}}});
    // Entries 500, 12 and 2 become records 1, 2 and 3, so an entry number taken for a record
    // number leads to a wrong row or none.
    lex->append(
        {{"num", 500}, {"pinyin", std::string("yi")}, {"wgiles", std::string("i")}, {"pmgs", std::string("change")}});
    lex->append({{"num", 12},
                 {"pinyin", std::string("qian")},
                 {"wgiles", std::string("ch'ien")},
                 {"pmgs", std::string("creative")}});
    lex->append({{"num", 2},
                 {"pinyin", std::string("kun")},
                 {"wgiles", std::string("k'un")},
                 {"pmgs", std::string("receptive")}});
    in_caller([&](Form& f) {
        store::WorkArea& y = f.session().use(lex, "yidic");
        y.set_order("num");
        y.go(2);  // entry 12, record 2
        answer({Press::Yes});
        bookmark(4, [](reader::bkmkres& b) { b.cmdInsert->click(); });
        EXPECT_EQ(user_field("lexbkmk"), 12);
        y.go(1);
        std::string header;
        bookmark(4, [&](reader::bkmkres& b) {
            header = b.lblHeader->text().toStdString();
            b.cmdFind->click();
        });
        EXPECT_EQ(header, "qian, ch'ien, creative");
        EXPECT_EQ(y.recno(), 2);  // by entry number, not record number 12
        EXPECT_EQ(store::alltrim(y.text("pinyin")), "qian");
    });
    // Record 3 exists and holds entry 2, so the empty result shows that 3 was looked up as an
    // entry number.
    EXPECT_EQ(reader::bookmark_description(4, *lex, 3, "DMY"), "");  // no entry 3
}
